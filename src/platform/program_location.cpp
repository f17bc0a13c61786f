#include "platform/program_location.h"

#include <system_error>

namespace kx {

// Linux names the executable in /proc; the path survives the program being
// started through a symbolic link or from any working folder.
std::filesystem::path program_location() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return path;
}

}  // namespace kx
