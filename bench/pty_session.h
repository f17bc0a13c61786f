// The real kolmatrax on a pseudo-terminal of 80x25, for measuring what a
// player's terminal sees: how long until the main menu shows, how many bytes
// a second of driving sends, how much of one core the program takes.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>

namespace kx::bench {

class PtySession {
 public:
  // Starts program in folder with TERM=xterm-256color on an 80x25 terminal.
  PtySession(const std::string& program, const std::string& folder);
  ~PtySession();  // ends the program (SIGTERM) and waits for it
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Reads output until text has appeared since the last wait; false when
  // timeout passes first or the program ends.
  bool wait_for(std::string_view text, std::chrono::milliseconds timeout);
  // Reads (and counts) output for this long.
  void drain_for(std::chrono::milliseconds span);
  void send(std::string_view keys);

  long bytes_read() const { return bytes_read_; }
  // User and system CPU seconds the program has used so far.
  double cpu_seconds() const;
  pid_t pid() const { return pid_; }

 private:
  // Reads what is there within wait; false at the end of the program.
  bool read_some(std::chrono::milliseconds wait);

  pid_t pid_ = -1;
  int master_ = -1;
  long bytes_read_ = 0;
  std::string pending_;  // output since the last wait_for match
};

}  // namespace kx::bench
