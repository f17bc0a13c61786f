// The subcommands of kolmatrax-data. Each lives in a module of its own in
// commands/ and adds itself to the command line here.
//
// Exit status of every subcommand: 0 success, 1 findings (warnings, a
// dismissal, a replay out of step), 2 a usage error or unreadable input,
// with one clear line on standard error.
#pragma once

#include "commands/cli_forward.h"

namespace kx {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFindings = 1;
inline constexpr int kExitUsage = 2;

// Adds --version and every subcommand to app; the one that runs stores its
// exit status in status.
void add_data_commands(CLI::App& app, int& status);

// The usage error on standard error, and its status. An argument that names
// no subcommand is named (the parser itself would only say that a
// subcommand is required).
int usage_error(CLI::App& app, const CLI::ParseError& error);

// Standard output flushed and closed once the subcommand has run: output
// that could not be written (a full disc, /dev/full) fails the command with
// one line on standard error and status 2, whatever it reported.
int close_standard_output(int status);

}  // namespace kx
