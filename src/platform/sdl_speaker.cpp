#include "platform/sdl_speaker.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <numbers>

#include "platform/platform.h"

#ifdef KOLMATRAX_HAVE_SDL2
#include <SDL.h>
#endif

namespace kx {
namespace {

// A square wave with its edges rounded off (tanh of a sine): the hard buzz of
// a sounder, without the harshest harmonics. A quarter of full scale is loud
// enough to hear over a fan and will not startle anyone in headphones.
constexpr double kSoftness = 4.0;
constexpr double kPeak = 8000.0;
// Starting and stopping take a few milliseconds, so that neither clicks.
constexpr double kRampSeconds = 0.004;

double softened_square(double phase) {
  static const double scale = 1.0 / std::tanh(kSoftness);
  return std::tanh(kSoftness * std::sin(2.0 * std::numbers::pi * phase)) * scale;
}

#ifdef KOLMATRAX_HAVE_SDL2
// The sound libraries (ALSA above all) write their complaints to stderr when
// there is no device; on a curses screen that would be garbage, and with no
// device the program is silent by design, so nothing needs saying.
class QuietStderr {
 public:
  QuietStderr() : saved_(dup(STDERR_FILENO)) {
    int null_device = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null_device >= 0) {
      dup2(null_device, STDERR_FILENO);
      ::close(null_device);
    }
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

// The few calls the speaker makes, found in the sound library once it is
// loaded. Its types and constants come from its header as usual.
struct SdlCalls {
  decltype(&SDL_SetHintWithPriority) set_hint_with_priority = nullptr;
  decltype(&SDL_InitSubSystem) init_sub_system = nullptr;
  decltype(&SDL_QuitSubSystem) quit_sub_system = nullptr;
  decltype(&SDL_OpenAudioDevice) open_audio_device = nullptr;
  decltype(&SDL_PauseAudioDevice) pause_audio_device = nullptr;
  decltype(&SDL_CloseAudioDevice) close_audio_device = nullptr;
};

template <typename Function>
bool find_call(void* library, const char* name, Function& call) {
  call = reinterpret_cast<Function>(dlsym(library, name));
  return call != nullptr;
}

// The calls, or nullptr when the library is not there. Loaded once and kept
// for the rest of the run: its audio thread and exit handlers need it.
const SdlCalls* sdl_calls() {
  static const SdlCalls* loaded = [] () -> const SdlCalls* {
    void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    static SdlCalls calls;
    const bool found = find_call(library, "SDL_SetHintWithPriority", calls.set_hint_with_priority) &&
                       find_call(library, "SDL_InitSubSystem", calls.init_sub_system) &&
                       find_call(library, "SDL_QuitSubSystem", calls.quit_sub_system) &&
                       find_call(library, "SDL_OpenAudioDevice", calls.open_audio_device) &&
                       find_call(library, "SDL_PauseAudioDevice", calls.pause_audio_device) &&
                       find_call(library, "SDL_CloseAudioDevice", calls.close_audio_device);
    return found ? &calls : nullptr;
  }();
  return loaded;
}

extern "C" void fill_from_speaker(void* speaker, Uint8* stream, int bytes) {
  static_cast<SdlSpeaker*>(speaker)->fill(reinterpret_cast<std::int16_t*>(stream),
                                          bytes / static_cast<int>(sizeof(std::int16_t)));
}
#endif

}  // namespace

void SdlSpeaker::prepare() {
  if (tried_) return;
  tried_ = true;
  open();
}

bool SdlSpeaker::open() {
#ifdef KOLMATRAX_HAVE_SDL2
  if (device_ != 0) return true;
  QuietStderr quiet;  // the library's own loading may complain too
  const SdlCalls* sdl = sdl_calls();
  if (sdl == nullptr) return false;
  // Without this SDL takes SIGINT and SIGTERM for itself and the program
  // could no longer be stopped, nor put the terminal back.
  sdl->set_hint_with_priority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
  if (sdl->init_sub_system(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = 44100;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 512;  // about 12 ms: a tone starts within the frame that asks for it
  wanted.callback = fill_from_speaker;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts to whatever the device wants.
  SDL_AudioDeviceID device = sdl->open_audio_device(nullptr, 0, &wanted, &obtained, 0);
  if (device == 0) {
    sdl->quit_sub_system(SDL_INIT_AUDIO);
    return false;
  }
  sounding_hz_ = 0;
  phase_ = 0.0;
  level_ = 0.0;
  sample_rate_ = obtained.freq;
  device_ = device;
  // The device runs from now on and plays silence while no tone is asked
  // for, so a tone never waits for the device to start.
  sdl->pause_audio_device(device_, 0);
  return true;
#else
  return false;
#endif
}

void SdlSpeaker::close() {
#ifdef KOLMATRAX_HAVE_SDL2
  if (device_ == 0) return;
  QuietStderr quiet;
  const SdlCalls* sdl = sdl_calls();  // loaded, since a device is open
  sdl->close_audio_device(device_);   // waits for the callback to finish
  sdl->quit_sub_system(SDL_INIT_AUDIO);
  device_ = 0;
  sample_rate_ = 0;
#endif
  wanted_hz_.store(0, std::memory_order_relaxed);
}

void SdlSpeaker::tone(int hz) {
  if (hz < 0) hz = 0;
  if (device_ == 0) {
    if (hz == kAwsBellHz) console().bell();
    return;
  }
  // Asking again for the tone that sounds changes nothing: the wave goes on
  // where it was, so a tone asked for every frame does not click.
  wanted_hz_.store(hz, std::memory_order_relaxed);
}

void SdlSpeaker::off() { wanted_hz_.store(0, std::memory_order_relaxed); }

void SdlSpeaker::fill(std::int16_t* samples, int count) {
  const int wanted = wanted_hz_.load(std::memory_order_relaxed);
  const double step = 1.0 / (kRampSeconds * sample_rate_);
  for (int i = 0; i < count; ++i) {
    // A new frequency takes over at once but the wave stays continuous; a
    // stop fades the tone that was sounding.
    if (wanted != 0) sounding_hz_ = wanted;
    level_ = wanted != 0 ? std::fmin(1.0, level_ + step) : std::fmax(0.0, level_ - step);
    if (level_ == 0.0) {
      sounding_hz_ = 0;
      phase_ = 0.0;
      samples[i] = 0;
      continue;
    }
    samples[i] = static_cast<std::int16_t>(std::lround(kPeak * level_ * softened_square(phase_)));
    phase_ += static_cast<double>(sounding_hz_) / sample_rate_;
    if (phase_ >= 1.0) phase_ -= 1.0;
  }
}

}  // namespace kx
