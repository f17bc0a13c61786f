// The train details screen that ends the set-up: the train as formed, ready
// for the restrictions list under it.
#pragma once

#include <array>

#include "database/records.h"
#include "database/drive_records.h"

namespace kx {

struct TrainDetails {
  const LocoRecord& loco;
  const TrainRecord& train;
  const std::array<int, 4>& loco_numbers;
  int loco_count;
  float power_efficiency;
  int air_brakes;
  float train_weight;
};

// Key mode; the screen in light grey on blue with every figure of the train
// (fewer for multiple units). For a class the set-up cannot serve only a
// notice is printed.
void show_train_details(const TrainDetails& details);

}  // namespace kx
