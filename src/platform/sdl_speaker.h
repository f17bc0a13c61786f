// The cab's sounder on the machine's audio output (SDL2). A callback on the
// audio thread makes the tone; the frame loop only changes the frequency it
// reads, so starting or stopping a tone never waits for the sound system.
//
// The sound library is loaded when the output is opened, not with the
// program: it and the fifty-odd libraries it pulls in (X11, Wayland, the
// sound servers' clients) would otherwise double the time to the main menu.
// The program opens the output as the first drive starts (prepare()).
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/speaker.h"

namespace kx {

class SdlSpeaker final : public Speaker {
 public:
  SdlSpeaker() = default;
  ~SdlSpeaker() override { close(); }
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  // Loads the sound library and opens the audio output. False when there is
  // none (no library, no sound card, no sound server, a remote session): the
  // speaker is then silent, apart from the bell. Says nothing on the
  // terminal either way, so it may be called while curses runs.
  bool open();
  // Opens the output the first time only; a failed open is not tried again.
  void prepare() override;
  // Stops the sound and lets the audio output go. Safe to call twice.
  void close();

  void tone(int hz) override;
  void off() override;

  bool has_output() const { return device_ != 0; }
  // Samples a second of the opened output, 0 while silent.
  int sample_rate() const { return sample_rate_; }

  // The audio thread's side; public only for the C callback.
  void fill(std::int16_t* samples, int count);

 private:
  std::atomic<int> wanted_hz_{0};  // 0: off. Written by the frame loop.
  std::uint32_t device_ = 0;
  bool tried_ = false;
  int sample_rate_ = 0;
  // Touched only by the audio thread while the device runs.
  int sounding_hz_ = 0;
  double phase_ = 0.0;  // cycles, 0..1
  double level_ = 0.0;  // envelope, 0..1
};

}  // namespace kx
