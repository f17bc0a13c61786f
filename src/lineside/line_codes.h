// The lines a train can run on where the route has fast and slow lines side
// by side: the values of the loop's running_line and requested_line.
#pragma once

namespace kx {

inline constexpr int LINE_SLOW = 0;
inline constexpr int LINE_FAST = 1;
// Crossing over, for running_line only.
inline constexpr int LINE_FAST_TO_SLOW = 2;
inline constexpr int LINE_SLOW_TO_FAST = 3;

}  // namespace kx
