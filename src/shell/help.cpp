#include "shell/help.h"

#include <cstdio>
#include <filesystem>
#include <span>

#include "console/screen.h"
#include "platform/platform.h"
#include "shell/database_folder.h"

namespace kx {

namespace {

struct HelpPage {
  const char* title;  // black on red at row 1
  int title_col;
  const char* file;
};

struct HelpMenuLine {
  int row;
  int col;
  const char* text;
};

// What a menu key opens: a page, or a sub-menu when page is null.
struct MenuChoice {
  char key;  // lower case; the upper case does the same
  const HelpPage* page;
  void (*menu)();
};

struct HelpMenu {
  const char* title;  // black on red at row 10
  int title_col;
  std::span<const HelpMenuLine> lines;
  const char* keys;  // for read_valid; S always leaves the menu
  std::span<const MenuChoice> choices;
};

constexpr HelpPage kIntroPage{" Introducing KOLMATRAX ", 29, "intro.hlp"};
constexpr HelpPage kAuthorPage{" About the Author ", 31, "author.hlp"};
constexpr HelpPage kBugsPage{" Reporting Bugs ", 30, "bugs.hlp"};
constexpr HelpPage kTractionPage{" Traction Characteristics ", 27, "te.hlp"};
constexpr HelpPage kRoutesPage{" Route Details ", 33, "rtdet.hlp"};
constexpr HelpPage kUsingPage{" Introduction to Using KOLMATRAX ", 24, "usintr.hlp"};
constexpr HelpPage kRoutePage{" Selecting a Route ", 30, "route.hlp"};
constexpr HelpPage kSchedulePage{" Selecting a Schedule ", 29, "sched.hlp"};
constexpr HelpPage kPowerPage{" Selecting Motive Power ", 28, "power.hlp"};
constexpr HelpPage kTrainPage{" Selecting a Train ", 30, "train.hlp"};
constexpr HelpPage kParametersPage{" Other Parameters ", 31, "param.hlp"};
constexpr HelpPage kStartingPage{" Starting Off ", 33, "start.hlp"};
constexpr HelpPage kBrakingPage{" Braking ", 35, "brake.hlp"};
constexpr HelpPage kAwsPage{" AWS Safety Apparatus ", 29, "aws.hlp"};
constexpr HelpPage kKeysPage{" Summary of Control Keys ", 27, "keys.hlp"};

constexpr HelpMenuLine kMainLines[] = {
    {12, 26, "A - About KOLMATRAX"},
    {13, 26, "B - Using KOLMATRAX"},
    {15, 21, "S - Return to KOLMATRAX Main Menu"},
};
constexpr MenuChoice kMainChoices[] = {{'a', nullptr, generalHelp}, {'b', nullptr, playingHelp}};

constexpr HelpMenuLine kGeneralLines[] = {
    {12, 26, "A - Introduction"},
    {13, 26, "B - The author"},
    {14, 26, "C - Reporting Bugs"},
    {15, 26, "D - Information Sources"},
    {17, 20, "S - Return to Main KOLMATRAX Help Menu"},
};
constexpr MenuChoice kGeneralChoices[] = {
    {'a', &kIntroPage, nullptr},
    {'b', &kAuthorPage, nullptr},
    {'c', &kBugsPage, nullptr},
    {'d', nullptr, sourcesHelp},
};

constexpr HelpMenuLine kSourcesLines[] = {
    {12, 22, "A - Traction Characteristics"},
    {13, 22, "B - Route Details"},
    {15, 21, "S - Return to General Help Menu"},
};
constexpr MenuChoice kSourcesChoices[] = {{'a', &kTractionPage, nullptr}, {'b', &kRoutesPage, nullptr}};

constexpr HelpMenuLine kPlayingLines[] = {
    {12, 26, "A - Introduction"},
    {13, 26, "B - Selecting a Route"},
    {14, 26, "C - Selecting a Schedule"},
    {15, 26, "D - Selecting Motive Power"},
    {16, 26, "E - Selecting the Train"},
    {17, 26, "F - Other Parameters"},
    {18, 26, "G - Starting Off"},
    {19, 26, "H - Braking"},
    {20, 26, "I - AWS Safety Apparatus"},
    {21, 26, "J - Summary of Keys"},
    {23, 21, "S - Return to Main KOLMATRAX Help Menu"},
};
constexpr MenuChoice kPlayingChoices[] = {
    {'a', &kUsingPage, nullptr},     {'b', &kRoutePage, nullptr},   {'c', &kSchedulePage, nullptr},
    {'d', &kPowerPage, nullptr},     {'e', &kTrainPage, nullptr},   {'f', &kParametersPage, nullptr},
    {'g', &kStartingPage, nullptr},  {'h', &kBrakingPage, nullptr}, {'i', &kAwsPage, nullptr},
    {'j', &kKeysPage, nullptr},
};

constexpr HelpMenu kMainMenu{" KOLMATRAX MAIN HELP MENU ", 23, kMainLines, "aA bB sS", kMainChoices};
constexpr HelpMenu kGeneralMenu{" About KOLMATRAX ", 28, kGeneralLines, "aA bB cC dD sS", kGeneralChoices};
constexpr HelpMenu kSourcesMenu{" Information Sources ", 26, kSourcesLines, "aA bB sS", kSourcesChoices};
constexpr HelpMenu kPlayingMenu{" Using KOLMATRAX ", 28, kPlayingLines, "aA bB cC dD eE fF gG hH iI jJ sS",
                                kPlayingChoices};

// The menu is drawn on a blue screen under the title box.
void draw_help_menu(const HelpMenu& menu) {
  Console& screen = console();
  screen.set_attr(kHelpColour);
  kolm_header();
  screen.set_attr(kAlertColour);
  screen.print_at(10, menu.title_col, "%s", menu.title);
  screen.set_attr(kHelpColour);
  for (const HelpMenuLine& line : menu.lines) screen.print_at(line.row, line.col, "%s", line.text);
  screen.refresh_screen();
}

void show_help_page(const HelpPage& page) {
  Console& screen = console();
  screen.set_attr(kHelpColour);
  screen.clear_screen();
  screen.set_attr(kAlertColour);
  screen.print_at(1, page.title_col, "%s", page.title);
  screen.set_attr(kHelpColour);
  screen.move_to(3, 0);
  loadHelpFile(page.file);
}

// Every menu: drawn again after each page or sub-menu it opened, until S.
void run_help_menu(const HelpMenu& menu) {
  for (;;) {
    draw_help_menu(menu);
    int key = read_valid(menu.keys);
    if (key == 's' || key == 'S') return;
    char choice_key = static_cast<char>(key | 0x20);  // the keys are letters
    for (const MenuChoice& choice : menu.choices) {
      if (choice.key != choice_key) continue;
      if (choice.page != nullptr) {
        show_help_page(*choice.page);
      } else {
        choice.menu();
      }
    }
  }
}

}  // namespace

void kolm_help() {
  run_help_menu(kMainMenu);
  console().set_attr(kMenuColour);
}

void generalHelp() { run_help_menu(kGeneralMenu); }
void sourcesHelp() { run_help_menu(kSourcesMenu); }
void playingHelp() { run_help_menu(kPlayingMenu); }

namespace {

// A page missing from the database folder (one named with --db may hold only
// the route files) is read from the installed database, which has them all.
std::FILE* open_help_page(const char* file_name) {
  if (std::FILE* file = std::fopen(file_name, "r")) return file;
  const std::filesystem::path installed = installed_database_folder();
  if (installed.empty()) return nullptr;
  return std::fopen((installed / file_name).c_str(), "r");
}

}  // namespace

void loadHelpFile(const char* file_name) {
  Console& screen = console();
  if (std::FILE* file = open_help_page(file_name); file == nullptr) {
    screen.print(" ERROR: Loading file %s", file_name);
  } else {
    // Pieces of at most 79 characters, each ending at a line end or where the
    // buffer is full, written as they stand: a per cent sign is only text.
    char piece[80];
    while (std::fgets(piece, sizeof piece, file) != nullptr) screen.write_text(piece);
    if (std::fclose(file) != 0) screen.print(" ERROR: Closing file %s", file_name);
  }
  screen.print_at(23, 23, "Press `H` to continue with HELP");
  screen.refresh_screen();
  read_valid("hH");
}

}  // namespace kx
