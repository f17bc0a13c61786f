// The command menu of a data editor's browse screen.
#pragma once

#include <string>
#include <vector>

namespace kx {

struct MenuLine {
  char key;  // upper case; the lower case answers too
  std::string text;
};

struct EditorMenu {
  std::vector<MenuLine> commands;  // in the order shown
  std::vector<std::string> tail;   // the lines after them, Q among them
  std::string tail_keys;           // the keys the tail offers besides Q
  // Commands two to a row: the signal and route records take so many rows
  // that one command a row would run off the 25-row screen.
  bool two_columns = false;
};

struct MenuLayout {
  const char* word;        // "gradient", "speed" ...
  const char* keys;        // the commands in menu order, e.g. "SLNPFADZEVGOR"
  const char* m_text = nullptr;  // the M line: make a warnings list, or match
  bool gap_after_offset = false; // the O line ends in a blank line
  bool two_columns = false;
};

// The last line of a list editor's menu.
inline const std::vector<std::string> kQuitLine = {" Q - Quit\n\n"};

// The lines of the keys named in layout, the list's word put in, followed by
// tail (the Q line, and the member-file lines of a catalogue).
EditorMenu make_menu(const MenuLayout& layout, std::vector<std::string> tail, std::string tail_keys = "");

// Prints the menu at the cursor.
void print_menu(const EditorMenu& menu);

// The keys read_valid accepts for the menu: both cases of every command and
// of Q ("sS lL ... qQ").
std::string menu_keys(const EditorMenu& menu);

}  // namespace kx
