// Warnings of a coming drop of the line speed: "LINE SPEED REDUCTION" in the
// message area from the warning point for the train's line until the lower
// limit begins.
#pragma once

#include "database/records.h"

namespace kx {

enum WarnStage : int {
  kWarnWatching = 0,  // short of the warning point for the train's line
  kWarnWarned = 1,    // warning point passed; waiting for the reduction itself
  // The last record has been passed (route data end the list with a record
  // that is never reached): nothing more is warned this run.
  kWarnListEnded = 2,
};

struct WarnState {
  int state = kWarnWatching;
};
WarnState& warn_state();

// Returns the current warning record.
WarnNode* updateWarn(const float& mileage, WarnNode* current, int hst, int running_line, int first_frame);

}  // namespace kx
