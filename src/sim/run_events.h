// The event word of a drive: what happened in this frame that the judge must
// weigh. Each bit is raised by one module and consumed by kolm_error in the
// same frame.
#pragma once

#include <cstdint>

#include "lineside/aws.h"
#include "lineside/line_codes.h"
#include "lineside/run_events.h"

namespace kx {

using EventWord = std::uint32_t;

// The bits the line side raises (EV_NO_RIGHT_AWAY, EV_WRONG_STOP,
// EV_STATION_OVERRUN, EV_END_OF_RUN, EV_SIGNAL_AT_DANGER, EV_NEUTRAL_POWER,
// EV_TIMING_CHECK) come with the line-side modules; these are the rest.
inline constexpr EventWord EV_OVERLOAD_TRIP = 0x40;      // find_te
inline constexpr EventWord EV_AWS_BRAKE = 0x80;          // motion
inline constexpr EventWord EV_EMERGENCY_STOP = 0x100;    // motion
inline constexpr EventWord EV_OVERSPEED_TRIP = 0x400;    // find_te
inline constexpr EventWord EV_HIGH_POWER = 0x800;        // find_te
inline constexpr EventWord EV_RUN_START = 0x10000;       // the driving loop, at the start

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
