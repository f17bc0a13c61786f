#include "autopilot/stopping.h"

#include <algorithm>
#include <cmath>

#include "autopilot/driver_keys.h"
#include "autopilot/pilot_frame.h"
#include "sim/run_events.h"

namespace kx {

namespace {

// Brake application held while standing on the level; on a gradient the
// application that holds the train and a good reserve beyond it.
constexpr float kStandingBrake = 50.0f;
constexpr float kStandingReserve = 20.0f;
// Below this speed the train may come to rest at any moment.
constexpr float kFinalSpeed = 5.0f;
// A train stood short of its window creeps on, no faster than this, with a
// notch that moves it whatever the gradient.
constexpr float kCreepSpeed = 6.0f;
constexpr float kCreepAcceleration = 0.15f;  // mph/s

// Where the train would stand with the application at level.
float landing_point(const Autopilot& pilot, const StopApproach& train, float level) {
  const TrainModel& model = pilot.model;
  const float retarding =
      model.full_brake_force(train.speed) * level / 100.0f + model.resistance(train.speed) + train.gradient_lbs;
  const float decel = model.deceleration(retarding);
  if (decel <= 0.01f) return 1000.0f;
  return train.mileage + train.speed * train.speed / (kBrakingConstant * decel);
}

// The stop is regulated to end within this of the point aimed at (about
// five yards), and anywhere in the window counts.
constexpr float kAimTolerance = 0.003f;
// The brake goes on for the stop once stopping within the window asks for
// this share of the deceleration the plan counts on.
constexpr float kFinishBrakeShare = 0.9f;

bool time_to_brake(const Autopilot& pilot, const StopApproach& train, const StopWindow& window) {
  const float room = window.aim - train.mileage;
  if (room <= 0.001f) return true;
  const float needed = train.speed * train.speed / (kBrakingConstant * room);
  const float planned =
      pilot.model.planned_deceleration(0.0f, train.speed, kPlannedBrakeLevel, std::min(train.gradient_lbs, 0.0f));
  return needed >= kFinishBrakeShare * planned;
}

int creep_notch(const Autopilot& pilot, const StopApproach& train) {
  const int top = pilot.model.full_notch(train.speed);
  for (int notch = 1; notch < top; ++notch) {
    if (pilot.model.acceleration(notch, train.speed, train.gradient_lbs) >= kCreepAcceleration) return notch;
  }
  return top;
}

}  // namespace

bool would_roll(const Autopilot& pilot, float gradient_lbs) {
  return std::fabs(gradient_lbs) >= pilot.model.resistance(0.0f);
}

float standing_brake_level(const Autopilot& pilot, float gradient_lbs) {
  if (!would_roll(pilot, gradient_lbs)) return kStandingBrake;
  const float holding = (std::fabs(gradient_lbs) - pilot.model.resistance(0.0f)) / pilot.model.full_brake_force(0.0f);
  return std::clamp(holding * 100.0f + kStandingReserve, kStandingBrake, 100.0f);
}

void stand(Autopilot& pilot, const DriveLoop& loop, float gradient_lbs) {
  set_notch(pilot, loop, 0);
  set_handle(pilot, loop, loop.brake_level < standing_brake_level(pilot, gradient_lbs) ? BRAKE_SERVICE : BRAKE_RUNNING);
}

// The application is held while the train would come to rest within the
// window and not past the point aimed at, raised when it would run past
// that, eased when it would stop short of the window;
// a train standing short is crept forward. On a gradient the brake goes on
// to the standing level in the last few miles an hour, as soon as the train
// would still reach the window with it.
void finish_stop(Autopilot& pilot, const DriveLoop& loop, const StopApproach& train, const StopWindow& window) {
  if (train.speed == 0.0f && train.mileage >= window.earliest) {
    stand(pilot, loop, train.gradient_lbs);
    return;
  }
  const float landing = train.speed > 0.0f ? landing_point(pilot, train, loop.brake_level) : train.mileage;
  const float beyond = std::min(window.latest, window.aim + kAimTolerance);
  if (landing > beyond && time_to_brake(pilot, train, window)) {
    set_notch(pilot, loop, 0);
    set_handle(pilot, loop, BRAKE_SERVICE);
  } else if (landing > beyond) {
    // Running in under the braking curve: brakes off and no power until it
    // is time to brake, then one application for the stop.
    set_notch(pilot, loop, 0);
    set_handle(pilot, loop, BRAKE_RELEASE);
  } else if (landing >= window.earliest) {
    const float holding = standing_brake_level(pilot, train.gradient_lbs);
    const bool hold_now = would_roll(pilot, train.gradient_lbs) && train.speed < kFinalSpeed &&
                          loop.brake_level < holding && landing_point(pilot, train, holding) >= window.earliest;
    set_notch(pilot, loop, 0);
    set_handle(pilot, loop, hold_now ? BRAKE_SERVICE : BRAKE_RUNNING);
  } else if (loop.brake_level > 0.0f && train.speed > 0.0f) {
    set_notch(pilot, loop, 0);
    set_handle(pilot, loop, BRAKE_RELEASE);
  } else {
    // Short of the window: a notch to creep on, power first and the brake
    // off once it pulls.
    const bool creep = train.speed < kCreepSpeed && !train.power_forbidden;
    set_notch(pilot, loop, creep ? creep_notch(pilot, train) : 0);
    const bool power_on = loop.power_notch > 0 || !would_roll(pilot, train.gradient_lbs);
    set_handle(pilot, loop, creep && !power_on ? BRAKE_RUNNING : BRAKE_RELEASE);
  }
}

}  // namespace kx
