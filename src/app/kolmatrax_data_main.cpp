// kolmatrax-data: the data tools' command line.
#include <CLI/CLI.hpp>

#include "commands/data_commands.h"

int main(int argc, char** argv) {
  CLI::App app{"kolmatrax-data: the data tools that create, check and convert KOLMATRAX files",
               "kolmatrax-data"};
  app.require_subcommand(1);
  int status = kx::kExitSuccess;
  kx::add_data_commands(app, status);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::CallForVersion& version) {
    return app.exit(version);
  } catch (const CLI::ParseError& error) {
    // Usage errors are exit status 2 whatever CLI11's own code would be.
    return kx::usage_error(app, error);
  }
  return kx::close_standard_output(status);
}
