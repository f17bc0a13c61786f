// Working out the speed warnings of a route from its line speeds.
#pragma once

#include "database/records.h"

namespace kx {

// One warning record for every speed section followed by a lower non-zero
// limit on some line, announcing each drop at a braking distance ahead of
// the section's end, then a closing record at 400 miles that is never
// passed. Null when memory runs out (nothing is kept then).
WarnNode* make_warnings(const SpeedNode* speeds);

}  // namespace kx
