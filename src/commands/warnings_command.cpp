#include "commands/warnings_command.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <memory>

#include "commands/data_commands.h"
#include "commands/list_file.h"
#include "datatext/list_bytes.h"
#include "datatext/warning_maker.h"

namespace kx {

namespace {

// KXPBO.spd gives KXPBO.wng, KXPBO.spd.csv gives KXPBO.wng.csv, beside it.
std::string default_output(const ListFile& speeds) {
  std::filesystem::path name(speeds.database_name);
  name.replace_extension(WarnRecord::kExtension);
  std::filesystem::path path = std::filesystem::path(speeds.path).parent_path() / name;
  return path.string() + (speeds.text ? ".csv" : "");
}

}  // namespace

int run_warnings(const std::string& speeds_path, std::string output, std::ostream& err) {
  ListFile speeds = list_file_named(speeds_path);
  if (speeds.type == nullptr || std::string(speeds.type->extension) != SpeedRecord::kExtension) {
    err << speeds_path << ": not a line speed list (.spd or .spd.csv)\n";
    return kExitUsage;
  }
  if (output.empty()) output = default_output(speeds);
  ListFile warnings = list_file_named(output);
  if (warnings.type == nullptr || std::string(warnings.type->extension) != WarnRecord::kExtension) {
    err << output << ": not a speed warning list (.wng or .wng.csv)\n";
    return kExitUsage;
  }
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!read_list_file(speeds, bytes, error)) {
    err << error << '\n';
    return kExitUsage;
  }
  const OwnedList<SpeedNode> speed_list = decode_list<SpeedNode>(bytes);
  const OwnedList<WarnNode> made(make_warnings(speed_list.get()));
  if (!made) {
    err << output << ": out of memory making the warning list\n";
    return kExitUsage;
  }
  warnings.comments = speeds.comments;
  warnings.comments.push_back("# made from " + speeds.database_name +
                              " by the warning editor's rule (kolmatrax-data warnings)");
  if (!write_list_file(warnings, encode_list(made.get()), error)) {
    err << error << '\n';
    return kExitUsage;
  }
  return kExitSuccess;
}

void add_warnings_command(CLI::App& app, int& status) {
  auto speeds = std::make_shared<std::string>();
  auto output = std::make_shared<std::string>();
  CLI::App* command = app.add_subcommand("warnings", "Make a line speed list's speed warnings");
  command->footer("By the warning editor's rule; the lists binary or CSV text.");
  command->add_option("SPEEDS", *speeds, "line speed list, e.g. KXPBO.spd or KXPBO.spd.csv")->required();
  command->add_option("-o,--output", *output,
                      "warning list to write (default: the same base name with .wng, in the same form, beside it); "
                      "the file it replaces is kept as a backup");
  command->callback([speeds, output, &status] { status = run_warnings(*speeds, *output, std::cerr); });
}

}  // namespace kx
