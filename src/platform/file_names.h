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

// A base name that names a file in the working folder: not empty, not "."
// or "..", without a path separator.
bool is_plain_base_name(const char* base);

// base + extension, as the error screens show it.
std::string database_file_name(const char* base, const char* extension);

// Told of every database file the program opens to read, so that a recording
// can note which files a session read and a replay can check that they are
// still the same. The program itself never needs one.
class DatabaseFileWatch {
 public:
  virtual ~DatabaseFileWatch() = default;
  virtual void opened(const std::string& path) = 0;
};

// Installs the watch (null: none); the caller keeps it alive while installed.
void watch_database_files(DatabaseFileWatch* watch);
// Called by the loaders right after a database file has been opened to read.
void note_database_file_opened(const std::string& path);

}  // namespace kx
