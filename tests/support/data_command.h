// Runs a kolmatrax-data subcommand in the test's process, as the program's
// main() would, with its standard output and error caught.
#pragma once

#include <string>
#include <vector>

namespace kx::testing {

struct CommandRun {
  int status = -1;
  std::string out;
  std::string err;
};

// args without the program name, as in {"runtime", "--db", folder}.
CommandRun run_data_command(std::vector<std::string> args);

std::vector<std::string> split(const std::string& text, char by);

}  // namespace kx::testing
