// Tractive effort of the locomotive consist: the effort curve, the power
// controller's notch, electric train heating, the power sectors shown in the
// cab, and the overload and overspeed trips.
#pragma once

#include "database/loco_record.h"
#include "database/drive_records.h"
#include "sim/run_events.h"

namespace kx {

// The power status field and the overload count, kept from frame to frame.
struct TractionState {
  int state = -1;  // message shown: -1 none, 0..3 sectors, 4 no power, 5 overload trip, 6 overspeed trip
  float overload_count = 0.0f;
  float eth_max = 0.0f;  // lbs, the ETH drag at low speed, fixed for the run
};
TractionState& traction_state();

// Returns the effort of the whole consist in lbs. time_step is the previous
// frame's simulated step (0.0 in the first frame).
float find_te(int first_frame, const LocoRecord& loco, int loco_count, const TrainRecord& train,
              float power_efficiency, float speed, int& power_trip, int& power_notch, EventWord& events,
              float time_step);

// The pieces of the effort, each usable alone.
float curve_effort(const EffortTable& effort, float speed);
int available_notch(const LocoData& loco, float speed);
float eth_drag(int eth_load, float eth_max, float speed);

}  // namespace kx
