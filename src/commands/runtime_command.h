// kolmatrax-data runtime: the run-time calculator. Drives a schedule with
// the autopilot, headless, and tables the time achieved at each station and
// timing point against the booked time.
#pragma once

#include "commands/cli_forward.h"

namespace kx {

void add_runtime_command(CLI::App& app, int& status);

}  // namespace kx
