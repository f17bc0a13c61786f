// Distances the driver reads in the cab: yards still to run to a point.
#pragma once

namespace kx {

inline constexpr float kYardsPerMile = 1760.0f;

// Whole yards from the train to the point, truncated, and never negative:
// once the train is past the point the figure stays at 0.
inline int yards_to(float point, float mileage) {
  int yards = static_cast<int>((point - mileage) * kYardsPerMile);
  return yards < 0 ? 0 : yards;
}

}  // namespace kx
