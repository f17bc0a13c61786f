#include "setup/coach_menu.h"

#include <cctype>
#include <string>

#include "platform/platform.h"
#include "console/screen.h"

namespace kx {

namespace {

constexpr int kFamilyTitleColour = 0x57;  // light grey on magenta
constexpr int kRakesTitleColour = 0x40;   // black on red
constexpr int kRakesColumn = 40;

bool offered(const CoachVehicle& vehicle, const FormationFlags& flags) {
  return !vehicle.driving_vehicle || flags.driving_trailer == 0;
}

void draw_family_menu(const CoachMenu& menu, const TrainRecord& train, const FormationFlags& flags) {
  Console& screen = console();
  screen.clear_screen();
  screen.set_attr(kFamilyTitleColour);
  screen.print_at(1, 20, "%s", menu.title);
  screen.set_attr(kSetupColour);
  screen.move_to(menu.counts_row, 0);
  screen.print("  Current Load: %d\n", train.vehicles);
  screen.print("  Current ETH Index: %d\n", train.eth_load);
  screen.move_to(menu.counts_row + 3, 0);
  for (const CoachVehicle& vehicle : menu.vehicles) {
    if (offered(vehicle, flags)) screen.print("  %c - %s\n", vehicle.key, vehicle.text);
  }
  screen.print("\n\n");
  screen.print("  Q - Quit This Menu\n");
  screen.set_attr(kRakesTitleColour);
  screen.print_at(5, kRakesColumn, "  STANDARD RAKES  ");
  screen.set_attr(kSetupColour);
  int row = 7;
  for (const CoachRake& rake : menu.rakes) screen.print_at(row++, kRakesColumn, "%c - %s", rake.key, rake.text);
  screen.refresh_screen();
}

// "aA bB ... qQ": every key of the menu in either case.
std::string menu_keys(const CoachMenu& menu) {
  std::string keys;
  auto add = [&keys](char key) {
    keys += static_cast<char>(std::tolower(key));
    keys += key;
    keys += ' ';
  };
  for (const CoachVehicle& vehicle : menu.vehicles) add(vehicle.key);
  for (const CoachRake& rake : menu.rakes) add(rake.key);
  add('Q');
  return keys;
}

}  // namespace

bool add_vehicle(const CoachMenu& menu, const CoachVehicle& vehicle, TrainRecord& train, FormationFlags& flags) {
  if (!offered(vehicle, flags)) return false;
  train.vehicles += 1;
  family_weight(train, menu.family) += vehicle.tare;
  train.eth_load += vehicle.eth;
  train.load_weight += vehicle.load;
  if (vehicle.driving_vehicle) flags.driving_trailer = 1;
  if (vehicle.limited_to_100) flags.parcels_100 = 1;
  return true;
}

void set_rake(const CoachMenu& menu, const CoachRake& rake, TrainRecord& train, FormationFlags& flags) {
  train.vehicles = rake.vehicles;
  for (int family = 0; family < kCoachFamilyCount; ++family) {
    family_weight(train, static_cast<CoachFamily>(family)) = rake.weights[static_cast<std::size_t>(family)];
  }
  train.eth_load = rake.eth;
  train.load_weight = rake.load;
  if (menu.rakes_limited_to_100) flags.parcels_100 = 1;
}

void run_family_menu(const CoachMenu& menu, TrainRecord& train, FormationFlags& flags) {
  const std::string keys = menu_keys(menu);
  for (;;) {
    draw_family_menu(menu, train, flags);
    const char key = static_cast<char>(std::toupper(read_valid(keys.c_str())));
    if (key == 'Q') return;
    for (const CoachVehicle& vehicle : menu.vehicles) {
      if (vehicle.key == key) add_vehicle(menu, vehicle, train, flags);
    }
    for (const CoachRake& rake : menu.rakes) {
      if (rake.key == key) set_rake(menu, rake, train, flags);
    }
  }
}

void coachMk1(TrainRecord& train, FormationFlags& flags) { run_family_menu(kMark1Menu, train, flags); }
void coachMk2(TrainRecord& train, FormationFlags& flags) { run_family_menu(kMark2Menu, train, flags); }
void coachMk2ac(TrainRecord& train, FormationFlags& flags) { run_family_menu(kMark2AirConMenu, train, flags); }
void coachMk3(TrainRecord& train, FormationFlags& flags) { run_family_menu(kMark3Menu, train, flags); }
void coachMk4(TrainRecord& train, FormationFlags& flags) { run_family_menu(kMark4Menu, train, flags); }
void coachMk3125(TrainRecord& train, FormationFlags& flags) { run_family_menu(kMark3Ic125Menu, train, flags); }
void coachPar(TrainRecord& train, FormationFlags& flags) { run_family_menu(kParcelsMenu, train, flags); }

}  // namespace kx
