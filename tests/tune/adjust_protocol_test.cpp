#include "tune/adjust_protocol.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <thread>

#include "platform/dos_error.h"
#include "platform/serial_port.h"
#include "platform/terminal_console.h"
#include "support/fed_clock.h"
#include "support/scripted_line.h"
#include "tune/pty_radio.h"
#include "tune/tune_fixture.h"
#include "tune/tune_main.h"

namespace tune {
namespace {

using namespace std::chrono_literals;
using tune_test::PtyRadio;
using Strings = std::vector<std::string>;

constexpr std::chrono::milliseconds ShortTime{250};

struct Line {
  PtyRadio radio;
  platform::SerialPort port;
  AdjustLink link{port, ShortTime};
  Line() { port.OpenDevice(radio.path(), platform::StopBits::Two); }
};

using tune_test::FedLine;

TEST(AdjustProtocol, AnswersEndAtAckNakOrALineThatIsNotTheEcho) {
  const std::string echo = "\x01" "523\r";
  struct Case {
    const char* name;
    testsupport::Reply reply;
    std::string answer;
    std::chrono::milliseconds takes;  // from the sending
  };
  const std::vector<Case> cases = {
      {"ack", {{0, "\x06"}}, "\x06", 0ms},
      {"nak", {{0, "\x15"}}, "\x15", 0ms},
      {"text before ack", {{0, "AB\x06"}}, "AB\x06", 0ms},
      {"line", {{0, "\x01" "52" "3F\r"}}, "\x01" "52" "3F\r", 0ms},
      {"echo then answer", {{0, echo}, {300, "\x01" "52" "3F\r"}}, "\x01" "52" "3F\r", 300ms},
      {"ack at the end of the second", {{1000, "\x06"}}, "\x06", 1000ms},
      {"ack just after the second", {{1001, "\x06"}}, "TIME OUT", 1000ms},
      {"echo only", {{0, echo}}, "TIME OUT", 1000ms},
      {"silence", {}, "TIME OUT", 1000ms},
      {"no end within the second", {{0, "\x01" "5236"}}, "TIME OUT", 1000ms},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FedLine line;
    line.radio.Then(c.reply);
    EXPECT_EQ(line.Taken([&] { EXPECT_EQ(line.link.SendCommand("52", "3"), c.answer); }), c.takes);
    EXPECT_EQ(line.radio.Requests(), Strings{echo});
    EXPECT_EQ(line.link.TimeoutFlag, 0);
  }
}

TEST(AdjustProtocol, AStaleAnswerIsNotTakenForTheNextCommand) {
  Line line;
  line.radio.SetResponder([](const std::string& l) { return l == "18" ? std::string("A\rA\r") : std::string("B\r"); });
  EXPECT_EQ(line.link.SendCommand("18", ""), "A\r");
  EXPECT_EQ(line.link.SendCommand("31", "01"), "B\r");
}

TEST(AdjustProtocol, AnAnswerThatComesAfterItsSecondIsNotTakenForTheNextCommand) {
  FedLine line;
  line.radio.Then({{1500, "A\r"}});
  line.radio.AnswerWith([](const std::string& l) {
    return testsupport::Reply{{0, l == "\x01" "18\r" ? "A\r" : "B\r"}};
  });
  EXPECT_EQ(line.link.SendCommand("18", ""), TimeOutAnswer);
  EXPECT_EQ(line.link.SendCommand("52", "3"), "B\r");
  EXPECT_EQ(line.link.SendCommand("18", ""), "A\r");
  // A reading goes out once the line has been quiet for a second: a second
  // after the late answer, not after the time-out.
  EXPECT_EQ(line.MomentOf(1), 2500ms);
  EXPECT_EQ(line.MomentOf(2), 2500ms);
}

// A command costs its own second and no more where no late answer can be
// taken for the next one's: hellos go out a second apart, and so do the
// writes of a radio that echoes them without acknowledging them or takes
// them silently; only a reading waits for the line to be quiet.
TEST(AdjustProtocol, ATimeOutCostsItsOwnSecondUnlessAReadingFollows) {
  struct Case {
    const char* name;
    std::function<testsupport::Reply(const std::string&)> radio;
    std::vector<std::pair<const char*, const char*>> commands;
    std::vector<std::chrono::milliseconds> moments;
  };
  const auto block = testsupport::Reply{{0, "\x01" "14" + std::string(32, '0') + "\r"}};
  const std::vector<Case> cases = {
      {"hellos to a radio that isn't there", [](const std::string&) { return testsupport::Reply{}; },
       {{"18", ""}, {"18", ""}, {"18", ""}}, {0ms, 1000ms, 2000ms}},
      {"writes echoed, never acknowledged",
       [&](const std::string& l) { return l.substr(1, 2) == "14" ? block : testsupport::Reply{{0, l}}; },
       {{"21", "006C0"}, {"21", "006D3"}, {"14", "0000"}, {"21", "006EF"}}, {0ms, 1000ms, 2000ms, 2000ms}},
      {"writes taken silently, then a reading",
       [&](const std::string& l) { return l.substr(1, 2) == "14" ? block : testsupport::Reply{}; },
       {{"21", "006C0"}, {"21", "006D3"}, {"14", "0000"}}, {0ms, 1000ms, 3000ms}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FedLine line;
    line.radio.AnswerWith(c.radio);
    for (const auto& [command, argument] : c.commands) line.link.SendCommand(command, argument);
    ASSERT_EQ(line.radio.RequestMoments().size(), c.moments.size());
    for (std::size_t i = 0; i < c.moments.size(); ++i) EXPECT_EQ(line.MomentOf(i), c.moments[i]) << i;
  }
}

TEST(AdjustProtocol, StoresTellARefusalFromNoAnswerAtAll) {
  const std::vector<std::tuple<const char*, std::string, bool, StoreResult>> cases = {
      {"ack", "\x06", false, StoreResult::Taken},
      {"nak", "\x15", false, StoreResult::Refused},
      // Noise is no answer to a write: the byte may not have been stored.
      {"garbage", "?%#\r", false, StoreResult::Refused},
      {"echo, then garbage", "?%#\r", true, StoreResult::Refused},
      {"echo, no acknowledgement", "", true, StoreResult::Taken},
      {"nothing at all", "", false, StoreResult::Unanswered},
  };
  for (const auto& [name, reply, echo, result] : cases) {
    SCOPED_TRACE(name);
    Line line;
    line.radio.SetEcho(echo);
    line.radio.SetResponder([&](const std::string&) { return reply; });
    EXPECT_EQ(line.link.Store("000A", "40"), result);
  }
}

TEST(AdjustProtocol, TheReleaseOnTheWayOutDoesNotWaitOutASecondPerLine) {
  FedLine line;
  EXPECT_EQ(line.link.SendCommand("31", "01"), TimeOutAnswer);
  // Without waiting for the line to go quiet, and 400 ms for each line.
  EXPECT_EQ(line.Taken([&] { line.link.Release(ReleaseKind::Leaving); }), 4 * 400ms);
  EXPECT_EQ(line.radio.Requests(),
            (Strings{"\x01" "3101\r", "\x01" "21006E1\r", "\x01" "21006F0\r", "\x01" "51\r", "\x01" "210FFEE\r"}));
}

// A radio that was not keyed since its last release gets each release line
// once, whatever it answers: nothing it refuses leaves a transmitter on.
TEST(AdjustProtocol, AReleaseOfARadioNotKeyedSendsEachLineOnce) {
  for (const char* answer : {"\x15", "\x01" "?\r", ""}) {
    SCOPED_TRACE(answer);
    FedLine line;
    line.radio.AnswerWith([](const std::string&) { return testsupport::Reply{{0, "\x06"}}; });
    line.link.SendCommand("31", "01");  // an acknowledged write
    line.radio.AnswerWith([&](const std::string& l) {
      return testsupport::Reply{{0, l == "\x01" "18\r" ? std::string("\x06") : std::string(answer)}};
    });
    line.link.Release();
    Strings lines;
    for (const std::string& r : line.radio.Requests()) {
      if (r != "\x01" "18\r") lines.push_back(r);
    }
    EXPECT_EQ(lines, (Strings{"\x01" "3101\r", "\x01" "21006E1\r", "\x01" "21006F0\r", "\x01" "51\r", "\x01" "210FFEE\r"}));
  }
}

TEST(AdjustProtocol, RegisterOperationsSendTheirLines) {
  Line line;
  line.link.SetPowerByte(64, 1);
  line.link.SetPowerByte(77, 0);
  line.link.SetFrequencyCode("0FED9");
  line.link.SetRegister2(16, 5);
  line.link.SetToneRegister(6);
  line.link.SetRadioMode("T");
  line.link.SetRadioMode("B");
  line.link.SetRadioMode("X");
  EXPECT_EQ(line.radio.Commands(),
            (Strings{"21006E0", "21006F8", "51", "21006E1", "21006F0", "51", "21006B0", "21006CF", "21006DE", "21006ED",
                     "21006F9", "63", "31121005", "317606", "210FFED", "210FFEE", "210FFEF"}));
  line.radio.ClearCommands();
  line.link.InitTestMode();
  EXPECT_EQ(line.radio.Commands(), (Strings{"3101", "21006C0", "21006D3", "21006EF", "21006F0", "61"}));
}

TEST(AdjustProtocol, AStoreFailsWhenTheRadioRefusesOrLosesIt) {
  Line line;
  EXPECT_EQ(line.link.Store("000A", "40"), StoreResult::Taken);
  EXPECT_EQ(line.radio.Byte(0x0A), 0x40);
  line.radio.SetResponder([](const std::string&) { return std::string("\x15"); });
  EXPECT_EQ(line.link.Store("000A", "41"), StoreResult::Refused);
  EXPECT_EQ(line.radio.CommandsStartingWith("11000A41").size(), 1u) << "a refusal is not sent again";
  // Silence from a radio that acknowledged a write is a line lost: sent
  // again twice, then told.
  line.radio.SetResponder([](const std::string&) { return std::string(); });
  EXPECT_EQ(line.link.Store("000A", "42"), StoreResult::Lost);
  EXPECT_EQ(line.radio.CommandsStartingWith("11000A42").size(), 3u);
  // A radio not heard from yet may give no answer to a write: that is no
  // refusal.
  Line silent;
  silent.radio.SetResponder([](const std::string&) { return std::string(); });
  EXPECT_EQ(silent.link.Store("000A", "42"), StoreResult::Unanswered);
}

TEST(AdjustProtocol, HelloStopsAtTheFirstAnswerOfAnyKindAndGivesUpAfterFive) {
  Line line;
  line.radio.SetResponder([](const std::string&) { return std::string("\x15"); });
  EXPECT_TRUE(HelloRadio(line.link));
  EXPECT_EQ(line.radio.Commands(), Strings{"18"});

  line.radio.ClearCommands();
  line.radio.SetResponder([](const std::string&) { return std::string(); });
  EXPECT_FALSE(HelloRadio(line.link));
  EXPECT_EQ(line.radio.Commands(), Strings(5, "18"));
}

TEST(AdjustProtocol, ALostLineIsReportedAfterAFewTriesNotRetriedForever) {
  FedLine line;
  line.radio.HangUp();
  // Three tries, a tenth of a second apart.
  EXPECT_EQ(line.Taken([&] {
    try {
      line.link.SendCommand("18", "");
      ADD_FAILURE() << "no error";
    } catch (const platform::DosException& e) {
      EXPECT_EQ(e.code(), platform::DosError::DeviceIoError);
    }
  }), 2 * 100ms);
  // Releasing the transmitter on the way out must not throw on a dead line.
  line.link.Release(ReleaseKind::Leaving);
}

// Stopped from outside (kill -TSTP) while the radio transmits, the program
// goes on until the transmitter is released and stops then. It runs as a job
// of a terminal's session, as under a shell with job control: the kernel
// drops stop signals to a group without one.
TEST(AdjustProtocol, ASuspensionWaitsUntilTheTransmitterIsReleased) {
  int terminal = -1;
  const pid_t shell = ::forkpty(&terminal, nullptr, nullptr, nullptr);
  ASSERT_GE(shell, 0);
  if (shell == 0) {
    int report[2];
    if (::pipe(report) != 0) ::_exit(10);
    const pid_t job = ::fork();
    if (job == 0) {
      ::setpgid(0, 0);
      while (::tcgetpgrp(STDIN_FILENO) != ::getpgrp()) std::this_thread::sleep_for(1ms);
      platform::TerminalSession session("410tune");
      Line line;
      line.link.SetRadioMode("T");
      ::raise(SIGTSTP);
      (void)!::write(report[1], "K", 1);  // still running, keyed
      line.link.Release();                // stops here
      (void)!::write(report[1], "R", 1);
      ::_exit(0);
    }
    ::close(report[1]);
    ::setpgid(job, job);
    ::signal(SIGTTOU, SIG_IGN);
    ::tcsetpgrp(STDIN_FILENO, job);
    int status = 0;
    ::waitpid(job, &status, WUNTRACED);
    if (!WIFSTOPPED(status)) ::_exit(11);
    ::fcntl(report[0], F_SETFL, O_NONBLOCK);
    char seen[2] = {};
    if (::read(report[0], seen, sizeof seen) != 1 || seen[0] != 'K') ::_exit(12);
    ::kill(job, SIGCONT);
    ::waitpid(job, &status, 0);
    ::fcntl(report[0], F_SETFL, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || ::read(report[0], seen, 1) != 1 || seen[0] != 'R') {
      ::_exit(13);
    }
    ::_exit(0);
  }
  // The terminal's side reads what the session draws until the shell ends.
  int status = -1;
  const auto until = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < until && ::waitpid(shell, &status, WNOHANG) != shell) {
    pollfd p{terminal, POLLIN, 0};
    char drain[4096];
    if (::poll(&p, 1, 10) > 0 && ::read(terminal, drain, sizeof drain) < 0) std::this_thread::sleep_for(10ms);
  }
  ::close(terminal);
  ASSERT_TRUE(WIFEXITED(status)) << "the job did not end";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "11: not stopped after the release, 12: stopped while keyed, 13: no end";
}

TEST(AdjustProtocol, HexDigits) {
  EXPECT_EQ(HexText(0), "0");
  EXPECT_EQ(HexText(777), "309");
  EXPECT_EQ(TwoDigits(5), "05");
  EXPECT_EQ(TwoDigits(0x190), "90");
}

}  // namespace
}  // namespace tune
