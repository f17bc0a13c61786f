// The route's vertical profile as the train meets it: the GRADIENT field of
// the cab follows the current gradient section.
#pragma once

#include "database/records.h"

namespace kx {

// Moves to the next gradient section once the train is beyond the current
// one's end and shows its gradient on row 9; returns the current section.
GradNode* updateGrad(const float& mileage, GradNode* current);

}  // namespace kx
