// The locomotive record: a class's data file (.lmd, 96 bytes) followed by its
// tractive-effort table (.tef, 800 bytes). Set-up, cab and physics only read it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "database/record_layout.h"

namespace kx {

struct LocoData {
  static constexpr std::size_t kSize = 96;
  static constexpr const char* kExtension = ".lmd";

  float weight;               // tons, one locomotive or unit
  float max_te;               // lbs
  float red_te;               // above this the output is in the red sector
  float up_yellow_te;         // the overload count rises above this
  float yellow_te;            // green up to this
  std::int32_t overload_trip; // 1 = the class has an overload trip
  std::int32_t max_cont;      // highest power notch
  std::int32_t notch_at_0;    // highest notch with its full share at 0 mph
  float max_cont_at;          // mph from which max_cont gives its full share
  float count_max;            // kept for the data tools only
  float trip_count;           // overload count at which the trip operates
  std::int32_t max_speed;     // mph
  std::int32_t trip_speed;    // mph, overspeed trip
  std::int32_t min_locos;
  std::int32_t max_locos;
  std::int32_t min_load;      // vehicles behind the locomotives
  std::int32_t max_load;      // 0 = a self-contained unit
  std::int32_t air_brake;     // 1 = can work air-braked stock
  std::int32_t vacuum_brake;  // 1 = can work vacuum-braked stock
  std::int32_t eth_index;     // electric train heating supplied; 0 = none
  std::int32_t brake_curve;   // 0 Mark 1, 1 Mark 3
  std::int32_t range_bottom;  // first running number of the class
  std::int32_t range_top;     // last running number
  std::int32_t loco_type;     // traction type, LocoType
};

// Entry i: the largest effort of one locomotive, lbs, at i mph.
inline constexpr std::size_t kEffortEntries = 200;
using EffortTable = std::array<float, kEffortEntries>;
inline constexpr std::size_t kEffortFileSize = kEffortEntries * 4;
inline constexpr const char* kEffortExtension = ".tef";

struct LocoRecord : LocoData {
  EffortTable effort;
};

// The traction types of loco_type.
enum LocoType : std::int32_t {
  kDieselGenerator = 0,
  kDieselAlternator = 1,
  kDieselHydraulic = 2,
  kDieselDmu = 3,
  kAcEmu = 4,
  kDcEmu = 5,
  kThirdRailEmu = 6,
  kAcElectric = 7,
  kDcElectric = 8,
  kThirdRailElectric = 9,
  kInterCity125 = 10,
  kAdvancedPassengerTrain = 11,
  kSteamEngine = 12,
  kDemuDiesel = 13,
  kDemuElectric = 14,
  kElectroDieselDiesel = 15,
  kElectroDieselElectric = 16,
};

template <>
struct RecordLayout<LocoData> {
  using R = LocoData;
  static constexpr auto fields = std::make_tuple(
      field(0, "weight", &R::weight), field(4, "max_te", &R::max_te), field(8, "red_te", &R::red_te),
      field(12, "up_yellow_te", &R::up_yellow_te), field(16, "yellow_te", &R::yellow_te),
      field(20, "overload_trip", &R::overload_trip), field(24, "max_cont", &R::max_cont),
      field(28, "notch_at_0", &R::notch_at_0), field(32, "max_cont_at", &R::max_cont_at),
      field(36, "count_max", &R::count_max), field(40, "trip_count", &R::trip_count),
      field(44, "max_speed", &R::max_speed), field(48, "trip_speed", &R::trip_speed),
      field(52, "min_locos", &R::min_locos), field(56, "max_locos", &R::max_locos),
      field(60, "min_load", &R::min_load), field(64, "max_load", &R::max_load),
      field(68, "air_brake", &R::air_brake), field(72, "vacuum_brake", &R::vacuum_brake),
      field(76, "eth_index", &R::eth_index), field(80, "brake_curve", &R::brake_curve),
      field(84, "range_bottom", &R::range_bottom), field(88, "range_top", &R::range_top),
      field(92, "loco_type", &R::loco_type));
};

static_assert(layout_is_packed<LocoData>());
// All 4-byte fields: the record in memory is the two files back to back.
static_assert(sizeof(LocoRecord) == LocoData::kSize + kEffortFileSize);

}  // namespace kx
