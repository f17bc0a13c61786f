#include "tools/data_commands.h"

namespace kx {

void add_data_commands(CLI::App& app, int& status) {
  // One line per subcommand module, e.g. add_check_command(app, status).
  (void)app;
  (void)status;
}

}  // namespace kx
