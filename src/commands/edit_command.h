// kolmatrax-data edit KIND [BASE]: one of the data editors, in the terminal.
#pragma once

#include "commands/cli_forward.h"

namespace kx {

void add_edit_command(CLI::App& app, int& status);

}  // namespace kx
