#include "tools/data_commands.h"

#include "tools/build_command.h"
#include "tools/check_command.h"
#include "tools/dump_command.h"
#include "tools/profile_command.h"
#include "tools/runtime_command.h"

namespace kx {

void add_data_commands(CLI::App& app, int& status) {
  add_check_command(app, status);
  add_dump_command(app, status);
  add_build_command(app, status);
  add_runtime_command(app, status);
  add_profile_command(app, status);
}

}  // namespace kx
