#include "shell/database_folder.h"

#include <iostream>
#include <system_error>

#include "console/input.h"
#include "platform/program_location.h"

#ifndef KOLMATRAX_DB_FROM_BIN
#define KOLMATRAX_DB_FROM_BIN "../share/kolmatrax/db"
#endif

namespace kx {

std::filesystem::path choose_database_folder(const std::string& db_option,
                                             const std::filesystem::path& installed_folder) {
  if (!db_option.empty()) return db_option;
  // The same lookup as the route selection's, case-blind names included.
  if (file_exists("ROUTE", ".rou") == 1) return ".";
  std::error_code error;
  if (!installed_folder.empty() && std::filesystem::is_directory(installed_folder, error)) return installed_folder;
  return ".";
}

std::filesystem::path installed_database_folder() {
  std::filesystem::path program = program_location();
  if (program.empty()) return {};
  return (program.parent_path() / KOLMATRAX_DB_FROM_BIN).lexically_normal();
}

int enter_database_folder(const ProgramOptions& options, const char* program) {
  std::filesystem::path folder = choose_database_folder(options.database_folder, installed_database_folder());
  if (folder == ".") return kRunProgram;
  std::error_code error;
  std::filesystem::current_path(folder, error);
  if (error) {
    std::cerr << program << ": cannot use " << folder.string() << " as the database folder: " << error.message()
              << "\n";
    return 2;
  }
  // A folder named on the command line is refused at once when it is no
  // database, rather than at the first drive.
  if (!options.database_folder.empty() && file_exists("ROUTE", ".rou") == 0) {
    std::cerr << program << ": " << folder.string()
              << " is not a KOLMATRAX database folder: it has no route catalogue ROUTE.rou\n";
    return 2;
  }
  return kRunProgram;
}

}  // namespace kx
