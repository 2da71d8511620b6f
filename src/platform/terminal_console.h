#pragma once
// The real terminal as the console, and the session that takes it over for a
// program's run.
//
// A program's main() starts the terminal like this:
//
//   int main() {
//     return platform::RunInTerminal("mz417t", [] { return RunProgram(); });
//   }
//
// or, holding the session itself:
//
//   try {
//     platform::TerminalSession session("mz417t");
//     ...
//   } catch (const platform::TerminalUnavailable& e) { ... print e.what() ... }
//
// The session refuses to start (TerminalUnavailable) when standard input or
// output is not a terminal, instead of waiting on input that never comes.
// While it runs the terminal is in raw mode on the alternate screen with
// mouse reporting (unless RADIO_NOMOUSE=1) and the kitty keyboard protocol
// where the terminal grants it. It puts the terminal back on every way out:
// the end of the session, exit(), an uncaught exception (std::terminate),
// and every signal whose default action ends the process (SIGINT, SIGTERM,
// SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1, the fatal signals and the others) unless
// the program ignores or handles it itself; SIGTSTP restores it and stops,
// SIGCONT takes it again and redraws, SIGWINCH redraws. A terminal smaller
// than 80 x 25 shows a message instead of the screen until it grows. On each
// of those ways out it also ends a running print command and removes a
// save's temporary file (platform/exit_cleanup.h).

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/key_decoder.h"
#include "platform/screen_renderer.h"

namespace platform {

class TerminalConsole final : public Console {
 public:
  // inFd and outFd are the terminal, already in raw mode; wakeFd (or -1) is
  // read and emptied when it becomes readable (the session's signal pipe).
  TerminalConsole(int inFd, int outFd, std::string programName, bool mouse, int wakeFd = -1);

  void PollInput(std::deque<InputEvent>& events) override;
  void PollInputWhileBusy(std::deque<InputEvent>& events) override;
  void WaitForInput(std::chrono::milliseconds timeout, const std::vector<int>& extraFds) override;
  void Present() override;
  void Bell() override;
  bool MouseAvailable() const override { return mouse_; }

  // The terminal's contents are unknown (resume): the next Present draws all.
  void Redraw();
  // The terminal's size, as TIOCGWINSZ reports it.
  void SetSize(int rows, int cols);
  void QuerySize();
  bool TooSmall() const { return rows_ < ScreenRows || cols_ < ScreenCols; }
  const KeyDecoder& decoder() const { return decoder_; }

  // Called by the session when a signal asked for a redraw or a new size;
  // safe to call at any time from the program's own thread.
  void HandleSignals();

 private:
  void Poll(std::deque<InputEvent>& events, KeyReader reader);
  void ReadAvailable(std::deque<InputEvent>& events, KeyReader reader);
  void Send(std::string_view bytes);
  std::string TooSmallMessage() const;

  int inFd_;
  int outFd_;
  int wakeFd_;
  std::string programName_;
  bool mouse_;
  KeyDecoder decoder_;
  ScreenRenderer renderer_;
  bool fullRedraw_ = true;
  std::uint64_t presented_ = 0;  // the screen generation last sent
  int rows_ = ScreenRows;
  int cols_ = ScreenCols;
  bool messageShown_ = false;
  bool hungUp_ = false;  // the terminal went away (outside a session)
  std::chrono::steady_clock::time_point lastByte_{};
  std::chrono::steady_clock::time_point lastBell_{};
};

// Standard input or output is not a terminal, or the terminal can't be set up.
class TerminalUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TerminalSession {
 public:
  // Takes over the terminal on standard input and output and makes it the
  // active console (with a reset screen, keyboard and mouse). One session at
  // a time. programName is used in messages.
  explicit TerminalSession(std::string_view programName);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  TerminalConsole& console() { return *console_; }
  // Gives the terminal back now, for a message on the way out; the session
  // does nothing more after it.
  void Restore() noexcept;

 private:
  std::unique_ptr<TerminalConsole> console_;
  bool restored_ = false;
};

// Runs program in a terminal session and returns its result. When there is
// no terminal, or program throws, the terminal is restored first and the
// reason is printed on standard error as "programName: reason"; the result
// is then 1.
int RunInTerminal(std::string_view programName, const std::function<int()>& program);

// A program that drives a device which must not be left running (a keyed
// transmitter) asks for this: SIGINT, SIGTERM, SIGHUP, SIGQUIT, the other
// ending signals sent from outside (SIGPIPE, SIGUSR1, SIGALRM, real-time
// signals and the like, not those of a fault) and the terminal going away
// (end of input, EIO, a hang-up) then don't end the program at once but make
// one stop request. The next poll of the keyboard, wait on a device
// (WaitForDevice) or write to the serial line throws it as StopSignal, so
// that the program unwinds through its own clean-up; further stop signals
// are held off meanwhile, however many come. RunInTerminal then
// restores the terminal and ends the process with the first signal.
struct StopSignal {
  int signal;
};
void UnwindOnStopSignals(bool on);

// Throws a stop request that is waiting to be acted on as StopSignal (once),
// unless a HoldStopRequests is alive.
void ThrowPendingStop();

// While one lives, a stop request is not thrown and device waits don't wake
// for it: the clean-up that has to reach the device (the release of a
// transmitter) runs to its end, and the request is thrown afterwards.
class HoldStopRequests {
 public:
  HoldStopRequests();
  ~HoldStopRequests();
  HoldStopRequests(const HoldStopRequests&) = delete;
  HoldStopRequests& operator=(const HoldStopRequests&) = delete;
};

// While one lives, SIGTSTP doesn't stop the program (a keyed transmitter is
// not left on while nobody runs the program): the stop is taken when the
// last one ends.
class HoldSuspension {
 public:
  HoldSuspension();
  ~HoldSuspension();
  HoldSuspension(const HoldSuspension&) = delete;
  HoldSuspension& operator=(const HoldSuspension&) = delete;
};

// Whether a HoldSuspension is alive now.
bool SuspensionHeld();

// A line for the technician that RunInTerminal prints on standard error
// after it has given the terminal back, when the program ends by a stop
// signal other than SIGHUP (nobody reads a hung-up terminal) or by an error:
// what the program could not put right on its way out. Empty forgets it.
void SetLeavingNote(std::string note);
const std::string& LeavingNote();

// poll() for one device descriptor, retried on EINTR until the time is up,
// that also ends at a stop request which can still be thrown, and throws it
// then. Returns the revents of fd (0 on time-out, -1 on error).
int WaitForDevice(int fd, short events, std::chrono::milliseconds timeout);

}  // namespace platform
