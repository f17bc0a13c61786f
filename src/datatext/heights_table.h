// A route's table of published heights above sea level, which the route
// author keeps beside the lists (heights/<gradient base name>.csv): one row
// per place with its mileage in the route's direction, its height in feet
// and the source of the figure:
//
//   place,miles,feet,source
//   Horton-in-Ribblesdale,6.08,850,[S86] station board
//
// `kolmatrax-data check` compares the heights the gradients imply with it;
// the profile labels its heights above sea level from it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "database/records.h"
#include "datatext/database_text.h"
#include "datatext/validation.h"

namespace kx {

// How far the heights the gradients imply may stray from the published ones.
inline constexpr float kHeightTolerance = 30.0f;  // feet

struct PublishedHeight {
  std::string place;
  float miles = 0.0f;
  float feet = 0.0f;
  std::string source;
};

struct HeightsTable {
  std::vector<std::string> comments;  // the leading comment lines, "#" included
  std::vector<PublishedHeight> rows;
};

// Reads the text; false with the first error (line, field, reason).
bool read_heights_table(std::string_view text, HeightsTable& table, TextError& error);
std::string heights_table_text(const HeightsTable& table);

// The table seen from the other end of the line, as the reverse sees the
// lists: each place at the pivot less its mileage, in the opposite order.
HeightsTable reversed_heights(const HeightsTable& table, float pivot);

// The table of a route that starts at mileage start of this one, as the
// lists are cut for it: the places before start are left out and the rest
// move by the start mileage of a run less start.
HeightsTable started_heights(const HeightsTable& table, float start);

// The table of a gradient list base name in a database or text folder.
std::filesystem::path heights_table_path(const std::filesystem::path& folder, std::string_view gradient_base);

// Reads the table of a gradient list from its folder: false with one error
// line when it is there but cannot be read; an empty table when the route
// keeps none.
bool read_route_heights(const std::filesystem::path& folder, std::string_view gradient_base, HeightsTable& table,
                        std::string& error);

// The heights the gradients imply, in feet above the route's origin, at the
// origin and at the end of every section up to length: a rise of 1 in N
// climbs 5280 / N feet a mile.
std::vector<std::pair<float, float>> gradient_heights(const GradNode* gradients, float length);
float gradient_height_at(const GradNode* gradients, float mile);

// The first row of the table anchors the heights the gradients imply; one
// line for every other place where they stray from the table by more than
// kHeightTolerance.
WarningLines heights_warnings(const GradNode* gradients, const HeightsTable& table);

}  // namespace kx
