// The drive frame by frame as CSV, for authors studying a line and for
// tests: the run second, the place, the speed, the limit the judge holds
// the train to, and the driver's controls and the gradient under the train.
//
//   seconds,miles,mph,limit_mph,notch,brake_level,gradient
//
// The gradient is the route's "1 in N" figure (positive rising, 0 level).
#pragma once

#include <ostream>

#include "sim/drive_loop.h"

namespace kx {

void write_trace_header(std::ostream& out);
// One line for the frame the loop has just run.
void write_trace_frame(std::ostream& out, const DriveLoop& loop);

// The speed limit the judge applies: the line speed, a temporary
// restriction and the train's own maximum, whichever is lowest.
int judged_limit(const DriveLoop& loop);

}  // namespace kx
