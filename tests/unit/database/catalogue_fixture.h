// Catalogue entries for the catalogue tests: in-memory lists, and database
// files written into a test's temporary folder.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "database/records.h"
#include "support/database_files.h"

namespace kx::testing {

// Nodes linked in order, owned by the vector (so nothing is left to free).
template <class Node>
std::vector<Node> linked_catalogue(const std::vector<std::string>& descriptions) {
  std::vector<Node> nodes(descriptions.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    std::strncpy(nodes[i].description, descriptions[i].c_str(), sizeof nodes[i].description - 1);
    nodes[i].next = i + 1 < nodes.size() ? &nodes[i + 1] : nullptr;
  }
  return nodes;
}

template <std::size_t N>
void set_text(char (&field)[N], const char* text) {
  std::strncpy(field, text, N - 1);
  field[N - 1] = '\0';
}

// A route whose six files all have the base name files.
inline RouteRecord route_entry(const char* description, const char* files, int pws_number = 2,
                               float distance = 45.9f) {
  RouteRecord route{};
  set_text(route.description, description);
  for (auto* field : {&route.gradients_file, &route.speeds_file, &route.warnings_file, &route.places_file,
                      &route.neutrals_file, &route.scheds_file}) {
    set_text(*field, files);
  }
  route.pws_number = pws_number;
  route.distance = distance;
  return route;
}

inline SchedRecord sched_entry(const char* description, const char* files, int start_time = 8 * 3600) {
  SchedRecord sched{};
  set_text(sched.description, description);
  for (auto* field : {&sched.stations_file, &sched.timing_file, &sched.signals_file}) set_text(*field, files);
  sched.start_time = start_time;
  return sched;
}

inline ClassRecord class_entry(const char* description, const char* files) {
  ClassRecord loco_class{};
  set_text(loco_class.description, description);
  set_text(loco_class.data_file, files);
  set_text(loco_class.effort_file, files);
  return loco_class;
}

// One zeroed record in each of the route's five line-side files.
inline void write_route_lists(const std::string& base) {
  write_records<GradRecord>(base, {GradRecord{}});
  write_records<SpeedRecord>(base, {SpeedRecord{}});
  write_records<WarnRecord>(base, {WarnRecord{}});
  write_records<PlaceRecord>(base, {PlaceRecord{}});
  write_records<NeutralRecord>(base, {NeutralRecord{}});
}

inline void write_sched_lists(const std::string& base) {
  write_records<StationRecord>(base, {StationRecord{}});
  write_records<TimingRecord>(base, {TimingRecord{}});
  write_records<SigRecord>(base, {SigRecord{}});
}

}  // namespace kx::testing
