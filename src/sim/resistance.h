// The forces that hold a train back: rolling and air resistance of the
// locomotives and of each coach family, and the brake force.
#pragma once

#include "database/loco_record.h"
#include "database/drive_records.h"

namespace kx {

// lbs, with the sign of speed (opposing the motion; positive when standing).
float find_rolling_res(const LocoRecord& loco, int loco_count, const TrainRecord& train, float speed);
// lbs at brake_level percent of full application, with the sign of speed.
float find_braking_res(const LocoRecord& loco, int loco_count, const TrainRecord& train, float speed,
                       float brake_level);

// The locomotives' own resistance, lbs, at a speed of a mph (a >= 0).
float loco_rolling_res(const LocoData& loco, int loco_count, float a);

}  // namespace kx
