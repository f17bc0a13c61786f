#include "platform/sdl_speaker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "support/sound_recording.h"
#include "support/temp_folder.h"
#include "support/virtual_platform.h"

namespace kx {
namespace {

using namespace std::chrono_literals;
using testing::DiskAudioCapture;
using testing::ScopedEnv;
using testing::StderrCapture;

constexpr int kLoud = 1000;  // well above the fades' last samples, well below the tone's peak

class SdlSpeakerTest : public testing::WithVirtualPlatform {
 protected:
  void SetUp() override {
#ifndef KOLMATRAX_HAVE_SDL2
    GTEST_SKIP() << "built without SDL2: the speaker is always silent";
#endif
  }
  testing::TempFolder folder_;
};

struct ToneCase {
  int hz;
  bool asked_every_frame;  // as the cab asks for the horn while the caution stands
};
void PrintTo(const ToneCase& c, std::ostream* out) {
  *out << c.hz << " Hz" << (c.asked_every_frame ? ", asked again every 20 ms" : "");
}

class SdlSpeakerToneTest : public SdlSpeakerTest, public ::testing::WithParamInterface<ToneCase> {};

// Plays the tone for a moment, then off for a moment, into the disk file, and
// reads back its frequency, its steadiness and the silence after it.
TEST_P(SdlSpeakerToneTest, PlaysASteadyToneOfTheAskedFrequencyThenSilence) {
  const ToneCase c = GetParam();
  DiskAudioCapture capture(folder_.path());
  SdlSpeaker speaker;
  ASSERT_TRUE(speaker.open());
  const int rate = speaker.sample_rate();
  ASSERT_GT(rate, 8000);

  speaker.tone(c.hz);
  for (auto until = std::chrono::steady_clock::now() + 350ms; std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(20ms);
    if (c.asked_every_frame) speaker.tone(c.hz);
  }
  speaker.off();
  std::this_thread::sleep_for(250ms);
  speaker.close();
  EXPECT_EQ(screen.bells(), 0) << "with an audio output the terminal bell stays quiet";

  const auto samples = capture.samples();
  const auto tone = testing::loud_span(samples, kLoud);
  ASSERT_TRUE(tone) << "nothing loud in " << samples.size() << " samples";
  const double seconds = static_cast<double>(tone->last - tone->first) / rate;
  EXPECT_GT(seconds, 0.2);
  EXPECT_LT(seconds, 0.7);

  const auto edges = testing::rising_edges(samples, kLoud, tone->first, tone->last + 1);
  EXPECT_NEAR(testing::frequency_of(edges, rate), c.hz, c.hz * 0.02);
  // Every cycle the same length: asking again for the sounding tone must not
  // restart the wave (that would click at every frame).
  const double period = static_cast<double>(rate) / c.hz;
  for (std::size_t i = 1; i < edges.size(); ++i)
    ASSERT_NEAR(static_cast<double>(edges[i] - edges[i - 1]), period, 1.5) << "cycle " << i;

  int peak = 0;
  for (std::size_t i = tone->first; i <= tone->last; ++i) peak = std::max(peak, std::abs(int{samples[i]}));
  EXPECT_GT(peak, 4000) << "too quiet to hear";
  EXPECT_LT(peak, 16000) << "louder than a moderate level";

  // After the fade, true silence for the rest of the recording.
  const std::size_t fade_done = tone->last + static_cast<std::size_t>(0.01 * rate);
  ASSERT_LT(fade_done + static_cast<std::size_t>(0.1 * rate), samples.size()) << "too little recorded after off()";
  for (std::size_t i = fade_done; i < samples.size(); ++i) ASSERT_EQ(samples[i], 0) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P(BellAndHorn, SdlSpeakerToneTest,
                         ::testing::Values(ToneCase{200, false}, ToneCase{kAwsBellHz, true}),
                         [](const auto& info) { return std::to_string(info.param.hz) + "Hz"; });

TEST_F(SdlSpeakerTest, ChangingTheToneKeepsTheWaveGoingAtTheNewFrequency) {
  DiskAudioCapture capture(folder_.path());
  SdlSpeaker speaker;
  ASSERT_TRUE(speaker.open());
  const int rate = speaker.sample_rate();
  speaker.tone(kAwsBellHz);
  std::this_thread::sleep_for(200ms);
  speaker.tone(200);
  std::this_thread::sleep_for(250ms);
  speaker.off();
  std::this_thread::sleep_for(50ms);
  speaker.close();

  const auto samples = capture.samples();
  const auto tone = testing::loud_span(samples, kLoud);
  ASSERT_TRUE(tone);
  const auto edges = testing::rising_edges(samples, kLoud, tone->first, tone->last + 1);
  ASSERT_GT(edges.size(), 20u);
  // The bell's cycles, then the horn's: the first long cycle starts the horn.
  const auto bell_cycle = static_cast<std::size_t>(rate / kAwsBellHz + 2);
  std::size_t change = 1;
  while (change < edges.size() && edges[change] - edges[change - 1] <= bell_cycle) ++change;
  const std::vector<std::size_t> bell(edges.begin(), edges.begin() + static_cast<long>(change));
  const std::vector<std::size_t> horn(edges.begin() + static_cast<long>(change), edges.end());
  EXPECT_NEAR(testing::frequency_of(bell, rate), kAwsBellHz, kAwsBellHz * 0.02);
  EXPECT_NEAR(testing::frequency_of(horn, rate), 200, 200 * 0.02);
  ASSERT_FALSE(horn.empty());
  // No fade to silence and back between them: the wave only passes through
  // zero as it does in every cycle.
  std::size_t quiet_run = 0, longest = 0;
  for (std::size_t i = bell.back(); i < horn.front(); ++i) {
    quiet_run = std::abs(int{samples[i]}) < kLoud ? quiet_run + 1 : 0;
    longest = std::max(longest, quiet_run);
  }
  EXPECT_LT(longest, static_cast<std::size_t>(rate / 1000)) << "a gap of " << longest << " samples";
}

TEST_F(SdlSpeakerTest, WithNoAudioOutputOnlyTheBellIsHeardOnTheTerminal) {
  ScopedEnv no_driver("SDL_AUDIODRIVER", "kolmatrax_no_such_driver");
  SdlSpeaker speaker;
  EXPECT_FALSE(speaker.open());
  EXPECT_FALSE(speaker.has_output());
  speaker.tone(200);
  speaker.off();
  EXPECT_EQ(screen.bells(), 0) << "the horn has no fallback";
  speaker.tone(kAwsBellHz);
  EXPECT_EQ(screen.bells(), 1);
  speaker.off();
  speaker.tone(kAwsBellHz);
  EXPECT_EQ(screen.bells(), 2) << "every bell rings";
  speaker.close();
  speaker.close();
}

// The output is opened as a drive starts, once: a speaker that found none
// keeps to the bell rather than trying again at every drive.
TEST_F(SdlSpeakerTest, PreparingOpensTheOutputOnceOnly) {
  {
    DiskAudioCapture capture(folder_.path());
    SdlSpeaker speaker;
    EXPECT_FALSE(speaker.has_output()) << "nothing opened before it is asked for";
    speaker.prepare();
    EXPECT_TRUE(speaker.has_output());
    speaker.prepare();
    EXPECT_TRUE(speaker.has_output());
  }
  ScopedEnv no_driver("SDL_AUDIODRIVER", "kolmatrax_no_such_driver");
  SdlSpeaker speaker;
  speaker.prepare();
  EXPECT_FALSE(speaker.has_output());
  {
    DiskAudioCapture capture(folder_.path());  // an output now, but the speaker has given up on it
    speaker.prepare();
    EXPECT_FALSE(speaker.has_output());
  }
}

// ALSA with no sound card prints its complaints to stderr, which would land
// on the curses screen; an unknown driver is refused. Neither may be seen.
TEST_F(SdlSpeakerTest, OpeningSaysNothingOnTheTerminalWhateverTheDriver) {
  for (const char* driver : {"alsa", "kolmatrax_no_such_driver", "dummy"}) {
    ScopedEnv chosen("SDL_AUDIODRIVER", driver);
    StderrCapture stderr_text;
    {
      SdlSpeaker speaker;
      speaker.open();
      speaker.close();
    }
    EXPECT_EQ(stderr_text.finish(), "") << driver;
  }
}

// The sound library must leave SIGINT and SIGTERM to the program, which puts
// the terminal back before it ends.
TEST_F(SdlSpeakerTest, OpeningLeavesTheTerminationSignalsAlone) {
  ScopedEnv dummy("SDL_AUDIODRIVER", "dummy");
  struct sigaction old_int{}, old_term{};
  struct sigaction plain{};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  sigaction(SIGINT, &plain, &old_int);
  sigaction(SIGTERM, &plain, &old_term);
  SdlSpeaker speaker;
  ASSERT_TRUE(speaker.open());
  struct sigaction now{};
  sigaction(SIGINT, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
  sigaction(SIGTERM, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
  speaker.close();
  sigaction(SIGINT, &old_int, nullptr);
  sigaction(SIGTERM, &old_term, nullptr);
}

}  // namespace
}  // namespace kx
