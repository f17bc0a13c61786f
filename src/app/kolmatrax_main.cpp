// kolmatrax: the driving simulator. Everything a drive uses comes from the
// database files; the command line only says where things are.
#include "platform/curses_console.h"
#include "platform/platform.h"
#include "platform/sdl_speaker.h"
#include "shell/command_line.h"
#include "shell/database_folder.h"
#include "shell/lifecycle.h"

int main(int argc, char** argv) {
  kx::ProgramOptions options;
  if (int status = kx::parse_command_line(argc, argv, options); status != kx::kRunProgram) return status;
  if (int status = kx::enter_database_folder(options); status != kx::kRunProgram) return status;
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
  kx::kolm_main(options);
  kx::finish_kolm();
  console.stop();
  return 0;
}
