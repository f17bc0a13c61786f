#include "tools/data_commands.h"

#include "tools/replay_command.h"

namespace kx {

void add_data_commands(CLI::App& app, int& status) {
  // One line per subcommand module, e.g. add_check_command(app, status).
  add_replay_command(app, status);
}

}  // namespace kx
