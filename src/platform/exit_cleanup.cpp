#include "platform/exit_cleanup.h"

#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

namespace platform {
namespace {

// Read by a signal handler: plain values, published by the flags.
struct ExitState {
  volatile sig_atomic_t group = 0;
  volatile sig_atomic_t graceMs = 0;
  char file[PATH_MAX] = {};
  volatile sig_atomic_t fileSet = 0;
};

ExitState exitState;

long MonotonicMs() noexcept {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

void EndGroupOnExit(pid_t leader, std::chrono::milliseconds grace) {
  exitState.graceMs = static_cast<sig_atomic_t>(grace.count());
  std::atomic_signal_fence(std::memory_order_seq_cst);
  exitState.group = static_cast<sig_atomic_t>(leader);
}

RemoveOnExit::RemoveOnExit(const std::string& path) {
  exitState.fileSet = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  const std::size_t length = std::min(path.size(), sizeof exitState.file - 1);
  std::memcpy(exitState.file, path.data(), length);
  exitState.file[length] = '\0';
  std::atomic_signal_fence(std::memory_order_seq_cst);
  exitState.fileSet = length == path.size() ? 1 : 0;
}

RemoveOnExit::~RemoveOnExit() { exitState.fileSet = 0; }

void CleanUpOnExit() noexcept {
  const int saved = errno;
  // Not forgotten here: a second signal that interrupts this one runs the
  // same clean-up to its end before it ends the program.
  if (const pid_t group = exitState.group; group > 0) {
    EndProcessGroup(group, -1, std::chrono::milliseconds{exitState.graceMs});
  }
  if (exitState.fileSet) {
    std::atomic_signal_fence(std::memory_order_seq_cst);
    ::unlink(exitState.file);
  }
  errno = saved;
}

HoldSignals::HoldSignals() {
  sigset_t all;
  sigfillset(&all);
  ::pthread_sigmask(SIG_BLOCK, &all, &previous_);
}

HoldSignals::~HoldSignals() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

bool ProcessEnded(pid_t leader) noexcept {
  siginfo_t info{};
  int rc;
  do {
    rc = ::waitid(P_PID, static_cast<id_t>(leader), &info, WEXITED | WNOHANG | WNOWAIT);
  } while (rc < 0 && errno == EINTR);
  return rc < 0 || info.si_pid == leader;
}

void EndProcessGroup(pid_t leader, int exitFd, std::chrono::milliseconds grace) noexcept {
  ::kill(-leader, SIGTERM);
  ::kill(-leader, SIGCONT);
  const long until = MonotonicMs() + static_cast<long>(grace.count());
  while (!ProcessEnded(leader)) {
    const long left = until - MonotonicMs();
    if (left <= 0) break;
    if (exitFd >= 0) {
      pollfd p{exitFd, POLLIN, 0};
      ::poll(&p, 1, static_cast<int>(left));
    } else {
      const timespec step{0, std::min(left, 10L) * 1000000};
      ::nanosleep(&step, nullptr);
    }
  }
  ::kill(-leader, SIGKILL);
}

}  // namespace platform
