// The locomotive both the in-process and the terminal benchmarks drive: a
// class 47 of 60,000 lbs, its effort falling from 10 mph at constant power.
#pragma once

#include "database/records.h"

namespace kx::bench {

inline LocoRecord class_47() {
  LocoRecord loco{};
  loco.weight = 100.0f;
  loco.max_te = 60000.0f;
  loco.red_te = 50000.0f;
  loco.up_yellow_te = 40000.0f;
  loco.yellow_te = 25000.0f;
  loco.max_cont = 8;
  loco.notch_at_0 = 4;
  loco.max_cont_at = 20.0f;
  loco.count_max = 1.0f;
  loco.trip_count = 10.0f;
  loco.max_speed = 95;
  loco.trip_speed = 100;
  loco.min_locos = 1;
  loco.max_locos = 1;
  loco.min_load = 4;
  loco.max_load = 12;
  loco.air_brake = 1;
  loco.range_bottom = 47401;
  loco.range_top = 47401;
  loco.loco_type = kDieselGenerator;
  for (std::size_t mph = 0; mph < kEffortEntries; ++mph) {
    loco.effort[mph] = mph <= 10 ? 60000.0f : 600000.0f / static_cast<float>(mph);
  }
  return loco;
}

}  // namespace kx::bench
