// The event word of a drive: what happened in this frame that the judge must
// weigh. Each bit is raised by one module and consumed by kolm_error in the
// same frame.
#pragma once

#include <cstdint>

namespace kx {

using EventWord = std::uint32_t;

inline constexpr EventWord EV_NO_RIGHT_AWAY = 0x1;       // updateStation
inline constexpr EventWord EV_WRONG_STOP = 0x2;          // updateStation
inline constexpr EventWord EV_STATION_OVERRUN = 0x4;     // updateStation
inline constexpr EventWord EV_END_OF_RUN = 0x8;          // updateStation
inline constexpr EventWord EV_SIGNAL_AT_DANGER = 0x10;   // updateSig
inline constexpr EventWord EV_NEUTRAL_POWER = 0x20;      // updateNeutral
inline constexpr EventWord EV_OVERLOAD_TRIP = 0x40;      // find_te
inline constexpr EventWord EV_AWS_BRAKE = 0x80;          // motion
inline constexpr EventWord EV_EMERGENCY_STOP = 0x100;    // motion
inline constexpr EventWord EV_TIMING_CHECK = 0x200;      // updateTiming
inline constexpr EventWord EV_OVERSPEED_TRIP = 0x400;    // find_te
inline constexpr EventWord EV_HIGH_POWER = 0x800;        // find_te
inline constexpr EventWord EV_RUN_START = 0x10000;       // the driving loop, at the start

}  // namespace kx
