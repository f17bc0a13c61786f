// Sorting a catalogue by description, as the catalogue editors' B does.
#pragma once

#include <utility>

#include "platform/platform.h"

namespace kx {

// Compares a and b character by character as signed 8-bit values and
// returns the difference at the first position where they differ or both
// end; a prefix sorts first, its terminating zero being compared.
int string_compare(const char* a, const char* b);

// Bubble sort by description: each pass swaps the contents (never the links)
// of neighbours that are out of order, until a pass swaps nothing. Shows
// "Pass: n" at row 10, column 2 for each pass. Returns the number of passes.
template <class Node>
int bubble_sort_catalogue(Node* head) {
  using Record = typename Node::Record;
  Console& screen = console();
  screen.clear_screen();
  int pass = 0;
  bool swapped = true;
  while (swapped) {
    swapped = false;
    screen.print_at(10, 2, "Pass: %d\n", ++pass);
    screen.refresh_screen();
    for (Node* node = head; node != nullptr && node->next != nullptr; node = node->next) {
      if (string_compare(node->description, node->next->description) > 0) {
        std::swap(static_cast<Record&>(*node), static_cast<Record&>(*node->next));
        swapped = true;
      }
    }
  }
  return pass;
}

}  // namespace kx
