#include "support/sound_recording.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace kx::testing {

DiskAudioCapture::DiskAudioCapture(const std::filesystem::path& folder)
    : file_(folder / "speaker.raw"),
      driver_("SDL_AUDIODRIVER", "disk"),
      output_("SDL_DISKAUDIOFILE", (folder / "speaker.raw").string()) {}

std::vector<std::int16_t> DiskAudioCapture::samples() const {
  std::ifstream in(file_, std::ios::binary);
  std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::int16_t> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  return samples;
}

StderrCapture::StderrCapture() {
  std::fflush(stderr);
  file_ = std::tmpfile();
  saved_ = dup(STDERR_FILENO);
  if (file_ != nullptr) dup2(fileno(file_), STDERR_FILENO);
}

StderrCapture::~StderrCapture() { finish(); }

std::string StderrCapture::finish() {
  if (saved_ < 0) return {};
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
  saved_ = -1;
  std::string text;
  if (file_ != nullptr) {
    std::rewind(file_);
    for (int c; (c = std::fgetc(file_)) != EOF;) text.push_back(static_cast<char>(c));
    std::fclose(file_);
    file_ = nullptr;
  }
  return text;
}

std::optional<SampleSpan> loud_span(const std::vector<std::int16_t>& samples, int threshold, std::size_t from,
                                    std::size_t to) {
  std::optional<SampleSpan> span;
  for (std::size_t i = from; i < samples.size() && i < to; ++i) {
    if (std::abs(samples[i]) <= threshold) continue;
    if (!span) span = SampleSpan{i, i};
    span->last = i;
  }
  return span;
}

std::vector<std::size_t> rising_edges(const std::vector<std::int16_t>& samples, int threshold, std::size_t from,
                                      std::size_t to) {
  std::vector<std::size_t> edges;
  bool low = false;
  for (std::size_t i = from; i < samples.size() && i < to; ++i) {
    if (samples[i] < -threshold) {
      low = true;
    } else if (low && samples[i] > threshold) {
      edges.push_back(i);
      low = false;
    }
  }
  return edges;
}

double frequency_of(const std::vector<std::size_t>& edges, int sample_rate) {
  if (edges.size() < 2) return 0.0;
  return static_cast<double>(edges.size() - 1) * sample_rate / static_cast<double>(edges.back() - edges.front());
}

}  // namespace kx::testing
