// The browse screen shared by the three catalogues: ten lines around the
// current entry, a highlight that shows whether its files are all present,
// and the keys N, P, F, M and Q.
#pragma once

#include "database/records.h"

namespace kx {

template <class Node>
struct CatalogueScreen {
  const char* title;  // drawn at row 2, column 10
  int title_colour;
  const char* word;   // "Route", "Class", "Schedule" in the key list
  // True when every database file the record names exists.
  bool (*files_present)(const Node& node);
  Node* (*search)(Node* node);
};

inline constexpr int kFilesPresentColour = 0x20;  // black on green
inline constexpr int kFileMissingColour = 0x40;   // black on red

// Key mode. Shows the catalogue from head, with the entry start (the head
// when null) current, until the player quits with Q and returns the entry
// chosen (never null for a non-empty catalogue).
template <class Node>
Node* browse_catalogue(const CatalogueScreen<Node>& screen, Node* head, Node* start = nullptr);

// Draws the screen with current selected and refreshes.
template <class Node>
void draw_catalogue(const CatalogueScreen<Node>& screen, Node* head, Node* current);

}  // namespace kx
