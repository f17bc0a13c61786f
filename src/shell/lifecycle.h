// The program's outer loop: title box, main menu, drives, help, finish.
#pragma once

#include "shell/command_line.h"

namespace kx {

// Once at start: line mode, random generator seeded from the clock.
void start_kolm();
// Once at the end: the screen cleared and shown cleared.
void finish_kolm();
// The main menu until the player finishes.
void kolm_main(const ProgramOptions& options = {});
// Draws the main menu (title box and three lines) and refreshes.
void draw_main_menu();

// The random seed made from a time of day.
unsigned random_seed_from(long secs, long usecs);

}  // namespace kx
