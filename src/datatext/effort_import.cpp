#include "datatext/effort_import.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace kx {

namespace {

// A decimal whole number at text; false when there is none or it does not
// fit an int.
bool whole_number(const char*& text, long& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtol(text, &end, 10);
  if (end == text || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
  text = end;
  return true;
}

bool effort_of_line(const char* line, float& effort) {
  long speed = 0;
  long pounds = 0;
  if (!whole_number(line, speed) || !whole_number(line, pounds)) return false;
  effort = static_cast<float>(pounds);
  return true;
}

}  // namespace

bool loadDatEffort(const char* file_name, EffortTable& effort) {
  std::FILE* file = std::fopen(file_name, "r");
  if (file == nullptr) return false;
  char line[101];  // lines of up to 99 characters, the newline and the NUL
  std::size_t entry = 0;
  while (entry < kEffortEntries && std::fgets(line, sizeof line, file) != nullptr) {
    if (line[0] == '#') continue;
    if (effort_of_line(line, effort[entry])) ++entry;
  }
  std::fclose(file);
  return true;
}

}  // namespace kx
