// kolmatrax-data dump FILE: the CSV text form of a database file.
#pragma once

#include <ostream>
#include <string>

#include "commands/cli_forward.h"

namespace kx {

// Writes the CSV text of file to out: 0; or one line on err and 2 when the
// file cannot be read or is not a database file.
int run_dump(const std::string& file, std::ostream& out, std::ostream& err);

void add_dump_command(CLI::App& app, int& status);

}  // namespace kx
