// The single-question screens of the drive set-up: number of locomotives,
// their running numbers, power efficiency, brake type and the two time
// acceleration speeds.
#pragma once

#include <array>

#include "database/records.h"

namespace kx {

// How the screens speak of a class.
enum class TractionGroup {
  kLocomotives,     // locomotive-hauled trains and the INTER CITY 125
  kUnits,           // multiple units
  kNotImplemented,  // APT, steam, DEMUs: not provided yet
  kWrongClass,      // a loco_type no class can have
};
TractionGroup traction_group(int loco_type);

// The number of locomotives (units): asked only when the class allows a
// choice. Key mode while asking, line mode afterwards.
int ask_loco_count(const LocoRecord& loco);
// The running numbers, all different, each within the class's range; only
// the first is set (and nothing asked) when the class has a single number.
void ask_loco_numbers(const LocoRecord& loco, int loco_count, std::array<int, 4>& loco_numbers);
// 1.0, or the mean of one random draw of 0.900..1.100 per locomotive.
float ask_power_efficiency(int loco_count);
// 1 for air-braked stock, 0 for vacuum; asked only when the class can work
// both or neither.
int ask_brake_type(const LocoRecord& loco);
// The speeds at which time runs twice and four times as fast; 500 = never.
float ask_double_time_speed();
float ask_quad_time_speed();

}  // namespace kx
