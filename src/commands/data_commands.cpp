#include "commands/data_commands.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "commands/book_command.h"
#include "commands/build_command.h"
#include "commands/check_command.h"
#include "commands/dump_command.h"
#include "commands/edit_command.h"
#include "commands/history_command.h"
#include "commands/offset_command.h"
#include "commands/profile_command.h"
#include "commands/replay_command.h"
#include "commands/reverse_command.h"
#include "commands/runtime_command.h"
#include "commands/signals_command.h"
#include "commands/warnings_command.h"

namespace kx {

void add_data_commands(CLI::App& app, int& status) {
  app.set_version_flag("--version", "kolmatrax-data " KOLMATRAX_VERSION);
  add_check_command(app, status);
  add_dump_command(app, status);
  add_build_command(app, status);
  add_warnings_command(app, status);
  add_reverse_command(app, status);
  add_offset_command(app, status);
  add_edit_command(app, status);
  add_replay_command(app, status);
  add_runtime_command(app, status);
  add_book_command(app, status);
  add_profile_command(app, status);
  add_signals_command(app, status);
  add_history_command(app, status);
}

int usage_error(CLI::App& app, const CLI::ParseError& error) {
  const std::vector<std::string> unknown = app.remaining();
  if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr && app.get_subcommands().empty() &&
      !unknown.empty() && !unknown.front().starts_with("-")) {
    std::cerr << "kolmatrax-data: unknown subcommand \"" << unknown.front() << "\" (--help lists them)\n";
    return kExitUsage;
  }
  app.exit(error);
  return kExitUsage;
}

int close_standard_output(int status) {
  // A write that failed earlier left its reason in errno; the flush and the
  // close catch what is still buffered.
  int reason = errno;
  std::cout.flush();
  bool failed = std::cout.fail() || std::ferror(stdout) != 0;
  errno = 0;
  if (std::fflush(stdout) != 0) {
    failed = true;
    reason = errno;
  }
  // A standard output closed from the start (">&-") is no failure when
  // nothing was written to it.
  if (std::fclose(stdout) != 0 && errno != EBADF) {
    failed = true;
    reason = errno;
  }
  if (!failed) return status;
  std::cerr << "kolmatrax-data: cannot write the output: " << (reason != 0 ? std::strerror(reason) : "write error")
            << '\n';
  return kExitUsage;
}

}  // namespace kx
