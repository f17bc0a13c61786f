// A train standing at a station on a gradient is held by the brake, as a
// driver holds it: the application is in before the wheels stop, holds the
// train through the dwell, and on a rising gradient stays on until the power
// is taken for the start. The train never rolls back, so it is never
// dismissed for moving without the right-away.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "autopilot/autopilot.h"
#include "autopilot/clear_signals.h"
#include "autopilot/pilot_run.h"
#include "sim/run_events.h"
#include "support/sim_fixture.h"
#include "support/straight_route.h"

namespace kx {
namespace {

using testing::StraightRoute;
using testing::WithSimDrive;

// The simulation fixture's 420-ton train (1 in 100 pulls it with 9,408 lbs,
// its resistance at rest is 1,019.6 lbs) calls at Middle, on a gradient from 3 to
// 6 miles, and waits there until run second 600 for the right-away.
struct StandingCase {
  const char* name;
  int gradient;  // 1 in N, rising when positive
  int air_brakes;
};

class AutopilotStandingTest : public WithSimDrive, public ::testing::WithParamInterface<StandingCase> {};

TEST_P(AutopilotStandingTest, HoldsTheTrainAtAStationOnTheBank) {
  StraightRoute route(42, 8.0f, 8.1f);
  route.lay_gradients({{0, 3.0f}, {GetParam().gradient, 6.0f}, {0, 400.0f}});
  route.add_station("Middle", 0, 3.9f, 4.3f, 4.35f, 4.45f).mintime = 600;
  route.add_signal(1, 0.1f, 0.5f);
  route.add_signal(4, 8.5f, 9.0f);
  route.install(sim.route.data);
  clear_every_signal(route.signals.head());
  sim.setup.route = &sim.route.data;
  sim.setup.loco = &sim.loco;
  sim.setup.train = &sim.train;
  sim.setup.air_brakes = GetParam().air_brakes;
  sim.setup.train_weight = sim.loco.weight + sim.train.net_weight;

  float slowest = 0.0f;
  double stood_from = 0.0;
  double stood_until = 0.0;
  float least_brake_standing = 100.0f;
  PilotRunOptions options;
  options.after_frame = [&](const DriveLoop& loop) {
    slowest = std::min(slowest, loop.speed);
    if (loop.mileage > 4.3 && loop.mileage < 4.45 && loop.speed == 0.0f) {
      if (stood_from == 0.0) stood_from = loop.run_time;
      stood_until = loop.run_time;
      if (loop.power_notch == 0) least_brake_standing = std::min(least_brake_standing, loop.brake_level);
    }
  };
  const PilotOutcome outcome = run_pilot_drive(sim.setup, screen, clock, options);

  ASSERT_TRUE(outcome.reported) << outcome.reason << "\n" << screen.dump();
  EXPECT_EQ(slowest, 0.0f) << "the train rolled back";
  for (const std::string& line : outcome.report_lines) EXPECT_EQ(line.find("Rolling"), std::string::npos) << line;
  ASSERT_GT(stood_from, 0.0) << "never stood at Middle";
  EXPECT_GE(stood_until, 600.0) << "left before the right-away";
  EXPECT_GT(stood_until - stood_from, 60.0);
  // Held, not merely standing, whenever the power is off: a full
  // application at rest is 400 braked tons x 93 lbs = 37,200 lbs, and
  // holding the train on the bank takes (9,408 - 1,019.6) / 37,200 = 22.5 %
  // of it.
  EXPECT_GE(least_brake_standing, 22.5f);
}

INSTANTIATE_TEST_SUITE_P(Gradients, AutopilotStandingTest,
                         ::testing::Values(StandingCase{"Rising1In100Air", 100, 1},
                                           StandingCase{"Rising1In100Vacuum", 100, 0},
                                           StandingCase{"Falling1In100Air", -100, 1}),
                         [](const ::testing::TestParamInfo<StandingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace kx
