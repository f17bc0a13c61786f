#include "editors/editor_menu.h"

#include <cctype>
#include <cstdio>

#include "platform/platform.h"

namespace kx {

namespace {

std::string with_word(const char* format, const char* word) {
  char line[100];
  std::snprintf(line, sizeof line, format, word);
  return line;
}

std::string command_text(char key, const MenuLayout& layout) {
  switch (key) {
    case 'S': return " S - Save list\n";
    case 'L': return " L - Load in a list\n";
    case 'N': return with_word(" N - Next %s\n", layout.word);
    case 'P': return with_word(" P - Previous %s\n", layout.word);
    case 'F': return " F - First in list\n";
    case 'M': return layout.m_text;
    case 'A': return with_word(" A - Add a %s (to right of this one)\n", layout.word);
    case 'C': return " C - Copy this signal\n";
    case 'D': return with_word(" D - Delete this %s\n", layout.word);
    case 'Z': return " Z - Delete (ZAP) the entire list\n";
    case 'E': return with_word(" E - Edit this %s\n", layout.word);
    case 'V': return with_word(" V - Validate %s list\n", layout.word);
    case 'T': return " T - Tweak the Random numbers\n";
    case 'G': return with_word(" G - Goto a %s\n", layout.word);
    case 'O': return layout.gap_after_offset ? " O - Offset the rest of the list\n\n" : " O - Offset the rest of the list\n";
    case 'R': return " R - Reverse the list\n\n";
    case 'B': return " B - Bubblesort the list\n";
    default: return "";
  }
}

}  // namespace

EditorMenu make_menu(const MenuLayout& layout, std::vector<std::string> tail, std::string tail_keys) {
  EditorMenu menu;
  for (const char* key = layout.keys; *key != '\0'; ++key) menu.commands.push_back({*key, command_text(*key, layout)});
  menu.tail = std::move(tail);
  menu.tail_keys = std::move(tail_keys);
  menu.two_columns = layout.two_columns;
  return menu;
}

void print_menu(const EditorMenu& menu) {
  Console& screen = console();
  const auto& lines = menu.commands;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!menu.two_columns || i % 2 == 0) {
      screen.print("%s", lines[i].text.c_str());
      continue;
    }
    // The right-hand column: back up to the row the left-hand line ended.
    int row = 0;
    int col = 0;
    screen.cursor_position(row, col);
    screen.move_to(row - 1, 40);
    screen.print("%s", lines[i].text.c_str());
  }
  for (const std::string& line : menu.tail) screen.print("%s", line.c_str());
}

std::string menu_keys(const EditorMenu& menu) {
  std::string keys;
  for (const MenuLine& line : menu.commands) {
    keys += line.key;
    keys += static_cast<char>(std::tolower(static_cast<unsigned char>(line.key)));
    keys += ' ';
  }
  for (char key : menu.tail_keys) {
    keys += key;
    keys += static_cast<char>(std::tolower(static_cast<unsigned char>(key)));
    keys += ' ';
  }
  return keys + "qQ";
}

}  // namespace kx
