#include "platform/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/console.h"
#include "support/live_processes.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class PrinterTarget {
 public:
  PrinterTarget() {
    std::string pattern = (fs::temp_directory_path() / "lpt1.XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
  }
  ~PrinterTarget() {
    ClosePrinter();
    PrinterStatus();  // takes a failure the test left latched
    SetPrinterTimeLimit(std::chrono::milliseconds{0});
    ::unsetenv("RADIO_LPT1");
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string File(const std::string& name) const { return dir_ + "/" + name; }
  void Set(const std::string& target) const { ::setenv("RADIO_LPT1", target.c_str(), 1); }
  std::string Contents(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  std::string dir_;
};

constexpr std::uint8_t Ready = printer_status::NotBusy | printer_status::Selected;
constexpr std::uint8_t FaultBits = printer_status::IoError | printer_status::TimeOut | printer_status::OutOfPaper;

TEST(Printer, FileTargetIsAppendedTo) {
  PrinterTarget lpt;
  lpt.Set(lpt.File("out.prn"));
  EXPECT_EQ(PrinterStatus(), Ready);
  ASSERT_EQ(LPrint("  \r\n"), DosError::None);  // LPRINT opens the printer itself
  ASSERT_EQ(LPrint("page 1\r\n\f"), DosError::None);
  ASSERT_EQ(ClosePrinter(), DosError::None);
  ASSERT_EQ(OpenPrinter(), DosError::None);
  ASSERT_EQ(LPrint("again\r\n"), DosError::None);
  ASSERT_EQ(ClosePrinter(), DosError::None);
  EXPECT_EQ(ClosePrinter(), DosError::None);
  EXPECT_EQ(lpt.Contents("out.prn"), "  \r\npage 1\r\n\fagain\r\n");
}

TEST(Printer, TargetThatCannotBeOpenedIsAFault) {
  PrinterTarget lpt;
  lpt.Set(lpt.File("no-such-dir/out.prn"));
  EXPECT_NE(PrinterStatus() & FaultBits, 0);
  EXPECT_NE(LPrint("x"), DosError::None);
  EXPECT_NE(LPrint("y"), DosError::None);
  EXPECT_NE(PrinterStatus() & FaultBits, 0);
  ClosePrinter();
  lpt.Set("|   ");  // no command at all
  EXPECT_NE(PrinterStatus() & FaultBits, 0);
  EXPECT_EQ(OpenPrinter(), DosError::DeviceUnavailable);
}

// The shell judges the command line: one that begins with a builtin or an
// assignment prints; one whose command is not found, or that the shell
// can't parse, ends with a failure status and the print-out has failed.
TEST(Printer, TheShellJudgesTheCommandLine) {
  const struct {
    std::string command;  // OUT stands for the file it prints into
    bool prints;
  } cases[] = {
      {"set -e; cat > OUT", true},
      {"umask 077; cat > OUT", true},
      {"export X=1; cat > OUT", true},
      {"trap '' HUP; cat > OUT", true},
      {"X=1 cat > OUT", true},
      {"{ cat; } > OUT", true},
      {"radio-test-no-such-spooler -d lp0", false},
      {"set -e; radio-test-no-such-spooler; cat > OUT", false},
      {"( cat > OUT", false},  // the shell can't parse it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    PrinterTarget lpt;
    std::string command = c.command;
    if (const auto out = command.find("OUT"); out != std::string::npos) {
      command.replace(out, 3, "'" + lpt.File("out.prn") + "'");
    }
    lpt.Set("|" + command);
    EXPECT_EQ(PrinterStatus(), Ready);
    const DosError written = LPrint("line\r\n");
    const DosError closed = ClosePrinter();
    if (c.prints) {
      EXPECT_EQ(written, DosError::None);
      EXPECT_EQ(closed, DosError::None);
      EXPECT_EQ(lpt.Contents("out.prn"), "line\r\n");
      EXPECT_EQ(PrinterStatus(), Ready);
    } else {
      EXPECT_NE(closed, DosError::None);
      EXPECT_NE(PrinterStatus() & FaultBits, 0);  // the error handler finds the fault
    }
  }
}

// A FIFO or device whose reader goes away mid print-out: the write fails and
// the program goes on (the signal for it is never left to end the program).
TEST(Printer, AReaderThatGoesAwayIsAFailedWriteNotTheEnd) {
  PrinterTarget lpt;
  const std::string fifo = lpt.File("lpt1.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  lpt.Set(fifo);
  ::signal(SIGPIPE, SIG_DFL);  // as at start-up, before any print command
  ASSERT_EQ(OpenPrinter(), DosError::None);
  ::close(reader);
  EXPECT_EQ(LPrint("line\r\n"), DosError::DeviceIoError);
  EXPECT_NE(ClosePrinter(), DosError::None);
  EXPECT_NE(PrinterStatus() & FaultBits, 0);
}

TEST(Printer, PipeFeedsTheCommandAndReportsItsFailure) {
  PrinterTarget lpt;
  lpt.Set("|cat > '" + lpt.File("piped.prn") + "'");
  EXPECT_EQ(PrinterStatus(), Ready);
  ASSERT_EQ(LPrint("line\r\n"), DosError::None);
  ASSERT_EQ(ClosePrinter(), DosError::None);
  EXPECT_EQ(lpt.Contents("piped.prn"), "line\r\n");

  lpt.Set("|exit 3");
  ASSERT_EQ(OpenPrinter(), DosError::None);
  LPrint("x");
  EXPECT_NE(ClosePrinter(), DosError::None);
  EXPECT_NE(PrinterStatus() & FaultBits, 0);  // the error handler still finds it

  // A command that stops reading: the write fails, the program lives on.
  lpt.Set("|true");
  ASSERT_EQ(OpenPrinter(), DosError::None);
  DosError error = DosError::None;
  for (int i = 0; i < 64 && error == DosError::None; ++i) error = LPrint(std::string(64 * 1024, 'x'));
  EXPECT_EQ(error, DosError::DeviceIoError);
  ClosePrinter();
}

pid_t PidIn(const std::string& file) {
  long pid = 0;
  std::ifstream(file) >> pid;
  return static_cast<pid_t>(pid);
}

// The command that led process group pid has been reaped, and nothing of
// its group is left running (what TERM ends may take a moment to go).
void ExpectNothingLeftOf(pid_t pid) {
  EXPECT_NE(::kill(pid, 0), 0);
  int live = testsupport::LiveMembersOf(pid);
  for (int i = 0; i < 100 && live > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds{10});
    live = testsupport::LiveMembersOf(pid);
  }
  EXPECT_EQ(live, 0);
}

// A command that doesn't end after the print-out is given the time limit,
// then ended with all it started; Esc abandons it at once.
TEST(Printer, CommandThatDoesNotEndIsEndedWithItsGroup) {
  using namespace std::chrono;
  struct Case {
    const char* what;
    std::string command;  // after "echo $$ > pid;"
    bool esc;
  };
  const Case cases[] = {
      {"sleeps", "sleep 100", false},
      {"ignores TERM", "trap '' TERM; sleep 100; sleep 100", false},
      {"leaves a child that ignores TERM", "(trap '' TERM; sleep 100) & sleep 100", false},
      {"abandoned with Esc", "trap '' TERM; sleep 100", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrinterTarget lpt;
    HeadlessConsole console;
    SetPrinterTimeLimit(c.esc ? milliseconds{20000} : milliseconds{300});
    lpt.Set("|echo $$ > '" + lpt.File("pid") + "'; " + c.command);
    ASSERT_EQ(LPrint("line\r\n"), DosError::None);
    for (int i = 0; i < 200 && PidIn(lpt.File("pid")) == 0; ++i) std::this_thread::sleep_for(milliseconds{10});
    const pid_t pid = PidIn(lpt.File("pid"));
    ASSERT_GT(pid, 0);
    if (c.esc) console.PushKey("\x1b");
    const auto start = steady_clock::now();
    EXPECT_EQ(ClosePrinter(), DosError::PrinterFault);
    const auto took = steady_clock::now() - start;
    EXPECT_LT(took, milliseconds{c.esc ? 1500 : 2000});  // the limit, the time TERM gets, some slack
    if (!c.esc) {
      EXPECT_GE(took, milliseconds{300});
    }
    EXPECT_NE(PrinterStatus() & FaultBits, 0);
    ExpectNothingLeftOf(pid);
  }
}

// A print-out that failed (the command closed its input) is not waited for:
// the command is ended with its group at once, however long the time limit.
TEST(Printer, CommandOfAFailedPrintOutIsEndedAtOnce) {
  using namespace std::chrono;
  PrinterTarget lpt;
  HeadlessConsole console;
  SetPrinterTimeLimit(milliseconds{20000});
  lpt.Set("|echo $$ > '" + lpt.File("pid") + "'; exec 0<&-; (trap '' TERM; sleep 100) & sleep 100");
  ASSERT_EQ(OpenPrinter(), DosError::None);
  for (int i = 0; i < 200 && PidIn(lpt.File("pid")) == 0; ++i) std::this_thread::sleep_for(milliseconds{10});
  const pid_t pid = PidIn(lpt.File("pid"));
  ASSERT_GT(pid, 0);
  const std::string input = "/proc/" + std::to_string(pid) + "/fd/0";
  for (int i = 0; i < 200 && fs::exists(input); ++i) std::this_thread::sleep_for(milliseconds{10});
  ASSERT_FALSE(fs::exists(input));
  ::signal(SIGPIPE, SIG_IGN);
  EXPECT_EQ(LPrint("line\r\n"), DosError::DeviceIoError);
  const auto start = steady_clock::now();
  EXPECT_NE(ClosePrinter(), DosError::None);
  EXPECT_LT(steady_clock::now() - start, milliseconds{5000});  // the grace TERM gets, and slack for a loaded machine
  EXPECT_NE(PrinterStatus() & FaultBits, 0);
  ExpectNothingLeftOf(pid);
}

// A command whose first process ends in time with success, leaving
// something of its own behind: the print-out has succeeded, and what is
// left of the command's group is ended with it, even what ignores TERM and
// the hang-up.
TEST(Printer, NothingOfTheCommandOutlivesThePrint) {
  using namespace std::chrono;
  const struct {
    const char* what;
    std::string command;  // after "echo $$ > pid;"
  } cases[] = {
      {"a child that ignores TERM and HUP", "(trap '' TERM HUP; sleep 100) & cat > /dev/null"},
      {"a child that ends at TERM", "sleep 100 & cat > /dev/null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PrinterTarget lpt;
    HeadlessConsole console;
    SetPrinterTimeLimit(milliseconds{5000});
    lpt.Set("|echo $$ > '" + lpt.File("pid") + "'; " + c.command);
    ASSERT_EQ(LPrint("line\r\n"), DosError::None);
    for (int i = 0; i < 200 && PidIn(lpt.File("pid")) == 0; ++i) std::this_thread::sleep_for(milliseconds{10});
    const pid_t pid = PidIn(lpt.File("pid"));
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(milliseconds{100});  // the child is under way
    const auto start = steady_clock::now();
    EXPECT_EQ(ClosePrinter(), DosError::None);
    EXPECT_LT(steady_clock::now() - start, milliseconds{2000});  // the time TERM gets, some slack
    EXPECT_EQ(PrinterStatus(), Ready);
    ExpectNothingLeftOf(pid);
  }
}

// The command starts with every signal at its default (SIGPIPE too, which
// the print-out itself ignores), and the program has its own disposition
// back once the print-out has ended, whatever it was.
TEST(Printer, TheCommandStartsWithDefaultSignalsAndTheProgramKeepsItsOwn) {
  struct sigaction handled {};
  handled.sa_handler = [](int) {};
  sigemptyset(&handled.sa_mask);
  struct sigaction ignored {};
  ignored.sa_handler = SIG_IGN;
  sigemptyset(&ignored.sa_mask);
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  struct sigaction before {};
  ::sigaction(SIGPIPE, nullptr, &before);
  const struct {
    const char* what;
    const struct sigaction* program;
  } cases[] = {{"default", &standard}, {"handled", &handled}, {"ignored", &ignored}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ::sigaction(SIGPIPE, c.program, nullptr);
    ::signal(SIGUSR2, SIG_IGN);
    for (int print = 0; print < 2; ++print) {
      PrinterTarget lpt;
      lpt.Set("|grep SigIgn /proc/$$/status > '" + lpt.File("ignored") + "'; cat > /dev/null");
      ASSERT_EQ(LPrint("line\r\n"), DosError::None);
      EXPECT_EQ(ClosePrinter(), DosError::None);
      const unsigned long long mask = std::stoull(lpt.Contents("ignored").substr(7), nullptr, 16);
      EXPECT_EQ(mask & (1ULL << (SIGPIPE - 1)), 0u);
      EXPECT_EQ(mask & (1ULL << (SIGUSR2 - 1)), 0u);
      struct sigaction after {};
      ::sigaction(SIGPIPE, nullptr, &after);
      EXPECT_EQ(after.sa_handler, c.program->sa_handler);
    }
    ::signal(SIGUSR2, SIG_DFL);
  }
  ::sigaction(SIGPIPE, &before, nullptr);
}

TEST(Printer, CommandThatEndsInTimeIsWaitedFor) {
  PrinterTarget lpt;
  SetPrinterTimeLimit(std::chrono::milliseconds{5000});
  lpt.Set("|sleep 0.3; cat > '" + lpt.File("slow.prn") + "'");
  ASSERT_EQ(LPrint("line\r\n"), DosError::None);
  EXPECT_EQ(ClosePrinter(), DosError::None);
  EXPECT_EQ(lpt.Contents("slow.prn"), "line\r\n");
  EXPECT_EQ(PrinterStatus(), Ready);
}

}  // namespace
}  // namespace platform
