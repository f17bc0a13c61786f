// A whole turn over the line-side fixture route under a fixed seed, driven
// by a scripted driver, traced frame by frame and compared with the trace
// checked in beside this file (data/drive_trace.expected). The trace pins
// the order of a frame's steps and the order of every random draw: the
// signaller's clearings, blockages and junction routings and the station
// dwells all come from one generator, so any change of order shows.
//
// After a deliberate change of behaviour, look at the difference, then
// write the new trace with
//   KOLMATRAX_WRITE_DRIVE_TRACE=1 build/tests/kolmatrax_tests --gtest_filter='DriveTrace*'
// and check it in. (Only the first test writes; the second compares its
// drive with the same file.)
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "lineside/aws.h"
#include "lineside/line_side.h"
#include "lineside/stations.h"
#include "sim/judge.h"
#include "sim/motion.h"
#include "sim/pws.h"
#include "support/lineside_route.h"
#include "support/sim_fixture.h"

namespace kx {
namespace {

using testing::LinesideRoute;
using testing::SimDrive;

const std::filesystem::path kExpectedTrace = std::filesystem::path(KOLMATRAX_TRACE_DIR) / "drive_trace.expected";
constexpr unsigned kSeed = 4711;

// The fixture route with a signaller who needs luck (chances, blockages and
// a junction that routes the train across only now and then) and a dwell at
// Alder Street long enough for its draw to decide when the train leaves.
void give_the_line_side_chances(LinesideRoute& route) {
  route.stations[0].random = 100;
  // The closing record of the warning list becomes a reduction watched for
  // from the very point where the crossover begins: the warning given is the
  // one for the line the train is crossing to. Once passed, the list ends.
  WarnNode& crossover_warning = route.warnings[1];
  crossover_warning.start = 1.45f;
  crossover_warning.fastAt = crossover_warning.hstAt = crossover_warning.slowAt = 1.3f;
  crossover_warning.fastWarn = crossover_warning.hstWarn = 35;
  crossover_warning.slowWarn = 30;
  SigNode& first = route.signals[0];
  first.random = 6;
  first.blockage = 3;
  SigNode& junction = route.signals[1];
  junction.random_slow = 1;
  junction.random = 4;
  junction.slow_random = 4;
  junction.blockage = 12;
  SigNode& home = route.signals[3];
  home.random = 9;
  home.slow_random = 0;  // a chance of 0 still takes its draw
  // The signal before Fernley clears late, as the train comes up to it:
  // when depends on every draw before.
  SigNode& last_but_one = route.signals[4];
  last_but_one.random = 2000;
  last_but_one.slow_random = 2000;
  last_but_one.blockage = 10;
}

// One restriction, as the set-up's draw would leave it: 25 mph from 2.40 to
// 2.50 miles.
void lay_the_restriction() {
  PwsState& pws = pws_state();
  pws = PwsState{};
  pws.pws_speed = {25, 0, 0, 0};
  pws.at = {2.4f, kNoPws, kNoPws, kNoPws};
  pws.until = {2.5f, kNoPws, kNoPws, kNoPws};
}

// The driver keeps every limit: 30 mph, 20 over the crossovers and through
// the restriction, 10 into Fernley; stands at a signal at danger until it
// clears; cancels every AWS caution; and once stopped in Fernley waits for
// the report.
float wanted_speed(const DriveLoop& loop) {
  // The train starts standing in Alder Street and waits there for the
  // right-away; it stops short of a signal at danger until it clears.
  if (loop.first_frame == 1 || station_state().state == kStationStopped) return 0.0f;
  const double at = loop.mileage;
  const SigNode* signal = loop.signal_pair.current;
  if (signal == loop.signal_pair.advance && at > signal->until - 0.03f) return 0.0f;
  if (at > 3.12) return 0.0f;
  if (at < 0.8) return 30.0f;
  if (at < 1.45) return 20.0f;
  if (at < 2.3) return 30.0f;
  if (at < 2.55) return 20.0f;
  if (at < 3.0) return 30.0f;
  return 10.0f;
}

std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// A row as the trace keeps it: a count of yards, which changes nearly every
// frame, is left out.
std::string traced_row(const VirtualConsole& screen, int row) {
  std::string text = trimmed(screen.row_text(row));
  if (text.find("Yards") == std::string::npos) return text;
  std::string masked;
  for (char ch : text) {
    if (ch >= '0' && ch <= '9') {
      if (masked.empty() || masked.back() != '#') masked.push_back('#');
    } else {
      masked.push_back(ch);
    }
  }
  return masked;
}

// What the driver and the judge see in a frame, and how far the signaller
// has cleared the line, without the position and the time, which change
// every frame.
// Signals counted from the head of the list, 0 first.
int signal_number(const SigNode* head, const SigNode* signal) {
  int number = 0;
  for (const SigNode* at = head; at != nullptr && at != signal; at = at->next) ++number;
  return number;
}

std::string frame_state(const DriveLoop& loop, const VirtualConsole& screen) {
  std::ostringstream out;
  const SigNode* head = loop.drive.route->sig_list;
  out << "signals " << signal_number(head, loop.signal_pair.current) << "/"
      << signal_number(head, loop.signal_pair.advance) << " ";
  out << "line " << loop.running_line << "/" << loop.requested_line << " limit " << loop.line_speed << "/"
      << loop.pws_limit << " aws " << loop.aws_status << " events " << loop.events << " penalty "
      << judge_state().penalty << " station " << station_state().state << " late " << loop.minutes_late
      << " aws display " << screen.text(2, 64, 9) << "\n";
  for (int row : {9, 10, 12, 14, 15, 16, 18, 19, 21, 23, 24}) {
    out << "  " << row << "|" << traced_row(screen, row) << "\n";
  }
  return out.str();
}

// Runs the turn; the result is the trace: a line for every frame in which
// something the driver sees changed, and the report at the end.
std::string drive_the_turn(SimDrive& sim, VirtualConsole& screen, LinesideRoute& route) {
  sim.loco.loco_type = kDieselGenerator;
  sim.starting_line_speed = 0;
  sim.frame_seconds = 0.1f;
  route.install(sim.route.data);
  lay_the_restriction();
  sim.start();
  std::ostringstream trace;
  std::string last;
  for (int frame = 0; frame < 60000 && sim.loop.run_state == 1; ++frame) {
    float speed = wanted_speed(sim.loop);
    if (sim.loop.aws_status == kAwsCaution) sim.press(" ");
    if (speed == 0.0f && sim.loop.speed == 0.0f) {
      sim.press("F");  // standing: let the time run
    } else {
      sim.loop.brake_level = 0.0f;
      sim.loop.speed = speed;
    }
    sim.frame();
    std::string state = frame_state(sim.loop, screen);
    if (state != last || frame % 500 == 0) {
      char head[160];
      std::snprintf(head, sizeof head, "frame %d mileage %.5f speed %.2f run_secs %d clock %d\n", frame,
                    sim.loop.mileage, sim.loop.speed, sim.loop.run_secs, sim.loop.clock);
      trace << head << (state != last ? state : "");
      last = state;
    }
  }
  trace << "run state " << sim.loop.run_state << "\n" << screen.dump() << "\n";
  return trace.str();
}

std::string expected_trace() {
  std::ifstream in(kExpectedTrace);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first line at which two traces part, for the failure message.
std::string first_difference(const std::string& actual, const std::string& expected) {
  std::istringstream a(actual), e(expected);
  std::string line_a, line_e;
  for (int line = 1;; ++line) {
    bool more_a = static_cast<bool>(std::getline(a, line_a));
    bool more_e = static_cast<bool>(std::getline(e, line_e));
    if (!more_a && !more_e) return "no difference";
    if (line_a != line_e || more_a != more_e) {
      return "line " + std::to_string(line) + ":\n  expected: " + line_e + "\n  actual:   " + line_a;
    }
  }
}

class DriveTrace : public testing::WithVirtualPlatform {
 protected:
  // The frame timer has been running (an earlier screen or drive), so the
  // first frame measures a long gap and is capped like any other.
  void time_passes_before_the_drive() {
    giveTime();
    clock.advance_seconds(30.0);
  }
  void compare(const std::string& actual, bool writes_the_trace = false) {
    if (writes_the_trace && std::getenv("KOLMATRAX_WRITE_DRIVE_TRACE") != nullptr) {
      std::ofstream(kExpectedTrace) << actual;
      GTEST_SKIP() << "trace written to " << kExpectedTrace;
    }
    std::string expected = expected_trace();
    ASSERT_FALSE(expected.empty()) << "no trace at " << kExpectedTrace;
    EXPECT_TRUE(actual == expected) << first_difference(actual, expected);
  }
};

TEST_F(DriveTrace, ATurnUnderAFixedSeedFollowsTheCheckedInTrace) {
  LinesideRoute route;
  give_the_line_side_chances(route);
  SimDrive sim(platform_);
  random.seed(kSeed);
  time_passes_before_the_drive();
  std::string actual = drive_the_turn(sim, screen, route);
  EXPECT_EQ(sim.loop.run_state, 0);
  compare(actual, true);
}

TEST_F(DriveTrace, ASecondDriveInTheSameRunStartsAfresh) {
  // A first drive that leaves every module somewhere in the middle: across
  // the junction, a signal or two passed, the AWS horn sounding, penalties.
  {
    LinesideRoute first_route;
    SimDrive first(platform_);
    first.frame_seconds = 0.1f;
    first.starting_line_speed = 0;
    first_route.install(first.route.data);
    random.seed(99);
    first.start();
    for (int i = 0; i < 5000 && station_state().state != kStationRightAway; ++i) {
      first.press("F");
      first.frame();
    }
    for (int i = 0; i < 20000 && first.loop.run_state == 1 && !(first.loop.mileage > 2.7); ++i) {
      first.loop.brake_level = 0.0f;
      first.loop.speed = 24.5f;
      first.frame();
    }
    ASSERT_EQ(first.loop.run_state, 1) << screen.dump();
    ASSERT_EQ(first.loop.aws_status, kAwsCaution) << "the horn sounds for the caution at 2.8";
    first.press("WWWW");  // emergency: a penalty
    first.frames(2);
    ASSERT_EQ(first.loop.run_state, 1) << screen.dump();
    first.press("PxX");
    first.frame();
    ASSERT_EQ(first.loop.run_state, 0);
    ASSERT_GT(judge_state().penalty, 0.0f) << "the first drive leaves penalties behind";
    finish_drive();
  }
  // The second: the same turn as the checked-in trace, the same seed.
  LinesideRoute route;
  give_the_line_side_chances(route);
  SimDrive sim(platform_);
  random.seed(kSeed);
  clock.advance_seconds(30.0);  // the set-up of the second drive
  std::string actual = drive_the_turn(sim, screen, route);
  compare(actual);
}

TEST_F(DriveTrace, TheFirstFrameOfADriveIsCappedLikeAnyOther) {
  LinesideRoute route;
  SimDrive sim(platform_);
  route.install(sim.route.data);
  time_passes_before_the_drive();
  sim.start();
  sim.frame();
  EXPECT_EQ(sim.loop.time_step, 0.5f);
  EXPECT_EQ(sim.loop.run_time, -59.5);
  EXPECT_EQ(sim.loop.run_secs, -59);
}

}  // namespace
}  // namespace kx
