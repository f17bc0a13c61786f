// The family menus of the train formation: one generic menu that shows any
// coach family of coach_tables.h, adding single vehicles or replacing the
// train with a standard rake.
#pragma once

#include "setup/coach_tables.h"
#include "database/drive_records.h"

namespace kx {

// Kept by the formation menus while the player works on the train.
struct FormationFlags {
  // A DBSO or DVT is in the train: no second driving vehicle may be added,
  // from any family, until the whole train is deleted.
  int driving_trailer = 0;
  // The parcels family holds a vehicle limited to 100 mph.
  int parcels_100 = 0;
};

// A vehicle joins the train: one more vehicle, its tare in its family, its
// ETH index and its load added. A driving vehicle is refused while one is in
// the train. Returns false when refused.
bool add_vehicle(const CoachMenu& menu, const CoachVehicle& vehicle, TrainRecord& train, FormationFlags& flags);
// A standard rake replaces the vehicles, the six family weights, the ETH
// demand and the load; the driving vehicle flag stays as it was.
void set_rake(const CoachMenu& menu, const CoachRake& rake, TrainRecord& train, FormationFlags& flags);

// Shows the family menu until the player quits it with Q.
void run_family_menu(const CoachMenu& menu, TrainRecord& train, FormationFlags& flags);

void coachMk1(TrainRecord& train, FormationFlags& flags);
void coachMk2(TrainRecord& train, FormationFlags& flags);
void coachMk2ac(TrainRecord& train, FormationFlags& flags);
void coachMk3(TrainRecord& train, FormationFlags& flags);
void coachMk4(TrainRecord& train, FormationFlags& flags);
void coachMk3125(TrainRecord& train, FormationFlags& flags);
void coachPar(TrainRecord& train, FormationFlags& flags);

}  // namespace kx
