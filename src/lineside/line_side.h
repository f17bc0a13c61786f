// Every line-side module the driving loop calls, in the order of the frame.
#pragma once

#include "lineside/places.h"
#include "lineside/gradients.h"
#include "lineside/line_speeds.h"
#include "lineside/speed_warnings.h"
#include "lineside/neutral_sections.h"
#include "lineside/timing_points.h"
#include "lineside/stations.h"
#include "lineside/signals.h"
