#include "sim/motion.h"

#include <gtest/gtest.h>

#include "support/virtual_platform.h"

namespace kx {
namespace {

TEST(TimeFactor, DoubleAndQuadrupleTimeAboveTheChosenSpeeds) {
  struct Case {
    float speed;
    float double_time, quad_time;
    int fast_wait;
    float factor;
  } cases[] = {
      {20.0f, 20.0f, 80.0f, 0, 1.0f},   {20.1f, 20.0f, 80.0f, 0, 2.0f},    {80.0f, 20.0f, 80.0f, 0, 2.0f},
      {80.1f, 20.0f, 80.0f, 0, 4.0f},   {140.0f, 500.0f, 500.0f, 0, 1.0f},  // 500: never
      {0.0f, 20.0f, 80.0f, 1, 4.0f},    // fast-forward at a stand
      {0.0f, 500.0f, 500.0f, 2, 4.0f},  {0.5f, 20.0f, 80.0f, 2, 1.0f},     // only while standing
      {0.0f, 20.0f, 80.0f, 0, 1.0f},    {-0.0f, 20.0f, 80.0f, -3, 1.0f},
      {-30.0f, 20.0f, 80.0f, 0, 1.0f},  // rolling back: never faster
  };
  for (const Case& c : cases) {
    EXPECT_EQ(frame_time_factor(c.speed, c.double_time, c.quad_time, c.fast_wait), c.factor)
        << c.speed << " mph, fast_wait " << c.fast_wait;
  }
}

TEST(DriveClock, WrapsOnceAroundMidnight) {
  EXPECT_EQ(clock_at(36000, -59), 36000 - 59);
  EXPECT_EQ(clock_at(86400 - 10, 20), 10);
  EXPECT_EQ(clock_at(30, -60), 86370);
  EXPECT_EQ(clock_at(86399, 0), 86399);
}

TEST(GradientForce, TrainWeightOverTheGradient) {
  EXPECT_FLOAT_EQ(gradient_force_of(200, 400.0f), 400.0f * 2240.0f / 200.0f);
  EXPECT_FLOAT_EQ(gradient_force_of(-200, 400.0f), -400.0f * 2240.0f / 200.0f);
  EXPECT_EQ(gradient_force_of(0, 400.0f), 0.0f);
}

// 100 tons: 10214.2 lbs net give 1 mph per second.
constexpr float kWeight = 100.0f;
constexpr float kOneMphPerSecond = 10214.2f;

TEST(MoveTrain, StandingTrainStaysPutUntilThePullOvercomesTheResistances) {
  struct Case {
    TrainForces forces;
    float speed_after;  // mph after one second from rest
  } cases[] = {
      {{1000.0f, 800.0f, 400.0f, 0.0f}, 0.0f},  // effort below the resistances
      {{0.0f, 800.0f, 400.0f, -1000.0f}, 0.0f},  // falling gradient too weak
      {{0.0f, 800.0f, 400.0f, 1000.0f}, 0.0f},  // rising gradient, held by the brakes
      {{kOneMphPerSecond + 1200.0f, 800.0f, 400.0f, 0.0f}, 1.0f},
      // Starting backwards: in the first frame the standing train's
      // resistances add to the pull of the gradient.
      {{0.0f, 800.0f, 400.0f, kOneMphPerSecond - 1200.0f}, -1.0f},
  };
  for (const auto& c : cases) {
    float speed = 0.0f;
    double mileage = 10.0f;
    move_train(c.forces, kWeight, 1.0f, speed, mileage);
    EXPECT_NEAR(speed, c.speed_after, 1e-4f);
    if (c.speed_after == 0.0f) {
      EXPECT_EQ(speed, 0.0f);
      EXPECT_EQ(mileage, 10.0f);
    }
  }
}

TEST(MoveTrain, BrakingStopsAtExactlyZeroAndNeverReverses) {
  for (float speed_before : {0.3f, -0.3f}) {
    float speed = speed_before;
    double mileage = 10.0f;
    float sign = speed_before > 0.0f ? 1.0f : -1.0f;
    move_train({0.0f, sign * 500.0f, sign * 20000.0f, 0.0f}, kWeight, 0.5f, speed, mileage);
    EXPECT_EQ(speed, 0.0f);
    // The distance run is that of stopping from speed_before in the step.
    EXPECT_FLOAT_EQ(mileage, 10.0f + speed_before * 0.5f / 7200.0f);
  }
}

TEST(MoveTrain, MileageAdvancesAtTheMeanSpeed) {
  float speed = 60.0f;
  double mileage = 5.0f;
  move_train({kOneMphPerSecond * 2.0f, 0.0f, 0.0f, 0.0f}, kWeight, 0.5f, speed, mileage);
  EXPECT_FLOAT_EQ(speed, 61.0f);
  EXPECT_FLOAT_EQ(mileage, 5.0f + 60.5f * 0.5f / 3600.0f);
}

TEST(BrakeValve, ApplicationRatesOfAirAndVacuumBrakes) {
  struct Case {
    int handle;
    int air;
    float from;
    float seconds;
    float to;
  } cases[] = {
      {BRAKE_SERVICE, 1, 0.0f, 3.3f, 99.0f},      {BRAKE_SERVICE, 1, 0.0f, 3.34f, 100.0f},
      {BRAKE_SERVICE, 0, 0.0f, 5.0f, 100.0f},     {BRAKE_SERVICE, 0, 0.0f, 4.9f, 98.0f},
      {BRAKE_FIRST_APP, 1, 100.0f, 2.0f, 100.0f},  // 1ST APP holds a heavier application
      {BRAKE_FIRST_APP, 1, 70.0f, 1.0f, 80.0f},   {BRAKE_FIRST_APP, 0, 70.0f, 0.5f, 75.0f},
      {BRAKE_RUNNING, 1, 42.0f, 3.0f, 42.0f},     {BRAKE_RELEASE, 1, 100.0f, 1.0f, 70.0f},
      {BRAKE_RELEASE, 0, 100.0f, 1.0f, 80.0f},    {BRAKE_RELEASE, 1, 10.0f, 1.0f, 0.0f},
      {BRAKE_EMERGENCY, 1, 0.0f, 1.0f, 40.0f},    {BRAKE_EMERGENCY, 0, 90.0f, 1.0f, 100.0f},
      {7, 1, 55.0f, 1.0f, 55.0f},  // no such handle position
  };
  for (const Case& c : cases) {
    float level = c.from;
    EventWord events = 0;
    // In frames of a tenth of a second, or less at the end.
    for (float left = c.seconds; left > 1e-6f; left -= 0.1f) {
      apply_brake_valve(c.handle, c.air, left < 0.1f ? left : 0.1f, level, events);
    }
    EXPECT_NEAR(level, c.to, 0.01f) << "handle " << c.handle << " air " << c.air << " from " << c.from;
    EXPECT_EQ(events != 0, c.handle == BRAKE_EMERGENCY);
  }
}

class AwsTimer : public ::testing::Test {
 protected:
  void SetUp() override { motion_state() = MotionState{}; }
  // Runs the timer for a number of frames of 1/8 s with the train moving.
  void run(int frames) {
    for (int i = 0; i < frames; ++i) {
      run_aws_timer(50.0f, 1, kFrame, brake_level, aws_status, events);
      if (events & EV_AWS_BRAKE) ++aws_events;
      events = 0;
    }
  }
  static constexpr float kFrame = 0.125f;
  float brake_level = 0.0f;
  int aws_status = kAwsCaution;
  EventWord events = 0;
  int aws_events = 0;
};

TEST_F(AwsTimer, SixSecondsToCancelThenARisingBrake) {
  run(48);  // 6.0 s: not yet
  EXPECT_EQ(aws_status, kAwsCaution);
  EXPECT_EQ(brake_level, 0.0f);
  run(1);
  EXPECT_EQ(aws_status, kAwsTripped);
  EXPECT_EQ(aws_events, 1);
  run(7);  // 7.0 s
  float at_seven = brake_level;
  run(1);  // about one second past the sixth: 40 per second
  EXPECT_FLOAT_EQ(brake_level - at_seven, 1.125f * 40.0f * kFrame);
  run(7);  // 8.0 s
  float at_eight = brake_level;
  run(1);  // about 80 per second
  EXPECT_FLOAT_EQ(brake_level - at_eight, 2.125f * 40.0f * kFrame);
  EXPECT_EQ(aws_events, 1) << "the AWS brake event is raised once";
}

TEST_F(AwsTimer, CancellingClearsTheCountAndTheCountStopsAt80) {
  run(40);
  aws_status = kAwsCancelled;
  run(1);
  EXPECT_EQ(motion_state().aws_count, 0.0f);
  aws_status = kAwsTripped;
  run(1000);
  EXPECT_EQ(motion_state().aws_count, 80.0f);
  EXPECT_EQ(brake_level, 100.0f);
}

TEST_F(AwsTimer, StandingWithTheAwsIdleClearsTheCount) {
  motion_state().aws_count = 5.0f;
  aws_status = kAwsNone;
  run_aws_timer(10.0f, 1, 0.1f, brake_level, aws_status, events);
  EXPECT_EQ(motion_state().aws_count, 5.0f) << "moving with a clear indication keeps the count";
  run_aws_timer(0.0f, 1, 0.1f, brake_level, aws_status, events);
  EXPECT_EQ(motion_state().aws_count, 0.0f);
}

class Motion : public testing::WithVirtualPlatform {
 protected:
  void SetUp() override {
    motion_state() = MotionState{};
    step(0.0f);  // the frame timer's first call: one tick
  }
  // One call of motion after `real` seconds of real time.
  void step(float real, TrainForces forces = {}) {
    clock.advance_seconds(real);
    motion(forces, 100.0f, speed, mileage, start_time, 20.0f, 80.0f, brake_level, brake_handle, 1,
           {run_time, run_secs, clock_now, time_step, time_factor}, aws_status, events, fast_wait);
  }
  float speed = 0.0f;
  double mileage = 0.15f;
  int start_time = 86400 - 10;
  float brake_level = 100.0f;
  int brake_handle = BRAKE_RUNNING;
  double run_time = -60.0;
  int run_secs = 0;
  int clock_now = 0;
  float time_step = 0.0f;
  float time_factor = 1.0f;
  int aws_status = kAwsNone;
  EventWord events = 0;
  int fast_wait = 0;
};

TEST_F(Motion, AFrameCountsAtMostHalfASecondTimesTheFactor) {
  run_time = -60.0f;
  step(2.0f);
  EXPECT_EQ(time_step, 0.5f);
  EXPECT_EQ(run_time, -59.5f);
  EXPECT_EQ(run_secs, -59);  // truncated toward zero
  EXPECT_EQ(clock_now, 86400 - 10 - 59);
  fast_wait = 2;
  step(0.25f);
  EXPECT_EQ(time_factor, 4.0f);
  EXPECT_EQ(time_step, 1.0f);
}

TEST_F(Motion, ClockRunsOnPastMidnight) {
  run_time = 19.6f;
  step(0.5f);
  EXPECT_EQ(run_secs, 20);
  EXPECT_EQ(clock_now, 10);
}

TEST_F(Motion, UnreadableClockMeansNoTimePassesAndNothingMoves) {
  speed = 50.0f;
  brake_handle = BRAKE_RELEASE;
  double run_time_before = run_time;
  clock.set_failing(true);
  step(0.1f, {20000.0f, 0.0f, 0.0f, 0.0f});
  EXPECT_EQ(time_step, 0.0f);
  EXPECT_EQ(speed, 50.0f);
  EXPECT_EQ(mileage, 0.15f);
  EXPECT_EQ(run_time, run_time_before);
  EXPECT_EQ(brake_level, 100.0f);
}

}  // namespace
}  // namespace kx
