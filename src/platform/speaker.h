// The cab's sounder: one continuous tone at a time (the AWS bell and horn).
#pragma once

#include <vector>

namespace kx {

// The two AWS sounds. A speaker that cannot play sound rings the terminal
// bell for the bell tone, so the clear indication is still heard.
inline constexpr int kAwsBellHz = 900;
inline constexpr int kAwsHornHz = 200;

class Speaker {
 public:
  virtual ~Speaker() = default;
  // Starts a continuous tone of hz; replaces any tone sounding.
  virtual void tone(int hz) = 0;
  virtual void off() = 0;
  // Called as a drive starts, a moment when a short wait goes unnoticed: a
  // speaker that takes time to get its output ready does it here rather
  // than at the program's start or at the first sound.
  virtual void prepare() {}
};

class SilentSpeaker final : public Speaker {
 public:
  void tone(int) override {}
  void off() override {}
};

// Remembers every change for tests: a frequency, or 0 for off, stamped with
// the mark the test set (a frame number, say).
class RecordingSpeaker final : public Speaker {
 public:
  struct Change {
    long mark;
    int hz;
  };
  void tone(int hz) override { changes.push_back({mark, hz}); sounding = hz; }
  void off() override { changes.push_back({mark, 0}); sounding = 0; }
  void prepare() override { ++prepared; }

  long mark = 0;
  int prepared = 0;
  int sounding = 0;
  std::vector<Change> changes;
};

}  // namespace kx
