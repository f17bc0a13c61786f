#include "support/data_command.h"

#include <sstream>

#include <CLI/CLI.hpp>
#include <gtest/gtest.h>

#include "commands/data_commands.h"

namespace kx::testing {

CommandRun run_data_command(std::vector<std::string> args) {
  CLI::App app{"kolmatrax-data"};
  app.require_subcommand(1);
  CommandRun run;
  int status = kExitSuccess;
  add_data_commands(app, status);
  args.insert(args.begin(), "kolmatrax-data");
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
    run.status = status;
  } catch (const CLI::ParseError&) {
    run.status = kExitUsage;
  }
  run.out = ::testing::internal::GetCapturedStdout();
  run.err = ::testing::internal::GetCapturedStderr();
  return run;
}

std::vector<std::string> split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  for (std::string part; std::getline(stream, part, by);) parts.push_back(part);
  return parts;
}

}  // namespace kx::testing
