// kolmatrax-data warnings: the warning editor's "Make a warnings list" from
// the command line. The build of the bundled database makes every route's
// warning list this way from its speed list.
#pragma once

#include "commands/cli_forward.h"
#include <ostream>
#include <string>

namespace kx {

// Makes the warning list of speeds (KXPBO.spd or KXPBO.spd.csv) as output,
// by default the same base name with ".wng" in the same form beside it.
// Returns the exit status; one line on err when it fails.
int run_warnings(const std::string& speeds, std::string output, std::ostream& err);

void add_warnings_command(CLI::App& app, int& status);

}  // namespace kx
