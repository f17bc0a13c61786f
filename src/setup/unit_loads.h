// The passenger load of a self-contained multiple unit, by class.
#pragma once

namespace kx {

// Load of one unit in tons, known by the first running number of its class;
// 0.0 for a class not in the table.
float unit_load(int range_bottom);

}  // namespace kx
