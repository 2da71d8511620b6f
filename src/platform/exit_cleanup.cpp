#include "platform/exit_cleanup.h"

#include <dirent.h>
#include <fcntl.h>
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

// Whether process `name` (a directory of /proc) is a live member of group:
// its stat line holds "pid (comm) state ppid pgrp ...", and comm may hold
// anything, so the fields are read after its last ")".
bool LiveMemberOf(int proc, const char* name, pid_t group) noexcept {
  char path[32];
  std::size_t length = 0;
  while (name[length] != '\0' && length + 6 < sizeof path) {
    path[length] = name[length];
    ++length;
  }
  std::memcpy(path + length, "/stat", 6);
  const int fd = ::openat(proc, path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;  // gone meanwhile
  char line[512];
  ssize_t got;
  do {
    got = ::read(fd, line, sizeof line - 1);
  } while (got < 0 && errno == EINTR);
  ::close(fd);
  if (got <= 0) return false;
  const char* end = line + got;
  const char* at = end;
  while (at > line && at[-1] != ')') --at;
  if (at == line || end - at < 4) return false;
  const char state = at[1];
  if (state == 'Z' || state == 'X') return false;  // ended, only not yet reaped
  at += 3;
  while (at < end && *at != ' ') ++at;  // the parent
  long pgrp = 0;
  for (++at; at < end && *at >= '0' && *at <= '9'; ++at) pgrp = pgrp * 10 + (*at - '0');
  return pgrp == group;
}

enum class GroupMembers { None, Some, Unknown };

// Whether the process group of the child leader holds a live process other
// than the leader (zombies don't count), as /proc shows it; Unknown where it
// can't be read. Only calls that are safe in a signal handler.
GroupMembers OtherMembersOf(pid_t leader) noexcept {
  const int proc = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (proc < 0) return GroupMembers::Unknown;
  GroupMembers found = GroupMembers::None;
  alignas(dirent64) char entries[4096];
  while (found == GroupMembers::None) {
    const ssize_t got = ::getdents64(proc, entries, sizeof entries);
    if (got <= 0) {
      if (got < 0) found = GroupMembers::Unknown;
      break;
    }
    for (ssize_t at = 0; at < got && found == GroupMembers::None;) {
      const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
      at += entry->d_reclen;
      long pid = 0;
      const char* c = entry->d_name;
      for (; *c >= '0' && *c <= '9'; ++c) pid = pid * 10 + (*c - '0');
      if (*c != '\0' || pid <= 0 || pid == leader) continue;
      if (LiveMemberOf(proc, entry->d_name, leader)) found = GroupMembers::Some;
    }
  }
  ::close(proc);
  return found;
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
  for (;;) {
    const bool leaderEnded = ProcessEnded(leader);
    // Where the other members can't be seen, the leader's end ends the wait.
    if (leaderEnded && OtherMembersOf(leader) != GroupMembers::Some) break;
    const long left = until - MonotonicMs();
    if (left <= 0) break;
    if (!leaderEnded && exitFd >= 0) {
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
