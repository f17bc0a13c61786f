// The database error screen: two lines at the top left of the erased screen,
// the same whatever went wrong with the file.
#pragma once

#include <string>

namespace kx {

inline constexpr const char* kDatabaseErrorText = "  ** ERROR: FILE NOT IN DATABASE - Press a Key **  ";

// Key mode, the two lines naming file_name, refresh, one key, line mode.
void show_database_error(const std::string& file_name);

}  // namespace kx
