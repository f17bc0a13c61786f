// The coach families a train is formed from: their single vehicles and their
// standard rakes, as data. One generic family menu (coach_menu.h) shows any of
// them.
#pragma once

#include <array>
#include <span>

#include "database/drive_records.h"

namespace kx {

// The six weight families of the train record. Each has its own rolling
// resistance and brake curve, so a vehicle's tare goes to its own family.
enum class CoachFamily { kMk1, kMk2, kMk2ac, kMk3, kMk4, kParcels };
inline constexpr int kCoachFamilyCount = 6;

// The tare of one family in the train record.
float& family_weight(TrainRecord& train, CoachFamily family);
float family_weight(const TrainRecord& train, CoachFamily family);

struct CoachVehicle {
  char key;
  const char* text;  // as the menu prints it after "X - "
  float tare;        // tons
  int eth;           // ETH index the vehicle draws
  float load;        // passengers, mail or parcels it carries, tons
  // A DBSO or DVT: only one driving vehicle per train.
  bool driving_vehicle = false;
  // A TPO or GUV: vehicles limited to 100 mph.
  bool limited_to_100 = false;
};

// Family weights of a rake in the order of CoachFamily; families not in the
// rake are 0.
using FamilyWeights = std::array<float, kCoachFamilyCount>;

struct CoachRake {
  char key;
  const char* text;
  int vehicles;
  FamilyWeights weights;
  int eth;
  float load;
};

struct CoachMenu {
  const char* title;           // drawn at row 1, column 20
  CoachFamily family;          // where the single vehicles' tare goes
  int counts_row;              // "Current Load" line; the vehicles start 3 rows below
  std::span<const CoachVehicle> vehicles;
  std::span<const CoachRake> rakes;
  bool rakes_limited_to_100;   // every parcels rake carries 100 mph vehicles
};

extern const CoachMenu kMark1Menu;
extern const CoachMenu kMark2Menu;
extern const CoachMenu kMark2AirConMenu;
extern const CoachMenu kMark3Menu;
extern const CoachMenu kMark4Menu;
extern const CoachMenu kMark3Ic125Menu;
extern const CoachMenu kParcelsMenu;

}  // namespace kx
