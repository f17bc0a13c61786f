// The database folder: the folder whose files the drive set-up and the help
// read. The program makes it the working folder at start, so that every
// loader goes on opening its files by their plain names.
#pragma once

#include <filesystem>
#include <string>

#include "shell/command_line.h"

namespace kx {

// The folder to run in: the --db folder when one was given; otherwise the
// working folder when it holds a route catalogue; otherwise the installed
// database folder when it exists; otherwise the working folder, where the
// set-up then shows which file is missing. "." stands for the working folder.
std::filesystem::path choose_database_folder(const std::string& db_option,
                                             const std::filesystem::path& installed_folder);

// The database folder of an installed program: share/kolmatrax/db beside
// its bin/, found from the executable's own location so that any prefix or
// staging folder works without a rebuild. Empty when the location is unknown.
std::filesystem::path installed_database_folder();

// Moves into the chosen folder. Returns kRunProgram, or exit status 2 after
// one line on standard error, starting with the program's name, when the
// folder cannot be entered or when a folder named with --db holds no route
// catalogue.
int enter_database_folder(const ProgramOptions& options, const char* program = "kolmatrax");

}  // namespace kx
