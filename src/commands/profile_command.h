// kolmatrax-data profile: the road-learning picture of a route, in the
// terminal and as SVG.
#pragma once

#include "commands/cli_forward.h"

namespace kx {

void add_profile_command(CLI::App& app, int& status);

}  // namespace kx
