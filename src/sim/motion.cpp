#include "sim/motion.h"

#include "console/input.h"

namespace kx {

MotionState& motion_state() {
  static MotionState state;
  return state;
}

namespace {

constexpr float kLongestFrame = 0.5f;        // s of real time in one frame, at most
constexpr float kPoundsPerTonToMphPerSec = 102.142f;  // lbs per ton -> mph per second
constexpr float kAwsWarningSeconds = 6.0f;   // time to cancel a caution
constexpr float kAwsCountCeiling = 80.0f;

// Brake application rates, percent per second: air brakes act faster.
struct BrakeRates {
  float release, first_app, service, emergency, aws;
};
constexpr BrakeRates kAirRates{30.0f, 15.0f, 30.0f, 40.0f, 40.0f};
constexpr BrakeRates kVacuumRates{20.0f, 10.0f, 20.0f, 30.0f, 30.0f};
constexpr float kFirstApplication = 80.0f;  // percent held by 1ST APP
constexpr float kFullApplication = 100.0f;

const BrakeRates& rates_for(int air_brakes) { return air_brakes == 1 ? kAirRates : kVacuumRates; }

float raise_to(float level, float step, float ceiling) {
  level += step;
  return level > ceiling ? ceiling : level;
}

// The real seconds of this frame. An unreadable clock counts as no time at
// all: nothing moves this frame and the drive goes on.
float real_frame_seconds() {
  float seconds = giveTime();
  if (seconds < 0.0f) return 0.0f;
  return seconds > kLongestFrame ? kLongestFrame : seconds;
}

}  // namespace

float gradient_force_of(int gradient, float train_weight) {
  if (gradient == 0) return 0.0f;  // level
  return train_weight * 2240.0f / static_cast<float>(gradient);
}

float frame_time_factor(float speed, float double_time_speed, float quad_time_speed, int fast_wait) {
  if (speed > quad_time_speed || (speed == 0.0f && fast_wait > 0)) return 4.0f;
  if (speed > double_time_speed) return 2.0f;
  return 1.0f;
}

int clock_at(int start_time, int run_secs) {
  int clock = start_time + run_secs;
  if (clock > 86399) {
    clock -= 86400;
  } else if (clock < 0) {
    clock += 86400;
  }
  return clock;
}

void move_train(const TrainForces& forces, float train_weight, float time_step, float& speed, double& mileage) {
  float pull = forces.tractive_effort - forces.gradient_force;
  float resist = forces.rolling_res + forces.braking_res;
  float net = pull - resist;
  if (speed == 0.0f) {
    // Starting from rest: the resistances of a standing train hold it until
    // the pull, forwards or backwards, overcomes them.
    if (pull >= 0.0f && resist > pull) net = 0.0f;
    if (pull < 0.0f && -pull < resist) net = 0.0f;
  }
  float dv = net / (train_weight * kPoundsPerTonToMphPerSec) * time_step;
  // Friction stops a train; it never drives it the other way.
  if ((speed > 0.0f && speed + dv < 0.0f) || (speed < 0.0f && speed + dv > 0.0f)) dv = -speed;
  float distance = (2.0f * speed + dv) * time_step / 7200.0f;  // mean speed, in miles
  speed += dv;
  mileage += distance;
}

void apply_brake_valve(int brake_handle, int air_brakes, float time_step, float& brake_level, EventWord& events) {
  const BrakeRates& rate = rates_for(air_brakes);
  switch (brake_handle) {
    case BRAKE_RELEASE:
      brake_level -= rate.release * time_step;
      if (brake_level < 0.0f) brake_level = 0.0f;
      break;
    case BRAKE_FIRST_APP:
      if (brake_level < kFirstApplication) brake_level = raise_to(brake_level, rate.first_app * time_step, kFirstApplication);
      break;
    case BRAKE_SERVICE:
      if (brake_level < kFullApplication) brake_level = raise_to(brake_level, rate.service * time_step, kFullApplication);
      break;
    case BRAKE_EMERGENCY:
      brake_level = raise_to(brake_level, rate.emergency * time_step, kFullApplication);
      events |= EV_EMERGENCY_STOP;
      break;
    default:  // RUNNING holds the application as it is
      break;
  }
}

void run_aws_timer(float speed, int air_brakes, float time_step, float& brake_level, int& aws_status,
                   EventWord& events) {
  float& aws_count = motion_state().aws_count;
  if (aws_status == kAwsCaution || aws_status == kAwsTripped) {
    aws_count += time_step;
  } else if (speed == 0.0f || aws_status == kAwsCancelled) {
    aws_count = 0.0f;
  }
  if (aws_count > kAwsCountCeiling) aws_count = kAwsCountCeiling;
  if (aws_count <= kAwsWarningSeconds) return;
  if (aws_status != kAwsTripped) {
    aws_status = kAwsTripped;
    events |= EV_AWS_BRAKE;
  }
  // The AWS brake demand grows with every second past the warning time,
  // whatever the driver does with the handle.
  float step = (aws_count - kAwsWarningSeconds) * rates_for(air_brakes).aws * time_step;
  brake_level = raise_to(brake_level, step, kFullApplication);
}

void motion(const TrainForces& forces, float train_weight, float& speed, double& mileage, int start_time,
            float double_time_speed, float quad_time_speed, float& brake_level, int brake_handle,
            int air_brakes, DriveClock time, int& aws_status, EventWord& events, int fast_wait) {
  time.time_step = real_frame_seconds();
  time.time_factor = frame_time_factor(speed, double_time_speed, quad_time_speed, fast_wait);
  time.time_step *= time.time_factor;
  time.run_time += time.time_step;
  time.run_secs = static_cast<int>(time.run_time);
  time.clock = clock_at(start_time, time.run_secs);
  move_train(forces, train_weight, time.time_step, speed, mileage);
  apply_brake_valve(brake_handle, air_brakes, time.time_step, brake_level, events);
  run_aws_timer(speed, air_brakes, time.time_step, brake_level, aws_status, events);
}

}  // namespace kx
