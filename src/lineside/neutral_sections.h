// Neutral sections of AC overhead lines: warned half a mile ahead, marked
// while the train is in one, power cut if the driver left it on. Only AC
// electric trains are handed to this module.
#pragma once

#include <cstdint>

#include "database/records.h"

namespace kx {

// Where the train stands with respect to the current neutral section.
enum NeutralStage : int {
  kNeutralLookout = 0,      // short of the warning point
  kNeutralApproaching = 1,  // warned; short of the section start
  kNeutralInside = 2,       // in the section; short of its end
};

struct NeutralState {
  int state = kNeutralLookout;
};
NeutralState& neutral_state();

inline constexpr float kNeutralLength = 0.025f;   // miles, 44 yards
inline constexpr float kNeutralWarning = 0.5f;    // miles before the section ends

// One step of the section's cycle per frame. May set power_notch to 0 and
// add EV_NEUTRAL_POWER. Returns the current section, null after the last.
NeutralNode* updateNeutral(const float& mileage, NeutralNode* current, int& power_notch, std::uint32_t& events,
                           int first_frame);

}  // namespace kx
