// The formation menus: the top menu of the train formation for air-braked,
// vacuum-braked and INTER CITY 125 trains, leading to the family menus.
#pragma once

#include "database/records.h"
#include "setup/coach_menu.h"
#include "database/drive_records.h"

namespace kx {

// Empties the train and clears the formation flags.
void coachReset(TrainRecord& train, FormationFlags& flags);

// Whether the train may be confirmed: within the class's load limits and,
// where the menu checks it, within the locomotives' ETH supply.
bool train_acceptable(const LocoRecord& loco, const TrainRecord& train, bool check_eth);

// Each empties the train, then shows its menu until the player confirms a
// train the class can take.
void coachAir(const LocoRecord& loco, TrainRecord& train, FormationFlags& flags);
void coachVacuum(const LocoRecord& loco, TrainRecord& train, FormationFlags& flags);
void coach125(const LocoRecord& loco, TrainRecord& train, FormationFlags& flags);

}  // namespace kx
