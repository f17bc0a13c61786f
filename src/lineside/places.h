// The name of the stretch of line the train is in, across row 12 of the cab.
#pragma once

#include "database/records.h"

namespace kx {

// Moves to the next place once the train is beyond the current one's end and
// writes its name on row 12; returns the current place.
PlaceNode* updatePlace(const float& mileage, PlaceNode* current);

}  // namespace kx
