#include "platform/curses_console.h"

#include "platform/line_editor.h"

#define NCURSES_NOMACROS
#include <curses.h>
#include <term.h>
// term.h names capabilities as macros that clash with the console's own names.
#undef lines
#undef columns
#undef clear_screen
#undef bell

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kx {
namespace {

// Everything the signal path needs lives here, set up before curses starts.
volatile sig_atomic_t g_pending_signal = 0;
WINDOW* g_screen = nullptr;  // the 80x25 screen window
bool g_started = false;
termios g_original_tty{};
bool g_have_original_tty = false;
char g_reset_sequence[256] = "";  // leaves the alternate screen, shows the cursor

extern "C" void remember_signal(int signal_number) { g_pending_signal = signal_number; }

extern "C" void restore_on_crash(int signal_number) {
  // Only async-signal-safe calls here: put the tty modes back and write the
  // saved reset sequence, then die of the same signal.
  if (g_have_original_tty) tcsetattr(STDIN_FILENO, TCSANOW, &g_original_tty);
  ssize_t ignored = write(STDOUT_FILENO, g_reset_sequence, std::strlen(g_reset_sequence));
  (void)ignored;
  signal(signal_number, SIG_DFL);
  raise(signal_number);
}

void append_capability(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return;
  std::strncat(g_reset_sequence, value, sizeof g_reset_sequence - std::strlen(g_reset_sequence) - 1);
}

void end_curses() {
  if (!g_started) return;
  g_started = false;
  if (!isendwin()) {
    curs_set(1);
    endwin();
  }
  std::fflush(stdout);
}

void (*g_before_signal_exit)() = nullptr;

// Called from every place that waits: a termination signal restores the
// terminal and ends the program with that signal.
void act_on_pending_signal() {
  int signal_number = g_pending_signal;
  if (signal_number == 0) return;
  if (g_before_signal_exit != nullptr) g_before_signal_exit();
  end_curses();
  signal(signal_number, SIG_DFL);
  raise(signal_number);
  _exit(128 + signal_number);
}

// Ctrl-Z: the terminal goes back to how it was found while the program is
// stopped, and the whole screen is drawn anew when it is continued. Where no
// shell can continue it (an orphaned process group) the stop does not
// happen and the screen is simply drawn again.
void suspend_program() {
  int cursor = curs_set(1);
  endwin();
  std::fflush(stdout);
  struct sigaction stop{}, previous{};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &previous);
  raise(SIGTSTP);
  sigaction(SIGTSTP, &previous, nullptr);
  reset_prog_mode();
  if (cursor != ERR) curs_set(cursor);
  clearok(curscr, TRUE);
  touchwin(g_screen);
}

// In key mode the terminal sends Ctrl-C, Ctrl-\ and Ctrl-Z as keys; they do
// what they do at a shell prompt, except that a program that ignores the
// interrupt keys (the editors, which keep unsaved work) swallows the first two.
enum class ControlKey { kOrdinary, kSwallowed, kResumed };

ControlKey act_on_control_key(int key, bool interrupts_ignored) {
  constexpr int kCtrlC = 3, kCtrlZ = 26, kCtrlBackslash = 28;
  if (key == kCtrlC || key == kCtrlBackslash) {
    if (interrupts_ignored) return ControlKey::kSwallowed;
    g_pending_signal = key == kCtrlC ? SIGINT : SIGQUIT;
    act_on_pending_signal();
  }
  if (key != kCtrlZ) return ControlKey::kOrdinary;
  suspend_program();
  return ControlKey::kResumed;
}

[[noreturn]] void end_of_input() {
  end_curses();
  std::exit(0);
}

// wgetch gives ERR both when its wait runs out and when the input has ended;
// only the second leaves the input readable with nothing in it.
bool input_has_ended() {
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  if (poll(&fd, 1, 0) <= 0) return false;
  if (fd.revents & (POLLERR | POLLNVAL)) return true;
  unsigned char byte = 0;
  ssize_t got = read(STDIN_FILENO, &byte, 1);
  if (got == 1) {
    ungetch(byte);  // a key that arrived just now: keep it
    return false;
  }
  return got == 0 || (fd.revents & POLLHUP);
}

// PC colour order is black, blue, green, cyan, red, magenta, brown, grey;
// curses swaps blue with red and cyan with brown.
constexpr std::array<short, 8> kPcToCurses = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                             COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
std::array<short, 256> g_pair_of_attr{};
short g_next_pair = 1;

attr_t curses_attr(int pc_attr) {
  if (!has_colors()) return pc_attr >= 0x40 ? A_REVERSE : A_NORMAL;
  short fg = kPcToCurses[pc_attr & 7];
  short bg = kPcToCurses[(pc_attr >> 4) & 7];
  attr_t extra = A_NORMAL;
  if (COLORS >= 16) {
    if (pc_attr & 0x08) fg = static_cast<short>(fg + 8);
    if (pc_attr & 0x80) bg = static_cast<short>(bg + 8);  // 0xE0 bright yellow
  } else if (pc_attr & 0x08) {
    extra = A_BOLD;  // eight colours: a bright background shows dim
  }
  short& pair = g_pair_of_attr[pc_attr & 0xFF];
  if (pair == 0 && g_next_pair < COLOR_PAIRS) {
    pair = g_next_pair++;
    init_pair(pair, fg, bg);
  }
  return COLOR_PAIR(pair) | extra;
}

int translate_key(int key) {
  switch (key) {
    case KEY_UP: return kKeyUp;
    case KEY_DOWN: return kKeyDown;
    case KEY_LEFT: return kKeyLeft;
    case KEY_RIGHT: return kKeyRight;
    case KEY_BACKSPACE: return kKeyBackspace;
    case KEY_ENTER: return '\r';
    default: return key;
  }
}

bool terminal_size(int& rows, int& cols) {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0) return false;
  rows = size.ws_row;
  cols = size.ws_col;
  return true;
}

bool too_small(int rows, int cols) { return rows < kScreenRows || cols < kScreenCols; }

// Shown on the terminal's own colours in place of the screen, wrapped at the
// terminal's width.
void show_size_message(int rows, int cols) {
  resize_term(rows, cols);  // curses learns the size at once, not at its next key read
  wattrset(stdscr, A_NORMAL);
  wbkgdset(stdscr, ' ');
  werase(stdscr);
  mvwprintw(stdscr, 0, 0,
            "KOLMATRAX needs a terminal of at least 80 columns by 25 rows (this one is %d by %d). "
            "Make it larger to go on.",
            cols, rows);
  clearok(curscr, TRUE);
  wrefresh(stdscr);
}

// A terminal made smaller than the screen shows only the size message, and
// the program waits here (looking for signals) until it is large enough
// again. A drive therefore stands still meanwhile: its next frame's time step
// is capped at half a second like any slow frame. Keys typed meanwhile stay
// queued for afterwards.
void wait_for_room(int rows, int cols) {
  show_size_message(rows, cols);
  for (;;) {
    napms(100);
    act_on_pending_signal();
    int now_rows = rows, now_cols = cols;
    if (!terminal_size(now_rows, now_cols) || !too_small(now_rows, now_cols)) {
      rows = now_rows;
      cols = now_cols;
      break;
    }
    if (now_rows != rows || now_cols != cols) show_size_message(rows = now_rows, cols = now_cols);
  }
  resize_term(rows, cols);
  werase(stdscr);
  wnoutrefresh(stdscr);
  clearok(curscr, TRUE);
  touchwin(g_screen);
}

// The 80x25 screen is a pad, so a terminal made smaller keeps every cell of
// it for when it is large enough again (curses would cut a window down).
void show_screen() {
  int rows = LINES, cols = COLS;
  terminal_size(rows, cols);
  if (too_small(rows, cols)) wait_for_room(rows, cols);
  pnoutrefresh(g_screen, 0, 0, 0, 0, kScreenRows - 1, kScreenCols - 1);
  doupdate();
}

// A pad is not shown by a key read as a window is: whatever was drawn since
// the last refresh is shown before waiting for a key.
void show_screen_if_drawn() {
  if (is_wintouched(g_screen)) show_screen();
}

void repaint_after_resize() {
  clearok(curscr, TRUE);
  touchwin(g_screen);
  show_screen();
}


// 80 by 24 is many terminals' default, so the message says how to get more.
[[noreturn]] void refuse_small_terminal(int rows, int cols) {
  std::fprintf(stderr,
               "KOLMATRAX needs a terminal of at least 80 columns by 25 rows (this one is %d by %d).\n"
               "Make the window larger (drag its edge, or choose a smaller font) and start again; many\n"
               "terminals also take  printf '\\033[8;25;80t'  to become 80 by 25, and tmux takes\n"
               "tmux resize-window -x 80 -y 26  (one row more for its status line).\n",
               cols, rows);
  std::exit(1);
}

}  // namespace

void install_terminal_signal_handlers() {
  struct sigaction action{};
  action.sa_handler = remember_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocking read returns EINTR and looks at the flag
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(s, &action, nullptr);
  struct sigaction crash{};
  crash.sa_handler = restore_on_crash;
  sigemptyset(&crash.sa_mask);
  crash.sa_flags = SA_RESETHAND;
  for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(s, &crash, nullptr);
}

void before_signal_exit(void (*action)()) { g_before_signal_exit = action; }

void CursesConsole::start() {
  int rows = 0, cols = 0;
  if (terminal_size(rows, cols) && (rows < kScreenRows || cols < kScreenCols)) refuse_small_terminal(rows, cols);
  g_have_original_tty = tcgetattr(STDIN_FILENO, &g_original_tty) == 0;
  initscr();
  if (LINES < kScreenRows || COLS < kScreenCols) {
    int lines = LINES, columns = COLS;
    endwin();
    refuse_small_terminal(lines, columns);
  }
  g_started = true;
  append_capability("sgr0");
  append_capability("cnorm");
  append_capability("rmcup");
  if (has_colors()) start_color();
  g_screen = newpad(kScreenRows, kScreenCols);
  keypad(g_screen, TRUE);
  set_escdelay(25);  // a lone Escape must not stall the key test for a second
  raw();
  noecho();
  nonl();
  set_attr(0x07);
}

void CursesConsole::stop() { end_curses(); }

void CursesConsole::set_attr(int pc_attr) {
  attr_ = pc_attr & 0xFF;
  attr_t a = curses_attr(attr_);
  wattrset(g_screen, static_cast<int>(a));
  wbkgdset(g_screen, ' ' | a);  // erasing fills in the current attribute
}

void CursesConsole::move_to(int row, int col) { wmove(g_screen, row, col); }

void CursesConsole::cursor_position(int& row, int& col) const { getyx(g_screen, row, col); }

void CursesConsole::write_text(std::string_view text) {
  // Writing the bottom right cell reports an error but draws it: ignored.
  waddnstr(g_screen, text.data(), static_cast<int>(text.size()));
}

void CursesConsole::erase_screen() { werase(g_screen); }

void CursesConsole::clear_screen() { wclear(g_screen); }

void CursesConsole::refresh_screen() { show_screen(); }

void CursesConsole::enter_key_mode() {
  raw();
  noecho();
  nonl();
}

void CursesConsole::enter_line_mode() {
  // The keys stay raw: read_line echoes and edits the typed line itself.
}

void CursesConsole::show_cursor(bool visible) { curs_set(visible ? 1 : 0); }

int CursesConsole::next_key() {
  show_screen_if_drawn();
  wtimeout(g_screen, 100);  // wake ten times a second to look for signals
  for (;;) {
    act_on_pending_signal();
    int key = wgetch(g_screen);
    const ControlKey control = act_on_control_key(key, interrupt_keys_ignored_);
    if (key == KEY_RESIZE || control == ControlKey::kResumed) {
      repaint_after_resize();
      continue;
    }
    if (control == ControlKey::kSwallowed) continue;
    if (key != ERR) return translate_key(key);
    if (input_has_ended()) return kKeyEndOfInput;
  }
}

int CursesConsole::read_key() {
  int key = next_key();
  if (key == kKeyEndOfInput) end_of_input();
  return key;
}

bool CursesConsole::key_waiting() {
  act_on_pending_signal();
  show_screen_if_drawn();
  nodelay(g_screen, TRUE);
  int key = wgetch(g_screen);
  nodelay(g_screen, FALSE);
  if (key == ERR) return false;
  const ControlKey control = act_on_control_key(key, interrupt_keys_ignored_);
  if (key == KEY_RESIZE || control == ControlKey::kResumed) {
    repaint_after_resize();
    return false;
  }
  if (control == ControlKey::kSwallowed) return false;
  ungetch(key);  // the test never takes the key
  return true;
}

// The echo of the line being typed, from where the prompt left the cursor,
// never past the last cell of the screen.
void CursesConsole::show_typed_line(int row, int col, const std::string& line) {
  int room = (kScreenRows - row) * kScreenCols - col - 1;
  int shown = std::min(static_cast<int>(line.size()), std::max(room, 0));
  wmove(g_screen, row, col);
  waddnstr(g_screen, line.data(), shown);
  for (int i = shown; i < echo_shown_; ++i) waddch(g_screen, ' ');
  echo_shown_ = shown;
  int end = col + shown;
  wmove(g_screen, row + end / kScreenCols, end % kScreenCols);
  show_screen();
}

int CursesConsole::read_line(std::string& text, std::size_t max_chars) {
  // Raw keys edited here rather than the terminal's own line editing: keys
  // typed ahead of the prompt reach the program raw, and must be edited the
  // same way as the keys typed after it. Ctrl-D is an empty answer; only a
  // real end of the input ends the program.
  text.clear();
  int row = 0, col = 0;
  getyx(g_screen, row, col);
  if (!interrupt_keys_ignored_) {
    // Keys one at a time, but Ctrl-C and Ctrl-\ stay signals as at a shell.
    noraw();
    cbreak();
  }
  curs_set(1);
  show_screen();
  LineEditor editor(max_chars);
  echo_shown_ = 0;
  bool ended = false;
  for (;;) {
    int key = next_key();
    if (key == kKeyEndOfInput) {
      ended = true;
      break;
    }
    LineEditor::Outcome outcome = editor.take(key);
    if (outcome == LineEditor::Outcome::kFinished || outcome == LineEditor::Outcome::kCancelled) break;
    if (outcome == LineEditor::Outcome::kRefused) beep();
    show_typed_line(row, col, editor.line());
  }
  raw();
  // The caller writes the stored line where the prompt left the cursor.
  show_typed_line(row, col, std::string());
  if (ended && editor.line().empty()) end_of_input();
  text = editor.line();
  return static_cast<int>(text.size());
}

void CursesConsole::bell() { beep(); }

}  // namespace kx
