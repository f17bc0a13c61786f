#include "pty_session.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kx::bench {

using Clock = std::chrono::steady_clock;

PtySession::PtySession(const std::string& program, const std::string& folder) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    setenv("TERM", "xterm-256color", 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
}

PtySession::~PtySession() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    // Keep reading so that the program is never blocked writing its exit.
    for (int i = 0; i < 50 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i) read_some(std::chrono::milliseconds(20));
    if (waitpid(pid_, nullptr, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  if (master_ >= 0) close(master_);
}

bool PtySession::read_some(std::chrono::milliseconds wait) {
  pollfd fd{master_, POLLIN, 0};
  if (poll(&fd, 1, static_cast<int>(wait.count())) <= 0) return true;
  char buffer[4096];
  ssize_t got = read(master_, buffer, sizeof buffer);
  if (got <= 0) return false;
  bytes_read_ += got;
  pending_.append(buffer, static_cast<std::size_t>(got));
  return true;
}

bool PtySession::wait_for(std::string_view text, std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  for (;;) {
    if (auto at = pending_.find(text); at != std::string::npos) {
      pending_.erase(0, at + text.size());
      return true;
    }
    if (Clock::now() > deadline) return false;
    if (!read_some(std::chrono::milliseconds(5))) return false;
  }
}

void PtySession::drain_for(std::chrono::milliseconds span) {
  auto deadline = Clock::now() + span;
  while (Clock::now() < deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (!read_some(std::max(left, std::chrono::milliseconds(1)))) break;
    if (pending_.size() > 65536) pending_.erase(0, pending_.size() - 4096);
  }
}

void PtySession::send(std::string_view keys) {
  ssize_t written = write(master_, keys.data(), keys.size());
  (void)written;
}

double PtySession::cpu_seconds() const {
  // The scheduler's own count, in nanoseconds, where the kernel keeps it;
  // otherwise user and system time in clock ticks.
  std::ifstream schedstat("/proc/" + std::to_string(pid_) + "/schedstat");
  double on_cpu_ns = 0;
  if (schedstat >> on_cpu_ns) return on_cpu_ns * 1e-9;
  std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
  std::string line;
  std::getline(stat, line);
  std::istringstream fields(line.substr(line.rfind(')') + 2));
  std::string skip;
  for (int i = 0; i < 11; ++i) fields >> skip;  // state .. cmajflt
  long user = 0, system = 0;
  fields >> user >> system;
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace kx::bench
