// kolmatrax: the driving simulator. No arguments, no settings: everything
// comes from the database files in the working folder.
#include "platform/curses_console.h"
#include "platform/platform.h"
#include "platform/sdl_speaker.h"
#include "shell/lifecycle.h"

int main() {
  kx::install_terminal_signal_handlers();
  kx::CursesConsole console;
  kx::RealClock clock;
  kx::SdlSpeaker speaker;
  kx::Random random;
  kx::Platform services{console, clock, speaker, random};
  kx::install_platform(&services);

  speaker.open();  // before curses; with no audio output it stays silent but for the bell
  console.start();
  kx::start_kolm();
  kx::kolm_main();
  kx::finish_kolm();
  console.stop();
  return 0;
}
