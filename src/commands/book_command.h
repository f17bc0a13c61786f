// kolmatrax-data book: books a schedule's times from the run-time
// calculator (booking.h) and writes them into the CSV text of its station
// and timing lists, keeping everything else in them, comment lines
// included. Every booked time of the bundled database comes from it.
#pragma once

#include "commands/cli_forward.h"

namespace kx {

void add_book_command(CLI::App& app, int& status);

}  // namespace kx
