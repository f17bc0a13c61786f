// The road ahead as the driver knows it from the route's lists: which line
// the train will be on in each section of the speed list, and the limit it
// will meet there.
#pragma once

#include "database/records.h"

namespace kx {

// The line the train runs on after entering section, from the line it runs
// on and the line the route is set for (which may change, when the slow
// line ends). The same rules as the line-speed boards follow.
int line_entering(const SpeedRecord& section, int& requested_line, int running_line);
// The limit of a section for a train on running_line.
int limit_on(const SpeedRecord& section, int running_line, int hst);
// The most negative gradient force (lbs, 0 when nothing falls) of the
// gradient sections from the one at from (miles) up to to.
float steepest_fall(const GradNode* section, float from, float to, float train_weight);
// The mean gradient force (lbs, positive rising) over from..to miles,
// starting the search at section.
float mean_gradient_force(const GradNode* section, float from, float to, float train_weight);

}  // namespace kx
