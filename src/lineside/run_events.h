// The run event bits that the line-side modules raise, judged every frame.
#pragma once

#include <cstdint>

namespace kx {

inline constexpr std::uint32_t EV_NO_RIGHT_AWAY = 0x1;
inline constexpr std::uint32_t EV_WRONG_STOP = 0x2;
inline constexpr std::uint32_t EV_STATION_OVERRUN = 0x4;
inline constexpr std::uint32_t EV_END_OF_RUN = 0x8;
inline constexpr std::uint32_t EV_SIGNAL_AT_DANGER = 0x10;
inline constexpr std::uint32_t EV_NEUTRAL_POWER = 0x20;
inline constexpr std::uint32_t EV_TIMING_CHECK = 0x200;

}  // namespace kx
