// Holding a speed with part power, as a driver does: the notch whose pull
// keeps the train at the speed it is to run at over the next few seconds,
// changed only when the speed would drift out of a narrow band, and then
// not again for a while unless the speed runs away.
#pragma once

#include "autopilot/train_model.h"

namespace kx {

struct HoldSituation {
  float speed = 0.0f;         // mph
  float target = 0.0f;        // mph to hold
  int notch = 0;              // on the controller now
  int top_notch = 0;          // the highest the driver will use here
  float gradient_lbs = 0.0f;  // over the road just ahead, positive rising
  double seconds_since_change = 0.0;
};

// Seconds ahead over which the drift is judged, and the least time a notch
// is left alone while the speed stays near the target.
inline constexpr float kHoldHorizon = 10.0f;
inline constexpr double kNotchDwell = 10.0;

int holding_notch(const TrainModel& model, const HoldSituation& situation);

}  // namespace kx
