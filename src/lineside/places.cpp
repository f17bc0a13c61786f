#include "lineside/places.h"

#include "database/node_walk.h"
#include "platform/platform.h"

namespace kx {
namespace {

constexpr int kPlaceRow = 12;

}  // namespace

PlaceNode* updatePlace(const float& mileage, PlaceNode* current) {
  PlaceNode* next = node_walk(mileage, current);
  if (next == current) return current;
  // Names are stored centred; the whole row is blanked so that a shorter
  // name leaves nothing of a longer one behind.
  Console& screen = console();
  screen.print_at(kPlaceRow, 0, "%80s", "");
  screen.print_at(kPlaceRow, 0, "%s", next->name);
  return next;
}

}  // namespace kx
