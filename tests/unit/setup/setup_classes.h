// Locomotive classes for the set-up tests, built from a few numbers.
#pragma once

#include "database/records.h"

namespace kx::testing {

// A locomotive-hauled class taking 4..12 vehicles of air-braked stock, with
// ETH index 60.
inline LocoRecord hauled_class() {
  LocoRecord loco{};
  loco.weight = 80.0f;
  loco.max_speed = 110;
  loco.trip_speed = 115;
  loco.min_locos = 1;
  loco.max_locos = 1;
  loco.min_load = 4;
  loco.max_load = 12;
  loco.air_brake = 1;
  loco.vacuum_brake = 0;
  loco.eth_index = 60;
  loco.range_bottom = 47401;
  loco.range_top = 47401;
  loco.loco_type = 1;  // diesel with alternator
  return loco;
}

// A self-contained unit class: it takes no coaches.
inline LocoRecord unit_class(int range_bottom) {
  LocoRecord loco = hauled_class();
  loco.min_load = 0;
  loco.max_load = 0;
  loco.eth_index = 0;
  loco.max_speed = 90;
  loco.min_locos = 1;
  loco.max_locos = 3;
  loco.range_bottom = range_bottom;
  loco.range_top = range_bottom + 20;
  loco.loco_type = 4;  // AC EMU
  return loco;
}

}  // namespace kx::testing
