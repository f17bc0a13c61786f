// Figures the driver reads in the cab: whole numbers of miles an hour and
// miles, and yards still to run to a point.
#pragma once

namespace kx {

inline constexpr float kYardsPerMile = 1760.0f;

// The whole part of a figure, truncated. A damaged data file can send a speed
// or a distance far beyond any real one, or make it not a number: the result
// is held within what an int holds, and not a number counts as 0.
inline int whole_figure(float value) {
  constexpr float kMost = 2.0e9f;
  if (!(value == value)) return 0;
  if (value >= kMost) return static_cast<int>(kMost);
  if (value <= -kMost) return -static_cast<int>(kMost);
  return static_cast<int>(value);
}

// Whole yards from the train to the point, and never negative: once the
// train is past the point the figure stays at 0.
inline int yards_to(float point, float mileage) {
  const int yards = whole_figure((point - mileage) * kYardsPerMile);
  return yards < 0 ? 0 : yards;
}

}  // namespace kx
