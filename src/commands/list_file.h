// A database file named on the command line, in either of its forms: the
// binary file the simulator reads, or its CSV text (the name with ".csv"
// added: KXPBO.spd.csv). The commands that make one list from another read
// and write either form the same way.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "datatext/database_text.h"

namespace kx {

struct ListFile {
  std::string path;
  bool text = false;                       // the CSV form
  std::string database_name;               // the binary file's name: KXPBO.spd
  const DatabaseFileType* type = nullptr;  // null when the name names no database file
  std::vector<std::string> comments;       // the text form's leading comment lines, "#" included
};

inline constexpr std::string_view kCsvExtension = ".csv";

// Whether a file name ends in .csv, in any case, after a name of its own.
bool ends_with_csv(const std::string& name);

// The form and type of a file from its name.
ListFile list_file_named(const std::string& path);

// The file's bytes in the binary form (built from the text form); false with
// one error line naming the file (and, in the text, its line and field).
bool read_list_file(ListFile& file, std::vector<std::uint8_t>& bytes, std::string& error);

// Writes bytes in the file's form, the text form with its comments first,
// keeping the file it replaces as a backup: the type's backup extension for
// a binary file, ".bak" added for a text. false with one error line.
bool write_list_file(const ListFile& file, const std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace kx
