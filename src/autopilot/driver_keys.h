// The driver's hands: the keys that move the power controller and the brake
// handle to where the autopilot wants them.
#pragma once

#include "autopilot/autopilot.h"

namespace kx {

void press(Autopilot& pilot, char key);
// The digit for a notch (the O key first after a trip, ',' and '.' beyond
// 9); the time of the change is noted.
void set_notch(Autopilot& pilot, const DriveLoop& loop, int notch);
// W or Q as often as it takes to bring the handle to handle.
void set_handle(Autopilot& pilot, const DriveLoop& loop, int handle);
// The handle position that moves the application towards level. SERVICE and
// RELEASE move it by a few percent a frame (more when time runs faster), so
// a band of about one frame's move holds it close to what is needed
// without working the handle every frame.
int handle_for(float level, const DriveLoop& loop);

}  // namespace kx
