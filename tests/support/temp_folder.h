// A fresh folder for a test's database files; the working folder is moved
// into it for the life of the object, since database files are found there.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kx::testing {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes a file of these bytes into the folder.
  void write(const std::string& name, const std::vector<unsigned char>& bytes) const;
  void write_text(const std::string& name, const std::string& text) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// The whole content of a file; empty when it cannot be read.
std::string file_text(const std::filesystem::path& path);

}  // namespace kx::testing
