#include "platform/file_names.h"

#include <cstring>
#include <filesystem>
#include <strings.h>
#include <system_error>

namespace kx {

std::string database_file_name(const char* base, const char* extension) {
  return std::string(base) + extension;
}

bool is_plain_base_name(const char* base) {
  if (base == nullptr || base[0] == '\0') return false;
  if (std::strcmp(base, ".") == 0 || std::strcmp(base, "..") == 0) return false;
  return std::strchr(base, '/') == nullptr && std::strchr(base, '\\') == nullptr;
}

bool database_file_path(const char* base, const char* extension, std::string& path) {
  path = database_file_name(base, extension);
  if (!is_plain_base_name(base)) return false;
  std::error_code error;
  if (std::filesystem::exists(path, error)) return true;
  for (const auto& entry : std::filesystem::directory_iterator(".", error)) {
    std::string candidate = entry.path().filename().string();
    if (strcasecmp(candidate.c_str(), path.c_str()) == 0) {
      path = candidate;
      return true;
    }
  }
  return true;
}

namespace {
DatabaseFileWatch* g_file_watch = nullptr;
}

void watch_database_files(DatabaseFileWatch* watch) { g_file_watch = watch; }

void note_database_file_opened(const std::string& path) {
  if (g_file_watch != nullptr) g_file_watch->opened(path);
}

}  // namespace kx
