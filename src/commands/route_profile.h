// The road-learning picture of a route: along the mileage, the height
// profile worked out from the gradients, the line speeds (fast, slow and
// HST), stations, neutral sections and signals, and the speed of a
// calculated run. Drawn as a colour chart for the terminal and as SVG.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "database/drive_records.h"
#include "datatext/heights_table.h"

namespace kx {

struct SpeedStep {
  float from;
  float to;
  int fast;
  int slow;
  int hst;
};

// A temporary speed restriction of a drive, from where it starts to where it
// ends.
struct Restriction {
  float from;
  float to;
  int mph;
};

struct RouteProfile {
  std::string title;     // the route, or what names the drive
  std::string subtitle;  // the schedule and class, or the train; may be empty
  float length = 0.0f;                              // miles
  std::vector<std::pair<float, float>> height;      // (miles, feet above the origin)
  // Where the route keeps a table of heights: the origin's height above sea
  // level (the table's first place anchors the gradients' heights), and the
  // table's places (miles, feet above sea level). Without it heights are
  // labelled from the start.
  std::optional<float> origin_above_sea;
  std::vector<std::pair<float, float>> published;
  std::vector<SpeedStep> speeds;
  std::vector<std::pair<float, std::string>> stations;
  std::vector<float> neutrals;                      // where each section starts
  std::vector<float> signals;
  std::vector<std::pair<float, float>> run;         // (miles, mph) of the run drawn over the line speeds
  std::string run_name = "calculated run";          // what the run is, for the legend
  // A second run to set beside it (the careful driver's drive of a recorded
  // train), and its name for the legend.
  std::vector<std::pair<float, float>> model_run;
  std::string model_name;
  std::vector<Restriction> restrictions;            // the drive's temporary ones
};

// Adds the train's place and speed to the run: a point every hundredth of a
// mile, and one where it comes to a stand. A train rolling back is drawn at
// its speed, whichever way it goes.
void trace_run(RouteProfile& profile, double mileage, float speed);
// The same for the second run.
void trace_model_run(RouteProfile& profile, double mileage, float speed);

// Everything but the run, from the loaded lists.
RouteProfile profile_of(const RouteData& route, float length);

// Labels the heights above sea level from the route's table of heights.
void add_heights_table(RouteProfile& profile, const GradNode* gradients, const HeightsTable& table);

// A chart of 80 columns with ANSI colours (plain characters when colour is
// false).
std::string profile_chart(const RouteProfile& profile, bool colour);
// A complete SVG document.
std::string profile_svg(const RouteProfile& profile);

}  // namespace kx
