// What the simulation shares beyond the event word: the judge's own
// dismissal reasons, the brake valve positions and the cab's colours.
#pragma once

#include <cstdint>

#include "lineside/aws.h"
#include "lineside/line_codes.h"
#include "lineside/run_events.h"

namespace kx {

// Reasons for a dismissal that are the judge's own findings, never set in
// the event word.
inline constexpr int SACK_ROLL_BACK = 0x4000;
inline constexpr int SACK_EXCESS_SPEED = 0x8000;

// The driver's brake valve.
inline constexpr int BRAKE_RELEASE = 0;
inline constexpr int BRAKE_RUNNING = 1;
inline constexpr int BRAKE_FIRST_APP = 2;
inline constexpr int BRAKE_SERVICE = 3;
inline constexpr int BRAKE_EMERGENCY = 4;

// The cab's colours beyond the common ones of the console.
inline constexpr int kCabGreen = 0x12;       // green on blue
inline constexpr int kCabRed = 0x14;         // red on blue
inline constexpr int kCabBrown = 0x16;       // brown on blue
inline constexpr int kInstrumentBand = 0x57; // light grey on magenta
inline constexpr int kLinesideWarning = 0x60;  // black on brown
inline constexpr int kAwsCautionColour = 0xE0;  // black on yellow
inline constexpr int kDismissalColour = 0x47;  // light grey on red

}  // namespace kx
