#pragma once
// What the program must not leave behind when it ends in the middle of its
// work: a running print command's process group and a save's temporary
// file. The terminal session runs the clean-up on every way out that ends
// the process (exit, an ending or fatal signal, the terminal's hang-up,
// std::terminate); it is safe in a signal handler and may run more than once.

#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <string>

namespace platform {

// The process group that leader leads is ended on the way out, as
// EndProcessGroup does with grace; leader 0 forgets it. One at a time.
void EndGroupOnExit(pid_t leader, std::chrono::milliseconds grace);

// While one lives, the file at path is removed on the way out. One at a time.
class RemoveOnExit {
 public:
  explicit RemoveOnExit(const std::string& path);
  ~RemoveOnExit();
  RemoveOnExit(const RemoveOnExit&) = delete;
  RemoveOnExit& operator=(const RemoveOnExit&) = delete;
};

// Runs the clean-up: ends the group, removes the file.
void CleanUpOnExit() noexcept;

// While one lives, the signals are held off (they are delivered at its end),
// so that what is made meanwhile (a file, a process) is registered for the
// clean-up before a signal can end the program. previous() is the signal
// mask from before, for a child that should start with it.
class HoldSignals {
 public:
  HoldSignals();
  ~HoldSignals();
  HoldSignals(const HoldSignals&) = delete;
  HoldSignals& operator=(const HoldSignals&) = delete;
  const sigset_t& previous() const { return previous_; }

 private:
  sigset_t previous_{};
};

// Whether the child leader has ended. It is not reaped: until it is, its
// pid and with it its process group stay taken, so the group can still be
// sent a signal safely. A child that can't be waited for counts as ended.
bool ProcessEnded(pid_t leader) noexcept;

// Ends the process group of the child leader, whether the leader has ended
// already or not: TERM (CONT too, so that a stopped member takes it), up to
// grace for the leader and every other member to end (exitFd, a descriptor
// that becomes readable when the leader ends, or -1), then KILL for whatever
// is left. The leader must not have been reaped: until it is, its pid, and
// with it the group's id, can't be taken by another process. It is not
// reaped here. Safe in a signal handler.
void EndProcessGroup(pid_t leader, int exitFd, std::chrono::milliseconds grace) noexcept;

}  // namespace platform
