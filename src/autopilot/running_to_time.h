// The driver running to time: which booked point comes next and, every
// couple of seconds on the move, a fresh plan of how much time there is in
// hand and so how much to ease and coast to arrive on time, not early.
#pragma once

#include "autopilot/autopilot.h"

namespace kx {

// Seconds after the booked time the plan aims at: the plan's own error
// stays well inside it, so the train is never early, and the timekeeping
// still reads "Running to schedule".
inline constexpr float kAimSeconds = 10.0f;

// Each frame of a drive to time.
void keep_time(Autopilot& pilot, const DriveLoop& loop);
// The most the driver holds now (mph; far above any limit when he has no
// time in hand).
float eased_speed(const Autopilot& pilot);
// Whether he shuts off here to coast.
bool coasting_to_time(Autopilot& pilot, float mileage, float speed);

}  // namespace kx
