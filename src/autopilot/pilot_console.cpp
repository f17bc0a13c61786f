#include "autopilot/pilot_console.h"

namespace kx {

void PilotConsole::push_pilot_keys(std::string_view keys) {
  for (char key : keys) pilot_keys_.push_back(static_cast<unsigned char>(key));
}

void PilotConsole::set_attr(int pc_attr) {
  real_.set_attr(pc_attr);
  mirror_.set_attr(pc_attr);
}

void PilotConsole::move_to(int row, int col) {
  real_.move_to(row, col);
  mirror_.move_to(row, col);
}

void PilotConsole::write_text(std::string_view text) {
  real_.write_text(text);
  mirror_.write_text(text);
}

void PilotConsole::erase_screen() {
  real_.erase_screen();
  mirror_.erase_screen();
}

void PilotConsole::clear_screen() {
  real_.clear_screen();
  mirror_.clear_screen();
}

void PilotConsole::refresh_screen() {
  real_.refresh_screen();
  mirror_.refresh_screen();
}

void PilotConsole::enter_key_mode() {
  real_.enter_key_mode();
  mirror_.enter_key_mode();
}

void PilotConsole::enter_line_mode() {
  real_.enter_line_mode();
  mirror_.enter_line_mode();
}

void PilotConsole::show_cursor(bool visible) {
  real_.show_cursor(visible);
  mirror_.show_cursor(visible);
}

// The cab polls here: the autopilot's keys first, then a pause from the
// player; the player's other keys are dropped, the controls being the
// autopilot's.
bool PilotConsole::key_waiting() {
  if (!pilot_keys_.empty() || player_key_ != -1) return true;
  while (real_.key_waiting()) {
    const int key = real_.read_key();
    if (key == 'P' || key == 'p') {
      player_key_ = key;
      return true;
    }
  }
  return false;
}

// A blocking read is the pause's or a judge's screen's: once the autopilot's
// keys are used up, the player's keys all count.
int PilotConsole::read_key() {
  if (!pilot_keys_.empty()) {
    const int key = pilot_keys_.front();
    pilot_keys_.pop_front();
    return key;
  }
  if (player_key_ != -1) {
    const int key = player_key_;
    player_key_ = -1;
    return key;
  }
  return real_.read_key();
}

}  // namespace kx
