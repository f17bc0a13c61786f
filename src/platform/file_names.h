// How a database file is named and found: a base name plus a fixed extension,
// in the working folder only.
#pragma once

#include <string>

namespace kx {

// Builds the name of base + extension (".gra") and finds it in the working
// folder. Returns false when the base name names no database file: empty,
// "." or "..", or holding a path separator, so that a record can never make
// the program open a file outside the working folder.
//
// Databases made on case-blind systems may spell names in another case: when
// the exact name does not exist, a file whose name matches it ignoring case
// is used. When nothing matches, path holds the exact name (for the error
// screen) and the result is still true.
bool database_file_path(const char* base, const char* extension, std::string& path);

// base + extension, as the error screens show it.
std::string database_file_name(const char* base, const char* extension);

}  // namespace kx
