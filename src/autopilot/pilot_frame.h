// What the autopilot sees and wants in one frame, shared by the parts of
// its decision: the view of the cab and the road, the point that binds its
// speed, and the speeds it aims at.
#pragma once

#include "autopilot/autopilot.h"
#include "autopilot/stopping.h"

namespace kx {

// v^2 - u^2 = 2 a s with v in mph, a in mph/s and s in miles.
inline constexpr float kMphSecondsPerMile = 3600.0f;
inline constexpr float kBrakingConstant = 2.0f * kMphSecondsPerMile;
// Close enough to a stopping point to call it reached.
inline constexpr float kStopReached = 0.003f;

// The speed to run at now and the point that sets it.
struct Binding {
  float target = 1000.0f;   // mph
  float distance = -1.0f;   // miles to the point; -1 when the limit in force binds
  float point_speed = 0.0f;  // mph wanted at the point
  StopWindow window;        // for a stop: where the train may come to rest
};

struct FrameView {
  const DriveLoop& loop;
  const VirtualConsole& cab;
  float speed;
  float mileage;
  float falling_lbs;   // steepest fall ahead
  float lag_miles;     // run while the brakes build up
  float horizon;       // miles ahead worth looking at
  float gradient_lbs;  // under the train
};

// What the driver aims at this frame.
struct Aim {
  float limit;   // mph: the limit in force, margin off
  float hard;    // ... and no faster than the braking curves allow
  float target;  // ... and no faster than running to time asks
};

// The power controller and the brake handle for the frame: braking to the
// point that binds, holding the speed, easing to time, finishing a stop.
void drive_to(Autopilot& pilot, const FrameView& view, const Binding& binding, const Aim& aim);

}  // namespace kx
