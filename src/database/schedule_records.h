// The line-side lists a schedule record names: stations (.stn), timing
// points (.tmg) and signals (.sgl). Booked times are run seconds, the
// seconds after the schedule's booked start.
#pragma once

#include <cstddef>
#include <cstdint>

#include "database/record_layout.h"

namespace kx {

inline constexpr std::size_t kStationNameWidth = 80;
inline constexpr std::size_t kDepartureWidth = 12;

struct StationRecord {
  static constexpr std::size_t kSize = 120;
  static constexpr const char* kExtension = ".stn";

  TextField<kStationNameWidth> name;  // stored centred for the 80-column line
  TextField<kDepartureWidth> dep;     // booked departure as free text, may be empty
  std::int32_t last;                  // 1 = the driver is relieved here
  std::int32_t mintime;               // earliest departure, run seconds
  std::int32_t random;                // random wait, seconds
  float notify;                       // where the station is announced
  float platform;                     // where the platform begins
  float stop;                         // from here a stop is within range
  float until;                        // far end of the platform
};

struct TimingRecord {
  static constexpr std::size_t kSize = 12;
  static constexpr const char* kExtension = ".tmg";

  std::int32_t stopped;  // 1 = judged standing beyond the point, 0 = running past
  std::int32_t time;     // booked run second
  float distance;
};

struct SigRecord {
  static constexpr std::size_t kSize = 64;
  static constexpr const char* kExtension = ".sgl";

  float until;                // the signal itself
  float visible;              // where it comes into sight
  std::int32_t type;          // 0..13, see the signal types
  std::int32_t junction;      // 0 none, 1 to slow, 2 to fast, 3 either way
  float range;                // mileage passed before it may clear; 0 = none
  float junc_range;           // the same when it routes the train across
  float change_speed;         // highest speed at which it may clear, mph
  std::int32_t time;          // earliest run second at which it may clear
  std::int32_t random;        // chance parameter of clearing, fast line
  std::int32_t slow_random;   // the same, slow line
  std::int32_t random_slow;   // chance of routing fast -> slow
  std::int32_t random_fast;   // chance of routing slow -> fast
  std::int32_t aws_fitted;    // 1 = AWS magnet 0.11 mile before the signal
  float crossing_speed_slow;  // mph, for a crossing to the slow line
  float crossing_speed_fast;  // mph, for a crossing to the fast line
  std::int32_t blockage;      // serious blockage factor
};

struct StationNode : StationRecord {
  using Record = StationRecord;
  StationNode* next = nullptr;
};

struct TimingNode : TimingRecord {
  using Record = TimingRecord;
  TimingNode* next = nullptr;
};

// The signal list is walked both ways, and each signal carries the crossing
// decided for it while it is the advance signal (not stored in the file):
// 0 no crossing, 1 to the slow line, 2 to the fast line.
struct SigNode : SigRecord {
  using Record = SigRecord;
  std::int32_t crossing = 0;
  SigNode* prev = nullptr;
  SigNode* next = nullptr;
};

template <>
struct RecordLayout<StationRecord> {
  using R = StationRecord;
  static constexpr auto fields = std::make_tuple(
      field(0, "name", &R::name), field(80, "dep", &R::dep), field(92, "last", &R::last),
      field(96, "mintime", &R::mintime), field(100, "random", &R::random), field(104, "notify", &R::notify),
      field(108, "platform", &R::platform), field(112, "stop", &R::stop), field(116, "until", &R::until));
};

template <>
struct RecordLayout<TimingRecord> {
  using R = TimingRecord;
  static constexpr auto fields =
      std::make_tuple(field(0, "stopped", &R::stopped), field(4, "time", &R::time), field(8, "distance", &R::distance));
};

template <>
struct RecordLayout<SigRecord> {
  using R = SigRecord;
  static constexpr auto fields = std::make_tuple(
      field(0, "until", &R::until), field(4, "visible", &R::visible), field(8, "type", &R::type),
      field(12, "junction", &R::junction), field(16, "range", &R::range), field(20, "junc_range", &R::junc_range),
      field(24, "change_speed", &R::change_speed), field(28, "time", &R::time), field(32, "random", &R::random),
      field(36, "slow_random", &R::slow_random), field(40, "random_slow", &R::random_slow),
      field(44, "random_fast", &R::random_fast), field(48, "aws_fitted", &R::aws_fitted),
      field(52, "crossing_speed_slow", &R::crossing_speed_slow),
      field(56, "crossing_speed_fast", &R::crossing_speed_fast), field(60, "blockage", &R::blockage));
};

static_assert(layout_is_packed<StationRecord>());
static_assert(layout_is_packed<TimingRecord>());
static_assert(layout_is_packed<SigRecord>());

}  // namespace kx
