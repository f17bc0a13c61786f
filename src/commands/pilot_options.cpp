#include "commands/pilot_options.h"

#include <cstdio>

namespace kx {

void add_drive_choice_options(CLI::App& command, PilotCommandOptions& options, bool with_train) {
  command.add_option("--db", options.db, "database folder (default: the working folder)");
  command.add_option("--route", options.choice.route, "route: catalogue position (from 1) or description text");
  command.add_option("--sched", options.choice.schedule, "schedule: catalogue position or description text");
  if (!with_train) return;
  command.add_option("--class", options.choice.loco_class,
                     "class: catalogue position or description text (default: the schedule's natural class)");
  command.add_option("--locos", options.choice.locos, "number of locomotives or units (default: the fewest)")
      ->check(CLI::Range(1, 4));
  command.add_option("--rake", options.choice.rake, "standard rake: text of its menu line (default: the heaviest)");
  command.add_option("--brakes", options.brakes, "air or vacuum, for a class that works both");
  command.add_option("--load", options.choice.load, "share of the full load, 0 to 1 (default 1)")
      ->check(CLI::Range(0.0, 1.0));
  command.add_option("--efficiency", options.choice.power_efficiency, "power efficiency, 0.9 to 1.1 (default 1)")
      ->check(CLI::Range(0.9, 1.1));
}

bool apply_brake_choice(PilotCommandOptions& options) {
  if (options.brakes.empty()) return true;
  if (options.brakes == "air") {
    options.choice.air_brakes = true;
  } else if (options.brakes == "vacuum") {
    options.choice.air_brakes = false;
  } else {
    return false;
  }
  return true;
}

InDatabaseFolder::InDatabaseFolder(const std::string& folder) {
  std::error_code error;
  previous_ = std::filesystem::current_path(error);
  if (error) return;
  std::filesystem::current_path(folder, error);
  entered_ = !error;
}

InDatabaseFolder::~InDatabaseFolder() {
  std::error_code error;
  if (entered_) std::filesystem::current_path(previous_, error);
}

std::string clock_text(int seconds) {
  seconds %= 86400;
  if (seconds < 0) seconds += 86400;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

}  // namespace kx
