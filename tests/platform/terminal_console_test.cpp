#include "platform/terminal_console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/console.h"
#include "platform/dos_files.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "support/live_processes.h"
#include "support/pty_terminal.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

// Everything the terminal side has to read, waiting up to `wait` for more.
std::string Drain(int fd, std::chrono::milliseconds wait = 100ms) {
  std::string out;
  char buf[4096];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0) break;
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  return out;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A console on the slave side of a pseudo-terminal; the test is the terminal.
class ConsoleOnPty : public ::testing::Test {
 protected:
  void Type(const std::string& bytes) { pty_.Type(bytes); }
  std::string ReadKeyWithin(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    std::string key;
    while ((key = ReadKey()).empty() && std::chrono::steady_clock::now() < until) {
    }
    return key;
  }

  testsupport::PtyTerminal pty_;
  const int master_ = pty_.master();
  TerminalConsole* const console_ = &pty_.console();
};

TEST_F(ConsoleOnPty, PresentSendsTheScreenOnceAndThenOnlyChanges) {
  Locate(3, 5);
  PrintText("Hello");
  FlushScreen();
  const std::string first = Drain(master_);
  EXPECT_TRUE(Contains(first, "\x1b[2J"));
  EXPECT_TRUE(Contains(first, "Hello"));
  FlushScreen();
  EXPECT_EQ(Drain(master_, 20ms), "");  // nothing changed, nothing sent
  PutCell(10, 10, {0xB3, 0x07});
  FlushScreen();
  const std::string second = Drain(master_);
  EXPECT_TRUE(Contains(second, "\xe2\x94\x82"));  // │
  EXPECT_FALSE(Contains(second, "Hello"));
}

TEST_F(ConsoleOnPty, KeysAreDecodedAndALoneEscapeWaits) {
  Type("\x1b[A");
  EXPECT_EQ(ReadKeyWithin(1s), ExtendedKey(scan::Up));
  Type("\x1b");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(ReadKeyWithin(1s), "\x1b");
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, KeyDecoder::DefaultEscapeWait - 5ms);
  EXPECT_LT(took, 500ms);
  Type("\x1b[<0;7;3M");
  MouseRegisters regs{0, 0, 0, 0};
  MouseInterrupt(regs);
  ASSERT_EQ(regs[0], -1);
  const auto until = std::chrono::steady_clock::now() + 1s;
  do {
    regs = {3, 0, 0, 0};
    MouseInterrupt(regs);
  } while (regs[1] == 0 && std::chrono::steady_clock::now() < until);
  EXPECT_EQ(regs[1], 1);
  EXPECT_EQ(regs[2], 6 * 8);
  EXPECT_EQ(regs[3], 2 * 8);
}

TEST_F(ConsoleOnPty, IdlePollingSleepsInsteadOfSpinning) {
  const std::clock_t cpuStart = std::clock();
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < 300ms) ReadKey();
  const double cpuSeconds = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  EXPECT_LT(cpuSeconds, 0.1);
}

// A loop that is busy (a transfer, a save, a print-out) looks for Esc once
// per step: the mouse reports queued before a key go to the driver in that
// same look, however many there are, and the key is found behind them.
TEST_F(ConsoleOnPty, OneBusyPollTakesTheKeyBehindAnyNumberOfMouseReports) {
  using testsupport::MouseMoveReport;
  const struct {
    const char* what;
    int moves;
    std::string key, expected;
  } cases[] = {
      {"a letter behind one move", 1, "x", "x"},
      {"Esc behind a second of motion", 60, "\x1b[27u", "\x1b"},
      {"a letter behind a flood", 1000, "q", "q"},
  };
  MouseRegisters regs{0, 0, 0, 0};
  MouseInterrupt(regs);  // reset
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string input;
    for (int i = 0; i < c.moves; ++i) input += MouseMoveReport(1 + i % 25, 1 + i % 80);
    input += MouseMoveReport(7, 9) + c.key + MouseMoveReport(8, 10);
    Type(input);
    pollfd p{pty_.slave(), POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 1000), 1);
    std::this_thread::sleep_for(20ms);  // all of it has arrived
    EXPECT_EQ(ReadKeyWhileBusy(), c.expected);
    // The driver has the position of the last report before the key.
    EXPECT_EQ(MousePointerRow(), 7);
    EXPECT_EQ(MousePointerCol(), 9);
    while (ReadKeyWhileBusy() != "" || PeekInput() != NextInput::Nothing) {
    }
  }
}

// Keys typed while a loop is busy reach it in one read: an ESC with a key or
// a mouse report behind it is the Esc that stops the loop. A loop that waits
// for keys reads them as they come, and there ESC and a key in one read are
// Alt and that key, as a terminal sends them.
TEST_F(ConsoleOnPty, ABusyPollStopsOnAnEscWhateverFollowsIt) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"Esc and a letter", "\x1bx"},
      {"Esc and Enter", "\x1b\r"},
      {"Esc and Up", "\x1b\x1b[A"},
      {"Esc and a mouse move", "\x1b" + testsupport::MouseMoveReport(3, 4)},
      {"Esc and an X10 mouse report", "\x1b\x1b[MC$$"},
      {"moves, Esc, moves", testsupport::MouseMoveReport(1, 1) + "\x1b" + testsupport::MouseMoveReport(2, 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Type(c.bytes);
    std::this_thread::sleep_for(20ms);  // all of it has arrived
    EXPECT_EQ(ReadKeyWhileBusy(), "\x1b");
    while (ReadKeyWhileBusy() != "" || PeekInput() != NextInput::Nothing) {
    }
  }
  Type("\x1bx");
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(ReadKey(), "");  // Alt goes down
  EXPECT_EQ(ShiftState(), AltShiftBit);
  EXPECT_EQ(ReadKey(), ExtendedKey(45));  // Alt+X
  EXPECT_EQ(ReadKey(), "");
  EXPECT_EQ(ShiftState(), 0);
}

// An open serial port wakes a key wait when something happens on its line.
// A byte nobody reads (a late answer) or a line that has hung up stays so:
// it wakes one wait, and the waits after it sleep until a key, their time
// or a change on the line.
TEST_F(ConsoleOnPty, ALineThatStaysReadyWakesOneKeyWaitOnly) {
  using Clock = std::chrono::steady_clock;
  const auto waitTakes = [](std::chrono::milliseconds timeout) {
    const auto start = Clock::now();
    WaitForKeyOrLine(timeout);
    return Clock::now() - start;
  };
  for (const bool hangUp : {false, true}) {
    SCOPED_TRACE(hangUp ? "a line that hung up" : "an unread byte");
    int line[2];
    ASSERT_EQ(::pipe(line), 0);
    AddWakeDescriptor(line[0]);
    if (hangUp) {
      ::close(line[1]);
      line[1] = -1;
    } else {
      ASSERT_EQ(::write(line[1], "A", 1), 1);
    }
    EXPECT_LT(waitTakes(300ms), 100ms);
    EXPECT_GE(waitTakes(300ms), 250ms);
    EXPECT_GE(waitTakes(300ms), 250ms);
    // A key still ends the wait at once.
    Type("k");
    EXPECT_LT(waitTakes(300ms), 100ms);
    EXPECT_EQ(ReadKeyWithin(1s), "k");
    if (!hangUp) {
      // More bytes are news, and so is a read from the line.
      ASSERT_EQ(::write(line[1], "B", 1), 1);
      EXPECT_LT(waitTakes(300ms), 100ms);
      EXPECT_GE(waitTakes(300ms), 250ms);
      char byte;
      ASSERT_EQ(::read(line[0], &byte, 1), 1);
      LineWasRead(line[0]);
      EXPECT_LT(waitTakes(300ms), 100ms);
      EXPECT_GE(waitTakes(300ms), 250ms);
    }
    // Polling the keyboard meanwhile costs no CPU.
    const std::clock_t cpuStart = std::clock();
    const auto start = Clock::now();
    while (Clock::now() - start < 300ms) ReadKey();
    EXPECT_LT(double(std::clock() - cpuStart) / CLOCKS_PER_SEC, 0.1);
    RemoveWakeDescriptor(line[0]);
    ::close(line[0]);
    if (line[1] >= 0) ::close(line[1]);
  }
}

TEST_F(ConsoleOnPty, TerminalThatGoesAwayIsNotPolledInALoop) {
  pty_.CloseMaster();
  const std::clock_t cpuStart = std::clock();
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < 200ms) EXPECT_EQ(ReadKey(), "");
  EXPECT_LT(double(std::clock() - cpuStart) / CLOCKS_PER_SEC, 0.1);
}

TEST_F(ConsoleOnPty, BellsInQuickSuccessionRingOnce) {
  Drain(master_, 10ms);
  console_->Bell();
  console_->Bell();
  console_->Bell();
  EXPECT_EQ(Drain(master_, 20ms), "\a");
  std::this_thread::sleep_for(200ms);
  console_->Bell();
  EXPECT_EQ(Drain(master_, 20ms), "\a");
}

TEST_F(ConsoleOnPty, SmallTerminalShowsAMessageUntilItGrows) {
  PrintText("Screen text");
  console_->SetSize(20, 60);
  FlushScreen();
  const std::string message = Drain(master_);
  EXPECT_TRUE(Contains(message, "80 x 25")) << message;
  EXPECT_TRUE(Contains(message, "60 x 20")) << message;
  EXPECT_FALSE(Contains(message, "Screen text"));
  PrintText(" more");
  FlushScreen();
  EXPECT_EQ(Drain(master_, 20ms), "");
  console_->SetSize(25, 80);
  FlushScreen();
  const std::string screen = Drain(master_);
  EXPECT_TRUE(Contains(screen, "Screen text more")) << screen;
  // A tiny terminal still gets the message, wrapped, and nothing crashes.
  console_->SetSize(3, 10);
  FlushScreen();
  EXPECT_FALSE(Drain(master_).empty());
}

TEST(TerminalSession, RefusesWhenStandardInputIsNoTerminal) {
  const int saved = ::dup(STDIN_FILENO);
  const int null = ::open("/dev/null", O_RDONLY);
  ::dup2(null, STDIN_FILENO);
  ::close(null);
  try {
    TerminalSession session("mz417t");
    FAIL() << "a session without a terminal";
  } catch (const TerminalUnavailable& e) {
    EXPECT_TRUE(Contains(e.what(), "mz417t")) << e.what();
    EXPECT_TRUE(Contains(e.what(), "not a terminal")) << e.what();
  }
  ::dup2(saved, STDIN_FILENO);
  ::close(saved);
}

// Runs body in a child process whose terminal is a new pseudo-terminal;
// the test reads what the child sent and watches the terminal's settings.
class ChildOnPty {
 public:
  ChildOnPty(std::function<int()> body, int rows = 25, int cols = 80) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    pid_ = ::forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
      ::setenv("TERM", "xterm", 1);
      // As a shell starts a program (a printer test of this process may
      // have ignored it).
      ::signal(SIGPIPE, SIG_DFL);
      ::_exit(body());
    }
    observer_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
  }
  ~ChildOnPty() {
    if (pid_ > 0 && !done_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(observer_);
    ::close(master_);
  }
  // Reads until the child stops or ends; returns its waitpid status.
  int WaitForChange() {
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < until) {
      output_ += Drain(master_, 10ms);
      const pid_t got = ::waitpid(pid_, &status, WNOHANG | WUNTRACED);
      if (got == pid_) {
        output_ += Drain(master_, 50ms);
        if (!WIFSTOPPED(status)) done_ = true;
        return status;
      }
    }
    ADD_FAILURE() << "the child neither stopped nor ended";
    return -1;
  }
  void ReadMore(std::chrono::milliseconds wait) { output_ += Drain(master_, wait); }
  // Reads what the child writes until text is in it or 3 s have passed.
  void ReadUntil(const std::string& text) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds{3};
    while (output_.find(text) == std::string::npos && std::chrono::steady_clock::now() < until) {
      ReadMore(std::chrono::milliseconds{20});
    }
  }
  // What the terminal sends the child, as typed or as a mouse report.
  void Type(const std::string& bytes) {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  bool TerminalCooked() const {
    termios t{};
    ::tcgetattr(observer_, &t);
    return (t.c_lflag & (ICANON | ECHO)) == (ICANON | ECHO);
  }
  void Resize(int rows, int cols) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    ::ioctl(master_, TIOCSWINSZ, &ws);
  }
  pid_t pid() const { return pid_; }
  // The terminal goes away (its window is closed).
  void CloseTerminal() {
    ::close(master_);
    master_ = -1;
  }
  const std::string& output() const { return output_; }

 private:
  pid_t pid_ = -1;
  int master_ = -1;
  int observer_ = -1;
  bool done_ = false;
  std::string output_;
};

constexpr const char* EnterAlternate = "\x1b[?1049h";
constexpr const char* LeaveAlternate = "\x1b[?1049l";

// The terminal comes back whichever way the program ends.
TEST(TerminalSession, RestoresTheTerminalOnEveryWayOut) {
  const struct {
    const char* way;
    std::function<void()> end;
    bool signalled;
    int code;
  } ways[] = {
      {"normal end", [] {}, false, 0},
      {"exit()", [] { std::exit(3); }, false, 3},
      {"SIGTERM", [] { ::raise(SIGTERM); }, true, SIGTERM},
      {"SIGINT", [] { ::raise(SIGINT); }, true, SIGINT},
      {"SIGHUP", [] { ::raise(SIGHUP); }, true, SIGHUP},
      {"std::terminate", [] { std::terminate(); }, true, SIGABRT},
      {"SIGPIPE", [] { ::raise(SIGPIPE); }, true, SIGPIPE},
      {"SIGUSR1", [] { ::raise(SIGUSR1); }, true, SIGUSR1},
      {"SIGUSR2", [] { ::raise(SIGUSR2); }, true, SIGUSR2},
      {"SIGALRM", [] { ::raise(SIGALRM); }, true, SIGALRM},
      {"a real-time signal", [] { ::raise(SIGRTMIN + 1); }, true, SIGRTMIN + 1},
      // A program that ignores SIGPIPE itself keeps it ignored.
      {"SIGPIPE ignored meanwhile", [] { ::signal(SIGPIPE, SIG_IGN); ::raise(SIGPIPE); }, false, 0},
      // A print-out ignores it only while it runs.
      {"SIGPIPE after a print-out",
       [] {
         ::setenv("RADIO_LPT1", "|cat > /dev/null", 1);
         if (LPrint("line\r\n") != DosError::None || ClosePrinter() != DosError::None) std::exit(2);
         ::raise(SIGPIPE);
       },
       true, SIGPIPE},
  };
  for (const auto& way : ways) {
    ChildOnPty child([&] {
      TerminalSession session("radio");
      PrintText("Running");
      FlushScreen();
      if (!session.console().TooSmall()) way.end();
      return 0;
    });
    const int status = child.WaitForChange();
    if (way.signalled) {
      ASSERT_TRUE(WIFSIGNALED(status)) << way.way;
      EXPECT_EQ(WTERMSIG(status), way.code) << way.way;
    } else {
      ASSERT_TRUE(WIFEXITED(status)) << way.way;
      EXPECT_EQ(WEXITSTATUS(status), way.code) << way.way;
    }
    const std::string& out = child.output();
    const auto entered = out.find(EnterAlternate);
    const auto running = out.find("Running");
    const auto left = out.rfind(LeaveAlternate);
    EXPECT_NE(entered, std::string::npos) << way.way;
    EXPECT_NE(running, std::string::npos) << way.way;
    EXPECT_TRUE(left != std::string::npos && left > running) << way.way << ": " << ::testing::PrintToString(out);
    EXPECT_TRUE(child.TerminalCooked()) << way.way;
  }
}

// The ways a program in the middle of its work ends without unwinding, and
// what the terminal does for each.
struct WayOut {
  const char* way;
  std::function<void(ChildOnPty&)> end;
};
const std::vector<WayOut>& WaysOut() {
  static const std::vector<WayOut> ways = {
      {"SIGTERM", [](ChildOnPty& c) { ::kill(c.pid(), SIGTERM); }},
      {"SIGINT", [](ChildOnPty& c) { ::kill(c.pid(), SIGINT); }},
      {"SIGHUP", [](ChildOnPty& c) { ::kill(c.pid(), SIGHUP); }},
      {"SIGQUIT", [](ChildOnPty& c) { ::kill(c.pid(), SIGQUIT); }},
      {"SIGUSR1", [](ChildOnPty& c) { ::kill(c.pid(), SIGUSR1); }},
      {"SIGUSR2", [](ChildOnPty& c) { ::kill(c.pid(), SIGUSR2); }},
      {"SIGALRM", [](ChildOnPty& c) { ::kill(c.pid(), SIGALRM); }},
      {"SIGSEGV", [](ChildOnPty& c) { ::kill(c.pid(), SIGSEGV); }},
      {"the terminal closing", [](ChildOnPty& c) { c.CloseTerminal(); }},
  };
  return ways;
}

template <typename Check>
bool Eventually(Check check, std::chrono::milliseconds limit = 3s) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!check()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

// A print command runs in a process group of its own, which no signal of
// the terminal's reaches: it ends with the program whichever way that ends.
TEST(TerminalSession, APrintCommandEndsWithTheProgram) {
  std::vector<WayOut> ways = WaysOut();
  ways.push_back({"exit", [](ChildOnPty& c) { c.Type("x"); }});
  int n = 0;
  for (const WayOut& way : ways) {
    SCOPED_TRACE(way.way);
    const std::string marker = "77." + std::to_string(::getpid() % 1000) + std::to_string(++n);
    ChildOnPty child([&] {
      ::setenv("RADIO_LPT1", ("|cat > /dev/null; (trap '' TERM; sleep " + marker + ") & sleep " + marker).c_str(), 1);
      TerminalSession session("radio");
      if (LPrint("line\r\n") != DosError::None) return 2;
      PrintText("Printing");
      FlushScreen();
      for (;;) {
        if (ReadKey() == "x") std::exit(0);
      }
    });
    child.ReadUntil("Printing");
    ASSERT_TRUE(Eventually([&] { return testsupport::AnyLiveProcessWith(marker); }));
    way.end(child);
    child.WaitForChange();
    EXPECT_TRUE(Eventually([&] { return !testsupport::AnyLiveProcessWith(marker); }));
  }
}

// A save that a signal interrupts (on a slow disk) leaves no temporary file;
// the data file stays as it was.
TEST(TerminalSession, ASaveThatASignalEndsLeavesNoTemporaryFile) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "save.XXXXXX").string();
  const fs::path dir = ::mkdtemp(pattern.data());
  const fs::path file = dir / "RADIO.dat";
  for (const WayOut& way : WaysOut()) {
    SCOPED_TRACE(way.way);
    std::ofstream(file) << "the user's file";
    ChildOnPty child([&] {
      TerminalSession session("radio");
      WhileSaving([] {
        PrintText("Saving");
        FlushScreen();
        for (;;) ::pause();
      });
      SaveFileReplacing(file.string(), "new contents");
      return 3;
    });
    child.ReadUntil("Saving");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++entries;
    EXPECT_EQ(entries, 2);  // the file and the temporary one
    way.end(child);
    const int status = child.WaitForChange();
    EXPECT_TRUE(WIFSIGNALED(status));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"RADIO.dat"});
    std::ifstream in(file);
    std::string contents;
    std::getline(in, contents);
    EXPECT_EQ(contents, "the user's file");
  }
  fs::remove_all(dir);
}

TEST(TerminalSession, ErrorOfTheProgramIsShownAfterTheTerminalIsBack) {
  ChildOnPty child([] { return RunInTerminal("radio", []() -> int { throw std::runtime_error("it broke"); }); });
  const int status = child.WaitForChange();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string& out = child.output();
  const auto left = out.rfind(LeaveAlternate);
  const auto message = out.find("radio: it broke");
  ASSERT_NE(message, std::string::npos) << out;
  EXPECT_LT(left, message);
  EXPECT_TRUE(child.TerminalCooked());
}

// A program that unwinds on stop signals: a device wait wakes at a stop
// request; while the release of the device is under way, stop signals (also
// those sent from outside, like SIGUSR1) are held off, however many come,
// and the first one ends the program once the release is done.
TEST(TerminalSession, StopRequestsWakeDeviceWaitsAndWaitForTheRelease) {
  const struct {
    const char* name;
    std::vector<int> heldOff;  // raised while the release is under way
    int sent;                  // sent by the test while the program waits
    int ends;
  } cases[] = {
      {"during a wait", {}, SIGTERM, SIGTERM},
      {"during the release", {SIGUSR2, SIGTERM, SIGHUP, SIGHUP}, 0, SIGUSR2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ChildOnPty child([&] {
      UnwindOnStopSignals(true);
      return RunInTerminal("radio", [&] {
        int line[2];
        if (::pipe(line) != 0) return 2;
        {
          const HoldStopRequests release;
          for (int sig : c.heldOff) ::raise(sig);
          const auto start = std::chrono::steady_clock::now();
          try {
            WaitForDevice(line[0], POLLIN, 100ms);
            ThrowPendingStop();
          } catch (const StopSignal&) {
            return 3;
          }
          if (std::chrono::steady_clock::now() - start < 90ms) return 4;
        }
        PrintText("Released");
        FlushScreen();
        WaitForDevice(line[0], POLLIN, 8s);
        return 5;
      });
    });
    if (c.sent != 0) {
      child.ReadUntil("Released");
      std::this_thread::sleep_for(50ms);
      ::kill(child.pid(), c.sent);
    }
    const auto sent = std::chrono::steady_clock::now();
    const int status = child.WaitForChange();
    EXPECT_LT(std::chrono::steady_clock::now() - sent, 2s);
    ASSERT_TRUE(WIFSIGNALED(status)) << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    EXPECT_EQ(WTERMSIG(status), c.ends);
    EXPECT_TRUE(Contains(child.output(), "Released"));
    EXPECT_GT(child.output().rfind(LeaveAlternate), child.output().find("Released"));
    EXPECT_TRUE(child.TerminalCooked());
  }
}

// The terminal is asked for every motion of the mouse, buttons down or not,
// so that the pointer follows it; the request is undone on the way out.
TEST(TerminalSession, MouseMotionIsReportedAndThePointerFollowsIt) {
  ChildOnPty child([] {
    ::unsetenv("RADIO_NOMOUSE");
    TerminalSession session("radio");
    MouseRegisters regs{0, 0, 0, 0};
    MouseInterrupt(regs);  // reset
    regs = {1, 0, 0, 0};
    MouseInterrupt(regs);  // show
    PrintText("Ready");
    FlushScreen();
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < until) {
      ReadKey();
      if (MouseReported() && MousePointerRow() == 6 && MousePointerCol() == 12) return 0;
    }
    return 1;
  });
  child.ReadUntil("Ready");
  ASSERT_TRUE(Contains(child.output(), "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h")) << child.output();
  child.Type("\x1b[<35;12;6M");  // a move with no button down
  const int status = child.WaitForChange();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(Contains(child.output(), "\x1b[?1003l"));
}

// The program runs as a job of the terminal's session (a session leader's
// own group would be orphaned, and the kernel drops stop signals to such a
// group): the child plays the shell, checks the terminal while the job is
// stopped and continues it.
TEST(TerminalSession, SuspendGivesTheTerminalBackAndResumeRedraws) {
  ChildOnPty shell([] {
    const pid_t job = ::fork();
    if (job == 0) {
      ::setpgid(0, 0);
      while (::tcgetpgrp(STDIN_FILENO) != ::getpgrp()) std::this_thread::sleep_for(1ms);
      TerminalSession session("radio");
      PrintText("Before");
      FlushScreen();
      ::raise(SIGTSTP);
      PrintText(" after");
      FlushScreen();
      return 0;
    }
    ::setpgid(job, job);
    ::signal(SIGTTOU, SIG_IGN);
    ::tcsetpgrp(STDIN_FILENO, job);
    int status = 0;
    ::waitpid(job, &status, WUNTRACED);
    if (!WIFSTOPPED(status)) return 11;
    termios t{};
    ::tcgetattr(STDIN_FILENO, &t);
    const bool cooked = (t.c_lflag & (ICANON | ECHO)) == (ICANON | ECHO);
    ::kill(job, SIGCONT);
    ::waitpid(job, &status, 0);
    if (!cooked) return 10;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 12;
  });
  const int status = shell.WaitForChange();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10: raw while stopped, 11: did not stop";
  const std::string& out = shell.output();
  const auto firstLeave = out.find(LeaveAlternate);
  ASSERT_NE(firstLeave, std::string::npos);
  const std::string resumed = out.substr(firstLeave);
  EXPECT_TRUE(Contains(resumed, EnterAlternate));
  EXPECT_TRUE(Contains(resumed, "\x1b[2J"));  // drawn whole again
  EXPECT_TRUE(Contains(resumed, "Before after")) << ::testing::PrintToString(resumed);
  EXPECT_TRUE(shell.TerminalCooked());
}

TEST(TerminalSession, WindowGrowingPastTheMinimumBringsTheScreenBack) {
  ChildOnPty child(
      [] {
        TerminalSession session("radio");
        PrintText("The screen");
        const auto until = std::chrono::steady_clock::now() + 3s;
        while (std::chrono::steady_clock::now() < until && session.console().TooSmall()) ReadKey();
        for (int i = 0; i < 10; ++i) ReadKey();
        return session.console().TooSmall() ? 1 : 0;
      },
      20, 60);
  child.ReadUntil("80 x 25");
  ASSERT_TRUE(Contains(child.output(), "80 x 25")) << child.output();
  EXPECT_FALSE(Contains(child.output(), "The screen"));
  child.Resize(25, 80);
  const int status = child.WaitForChange();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(Contains(child.output(), "The screen"));
}

}  // namespace
}  // namespace platform
