// The equation of motion: the frame's time step and time acceleration, the
// clock, speed and mileage, the brake application and the AWS timer.
#pragma once

#include "sim/run_events.h"

namespace kx {

// Simulated seconds since an AWS caution went unanswered; it runs while the
// horn sounds and while the AWS brake is on. Not reset between runs: the
// first frame of a run finds the train standing with the AWS idle.
struct MotionState {
  float aws_count = 0.0f;
};
MotionState& motion_state();

// The forces of the frame, all in pounds, computed from the speed and brake
// application the previous frame left.
struct TrainForces {
  float tractive_effort = 0.0f;
  float rolling_res = 0.0f;
  float braking_res = 0.0f;
  float gradient_force = 0.0f;
};

// Gravity on the train: positive on a rising gradient of 1 in gradient.
float gradient_force_of(int gradient, float train_weight);

// The time of the frame and what it accelerates to.
struct DriveClock {
  double& run_time;  // the running sums are kept in double by the loop
  int& run_secs;
  int& clock;
  float& time_step;
  float& time_factor;
};

void motion(const TrainForces& forces, float train_weight, float& speed, double& mileage, int start_time,
            float double_time_speed, float quad_time_speed, float& brake_level, int brake_handle,
            int air_brakes, DriveClock time, int& aws_status, EventWord& events, int fast_wait);

// The pieces of a frame of motion, each usable alone.
float frame_time_factor(float speed, float double_time_speed, float quad_time_speed, int fast_wait);
int clock_at(int start_time, int run_secs);
// Speed change and distance run in a step of time_step seconds under the
// forces; updates speed and mileage.
void move_train(const TrainForces& forces, float train_weight, float time_step, float& speed, double& mileage);
void apply_brake_valve(int brake_handle, int air_brakes, float time_step, float& brake_level, EventWord& events);
void run_aws_timer(float speed, int air_brakes, float time_step, float& brake_level, int& aws_status,
                   EventWord& events);

}  // namespace kx
