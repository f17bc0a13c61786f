#include "database/catalogue_browse.h"

#include <array>

#include "database/catalogue.h"
#include "platform/platform.h"
#include "console/screen.h"

namespace kx {

namespace {

constexpr int kLinesBefore = 5;
constexpr int kLinesAfter = 4;
constexpr int kFirstLineRow = 4;

}  // namespace

template <class Node>
void draw_catalogue(const CatalogueScreen<Node>& catalogue, Node* head, Node* current) {
  Console& screen = console();
  screen.set_attr(kMenuColour);
  screen.clear_screen();
  screen.set_attr(catalogue.title_colour);
  screen.print_at(2, 10, "%s", catalogue.title);
  screen.set_attr(kMenuColour);

  // Five entries before the current one, nearest last, then four after.
  std::array<Node*, kLinesBefore + 1 + kLinesAfter> lines{};
  lines[kLinesBefore] = current;
  for (int i = kLinesBefore - 1; i >= 0; --i) lines[i] = catalogue_prev(lines[i + 1], head);
  for (int i = kLinesBefore + 1; i < static_cast<int>(lines.size()); ++i) lines[i] = catalogue_next(lines[i - 1]);

  screen.move_to(kFirstLineRow, 0);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Node* node = lines[i];
    // Stepping back from the head gives the head again: above it the lines
    // stay empty.
    const bool repeated = i + 1 < lines.size() && node == lines[i + 1];
    if (node == nullptr || repeated) {
      screen.print("\n");
      continue;
    }
    if (node == current) {
      screen.set_attr(catalogue.files_present(*node) ? kFilesPresentColour : kFileMissingColour);
    }
    screen.print("%s\n", node->description);
    screen.set_attr(kMenuColour);
  }

  const char* word = catalogue.word;
  screen.print("\n\n");
  screen.print(" N - Next %s\n", word);
  screen.print(" P - Previous %s\n", word);
  screen.print(" F - First %s (Top of List)\n", word);
  screen.print(" M - Match a Pattern (Search the List)\n\n");
  screen.print(" Q - Quit (Selecting the Current %s)\n\n", word);
  screen.refresh_screen();
}

template <class Node>
Node* browse_catalogue(const CatalogueScreen<Node>& catalogue, Node* head, Node* start) {
  Node* current = start != nullptr ? start : head;
  for (;;) {
    draw_catalogue(catalogue, head, current);
    switch (read_valid("nN pP mM fF qQ")) {
      case 'n':
      case 'N':
        if (Node* next = catalogue_next(current)) current = next;
        break;
      case 'p':
      case 'P':
        if (Node* prev = catalogue_prev(current, head)) current = prev;
        break;
      case 'f':
      case 'F':
        current = head;
        break;
      case 'm':
      case 'M':
        finish_screen();
        current = catalogue.search(current);
        start_screen();
        break;
      default:
        return current;
    }
  }
}

template RouteNode* browse_catalogue(const CatalogueScreen<RouteNode>&, RouteNode*, RouteNode*);
template ClassNode* browse_catalogue(const CatalogueScreen<ClassNode>&, ClassNode*, ClassNode*);
template SchedNode* browse_catalogue(const CatalogueScreen<SchedNode>&, SchedNode*, SchedNode*);
template void draw_catalogue(const CatalogueScreen<RouteNode>&, RouteNode*, RouteNode*);
template void draw_catalogue(const CatalogueScreen<ClassNode>&, ClassNode*, ClassNode*);
template void draw_catalogue(const CatalogueScreen<SchedNode>&, SchedNode*, SchedNode*);

}  // namespace kx
