// Where the running program's own file lies, so that an installed program
// can find what was installed beside it wherever the tree was put.
#pragma once

#include <filesystem>

namespace kx {

// The absolute path of the running executable, or an empty path when the
// system does not say.
std::filesystem::path program_location();

}  // namespace kx
