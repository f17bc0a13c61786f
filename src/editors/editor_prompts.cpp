#include "editors/editor_prompts.h"

#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/input.h"

namespace kx {

bool plain_base_name(const char* name) {
  if (name == nullptr || name[0] == '\0') return false;
  if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
  return std::strchr(name, '/') == nullptr && std::strchr(name, '\\') == nullptr;
}

void prompt(const char* format, ...) {
  char text[2048];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  int lines = 2;  // the question's last line and the typed answer's
  for (const char* c = text; *c != '\0'; ++c) lines += *c == '\n' ? 1 : 0;
  int row = 0;
  int col = 0;
  console().cursor_position(row, col);
  if (row + lines > kScreenRows) console().erase_screen();
  console().print("%s", text);
}

bool within(const FieldLimit& limit, double value) {
  switch (limit.kind) {
    case LimitKind::kZeroOrMagnitude:
      return value == 0 || (std::abs(value) >= limit.lowest && std::abs(value) <= limit.highest);
    case LimitKind::kValue:
    case LimitKind::kTextLength:
      break;
  }
  if (!(value >= limit.lowest && value <= limit.highest)) return false;
  return limit.step == 0 || static_cast<std::int64_t>(value) % limit.step == 0;
}

bool read_whole_in(std::int32_t& value, std::int64_t low, std::int64_t high) {
  // Read as a line and converted here rather than by readInt, whose "%d"
  // would wrap a number too large for an int into a harmless-looking one.
  char line[80];
  if (readLine(line, sizeof line) == 0) return false;
  errno = 0;
  char* end = nullptr;
  long long number = std::strtoll(line, &end, 10);
  if (end == line || errno == ERANGE) return false;
  if (number < low || number > high) return false;
  value = static_cast<std::int32_t>(number);
  return true;
}

bool read_real_in(float& value, float low, float high) {
  float number = 0;
  if (readFloat(number) < 1) return false;
  // Written so that NaN fails too.
  if (!(std::isfinite(number) && number >= low && number <= high)) return false;
  value = number;
  return true;
}

void ask_base_name_until_given(const char* question, char (&name)[8]) {
  for (;;) {
    prompt("%s", question);
    if (readLine(name, sizeof name) > 0 && plain_base_name(name)) return;
    console().bell();
  }
}

namespace detail {

bool ask_choice(const char* menu, std::span<const Choice> choices, bool leave, std::int32_t& value) {
  std::string keys;
  for (const Choice& choice : choices) {
    keys += static_cast<char>(std::tolower(static_cast<unsigned char>(choice.key)));
    keys += static_cast<char>(std::toupper(static_cast<unsigned char>(choice.key)));
    keys += ' ';
  }
  if (leave) keys += "qQ";
  start_screen();
  prompt("%s", menu);
  console().refresh_screen();
  int key = std::toupper(read_valid(keys.c_str()));
  finish_screen();
  for (const Choice& choice : choices) {
    if (std::toupper(static_cast<unsigned char>(choice.key)) == key) {
      value = choice.value;
      return true;
    }
  }
  return false;  // Q: leave as before
}

bool read_text(std::size_t room, std::string& answer) {
  std::vector<char> line(room + 1);
  int length = readLine(line.data(), line.size());
  if (length <= 0) return false;
  answer.assign(line.data(), static_cast<std::size_t>(length));
  return true;
}

void store_text(char* field, const std::string& answer, bool centred, bool blank_is_none) {
  if (blank_is_none && answer == " ") {
    field[0] = '\0';
    return;
  }
  std::string stored = answer;
  // Names are kept ready for the 80-column line.
  if (centred) stored.insert(0, (80 - answer.size()) / 2, ' ');
  std::memcpy(field, stored.c_str(), stored.size() + 1);
}

}  // namespace detail

}  // namespace kx
