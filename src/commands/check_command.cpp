#include "commands/check_command.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <memory>

#include "commands/data_commands.h"
#include "datatext/database_text.h"
#include "datatext/file_bytes.h"
#include "datatext/heights_table.h"
#include "datatext/list_bytes.h"

namespace kx {

namespace {

struct CheckedFile {
  std::string name;
  WarningLines warnings;
};

// The heights its gradients imply against the route's table of published
// heights, where the route keeps one; false with the reason when the table
// cannot be read.
bool check_heights(const std::filesystem::path& gradients, ByteView bytes, WarningLines& warnings,
                   std::string& error) {
  HeightsTable table;
  if (!read_route_heights(gradients.parent_path(), gradients.stem().string(), table, error)) return false;
  const WarningLines strayed = heights_warnings(decode_list<GradNode>(bytes).get(), table);
  warnings.insert(warnings.end(), strayed.begin(), strayed.end());
  return true;
}

// The warnings of one file; false with the reason it cannot be checked.
bool check_file(const std::string& name, bool heights, CheckedFile& checked, std::string& error) {
  const DatabaseFileType* type = database_file_type(std::filesystem::path(name).filename().string());
  if (type == nullptr) {
    error = "not a database file (its extension names no file type)";
    return false;
  }
  std::vector<std::uint8_t> bytes;
  if (!read_file_bytes(name, bytes, error)) return false;
  checked.name = name;
  // A catalogue's member files are looked for beside it.
  if (!type->check(bytes, std::filesystem::path(name).parent_path(), checked.warnings, error)) return false;
  if (!heights || std::string(type->extension) != GradRecord::kExtension) return true;
  return check_heights(name, bytes, checked.warnings, error);
}

}  // namespace

int run_check(const std::vector<std::string>& files, std::ostream& out, std::ostream& err, bool heights) {
  // Every file that can be checked is reported, whatever became of the
  // others: one damaged file must not hide the warnings of the rest.
  bool failed = false;
  bool warned = false;
  for (const std::string& name : files) {
    CheckedFile checked;
    std::string error;
    if (!check_file(name, heights, checked, error)) {
      out << std::flush;
      err << "kolmatrax-data check: " << name << ": " << error << '\n';
      failed = true;
      continue;
    }
    std::string report = checked.name + '\n';
    for (const std::string& line : checked.warnings) report += line;
    out << report;
    warned = warned || !checked.warnings.empty();
  }
  out << std::flush;
  if (failed) return kExitUsage;
  return warned ? kExitFindings : kExitSuccess;
}

void add_check_command(CLI::App& app, int& status) {
  auto files = std::make_shared<std::vector<std::string>>();
  auto no_heights = std::make_shared<bool>(false);
  CLI::App* command = app.add_subcommand("check", "Report the warnings of database files");
  command->footer(
      "Prints the warnings of the editors' validation report for each file (its type\n"
      "from its extension); for a catalogue, its member files missing from its\n"
      "folder; for a gradient list, where the heights it implies stray more than 30\n"
      "ft from its route's table (heights/BASE.csv beside it). Exit status 1 when any\n"
      "file has a warning.");
  command->add_option("FILE", *files, "database files, e.g. KXPBO.gra ROUTE.rou")->required();
  command->add_flag("--no-heights", *no_heights, "leave out the comparison with the tables of published heights");
  command->callback([files, no_heights, &status] { status = run_check(*files, std::cout, std::cerr, !*no_heights); });
}

}  // namespace kx
