// Permanent speed limits on a route of fast and slow lines with crossovers:
// which line the train is on, the limit in force and the LINE SPEED field.
#pragma once

#include "database/records.h"
#include "lineside/line_codes.h"

namespace kx {

// The record after this one; null for a null record.
SpeedNode* nextSpeed(SpeedNode* record);

// Moves to the next speed section once the train is beyond the current one's
// end; then decides the line (starting or finishing a crossing as the route
// is set), sets line_speed and shows it on row 10. Returns the current
// section.
SpeedNode* updateSpeed(const float& mileage, SpeedNode* current, int hst, int& line_speed, int& running_line,
                       int& requested_line);

}  // namespace kx
