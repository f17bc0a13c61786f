// The demonstration drive: the autopilot drives the train chosen in the
// usual set-up, in the cab and in real time, while the player watches. The
// judge and the report work as in any drive.
#pragma once

#include "setup/drive_setup.h"

namespace kx {

void pilot_driver(const DriveRecords& records);

}  // namespace kx
