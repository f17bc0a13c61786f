// The three catalogues: routes (ROUTE.rou), locomotive classes (CLASS.cls)
// and the schedules of a route (.sch). Each record names the database files
// that make up one route, class or schedule by their base names.
#pragma once

#include <cstddef>
#include <cstdint>

#include "database/record_layout.h"

namespace kx {

inline constexpr std::size_t kDescriptionWidth = 80;
inline constexpr std::size_t kBaseNameWidth = 8;  // 7 characters and the NUL

struct RouteRecord {
  static constexpr std::size_t kSize = 136;
  static constexpr const char* kExtension = ".rou";

  TextField<kDescriptionWidth> description;
  TextField<kBaseNameWidth> gradients_file;
  TextField<kBaseNameWidth> speeds_file;
  TextField<kBaseNameWidth> warnings_file;
  TextField<kBaseNameWidth> places_file;
  TextField<kBaseNameWidth> neutrals_file;
  TextField<kBaseNameWidth> scheds_file;
  std::int32_t pws_number;  // most temporary speed restrictions drawn, 0..5
  float distance;           // length of the route, miles
};

struct ClassRecord {
  static constexpr std::size_t kSize = 96;
  static constexpr const char* kExtension = ".cls";

  TextField<kDescriptionWidth> description;
  TextField<kBaseNameWidth> data_file;    // ".lmd"
  TextField<kBaseNameWidth> effort_file;  // ".tef"
};

struct SchedRecord {
  static constexpr std::size_t kSize = 108;
  static constexpr const char* kExtension = ".sch";

  TextField<kDescriptionWidth> description;
  TextField<kBaseNameWidth> stations_file;  // ".stn"
  TextField<kBaseNameWidth> timing_file;    // ".tmg"
  TextField<kBaseNameWidth> signals_file;   // ".sgl"
  std::int32_t start_time;                  // seconds since midnight
};

struct RouteNode : RouteRecord {
  using Record = RouteRecord;
  RouteNode* next = nullptr;
};

struct ClassNode : ClassRecord {
  using Record = ClassRecord;
  ClassNode* next = nullptr;
};

struct SchedNode : SchedRecord {
  using Record = SchedRecord;
  SchedNode* next = nullptr;
};

template <>
struct RecordLayout<RouteRecord> {
  using R = RouteRecord;
  static constexpr auto fields = std::make_tuple(
      field(0, "description", &R::description), field(80, "gradients_file", &R::gradients_file),
      field(88, "speeds_file", &R::speeds_file), field(96, "warnings_file", &R::warnings_file),
      field(104, "places_file", &R::places_file), field(112, "neutrals_file", &R::neutrals_file),
      field(120, "scheds_file", &R::scheds_file), field(128, "pws_number", &R::pws_number),
      field(132, "distance", &R::distance));
};

template <>
struct RecordLayout<ClassRecord> {
  using R = ClassRecord;
  static constexpr auto fields =
      std::make_tuple(field(0, "description", &R::description), field(80, "data_file", &R::data_file),
                      field(88, "effort_file", &R::effort_file));
};

template <>
struct RecordLayout<SchedRecord> {
  using R = SchedRecord;
  static constexpr auto fields = std::make_tuple(
      field(0, "description", &R::description), field(80, "stations_file", &R::stations_file),
      field(88, "timing_file", &R::timing_file), field(96, "signals_file", &R::signals_file),
      field(104, "start_time", &R::start_time));
};

static_assert(layout_is_packed<RouteRecord>());
static_assert(layout_is_packed<ClassRecord>());
static_assert(layout_is_packed<SchedRecord>());

}  // namespace kx
