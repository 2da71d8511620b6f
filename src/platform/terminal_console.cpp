#include "platform/terminal_console.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "platform/exit_cleanup.h"
#include "platform/fd_io.h"

namespace platform {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds BellInterval{150};
// A terminal that takes no output for this long is not waited for.
constexpr std::chrono::milliseconds OutputStall{5000};

// What the signal handlers need, set up before any of them is installed.
// Only async-signal-safe calls touch it from a handler.
struct TerminalState {
  int inFd = -1;
  int outFd = -1;
  termios saved{};
  termios raw{};
  char enter[256] = {};
  std::size_t enterLength = 0;
  char leave[256] = {};
  std::size_t leaveLength = 0;
  int wake[2] = {-1, -1};
  int stop[2] = {-1, -1};  // readable from the stop request on; never emptied
  volatile sig_atomic_t active = 0;   // a session owns the terminal
  volatile sig_atomic_t entered = 0;  // the terminal is in the session's mode now
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t resumed = 0;
  volatile sig_atomic_t unwind = 0;      // stop signals unwind instead of ending at once
  volatile sig_atomic_t stopSignal = 0;  // the stop signal waiting to be thrown
  volatile sig_atomic_t stopThrown = 0;
  int held = 0;  // HoldStopRequests alive (the program's own thread only)
  volatile sig_atomic_t suspensionHeld = 0;     // HoldSuspension alive
  volatile sig_atomic_t suspensionPending = 0;  // a SIGTSTP came meanwhile
};

TerminalState g;

constexpr int TerminatingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int FatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// The other signals whose default action ends the process. They are taken
// over only where that default is still in force: one that the program or
// its caller ignores (SIGPIPE, say) or handles stays so.
constexpr int OtherEndingSignals[] = {SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
                                      SIGXFSZ, SIGSYS,  SIGTRAP, SIGIO,   SIGPWR,    SIGSTKFLT};
// Of those, the ones sent from outside the program (kill, a timer, a limit)
// rather than raised by a fault of its own: a program that unwinds takes them
// as a stop request, as it does SIGTERM.
constexpr int OutsideEndingSignals[] = {SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
                                        SIGPROF, SIGXCPU, SIGIO,   SIGPWR};
struct sigaction oldActions[NSIG];
bool installed[NSIG] = {};
std::terminate_handler previousTerminate = nullptr;
bool atExitRegistered = false;

void WriteRaw(int fd, const char* bytes, std::size_t length) noexcept {
  while (length > 0) {
    const ssize_t n = ::write(fd, bytes, length);
    if (n > 0) {
      bytes += n;
      length -= static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return;
    }
  }
}

void LeaveTerminal() noexcept {
  if (!g.entered) return;
  WriteRaw(g.outFd, g.leave, g.leaveLength);
  // Unread input (a late answer of the terminal, keys typed at the end) is
  // the program's, not the shell's.
  ::tcsetattr(g.inFd, TCSAFLUSH, &g.saved);
  g.entered = 0;
}

void EnterTerminal() noexcept {
  if (g.entered || !g.active) return;
  ::tcsetattr(g.inFd, TCSANOW, &g.raw);
  WriteRaw(g.outFd, g.enter, g.enterLength);
  g.entered = 1;
}

void Wake() noexcept {
  if (g.wake[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g.wake[1], &byte, 1);
  }
}

bool IsStopSignal(int sig) {
  for (int stop : TerminatingSignals) {
    if (stop == sig) return true;
  }
  for (int stop : OutsideEndingSignals) {
    if (stop == sig) return true;
  }
  return sig >= SIGRTMIN && sig <= SIGRTMAX;
}

// The first stop request is kept to be thrown; later ones add nothing.
void RequestStop(int sig) noexcept {
  if (g.stopSignal != 0) return;
  g.stopSignal = sig;
  if (g.stop[1] >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g.stop[1], &byte, 1);
  }
  Wake();
}

void OnTerminatingSignal(int sig) {
  const int saved = errno;
  if (g.unwind && IsStopSignal(sig)) {
    // Held off until the program has unwound through its clean-up, however
    // many come.
    RequestStop(sig);
    errno = saved;
    return;
  }
  LeaveTerminal();
  CleanUpOnExit();
  ::sigaction(sig, &oldActions[sig], nullptr);
  ::raise(sig);  // taken with the old disposition once this handler returns
  errno = saved;
}

void OnStop(int) {
  const int saved = errno;
  if (g.suspensionHeld != 0) {
    g.suspensionPending = 1;
    errno = saved;
    return;
  }
  LeaveTerminal();
  struct sigaction ours {};
  ::sigaction(SIGTSTP, nullptr, &ours);
  ::signal(SIGTSTP, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(SIGTSTP);  // stops here until SIGCONT
  ::sigaction(SIGTSTP, &ours, nullptr);
  EnterTerminal();
  g.resumed = 1;
  Wake();
  errno = saved;
}

void OnContinue(int) {
  const int saved = errno;
  EnterTerminal();
  g.resumed = 1;
  Wake();
  errno = saved;
}

void OnResize(int) {
  const int saved = errno;
  g.resized = 1;
  Wake();
  errno = saved;
}

void AtExit() {
  LeaveTerminal();
  CleanUpOnExit();
}

void OnTerminate() {
  LeaveTerminal();
  CleanUpOnExit();
  if (previousTerminate != nullptr) previousTerminate();
  std::abort();
}

void Install(int sig, void (*handler)(int), bool onlyIfDefault, std::initializer_list<int> alsoBlock = {}) {
  struct sigaction old {};
  ::sigaction(sig, nullptr, &old);
  // A signal the caller ignores (nohup) stays ignored.
  if (onlyIfDefault && old.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  for (int other : alsoBlock) sigaddset(&action.sa_mask, other);
  action.sa_flags = SA_RESTART;
  if (::sigaction(sig, &action, &oldActions[sig]) == 0) installed[sig] = true;
}

void UninstallAll() {
  for (int sig = 1; sig < NSIG; ++sig) {
    if (installed[sig]) {
      ::sigaction(sig, &oldActions[sig], nullptr);
      installed[sig] = false;
    }
  }
}

void CopySequence(const std::string& text, char (&buffer)[256], std::size_t& length) {
  length = std::min(text.size(), sizeof buffer);
  std::memcpy(buffer, text.data(), length);
}

bool MouseWanted() {
  const char* off = std::getenv("RADIO_NOMOUSE");
  if (off != nullptr && std::strcmp(off, "1") == 0) return false;
  // The Linux console reports the mouse only through gpm's selection, not
  // as xterm does.
  const char* term = std::getenv("TERM");
  return !(term != nullptr && std::strncmp(term, "linux", 5) == 0);
}

}  // namespace

// ---- TerminalConsole -------------------------------------------------------

TerminalConsole::TerminalConsole(int inFd, int outFd, std::string programName, bool mouse, int wakeFd)
    : inFd_(inFd), outFd_(outFd), wakeFd_(wakeFd), programName_(std::move(programName)), mouse_(mouse) {
  QuerySize();
  lastByte_ = SteadyClock::now();
}

void TerminalConsole::Send(std::string_view bytes) {
  if (!bytes.empty()) WriteAll(outFd_, bytes, OutputStall);
}

void TerminalConsole::Redraw() {
  fullRedraw_ = true;
  messageShown_ = false;
}

void TerminalConsole::SetSize(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
  // Terminals reflow or clear on a resize: draw everything again.
  Redraw();
}

void TerminalConsole::QuerySize() {
  winsize ws{};
  if (::ioctl(outFd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    SetSize(ws.ws_row, ws.ws_col);
  }
}

void TerminalConsole::HandleSignals() {
  if (wakeFd_ >= 0) {
    char drain[64];
    while (::read(wakeFd_, drain, sizeof drain) > 0) {
    }
  }
  if (g.resized) {
    g.resized = 0;
    QuerySize();
  }
  if (g.resumed) {
    g.resumed = 0;
    Redraw();
  }
}

void TerminalConsole::ReadAvailable(std::deque<InputEvent>& events, KeyReader reader) {
  bool got = false;
  for (int reads = 0; reads < 64; ++reads) {  // a flood of input still lets the program run
    pollfd p{inFd_, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0) break;
    if (p.revents & POLLIN) {
      char buffer[4096];
      const ssize_t n = ::read(inFd_, buffer, sizeof buffer);
      if (n > 0) {
        decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)), events, reader);
        got = true;
        continue;
      }
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) break;
    }
    // End of file, EIO or POLLHUP: the terminal is gone. In a session that
    // ends the program as the hang-up signal would.
    if (g.active && inFd_ == g.inFd && g.unwind) {
      g.entered = 0;
      RequestStop(SIGHUP);
    } else if (g.active && inFd_ == g.inFd) {
      g.entered = 0;
      CleanUpOnExit();
      ::signal(SIGHUP, SIG_DFL);
      ::raise(SIGHUP);
    }
    hungUp_ = true;
    break;
  }
  const auto now = SteadyClock::now();
  if (got) {
    lastByte_ = now;
  } else if (decoder_.Pending()) {
    decoder_.TimePassed(std::chrono::duration_cast<std::chrono::milliseconds>(now - lastByte_), events, reader);
  }
}

void ThrowPendingStop() {
  if (g.stopSignal != 0 && !g.stopThrown && g.held == 0) {
    g.stopThrown = 1;
    throw StopSignal{g.stopSignal};
  }
}

void UnwindOnStopSignals(bool on) { g.unwind = on ? 1 : 0; }

HoldStopRequests::HoldStopRequests() { ++g.held; }
HoldStopRequests::~HoldStopRequests() { --g.held; }

HoldSuspension::HoldSuspension() { g.suspensionHeld = g.suspensionHeld + 1; }
HoldSuspension::~HoldSuspension() {
  g.suspensionHeld = g.suspensionHeld - 1;
  if (g.suspensionHeld == 0 && g.suspensionPending != 0) {
    g.suspensionPending = 0;
    ::raise(SIGTSTP);  // OnStop takes it now
  }
}

bool SuspensionHeld() { return g.suspensionHeld != 0; }

namespace {
std::string& Note() {
  static std::string note;
  return note;
}
}  // namespace

void SetLeavingNote(std::string note) { Note() = std::move(note); }
const std::string& LeavingNote() { return Note(); }

int WaitForDevice(int fd, short events, std::chrono::milliseconds timeout) {
  ThrowPendingStop();
  // Only a request that can still be thrown ends the wait: once it has been,
  // or while it is held off, the clean-up's own waits run their full time.
  if (!g.active || !g.unwind || g.stopThrown || g.held != 0 || g.stop[0] < 0) return PollOne(fd, events, timeout);
  // The terminal is watched for its hang-up only (no events asked): keys
  // typed meanwhile wait for the keyboard.
  pollfd fds[] = {{fd, events, 0}, {g.stop[0], POLLIN, 0}, {g.inFd, 0, 0}};
  const auto until = SteadyClock::now() + timeout;
  int ready = 0;
  for (;;) {
    const auto left = std::max(std::chrono::ceil<std::chrono::milliseconds>(until - SteadyClock::now()),
                               std::chrono::milliseconds{0});
    ready = ::poll(fds, std::size(fds), static_cast<int>(left.count()));
    if (ready >= 0 || errno != EINTR || g.stopSignal != 0 || left.count() == 0) break;
  }
  if ((fds[2].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    g.entered = 0;
    RequestStop(SIGHUP);
  }
  ThrowPendingStop();
  return ready > 0 ? fds[0].revents : ready;
}

void TerminalConsole::Poll(std::deque<InputEvent>& events, KeyReader reader) {
  HandleSignals();
  ThrowPendingStop();
  if (!hungUp_) ReadAvailable(events, reader);
  ThrowPendingStop();
}

void TerminalConsole::PollInput(std::deque<InputEvent>& events) { Poll(events, KeyReader::Waiting); }

void TerminalConsole::PollInputWhileBusy(std::deque<InputEvent>& events) { Poll(events, KeyReader::Busy); }

void TerminalConsole::WaitForInput(std::chrono::milliseconds timeout, const std::vector<int>& extraFds) {
  Present();
  auto wait = timeout;
  if (decoder_.Pending()) {
    // Wake in time to end a lone ESC.
    const auto left = decoder_.EscapeWait() - std::chrono::ceil<std::chrono::milliseconds>(SteadyClock::now() - lastByte_);
    wait = std::clamp(left, std::chrono::milliseconds{0}, wait);
  }
  std::vector<pollfd> fds;
  if (!hungUp_) fds.push_back({inFd_, POLLIN, 0});
  if (wakeFd_ >= 0) fds.push_back({wakeFd_, POLLIN, 0});
  for (int fd : extraFds) fds.push_back({fd, POLLIN, 0});
  ::poll(fds.data(), fds.size(), static_cast<int>(wait.count()));
  HandleSignals();
  ThrowPendingStop();
}

std::string TerminalConsole::TooSmallMessage() const {
  const std::string text = programName_ + " needs a terminal of at least " + std::to_string(ScreenCols) + " x " +
                           std::to_string(ScreenRows) + " characters; this one is " + std::to_string(cols_) + " x " +
                           std::to_string(rows_) + ". Please make the window larger.";
  std::string out = "\x1b[0m\x1b[?25l\x1b[H\x1b[2J";
  std::string line;
  int row = 1;
  auto flush = [&] {
    if (row <= rows_ && !line.empty()) out += "\x1b[" + std::to_string(row) + ";1H" + line;
    ++row;
    line.clear();
  };
  std::size_t at = 0;
  while (at < text.size()) {
    auto end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(at, end - at);
    at = end + 1;
    while (static_cast<int>(word.size()) > cols_) {
      if (!line.empty()) flush();
      line = word.substr(0, static_cast<std::size_t>(cols_));
      word.erase(0, static_cast<std::size_t>(cols_));
      flush();
    }
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > cols_) flush();
    if (!line.empty()) line += ' ';
    line += word;
  }
  flush();
  return out;
}

void TerminalConsole::Present() {
  HandleSignals();
  if (TooSmall()) {
    if (!messageShown_) {
      Send(TooSmallMessage());
      messageShown_ = true;
      fullRedraw_ = true;
    }
    return;
  }
  const std::uint64_t generation = ScreenGeneration();
  if (!fullRedraw_ && generation == presented_) return;
  if (fullRedraw_) renderer_.Invalidate();
  fullRedraw_ = false;
  messageShown_ = false;
  presented_ = generation;
  Send(renderer_.Render(Frame::Capture()));
}

void TerminalConsole::Bell() {
  const auto now = SteadyClock::now();
  if (now - lastBell_ < BellInterval) return;
  lastBell_ = now;
  Send("\a");
}

// ---- TerminalSession -------------------------------------------------------

TerminalSession::TerminalSession(std::string_view programName) {
  const std::string name(programName);
  if (g.active) throw std::logic_error("a terminal session is already running");
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    throw TerminalUnavailable(name + " is an interactive program for a terminal: its standard " +
                              (::isatty(STDIN_FILENO) ? "output" : "input") + " is not a terminal");
  }
  const char* term = std::getenv("TERM");
  if (term != nullptr && std::strcmp(term, "dumb") == 0) {
    throw TerminalUnavailable(name + " needs a terminal that can place the cursor (TERM is \"dumb\")");
  }
  termios saved{};
  if (::tcgetattr(STDIN_FILENO, &saved) != 0) {
    throw TerminalUnavailable(name + ": cannot read the terminal's settings: " + std::strerror(errno));
  }
  if (::pipe2(g.wake, O_NONBLOCK | O_CLOEXEC) != 0 || ::pipe2(g.stop, O_NONBLOCK | O_CLOEXEC) != 0) {
    const int err = errno;
    for (int* pipe : {g.wake, g.stop}) {
      for (int i = 0; i < 2; ++i) {
        if (pipe[i] >= 0) ::close(pipe[i]);
        pipe[i] = -1;
      }
    }
    throw TerminalUnavailable(name + ": cannot set up the terminal: " + std::strerror(err));
  }

  const bool mouse = MouseWanted();
  g.inFd = STDIN_FILENO;
  g.outFd = STDOUT_FILENO;
  g.saved = saved;
  g.raw = saved;
  ::cfmakeraw(&g.raw);
  g.raw.c_cc[VMIN] = 1;
  g.raw.c_cc[VTIME] = 0;
  // Alternate screen first, so that the keyboard mode pushed next belongs to
  // it: a terminal that loses the program still gives the shell its keys.
  std::string enter = "\x1b[?1049h\x1b[?7l";
  if (mouse) enter += "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
  enter += "\x1b[>31u\x1b[?u";  // kitty keyboard: all keys, events and text; then ask
  std::string leave = "\x1b[<u";
  if (mouse) leave += "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";
  leave += "\x1b[0m\x1b[?25h\x1b[?7h\x1b[?1049l";
  CopySequence(enter, g.enter, g.enterLength);
  CopySequence(leave, g.leave, g.leaveLength);
  g.resized = 0;
  g.resumed = 0;
  g.stopSignal = 0;
  g.stopThrown = 0;
  g.active = 1;

  for (int sig : TerminatingSignals) Install(sig, OnTerminatingSignal, true);
  for (int sig : FatalSignals) Install(sig, OnTerminatingSignal, false);
  auto takeIfDefault = [](int sig) {
    struct sigaction old {};
    if (::sigaction(sig, nullptr, &old) == 0 && (old.sa_flags & SA_SIGINFO) == 0 && old.sa_handler == SIG_DFL) {
      Install(sig, OnTerminatingSignal, false);
    }
  };
  for (int sig : OtherEndingSignals) takeIfDefault(sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) takeIfDefault(sig);
  Install(SIGTSTP, OnStop, true, {SIGCONT, SIGWINCH});
  Install(SIGCONT, OnContinue, false, {SIGWINCH});
  Install(SIGWINCH, OnResize, false);
  if (!atExitRegistered) {
    std::atexit(AtExit);
    atExitRegistered = true;
  }
  previousTerminate = std::set_terminate(OnTerminate);

  EnterTerminal();
  console_ = std::make_unique<TerminalConsole>(g.inFd, g.outFd, name, mouse, g.wake[0]);
  SetActiveConsole(console_.get());
  ResetConsoleState();
}

void TerminalSession::Restore() noexcept {
  if (restored_) return;
  restored_ = true;
  if (console_ && &ActiveConsole() == console_.get()) SetActiveConsole(nullptr);
  LeaveTerminal();
  g.active = 0;
}

TerminalSession::~TerminalSession() {
  Restore();
  UninstallAll();
  std::set_terminate(previousTerminate);
  previousTerminate = nullptr;
  for (int* pipe : {g.wake, g.stop}) {
    for (int i = 0; i < 2; ++i) {
      if (pipe[i] >= 0) ::close(pipe[i]);
      pipe[i] = -1;
    }
  }
}

int RunInTerminal(std::string_view programName, const std::function<int()>& program) {
  const std::string name(programName);
  try {
    TerminalSession session(programName);
    try {
      return program();
    } catch (const StopSignal& stop) {
      session.Restore();
      if (stop.signal != SIGHUP && !LeavingNote().empty()) std::fprintf(stderr, "%s\n", LeavingNote().c_str());
      CleanUpOnExit();
      ::signal(stop.signal, SIG_DFL);
      ::raise(stop.signal);
      return 128 + stop.signal;
    } catch (const std::exception& e) {
      session.Restore();
      std::fprintf(stderr, "%s: %s\n", name.c_str(), e.what());
      if (!LeavingNote().empty()) std::fprintf(stderr, "%s\n", LeavingNote().c_str());
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}

}  // namespace platform
