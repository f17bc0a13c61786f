#include "autopilot/speed_holding.h"

#include <algorithm>
#include <cmath>

namespace kx {

namespace {

// mph off the target, over the horizon, that the notch is left to; beyond
// the urgent error or the runaway drift it is changed at once.
constexpr float kKeepBand = 1.0f;
constexpr float kUrgentError = 1.2f;
constexpr float kRunawayDrift = 2.5f;
// Further below the target than this the train is still catching up.
constexpr float kCatchUpBand = 1.5f;

// A new notch is chosen to bring the speed back gently, over a longer
// horizon than the drift is judged on.
constexpr float kChoiceHorizon = 30.0f;

float drift(const TrainModel& model, const HoldSituation& s, int notch, float horizon = kHoldHorizon) {
  return s.speed + model.acceleration(notch, s.speed, s.gradient_lbs) * horizon - s.target;
}

int nearest_notch(const TrainModel& model, const HoldSituation& s, int top, int current, float horizon) {
  int best = current;
  float best_drift = std::fabs(drift(model, s, current, horizon));
  for (int notch = 0; notch <= top; ++notch) {
    const float off = std::fabs(drift(model, s, notch, horizon));
    const bool nearer = std::abs(notch - current) < std::abs(best - current);
    if (off < best_drift - 0.01f || (off <= best_drift + 0.01f && nearer)) {
      best = notch;
      best_drift = off;
    }
  }
  return best;
}

}  // namespace

int holding_notch(const TrainModel& model, const HoldSituation& s) {
  const int top = std::max(s.top_notch, 0);
  const int current = std::min(s.notch, top);
  if (s.speed < s.target - kCatchUpBand) {
    // Well below: full power until the speed would run past the target
    // within the horizon, then the notch that brings it up to it.
    if (drift(model, s, top) <= kKeepBand) return top;
    return nearest_notch(model, s, top, current, kHoldHorizon);
  }
  const float current_drift = drift(model, s, current);
  if (current == s.notch && std::fabs(current_drift) <= kKeepBand) return current;
  const int best = nearest_notch(model, s, top, current, kChoiceHorizon);
  if (best == current || s.notch > top) return best;
  const bool urgent = std::fabs(s.speed - s.target) >= kUrgentError || std::fabs(current_drift) >= kRunawayDrift;
  return urgent || s.seconds_since_change >= kNotchDwell ? best : current;
}

}  // namespace kx
