// kolmatrax-data offset: the editors' O command from the command line, for a
// route that starts part-way along another. A run always starts at its
// route's origin, so a train that sets out from a station along the line
// gets a route of its own, made from the line's lists by the build this way.
#pragma once

#include "commands/cli_forward.h"
#include <ostream>
#include <string>

namespace kx {

// Writes the list of input (gradients, line speeds, places or neutral
// sections, binary or CSV text; or a heights table) as the list of a route
// that starts at mileage start of input's: the records before start left
// out (but the last stretch before it, kept as a head that the run passes at
// once), the rest moved so that start falls where a run starts, the closing
// record at 400 miles left there. Returns the exit status; one line on err
// when it fails.
int run_offset(const std::string& input, float start, const std::string& output, std::ostream& err);

void add_offset_command(CLI::App& app, int& status);

}  // namespace kx
