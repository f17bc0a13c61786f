#include "support/scripted_player.h"

#include "commands/replay_command.h"

namespace kx::testing {

std::vector<PlayerMove> repeated(const PlayerMove& move, int n) {
  return std::vector<PlayerMove>(static_cast<std::size_t>(n), move);
}

ScriptedPlayer::ScriptedPlayer(VirtualConsole& screen, std::vector<PlayerMove> moves)
    : screen_(screen), moves_(std::move(moves)) {}

void ScriptedPlayer::hand_over(bool program_waits) {
  if (screen_.keys_left() > 0 || next_ == moves_.size()) return;
  const PlayerMove& move = moves_[next_];
  // A move with no wait is for a screen that waits for the player; the
  // drive's key tests never take it.
  if (!program_waits && (move.after_screens == 0 || screen_.refreshes() - last_move_screen_ < move.after_screens)) {
    return;
  }
  if (move.typed_line) {
    screen_.push_line(move.keys);
  } else {
    screen_.push_keys(move.keys);
  }
  last_move_screen_ = screen_.refreshes();
  ++next_;
}

void ScriptedPlayer::keep_run_end() {
  if (screen_.refreshes() == kept_at_) return;
  const std::string text = run_end_text(screen_);
  if (text.empty()) return;
  kept_at_ = screen_.refreshes();
  run_ends_ += text;
}

int ScriptedPlayer::read_key() {
  keep_run_end();
  hand_over(true);
  return screen_.read_key();
}

bool ScriptedPlayer::key_waiting() {
  hand_over(false);
  return screen_.key_waiting();
}

int ScriptedPlayer::read_line(std::string& text, std::size_t max_chars) {
  hand_over(true);
  return screen_.read_line(text, max_chars);
}

}  // namespace kx::testing
