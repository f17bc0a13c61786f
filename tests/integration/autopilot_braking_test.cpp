// The autopilot's braking, worked by hand: where it starts to brake for a
// stop from 60 mph on level track, and that a red signal that clears late is
// stood at, never passed.
#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

#include "autopilot/autopilot.h"
#include "autopilot/pilot_run.h"
#include "support/sim_fixture.h"
#include "support/straight_route.h"

namespace kx {
namespace {

using testing::StraightRoute;
using testing::WithSimDrive;

class AutopilotBrakingTest : public WithSimDrive {
 protected:
  PilotOutcome drive(StraightRoute& route, unsigned seed, const PilotRunOptions& options) {
    route.install(sim.route.data);
    random.seed(seed);
    sim.setup.route = &sim.route.data;
    sim.setup.loco = &sim.loco;
    sim.setup.train = &sim.train;
    sim.setup.train_weight = sim.loco.weight + sim.train.net_weight;
    return run_pilot_drive(sim.setup, screen, clock, options);
  }
};

// The train of the simulation fixture: one 100-ton locomotive and 300 tons of
// Mark 2 coaches, both on the Mark 1 brake curve, 20 tons of unbraked load,
// air brakes. Planned at 60 % of full application, its brakes pull
// 0.6 x 400 tons x (93 + 2.8 v - 0.029 v^2) lbs at v mph, and the
// resistance 300 (2.23 + v/20.2 + v^2/1010) + 20 x 2.23 + 100 (3.06 +
// v^2/666.666) lbs helps them, over 420 tons x 102.142 lbs per mph/s.
// Summed over the speeds (the distance is the integral of v / 3600 a(v)
// from 0 to 60), they stop the train from 60 mph in 0.55369 miles: the
// distance of a steady 0.90303 mph/s. From v mph the plan thus takes
// v^2 / (7200 x 0.90303) miles; the brakes take 60 / 30 / 2 + 0.5 = 1.5 s
// to bite, run at v. The autopilot brakes when it is 0.3 mph above that
// curve.
constexpr float kPlannedDeceleration = 0.90303f;
constexpr float kLagSeconds = 1.5f;

float braking_point(float speed) {
  const float on_curve = speed - 0.3f;
  return on_curve * on_curve / (7200.0f * kPlannedDeceleration) + speed * kLagSeconds / 3600.0f;
}

TEST_F(AutopilotBrakingTest, BrakesForAStopFromSixtyWhereTheHandWorkingSays) {
  StraightRoute route(62, 6.0f, 6.1f);  // 62 mph, less the 2 mph margin: 60
  route.add_signal(1, 0.1f, 0.5f);
  route.add_signal(4, 6.5f, 7.0f);
  float onset_mileage = 0.0f;
  float onset_speed = 0.0f;
  float stood_at = 0.0f;
  PilotRunOptions options;
  options.after_frame = [&](const DriveLoop& loop) {
    if (onset_mileage == 0.0f && loop.mileage > 3.0f && loop.brake_handle == BRAKE_SERVICE) {
      onset_mileage = loop.mileage;
      onset_speed = loop.speed;
    }
    if (loop.mileage > 5.0f && loop.speed == 0.0f && stood_at == 0.0f) stood_at = loop.mileage;
  };
  const PilotOutcome outcome = drive(route, 1, options);

  ASSERT_TRUE(outcome.reported) << outcome.reason << "\n" << screen.dump();
  EXPECT_NEAR(onset_speed, 60.0f, 1.0f);
  const float stopping_point = 6.0f + 0.6f * 0.1f;
  EXPECT_NEAR(stopping_point - onset_mileage, braking_point(onset_speed), 0.005f)
      << "brakes at " << onset_mileage << " from " << onset_speed << " mph";
  EXPECT_NEAR(stood_at, stopping_point, 0.03f);
}

// A signal that stays at danger until run second 400 stands in the way; the
// train must wait at it, not pass it, and go on once it clears.
TEST_F(AutopilotBrakingTest, NeverPassesARedThatClearsLate) {
  for (unsigned seed : {1u, 2u, 3u, 1977u}) {
    StraightRoute route(75, 5.0f, 5.1f);
    route.add_signal(1, 0.1f, 1.0f).random = 20;
    SigNode& late = route.add_signal(1, 2.5f, 3.0f);
    late.time = 400;
    late.aws_fitted = 1;
    route.add_signal(4, 5.5f, 6.0f);
    float passed_at = 0.0f;
    float stood_before = 0.0f;
    PilotRunOptions options;
    options.after_frame = [&](const DriveLoop& loop) {
      if (loop.mileage > 3.0f && passed_at == 0.0f) passed_at = static_cast<float>(loop.run_secs);
      if (loop.mileage > 2.5f && loop.mileage < 3.0f && loop.speed == 0.0f) stood_before = loop.mileage;
    };
    const PilotOutcome outcome = drive(route, seed, options);

    ASSERT_TRUE(outcome.reported) << "seed " << seed << ": " << outcome.reason << "\n" << screen.dump();
    EXPECT_GT(passed_at, 400.0f) << "seed " << seed;
    EXPECT_GT(stood_before, 2.9f) << "seed " << seed << ": stood well short of the signal";
  }
}

}  // namespace
}  // namespace kx
