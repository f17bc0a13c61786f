// The help menus of the main menu's H: a main help menu, its two sub-menus
// (one with a sub-menu of its own) and fifteen pages, each a plain text file
// of the database folder shown under a title.
#pragma once

namespace kx {

// The main help menu; returns when the player chooses S, the colour set back
// to the menus' light grey on black.
void kolm_help();
// The sub-menus: about the program, its sources, and using it.
void generalHelp();
void sourcesHelp();
void playingHelp();
// Shows the file below the cursor, then waits for H at the prompt on row 23.
void loadHelpFile(const char* file_name);

}  // namespace kx
