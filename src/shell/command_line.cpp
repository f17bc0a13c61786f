#include "shell/command_line.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

namespace kx {

namespace {

void add_recording_options(CLI::App& app, ProgramOptions& options) {
  auto* record = app.add_option("--record", options.record_file, "Play as usual and write the session down in FILE")
                     ->type_name("FILE");
  auto* replay = app.add_option("--replay", options.replay_file, "Play a recorded session back; any key stops it")
                     ->type_name("FILE");
  record->excludes(replay);
  app.add_option("--speed", options.replay_speed, "Replay N times faster than it was recorded")
      ->type_name("N")
      ->check(CLI::PositiveNumber)
      ->needs(replay);
}

}  // namespace

int parse_command_line(int argc, char** argv, ProgramOptions& options) {
  CLI::App app{"kolmatrax: a railway cab driving simulator for the text terminal"};
  app.set_version_flag("--version", "kolmatrax " KOLMATRAX_VERSION);
  // Without --db the program runs in the folder database_folder.h chooses.
  app.add_option("--db", options.database_folder, "Read the database and the help pages from DIR")
      ->option_text("DIR")
      ->check(CLI::ExistingDirectory);
  add_recording_options(app, options);
  CLI::Option* autopilot = app.add_flag(
      "--autopilot", options.autopilot,
      "demonstration drive: after the set-up the autopilot drives while you watch (P pauses, X in the pause ends "
      "it); a recording of it replays with the autopilot by itself");
  autopilot->excludes(app.get_option("--replay"));
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::CallForVersion& version) {
    return app.exit(version);
  } catch (const CLI::ParseError& error) {
    std::cerr << "kolmatrax: " << error.what() << "\n" << app.help();
    return 2;
  }
  return kRunProgram;
}

}  // namespace kx
