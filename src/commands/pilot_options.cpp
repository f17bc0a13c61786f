/*
 * Shared pieces of the autopilot's command-line tools, used in order: add_drive_choice_options
 * binds the flags into a PilotCommandOptions while parsing, apply_brake_choice then turns the
 * --brakes word into the drive choice, and an InDatabaseFolder moves the working folder into the
 * database until it is destroyed. Callers check problem() before reading anything, so relative
 * database names resolve inside that folder.
 */
#include "commands/pilot_options.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "console/input.h"
#include "shell/database_folder.h"

namespace kx {

void add_drive_choice_options(CLI::App& command, PilotCommandOptions& options, bool with_train) {
  // runtime and profile (with a train) only read the database, and find it as
  // kolmatrax does; book writes beside it, so it stays in the working folder.
  command.add_option("--db", options.db,
                     with_train ? "database folder (default: the one kolmatrax would use)"
                                : "database folder (default: the working folder)")
      ->option_text("DIR");
  command.add_option("--route", options.choice.route, "route: catalogue position (from 1) or description text");
  command.add_option("--sched", options.choice.schedule, "schedule: catalogue position or description text");
  // Commands without a train get only the database, route and schedule; every option after this
  // shapes the train.
  if (!with_train) return;
  command.add_option("--class", options.choice.loco_class,
                     "class: its number (91, 47/4), a piece of its description, or its catalogue position (default: the class the schedule names)");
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
  // No --brakes leaves air_brakes as the DriveChoice already had it; an unknown word is left for
  // the caller to report.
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
  // Without a folder to come back to, the constructor enters nothing and keeps no name, and
  // entered_ stays false, so the destructor does not move.
  previous_ = std::filesystem::current_path(error);
  if (error) return;
  folder_ = std::filesystem::absolute(folder, error).lexically_normal();
  // folder_ only names the folder in messages; the change of folder below uses the text as given.
  if (error) folder_ = folder;
  std::filesystem::current_path(folder, error);
  entered_ = !error;
}

std::string InDatabaseFolder::problem() const {
  std::string name = folder_.string();
  // lexically_normal keeps a trailing separator, so one is dropped here so that "db/" reads as
  // "db"; a lone "/" is kept.
  if (name.size() > 1 && name.back() == '/') name.pop_back();
  if (!entered_) return "cannot open the database folder " + name;
  // Looked for relative to the working folder, which is the database folder whenever entered_ is
  // true.
  if (file_exists("ROUTE", ".rou") == 0) {
    return name + " is not a database folder: it has no route catalogue ROUTE.rou (name one with --db)";
  }
  return {};
}

std::string usual_database_folder() { return choose_database_folder("", installed_database_folder()).string(); }

InDatabaseFolder::~InDatabaseFolder() {
  std::error_code error;
  if (entered_) std::filesystem::current_path(previous_, error);
}

std::string clock_text(int seconds) {
  // In C++ the remainder keeps the sign, so -60 gives -60, then 86340, which is 23:59:00; 90061
  // becomes 3661, which is 01:01:01.
  seconds %= 86400;
  if (seconds < 0) seconds += 86400;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return text;
}

}  // namespace kx
