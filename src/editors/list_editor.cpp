#include "editors/list_editor.h"

#include <cctype>
#include <cstring>

#include "console/input.h"

namespace kx::list_editor {

void show_save_failure(const char* text) {
  start_screen();
  console().print("%s", text);
  console().refresh_screen();
  console().read_key();
  finish_screen();
}

bool ask_save_name(const char* entry_base, char (&name)[8]) {
  prompt("\n Input name of file: ");
  int read = readLine(name, sizeof name);
  if (read == kLineCancelled) return false;
  if (read == 0) {
    if (entry_base == nullptr || entry_base[0] == '\0') return false;
    std::strncpy(name, entry_base, sizeof name - 1);
    name[sizeof name - 1] = '\0';
    return true;
  }
  if (plain_base_name(name)) return true;
  console().bell();
  return false;
}

bool answered_yes(const char* question) {
  console().print("%s", question);
  console().refresh_screen();
  int key = console().read_key();
  return key == 'y' || key == 'Y';
}

bool is_extra_key(const EditorMenu& menu, int key) {
  static constexpr const char* kCommon = "SLNPFADZEVGORQ";
  for (const MenuLine& line : menu.commands) {
    if (line.key == key) return std::strchr(kCommon, key) == nullptr;
  }
  return menu.tail_keys.find(static_cast<char>(key)) != std::string::npos;
}

bool confirm_quit(bool saved) {
  if (saved) return true;
  console().print("\n You have not saved anything yet.\n");
  return answered_yes(" Still quit? (Y/N) ");
}

}  // namespace kx::list_editor
