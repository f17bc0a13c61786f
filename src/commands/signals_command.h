// kolmatrax-data signals: lays a run of signals out evenly between two
// mileages and prints them as the rows of a signal list's CSV text, for a
// route author to start from and then edit (junctions, stations, chances).
#pragma once

#include "commands/cli_forward.h"
#include <cstdint>
#include <ostream>
#include <string>

namespace kx {

// What the author asks for; every signal of the run gets the same values.
struct SignalLayout {
  double from = 0.0;          // the first signal, miles
  double to = 0.0;            // the last signal, miles
  double spacing = 0.0;       // the most allowed between two signals, miles
  double sighting = 0.35;     // how far before the signal it comes into sight
  double clear_within = 0.0;  // the signal clears only with the train this near; 0 = anywhere
  std::int32_t type = 1;      // 4-aspect colour light
  bool aws = false;
  std::int32_t random = 20;
  std::int32_t slow_random = 20;
  float change_speed = 150.0f;
  std::int32_t time = -100;
  std::int32_t blockage = 150;
};

// The reason the layout cannot be made; empty when it can.
std::string layout_fault(const SignalLayout& layout);

// The CSV text: a comment line, the header and one row per signal, at most
// the spacing apart with the ends at from and to. The rows form a list of
// their own, so the first signal has no AWS magnet and comes into sight no
// earlier than mileage 0; each comes into sight no earlier than the signal
// before it.
std::string lay_out_signals(const SignalLayout& layout);

int run_signals(const SignalLayout& layout, std::ostream& out, std::ostream& err);

void add_signals_command(CLI::App& app, int& status);

}  // namespace kx
