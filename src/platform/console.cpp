/*
 * Formats printf-style text and hands it to write_text in one piece. Most output fits a 256-byte
 * stack buffer. Longer text is measured by that first attempt and formatted again into a heap
 * buffer of exactly that size. print and print_at only start the argument list and pass it on;
 * print_at moves the cursor first.
 */
#include "platform/console.h"

#include <cstdio>
#include <vector>

namespace kx {

void Console::vprint(const char* format, va_list args) {
  va_list copy;
  // The first vsnprintf uses up args, so the second pass needs its own copy.
  va_copy(copy, args);
  char small[256];
  int length = std::vsnprintf(small, sizeof small, format, args);
  if (length < 0) {
    va_end(copy);
    return;
  }
  if (static_cast<std::size_t>(length) < sizeof small) {
    write_text(std::string_view(small, static_cast<std::size_t>(length)));
  } else {
    std::vector<char> large(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(large.data(), large.size(), format, copy);
    write_text(std::string_view(large.data(), static_cast<std::size_t>(length)));
  }
  va_end(copy);
}

void Console::print(const char* format, ...) {
  va_list args;
  va_start(args, format);
  vprint(format, args);
  va_end(args);
}

void Console::print_at(int row, int col, const char* format, ...) {
  move_to(row, col);
  va_list args;
  va_start(args, format);
  vprint(format, args);
  va_end(args);
}

}  // namespace kx
