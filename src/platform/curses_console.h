// The console on a real terminal, through ncurses. Only this file's
// implementation includes curses.
#pragma once

#include "platform/console.h"

namespace kx {

class CursesConsole final : public Console {
 public:
  // Starts curses. A terminal smaller than 80x25 gets one line saying what is
  // needed and the program ends with status 1 before anything is drawn. A
  // terminal made smaller later shows what size is needed instead of the
  // screen, and the next refresh or key read waits until it is large enough
  // again, then draws the whole screen anew.
  void start();
  // Ends curses and puts the terminal back as it was found. Safe to call twice.
  void stop();

  void set_attr(int pc_attr) override;
  int current_attr() const override { return attr_; }
  void move_to(int row, int col) override;
  void cursor_position(int& row, int& col) const override;
  void write_text(std::string_view text) override;
  void erase_screen() override;
  void clear_screen() override;
  void refresh_screen() override;
  void enter_key_mode() override;
  void enter_line_mode() override;
  void show_cursor(bool visible) override;
  int read_key() override;
  bool key_waiting() override;
  int read_line(std::string& text, std::size_t max_chars) override;
  void bell() override;

  // The data editors keep unsaved work in memory: there the interrupt keys
  // (Ctrl-C, Ctrl-\ and the like) are plain keys, in a typed line as on a
  // menu, which nothing answers.
  void set_interrupt_keys_ignored(bool ignored) { interrupt_keys_ignored_ = ignored; }

 private:
  // Waits for the next key, looking for signals and a resized terminal while
  // it waits; kKeyEndOfInput once the input has really ended. Ctrl-C and
  // Ctrl-\ end the program as their signals do; Ctrl-Z suspends it.
  int next_key();
  void show_typed_line(int row, int col, const std::string& line);

  int attr_ = 0x07;
  bool interrupt_keys_ignored_ = false;
  int echo_shown_ = 0;  // cells the typed line's echo covers
};

// Handlers that let the program put the terminal back on SIGINT, SIGTERM,
// SIGHUP and SIGQUIT (and on a crash). Install before anything else that
// might install its own (the sound library, curses).
void install_terminal_signal_handlers();

// Something to do before the program ends by a signal (or by Ctrl-C or
// Ctrl-\ typed as a key), such as closing a recording; called on the main
// thread, never inside a handler.
void before_signal_exit(void (*action)());

}  // namespace kx
