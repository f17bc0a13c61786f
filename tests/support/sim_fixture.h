// Whole drives, headless: a small route built in memory, a locomotive and a
// train of round figures, and a driving loop stepped frame by frame with
// scripted keys on the virtual platform (virtual console, manual clock,
// recording speaker, fixed seed).
//
//   class MyTest : public kx::testing::WithSimDrive {};
//   TEST_F(MyTest, Example) {
//     sim.route.gradients({{-100, 5.0f}, {0, 400.0f}});  // before start()
//     sim.start();                  // start_drive: cab drawn, first frame not yet run
//     sim.press("4");               // keys for the next frame, taken in its control_keys step
//     sim.frames(20);               // 20 frames of frame_seconds real time each
//     sim.run_until([](const kx::DriveLoop& l) { return l.speed > 30.0f; }, 5000);
//     EXPECT_EQ(sim.loop.power_notch, 4);
//   }
//
// Every frame gets an 'S' after the scripted keys: it answers the dismissal
// or report screen if the judge shows one in that frame, and the cab ignores
// it otherwise. The default line side is benign: line speed 100 mph from
// 0.1 miles on, level, and one place, warning, neutral section, station,
// timing point and signal lying at 399-400 miles, beyond any test drive.
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "database/records.h"
#include "database/drive_records.h"
#include "sim/drive_loop.h"
#include "virtual_platform.h"

namespace kx::testing {

// A diesel-electric (type 0) of round figures: 100 tons, max_te 60000 lbs,
// sectors at 50000 / 40000 / 25000 lbs, no overload trip, notches 1..8 with
// 4 available at 0 mph and 8 from 20 mph, trip at 100 mph, Mark 1 brakes.
// Effort: 60000 lbs up to 10 mph, then 600000 / mph.
LocoRecord sim_test_loco();
// 300 tons of Mark 2 coaches and 20 tons of load, no ETH, 100 mph.
TrainRecord sim_test_train();

// The route data of a test, owning its nodes.
class SimRoute {
 public:
  SimRoute();
  SimRoute(const SimRoute&) = delete;
  SimRoute& operator=(const SimRoute&) = delete;

  // (gradient, until) pairs, replacing the level default.
  SimRoute& gradients(std::initializer_list<std::pair<int, float>> sections);
  // Replaces the line speeds; the first node is what the loop starts on.
  SimRoute& line_speeds(std::initializer_list<SpeedRecord> sections);

  RouteData data;

 private:
  template <class Node>
  Node* link(std::deque<Node>& nodes);

  std::deque<GradNode> grads_;
  std::deque<SpeedNode> speeds_;
  std::deque<WarnNode> warns_;
  std::deque<PlaceNode> places_;
  std::deque<NeutralNode> neutrals_;
  std::deque<StationNode> stations_;
  std::deque<TimingNode> timings_;
  std::deque<SigNode> sigs_;
};

class SimDrive {
 public:
  explicit SimDrive(VirtualPlatform& platform);

  LocoRecord loco = sim_test_loco();
  TrainRecord train = sim_test_train();
  SimRoute route;
  DriveSetup setup;  // records and train_weight are filled in by start()
  DriveLoop loop;

  // Real seconds each frame measures (the clock is moved on before it).
  float frame_seconds = 0.05f;
  // Line speed the loop starts with, standing in for the line-speed module
  // until its first record is passed; 0 leaves the loop's own value.
  int starting_line_speed = 100;

  void start();
  void press(std::string_view keys) { pending_keys_ += keys; }
  // OR event bits into the next frame's event word, as a line-side module would.
  void raise(EventWord bits) { loop.events |= bits; }
  void frame();
  void frames(int count);
  // Runs frames until done(loop) or the run ends; returns the frames run,
  // or -1 when max_frames passed first.
  int run_until(const std::function<bool(const DriveLoop&)>& done, int max_frames);
  // Puts the brake handle at RELEASE again and again until the brakes are off.
  void release_brakes(int max_frames = 2000);

  long frame_count = 0;

 private:
  VirtualPlatform& platform_;
  std::string pending_keys_;
};

// A gtest fixture with a SimDrive on the virtual platform.
class WithSimDrive : public WithVirtualPlatform {
 protected:
  SimDrive sim{platform_};
};

}  // namespace kx::testing
