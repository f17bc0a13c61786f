// kolmatrax-data reverse: the editors' R command from the command line. The
// build of the bundled database makes a route's other direction this way
// from its down lists.
#pragma once

#include "commands/cli_forward.h"
#include <ostream>
#include <string>

namespace kx {

// Writes the list of input (gradients, line speeds, places or neutral
// sections, binary or CSV text; or a heights table) turned end for end about
// pivot as output, of the same type. Returns the exit status; one line on
// err when it fails.
int run_reverse(const std::string& input, float pivot, const std::string& output, std::ostream& err);

void add_reverse_command(CLI::App& app, int& status);

}  // namespace kx
