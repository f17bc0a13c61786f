#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>

namespace kx {
namespace {
Platform* g_platform = nullptr;
}

void install_platform(Platform* services) { g_platform = services; }

Platform* installed_platform() { return g_platform; }

Platform& platform() {
  if (g_platform == nullptr) {
    std::fputs("kolmatrax: platform used before it was set up\n", stderr);
    std::abort();
  }
  return *g_platform;
}

}  // namespace kx
