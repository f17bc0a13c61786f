#include "editors/editor_prompts.h"

#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/input.h"
#include "platform/file_names.h"
#include "platform/line_editor.h"

namespace kx {

bool plain_base_name(const char* name) { return is_plain_base_name(name); }

namespace {

// Takes one blank out of double blanks, the rightmost first, until line
// fits room or no such gap is left.
void narrow_blanks(std::string& line, std::size_t room, bool before_label_only) {
  std::size_t at = line.size();
  while (line.size() > room && at > 0) {
    at = line.rfind("  ", at - 1);
    if (at == std::string::npos) return;
    const bool label_follows = at + 2 < line.size() && std::isalpha(static_cast<unsigned char>(line[at + 2]));
    if (!before_label_only || label_follows) line.erase(at, 1);
  }
}

}  // namespace

void show_record_line(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::string line = text;
  const bool newline = !line.empty() && line.back() == '\n';
  if (newline) line.pop_back();
  int row = 0;
  int col = 0;
  console().cursor_position(row, col);
  const std::size_t room = static_cast<std::size_t>(kScreenCols - col);
  narrow_blanks(line, room, true);   // first the gaps before a label ("  Until:")
  narrow_blanks(line, room, false);  // then any, the padding of figures too
  console().print("%s%s", line.c_str(), newline && line.size() != room ? "\n" : "");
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
    case LimitKind::kBaseName:
      break;
  }
  if (!(value >= limit.lowest && value <= limit.highest)) return false;
  return limit.step == 0 || static_cast<std::int64_t>(value) % limit.step == 0;
}

Answer read_whole_in(std::int32_t& value, std::int64_t low, std::int64_t high) {
  // Read as a line and converted here rather than by readInt, whose "%d"
  // would wrap a number too large for an int into a harmless-looking one.
  char line[80];
  int read = readLine(line, sizeof line);
  if (read == kLineCancelled) return Answer::kCancelled;
  if (read == 0) return Answer::kBad;
  errno = 0;
  char* end = nullptr;
  long long number = std::strtoll(line, &end, 10);
  if (end == line || errno == ERANGE) return Answer::kBad;
  if (number < low || number > high) return Answer::kBad;
  value = static_cast<std::int32_t>(number);
  return Answer::kGood;
}

Answer read_real_in(float& value, float low, float high) {
  float number = 0;
  int read = readFloat(number);
  if (read == kLineCancelled) return Answer::kCancelled;
  if (read < 1) return Answer::kBad;
  // Written so that NaN fails too.
  if (!(std::isfinite(number) && number >= low && number <= high)) return Answer::kBad;
  value = number;
  return Answer::kGood;
}

bool ask_base_name_until_given(const char* question, char (&name)[8]) {
  for (;;) {
    prompt("%s", question);
    int read = readLine(name, sizeof name);
    if (read == kLineCancelled) return false;
    if (read > 0 && plain_base_name(name)) return true;
    console().bell();
  }
}

namespace detail {

Answer ask_choice(const char* menu, std::span<const Choice> choices, bool editing, bool leave, std::int32_t& value) {
  std::string keys = "\x1b";  // Escape gives the entry up
  for (const Choice& choice : choices) {
    keys += static_cast<char>(std::tolower(static_cast<unsigned char>(choice.key)));
    keys += static_cast<char>(std::toupper(static_cast<unsigned char>(choice.key)));
    keys += ' ';
  }
  if (leave) keys += "qQ";
  if (editing) keys += "\r\n";
  start_screen();
  prompt("%s", menu);
  console().refresh_screen();
  int key = std::toupper(read_valid(keys.c_str()));
  finish_screen();
  if (key == '\x1b') return Answer::kCancelled;
  for (const Choice& choice : choices) {
    if (std::toupper(static_cast<unsigned char>(choice.key)) == key) {
      value = choice.value;
      return Answer::kGood;
    }
  }
  return Answer::kBad;  // Enter or Q: leave as before
}

Answer read_text(std::size_t room, std::string& answer) {
  std::vector<char> line(room + 1);
  int length = readLine(line.data(), line.size());
  if (length == kLineCancelled) return Answer::kCancelled;
  if (length <= 0) return Answer::kBad;
  answer.assign(line.data(), static_cast<std::size_t>(length));
  return Answer::kGood;
}

std::string base_name_refusal(const char* file, const std::string& name) {
  if (plain_base_name(name.c_str())) return "";
  return std::string("\n The ") + file + " filename must be a base name (1 to 7 characters, no path): " + name +
         "\n";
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
