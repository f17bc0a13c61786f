// For tests of the real speaker: SDL's disk audio driver writes what the
// speaker plays into a file (signed 16-bit little-endian mono, at real-time
// pace), and these helpers read the tone back out of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/scoped_env.h"

namespace kx::testing {

// Sends SDL's audio into a file in the given folder while it lives.
class DiskAudioCapture {
 public:
  explicit DiskAudioCapture(const std::filesystem::path& folder);
  // The samples written so far; read after the speaker has been closed.
  std::vector<std::int16_t> samples() const;

 private:
  std::filesystem::path file_;
  ScopedEnv driver_;
  ScopedEnv output_;
};

// What fd 2 received while the object lived (for "says nothing" checks).
class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;
  std::string finish();  // stops capturing and returns the text

 private:
  int saved_ = -1;
  std::FILE* file_ = nullptr;
};

// First and last sample whose size exceeds threshold; nullopt when none does.
struct SampleSpan {
  std::size_t first;
  std::size_t last;
};
std::optional<SampleSpan> loud_span(const std::vector<std::int16_t>& samples, int threshold,
                                    std::size_t from = 0, std::size_t to = SIZE_MAX);

// Positions where the wave rises from below -threshold to above +threshold
// (the hysteresis ignores the fade at either end of a tone).
std::vector<std::size_t> rising_edges(const std::vector<std::int16_t>& samples, int threshold, std::size_t from,
                                      std::size_t to);

// The frequency that the rising edges give: (edges - 1) cycles between the
// first and the last edge. 0 with fewer than two edges.
double frequency_of(const std::vector<std::size_t>& edges, int sample_rate);

}  // namespace kx::testing
