#include "commands/data_commands.h"

#include "commands/book_command.h"
#include "commands/build_command.h"
#include "commands/check_command.h"
#include "commands/dump_command.h"
#include "commands/edit_command.h"
#include "commands/offset_command.h"
#include "commands/profile_command.h"
#include "commands/replay_command.h"
#include "commands/reverse_command.h"
#include "commands/runtime_command.h"
#include "commands/signals_command.h"
#include "commands/warnings_command.h"

namespace kx {

void add_data_commands(CLI::App& app, int& status) {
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
}

}  // namespace kx
