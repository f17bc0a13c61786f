// What a schedule's description says about the train that works it: the
// class it names ("Class 47/4: Leeds - Carlisle") and the train behind it
// ("Class 91 + 10 Mark 4"). The run-time calculator and the drivability
// test drive a schedule with this train unless told otherwise.
#pragma once

#include <optional>

#include "setup/coach_tables.h"

namespace kx {

// How well a class description matches a schedule description: -1 when the
// class's first two words (its name, "Class 73/1") are not among the
// schedule's words, one after the other; otherwise the number of its other
// words that the schedule also has ("on electric power"). Words are compared
// whole, ignoring case, so "Class 43" is not named by "Class 431".
int class_name_score(const char* class_description, const char* schedule_description);

// The train a description names after a "+": a count and a coach family,
// "+ 10 Mark 4", "+ 6 Mark 2 air-con", "+ 8 vans" (parcels vehicles).
struct NamedTrain {
  const CoachMenu* menu = nullptr;
  int vehicles = 0;
};
std::optional<NamedTrain> named_train(const char* schedule_description);

}  // namespace kx
