#include "setup/train_details.h"

#include "platform/platform.h"
#include "setup/setup_screens.h"
#include "console/screen.h"

namespace kx {

namespace {

void print_loco_numbers(const std::array<int, 4>& numbers, bool units) {
  Console& screen = console();
  screen.print_at(3, 24, units ? "Unit Number(s)     : %d" : "Loco Number(s)     : %d", numbers[0]);
  for (std::size_t i = 1; i < numbers.size(); ++i) {
    if (numbers[i] > 0) screen.print(" + %d", numbers[i]);
  }
  screen.print("\n");
}

}  // namespace

void show_train_details(const TrainDetails& details) {
  Console& screen = console();
  const TractionGroup group = traction_group(details.loco.loco_type);
  screen.set_attr(kSetupColour);
  start_screen();
  if (group != TractionGroup::kLocomotives && group != TractionGroup::kUnits) {
    screen.print("** NOT IMPLEMENTED YET **");
    return;
  }
  const bool hauled = group == TractionGroup::kLocomotives;
  const TrainRecord& train = details.train;
  screen.clear_screen();
  screen.set_attr(kAlertColour);
  screen.print_at(1, 31, "  TRAIN DETAILS  ");
  screen.set_attr(kSetupColour);
  print_loco_numbers(details.loco_numbers, !hauled);

  // Every line starts with 24 blanks so the values line up under the
  // numbers.
  screen.print("                        Power Efficiency   : %3.2f %%\n",
               static_cast<double>(details.power_efficiency * 100.0f));
  if (hauled) screen.print("                        Train Vehicles     : %d\n", train.vehicles);
  screen.print("                        Brake Type         : %s", details.air_brakes == 1 ? "Air\n" : "Vacuum\n");
  if (hauled) {
    screen.print("                        Locomotive Weight  : %3.1f Tons\n",
                 static_cast<double>(details.loco.weight * static_cast<float>(details.loco_count)));
    screen.print("                        Coach Tare Weight  : %3.1f Tons\n", static_cast<double>(train.tare_weight));
  }
  screen.print("                        Passenger Load etc : %3.1f Tons\n", static_cast<double>(train.load_weight));
  if (hauled) {
    screen.print("                        Coach Net Weight   : %3.1f Tons\n", static_cast<double>(train.net_weight));
  }
  screen.print("                        Total Train Weight : %3.1f Tons\n", static_cast<double>(details.train_weight));
  if (hauled) screen.print("                        Maximum Loco Speed : %d MPH\n", details.loco.max_speed);
  screen.print("                        Maximum Train Speed: %d MPH\n", train.max_train_speed);
  if (hauled) screen.print("                        Estimated ETH Load : %d\n", train.eth_load);
}

}  // namespace kx
