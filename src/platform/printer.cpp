#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <string>
#include <utility>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/exit_cleanup.h"
#include "platform/fd_io.h"
#include "platform/keyboard.h"

extern char** environ;

namespace platform {
namespace {

// A printer (or its spooler) that takes nothing for this long has failed;
// a command gets as long to finish after the last byte.
constexpr std::chrono::milliseconds DefaultTimeLimit{10000};
// How long a command that is being ended gets after TERM before KILL.
constexpr std::chrono::milliseconds EndGrace{1000};
// How often the wait for a command looks at the keyboard.
constexpr std::chrono::milliseconds KeyLook{50};

constexpr std::uint8_t Ready = printer_status::NotBusy | printer_status::Selected;
constexpr std::uint8_t Failed = printer_status::IoError | printer_status::TimeOut;

struct PrinterState {
  int fd = -1;       // the file or device, or the pipe into the command
  pid_t child = -1;  // the command, for a pipe
  bool failed = false;
  bool printing = false;  // between the start of a print-out and its end
  bool latched = false;   // the print-out that just ended failed; read once
  struct sigaction programPipe {};  // the program's own SIGPIPE, for the print-out's end
  std::chrono::milliseconds limit = DefaultTimeLimit;
};

PrinterState& State() {
  static PrinterState state;
  return state;
}

std::string Target() {
  const char* value = std::getenv("RADIO_LPT1");
  return (value != nullptr && *value != '\0') ? value : "|lp";
}

bool IsPipe(const std::string& target) { return target[0] == '|'; }

std::string ParentOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A command line of its own: whatever it holds, the shell judges it when it
// runs (a command it doesn't find, or a line it can't parse, ends with a
// failure status).
bool HasCommand(const std::string& command) { return command.find_first_not_of(" \t") != std::string::npos; }

bool TargetReady(const std::string& target) {
  if (IsPipe(target)) return HasCommand(target.substr(1));
  const int fd = ::open(target.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  return errno == ENOENT && ::access(ParentOf(target).c_str(), W_OK | X_OK) == 0;
}

DosError OpenPipe(PrinterState& s, const std::string& command) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return DosError::DeviceUnavailable;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
  // What the spooler says ("request id is ...") would land in the middle of
  // the program's screen.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // The command is the user's own setting, run by the shell as written.
  char sh[] = "/bin/sh";
  char dashC[] = "-c";
  std::string text = command;
  char* argv[] = {sh, dashC, text.data(), nullptr};
  // A process group of its own, so that the command can be ended with
  // whatever it started, and it is not in the terminal's foreground.
  // No signal can end the program between the start of the command and its
  // registration for the clean-up on the way out; the command itself starts
  // with the program's usual signal mask, and with every signal at its
  // default (not the SIGPIPE that the print-out ignores, nor what the
  // program's caller ignored).
  const HoldSignals held;
  sigset_t everySignal;
  sigfillset(&everySignal);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setsigmask(&attributes, &held.previous());
  posix_spawnattr_setsigdefault(&attributes, &everySignal);
  pid_t pid = -1;
  const int rc = ::posix_spawn(&pid, "/bin/sh", &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[0]);
  if (rc != 0) {
    ::close(fds[1]);
    return DosError::DeviceUnavailable;
  }
  EndGroupOnExit(pid, EndGrace);
  ::fcntl(fds[1], F_SETFL, ::fcntl(fds[1], F_GETFL) | O_NONBLOCK);
  s.fd = fds[1];
  s.child = pid;
  return DosError::None;
}

// Reaps the command; true when it exited with status 0. From here on its
// group is no longer the clean-up's on the way out.
bool Reap(pid_t child) {
  EndGroupOnExit(0, EndGrace);
  int status = 0;
  pid_t got;
  do {
    got = ::waitpid(child, &status, 0);
  } while (got < 0 && errno == EINTR);
  return got == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A descriptor that becomes readable when the command ends, or -1 where the
// system has none (the waits then just take their time).
int ExitDescriptor(pid_t child) {
#ifdef SYS_pidfd_open
  return static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
#else
  return -1;
#endif
}

// Waits until the command has ended or the time is up.
void AwaitEnd(pid_t child, int exitFd, Clock::time_point until, bool watchKeyboard, bool& escaped) {
  while (!ProcessEnded(child)) {
    if (watchKeyboard && ReadKeyWhileBusy() == "\x1b") {
      escaped = true;
      return;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() <= 0) return;
    PollOne(exitFd, POLLIN, watchKeyboard || exitFd < 0 ? std::min(left, KeyLook) : left);
  }
}

// The end of a print-out into a command: true when the command ended in time
// with status 0. A print-out that failed is not waited for. Either way what
// is left of the command's group (all of it, when the command has not ended)
// is ended before the command is reaped, while its pid still holds the
// group's id.
bool FinishCommand(pid_t child, std::chrono::milliseconds limit, bool failed) {
  const int exitFd = ExitDescriptor(child);
  const auto grace = std::min(limit, EndGrace);
  bool escaped = false;
  if (!failed) {
    FlushScreen();
    try {
      // Keys are read only on the way of the program itself: a print-out left
      // by an exception waits for its command without them.
      AwaitEnd(child, exitFd, Clock::now() + limit, std::uncaught_exceptions() == 0, escaped);
    } catch (...) {
      // The keyboard's poll threw (a stop request): nothing is left behind.
      EndProcessGroup(child, exitFd, grace);
      if (exitFd >= 0) ::close(exitFd);
      Reap(child);
      throw;
    }
  }
  const bool ended = !escaped && ProcessEnded(child);
  EndProcessGroup(child, exitFd, grace);
  if (exitFd >= 0) ::close(exitFd);
  const bool succeeded = Reap(child);
  return ended && succeeded;
}

}  // namespace

void SetPrinterTimeLimit(std::chrono::milliseconds limit) {
  State().limit = limit.count() > 0 ? limit : DefaultTimeLimit;
}

std::uint8_t PrinterStatus() {
  PrinterState& s = State();
  if (s.printing) return s.failed ? Failed : Ready;
  if (std::exchange(s.latched, false)) return Failed;
  return TargetReady(Target()) ? Ready : Failed;
}

DosError OpenPrinter() {
  PrinterState& s = State();
  if (s.printing) return s.failed ? DosError::DeviceIoError : DosError::None;
  s.printing = true;
  s.failed = false;
  s.latched = false;
  // A command that ends before it has read everything, or a FIFO whose
  // reader goes away, must not take the program down with SIGPIPE; the write
  // then fails instead. The program's own disposition is back at the end.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, &s.programPipe);
  const std::string target = Target();
  if (IsPipe(target)) {
    if (!HasCommand(target.substr(1))) {
      s.failed = true;
      return DosError::DeviceUnavailable;
    }
    const DosError error = OpenPipe(s, target.substr(1));
    s.failed = error != DosError::None;
    return error;
  }
  s.fd = ::open(target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
  if (s.fd < 0) {
    s.failed = true;
    return DosError::DeviceUnavailable;
  }
  return DosError::None;
}

DosError LPrint(std::string_view text) {
  PrinterState& s = State();
  if (!s.printing) {
    // LPRINT needs no OPEN: the first line opens the printer.
    if (const DosError error = OpenPrinter(); error != DosError::None) return error;
  }
  if (s.failed || s.fd < 0) return DosError::DeviceIoError;
  if (WriteAll(s.fd, text, s.limit, FlushScreen) != WriteResult::Done) {
    s.failed = true;
    return DosError::DeviceIoError;
  }
  return DosError::None;
}

DosError ClosePrinter() {
  PrinterState& s = State();
  if (!s.printing) return DosError::None;
  s.printing = false;
  DosError result = DosError::None;
  if (s.fd >= 0) {
    if (::close(s.fd) != 0 && !s.failed) result = DosError::DeviceIoError;
    s.fd = -1;
  }
  // Nothing is written from here on.
  ::sigaction(SIGPIPE, &s.programPipe, nullptr);
  if (s.child > 0) {
    const pid_t child = std::exchange(s.child, -1);
    if (!FinishCommand(child, s.limit, s.failed)) result = DosError::PrinterFault;
  }
  if (s.failed && result == DosError::None) result = DosError::DeviceIoError;
  // The error handler that reads the status next still finds the failure.
  s.latched = result != DosError::None;
  s.failed = false;
  return result;
}

}  // namespace platform
