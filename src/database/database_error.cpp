#include "database/database_error.h"

#include "platform/platform.h"
#include "console/screen.h"

namespace kx {

void show_database_error(const std::string& file_name) {
  start_screen();
  Console& screen = console();
  screen.print("%s\n", kDatabaseErrorText);
  screen.print("  ** Filename is %s **\n", file_name.c_str());
  screen.refresh_screen();
  screen.read_key();
  finish_screen();
}

}  // namespace kx
