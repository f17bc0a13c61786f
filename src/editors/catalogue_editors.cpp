// The catalogue editors: routes, classes and the schedules of a route. Each
// record names the member files of one route, class or schedule, whose
// editors open from here.
#include "editors/catalogue_sort.h"

#include <cstdint>

#include "database/catalogue.h"
#include "database/node_lists.h"
#include "editors/editor_menu.h"
#include "editors/editor_prompts.h"
#include "editors/editors.h"
#include "editors/list_editor.h"

namespace kx {

int string_compare(const char* a, const char* b) {
  for (std::size_t i = 0;; ++i) {
    auto left = static_cast<std::int8_t>(a[i]);
    auto right = static_cast<std::int8_t>(b[i]);
    if (left != right || left == 0) return left - right;
  }
}

namespace {

constexpr const char* kCatalogueKeys = "SLNPFADZEGBM";
constexpr const char* kMatchLine = " M - Match a pattern\n";

// Runs a member editor on a base-name field of the current record, when set.
void open_member(void (*editor)(const char*), const char* base) {
  if (base[0] == '\0') return;
  finish_screen();
  editor(base);
  start_screen();
}

// B and M, common to the three catalogues; true when key was one of them.
template <class Node>
bool sort_or_search(ListState<Node>& s, int key, Node* (*search)(Node*)) {
  if (key == 'B') {
    finish_screen();
    bubble_sort_catalogue(s.head);
    start_screen();
    return true;
  }
  if (key == 'M') {
    if (s.current != nullptr) {
      finish_screen();
      s.current = search(s.current);
      start_screen();
    }
    return true;
  }
  return false;
}

// ---- routes ----

void routeDisplay(const RouteRecord& r) {
  Console& screen = console();
  show_record_line("%s\n", r.description);
  screen.print("Gradients: %s, Speeds: %s, Warnings: %s, Places: %s\n", r.gradients_file, r.speeds_file,
               r.warnings_file, r.places_file);
  screen.print("Neutrals: %s, Scheds: %s, PWS Number : %d, Distance %.1f\n", r.neutrals_file, r.scheds_file,
               r.pws_number, r.distance);
}

template <class R, auto Member>
char* text_of(R& r) {
  return r.*Member;
}

constexpr Prompt<RouteRecord> kRoutePrompts[] = {
    text_prompt<RouteRecord>("\n Input the description: ", 79, text_of<RouteRecord, &RouteRecord::description>),
    base_name_prompt<RouteRecord>("\n Input the gradients filename: ", "gradients", text_of<RouteRecord, &RouteRecord::gradients_file>),
    base_name_prompt<RouteRecord>("\n Input the speeds filename: ", "speeds", text_of<RouteRecord, &RouteRecord::speeds_file>),
    base_name_prompt<RouteRecord>("\n Input the warnings filename: ", "warnings", text_of<RouteRecord, &RouteRecord::warnings_file>),
    base_name_prompt<RouteRecord>("\n Input the places filename: ", "places", text_of<RouteRecord, &RouteRecord::places_file>),
    base_name_prompt<RouteRecord>("\n Input the neutral sections filename: ", "neutral sections", text_of<RouteRecord, &RouteRecord::neutrals_file>),
    base_name_prompt<RouteRecord>("\n Input the schedules filename: ", "schedules", text_of<RouteRecord, &RouteRecord::scheds_file>),
    whole_prompt<RouteRecord>("\n Input the maximum number of PWS Slacks: ", nullptr, "pws_number", &RouteRecord::pws_number),
    real_prompt<RouteRecord>("\n Input the route distance: ", nullptr, "distance", &RouteRecord::distance),
};

void route_extra(ListState<RouteNode>& s, int key) {
  if (sort_or_search(s, key, searchRoute) || s.current == nullptr) return;
  RouteNode& r = *s.current;
  switch (key) {
    case 'T': open_member(gradEditor, r.gradients_file); break;
    case 'U': open_member(speedEditor, r.speeds_file); break;
    case 'V': open_member(warnEditor, r.warnings_file); break;
    case 'W': open_member(placeEditor, r.places_file); break;
    case 'X': open_member(neutralEditor, r.neutrals_file); break;
    case 'Y': open_member(schedEditor, r.scheds_file); break;
    default: break;
  }
}

// ---- classes ----

void classDisplay(const ClassRecord& r) {
  show_record_line("%s\n", r.description);
  console().print("Data: %s,  Effort: %s\n", r.data_file, r.effort_file);
}

constexpr Prompt<ClassRecord> kClassPrompts[] = {
    text_prompt<ClassRecord>("\n Input the description: ", 79, text_of<ClassRecord, &ClassRecord::description>),
    base_name_prompt<ClassRecord>("\n Input the data filename: ", "data", text_of<ClassRecord, &ClassRecord::data_file>),
    base_name_prompt<ClassRecord>("\n Input the effort filename: ", "effort", text_of<ClassRecord, &ClassRecord::effort_file>),
};

void class_extra(ListState<ClassNode>& s, int key) {
  if (sort_or_search(s, key, searchClass) || s.current == nullptr) return;
  if (key == 'X') open_member(dataEditor, s.current->data_file);
  if (key == 'Y') open_member(effortEditor, s.current->effort_file);
}

// ---- schedules ----

void schedDisplay(const SchedRecord& r) {
  show_record_line("%s\n", r.description);
  console().print("Stations: %s,  Timing: %s,  Signals: %s Start Time: %d\n", r.stations_file, r.timing_file,
                  r.signals_file, r.start_time);
}

constexpr Prompt<SchedRecord> kSchedPrompts[] = {
    text_prompt<SchedRecord>("\n Input the description: ", 79, text_of<SchedRecord, &SchedRecord::description>),
    base_name_prompt<SchedRecord>("\n Input the station filename: ", "station", text_of<SchedRecord, &SchedRecord::stations_file>),
    base_name_prompt<SchedRecord>("\n Input the timing filename: ", "timing", text_of<SchedRecord, &SchedRecord::timing_file>),
    base_name_prompt<SchedRecord>("\n Input the signals filename: ", "signals", text_of<SchedRecord, &SchedRecord::signals_file>),
    whole_prompt<SchedRecord>("\n Input the start time in seconds: ", nullptr, "start_time", &SchedRecord::start_time),
};

void sched_extra(ListState<SchedNode>& s, int key) {
  if (sort_or_search(s, key, searchSched) || s.current == nullptr) return;
  if (key == 'W') open_member(stationEditor, s.current->stations_file);
  if (key == 'X') open_member(timingEditor, s.current->timing_file);
  if (key == 'Y') open_member(sigEditor, s.current->signals_file);
}

}  // namespace

void routeEditor(const char* base) {
  static const ListKind<RouteNode> kind{
      "route", "prevRoute", ".RTB", kWriteFailedOrExists, false,
      make_menu({"route", kCatalogueKeys, kMatchLine, false, true},
                {" T - Edit the current gradients file    W - Edit the current places file\n",
                 " U - Edit the current speeds file       X - Edit the current neutrals file\n",
                 " V - Edit the current warnings file     Y - Edit the current scheds file\n", " Q - Quit  "},
                "TUVWXY"),
      routeDisplay, kRoutePrompts, nullptr, route_extra};
  run_list_editor(kind, base, loadRouteList, delRouteList);
}

void classEditor(const char* base) {
  static const ListKind<ClassNode> kind{
      "class", "prevClass", ".CLB", kWriteFailedOrExists, false,
      make_menu({"class", kCatalogueKeys, kMatchLine},
                {" X - Edit the current data file\n", " Y - Edit the current effort file\n\n", " Q - Quit   "}, "XY"),
      classDisplay, kClassPrompts, nullptr, class_extra};
  run_list_editor(kind, base, loadClassList, delClassList);
}

void schedEditor(const char* base) {
  static const ListKind<SchedNode> kind{
      "sched", "prevSched", ".SHB", kWriteFailedOrExists, false,
      make_menu({"sched", kCatalogueKeys, kMatchLine},
                {" W - Edit the current stations file\n", " X - Edit the current timings file\n",
                 " Y - Edit the current signals file\n\n", " Q - Quit  "},
                "WXY"),
      schedDisplay, kSchedPrompts, nullptr, sched_extra};
  run_list_editor(kind, base, loadSchedList, delSchedList);
}

}  // namespace kx
