// kolmatrax-data profile: the road-learning picture of a route, in the
// terminal and as SVG.
#pragma once

#include <CLI/CLI.hpp>

namespace kx {

void add_profile_command(CLI::App& app, int& status);

}  // namespace kx
