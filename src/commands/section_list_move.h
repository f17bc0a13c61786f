// The editors' moves on a whole list of a route's sections (gradients, line
// speeds, places, neutral sections) or on a table of heights, as the
// reverse and offset commands make them: the same reading, checking and
// writing for every move, each move only saying what it does to the list.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "datatext/heights_table.h"
#include "datatext/list_bytes.h"

namespace kx {

struct SectionListMove {
  const char* mileage_name;  // "pivot", "start": the range error names it
  const char* not_a_list;    // what a file of another kind is not, "a list the editors reverse"
  // The comment line added to the written file.
  std::string (*note)(const std::string& from, float miles);
  // The list's records moved, by the list's extension; empty when none is left.
  std::vector<std::uint8_t> (*list_bytes)(const std::string& extension, ByteView bytes, float miles);
  HeightsTable (*heights)(const HeightsTable& table, float miles);
  // Said when the move leaves no record; nullptr when an empty list is written as it is.
  const char* nothing_left;
};

// The lists of a route's sections, by extension.
bool is_section_list(const std::string& extension);

// Reads input (binary or CSV text, or a heights table), moves it about
// miles (0 to 400) and writes output, of the same type, keeping the file it
// replaces as a backup. 0, or 2 with one line on err.
int run_section_list_move(const SectionListMove& move, const std::string& input_path, float miles,
                          const std::string& output_path, std::ostream& err);

}  // namespace kx
