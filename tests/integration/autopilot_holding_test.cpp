// The autopilot holds its speed as a driver does: once at the speed it runs
// at (2 mph under the limit) with nothing ahead to slow for, within 1.5 mph
// of it with part power, on the level, up a bank and down a gentle fall, and
// with no sawing between power and coasting: once steady, no more than one
// change of notch every 10 seconds on average. The train is never rebuked
// for needless power.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "autopilot/autopilot.h"
#include "autopilot/clear_signals.h"
#include "autopilot/pilot_run.h"
#include "support/sim_fixture.h"
#include "support/straight_route.h"

namespace kx {
namespace {

using testing::StraightRoute;
using testing::WithSimDrive;

constexpr int kLimit = 62;
constexpr float kHeld = 60.0f;  // the limit less the margin
constexpr float kBand = 1.5f;
constexpr double kSecondsPerChange = 10.0;

// Stretches of one gradient each, entered a mile before they are judged
// (time to settle after the change of gradient) and left before the next
// change is in sight.
struct Stretch {
  const char* name;
  float from;  // miles
  float to;
};
const std::vector<Stretch> kStretches{{"level", 2.0f, 7.7f},
                                      {"up 1 in 200", 9.0f, 13.7f},
                                      {"level again", 15.0f, 17.7f},
                                      {"down 1 in 400", 19.0f, 22.5f}};

struct Frame {
  double seconds;
  float miles;
  float speed;
  int notch;
};

// The simulation fixture's train (420 tons, effort 600,000 / mph lbs, so
// 10,000 lbs at 60 mph against 3,400 lbs of resistance on the level and
// 8,100 lbs up 1 in 200), with its controller of 8 notches or one of 4.
struct ControllerCase {
  const char* name;
  int max_cont;
  int notch_at_0;
};

class AutopilotHoldingTest : public WithSimDrive, public ::testing::WithParamInterface<ControllerCase> {
 protected:
  PilotOutcome drive(std::vector<Frame>& frames) {
    StraightRoute route(kLimit, 24.0f, 24.1f);
    route.lay_gradients({{0, 8.0f}, {200, 14.0f}, {0, 18.0f}, {-400, 400.0f}});
    route.add_signal(1, 0.1f, 0.5f);
    route.add_signal(4, 24.5f, 25.0f);
    route.install(sim.route.data);
    clear_every_signal(route.signals.head());
    sim.loco.max_cont = GetParam().max_cont;
    sim.loco.notch_at_0 = GetParam().notch_at_0;
    sim.setup.route = &sim.route.data;
    sim.setup.loco = &sim.loco;
    sim.setup.train = &sim.train;
    sim.setup.train_weight = sim.loco.weight + sim.train.net_weight;
    PilotRunOptions options;
    options.after_frame = [&frames](const DriveLoop& loop) {
      frames.push_back(Frame{loop.run_time, static_cast<float>(loop.mileage), loop.speed, loop.power_notch});
    };
    return run_pilot_drive(sim.setup, screen, clock, options);
  }
};

TEST_P(AutopilotHoldingTest, HoldsTheSpeedWithPartPowerOnEveryGradient) {
  std::vector<Frame> frames;
  const PilotOutcome outcome = drive(frames);
  ASSERT_TRUE(outcome.reported) << outcome.reason << "\n" << screen.dump();
  for (const std::string& line : outcome.report_lines) EXPECT_EQ(line.find("power"), std::string::npos) << line;

  for (const Stretch& stretch : kStretches) {
    int changes = 0;
    int part_power = 0;
    float lowest = 1000.0f;
    float highest = 0.0f;
    const Frame* first = nullptr;
    const Frame* last = nullptr;
    for (const Frame& frame : frames) {
      if (frame.miles < stretch.from || frame.miles > stretch.to) continue;
      if (last != nullptr && frame.notch != last->notch) ++changes;
      if (frame.notch > 0 && frame.notch < GetParam().max_cont) ++part_power;
      lowest = std::min(lowest, frame.speed);
      highest = std::max(highest, frame.speed);
      if (first == nullptr) first = &frame;
      last = &frame;
    }
    ASSERT_NE(first, nullptr) << stretch.name;
    const double seconds = last->seconds - first->seconds;
    SCOPED_TRACE(std::string(GetParam().name) + ", " + stretch.name);
    EXPECT_GE(lowest, kHeld - kBand);
    EXPECT_LE(highest, kHeld + kBand);
    EXPECT_LE(changes, seconds / kSecondsPerChange) << changes << " changes of notch in " << seconds << " s";
    EXPECT_GT(part_power, 0) << "held without part power";
  }
}

INSTANTIATE_TEST_SUITE_P(Controllers, AutopilotHoldingTest,
                         ::testing::Values(ControllerCase{"8 notches", 8, 4}, ControllerCase{"4 notches", 4, 2}),
                         [](const ::testing::TestParamInfo<ControllerCase>& info) {
                           return std::to_string(info.param.max_cont) + "Notches";
                         });

}  // namespace
}  // namespace kx
