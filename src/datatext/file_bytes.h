// Whole files in and out of memory for the data tools' commands.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kx {

// The file's bytes; false with the reason (as strerror gives it) when it
// cannot be opened or read.
bool read_file_bytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error);
bool read_file_text(const std::string& path, std::string& text, std::string& error);

}  // namespace kx
