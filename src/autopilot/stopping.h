// Bringing the train to a stand where it has to stop, and keeping it there:
// the last yards of a stop regulated by where the train would come to rest,
// and a standing train held by the brake, on a gradient firmly enough that
// it cannot roll, the application already in when the wheels stop turning.
#pragma once

#include "autopilot/autopilot.h"

namespace kx {

// Where a stop may end: a stretch short of a signal, or the stopping range
// of a platform, miles.
struct StopWindow {
  float earliest = 0.0f;
  float latest = 0.0f;
  float aim = 0.0f;  // where in it the driver means to stop
};

struct StopApproach {
  float speed = 0.0f;    // mph
  float mileage = 0.0f;  // miles
  float gradient_lbs = 0.0f;  // positive rising
  bool power_forbidden = false;  // a neutral section is near
};

// The application (percent) that holds the train standing here.
float standing_brake_level(const Autopilot& pilot, float gradient_lbs);
// No power, the brake applied to the standing level and held.
void stand(Autopilot& pilot, const DriveLoop& loop, float gradient_lbs);
// One frame of the last yards of a stop within window.
void finish_stop(Autopilot& pilot, const DriveLoop& loop, const StopApproach& train, const StopWindow& window);
// Whether gravity would move the train standing here with the brakes off.
bool would_roll(const Autopilot& pilot, float gradient_lbs);

}  // namespace kx
