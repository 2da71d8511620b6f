#include "transfer/read_protection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "main/shared_data.h"
#include "support/fed_clock.h"
#include "support/scripted_line.h"
#include "transfer/transfer_fixture.h"

namespace transfer_test {
namespace {

using testsupport::FedClock;
using testsupport::ScriptedLine;
using testsupport::Reply;
using testsupport::FedTimeTaken;
using mz::Data;
using mz::State;
using std::chrono::milliseconds;
using namespace std::chrono_literals;

constexpr milliseconds Cycle = TestCycle;

TEST(ProtectionAddresses, FollowTheArea) {
  EXPECT_EQ(mz::PasswordByteAddress(0), "07C0");
  EXPECT_EQ(mz::PasswordByteAddress(7), "07C7");
  EXPECT_EQ(mz::MessageByteAddress(0), "07C9");
  EXPECT_EQ(mz::MessageByteAddress(6), "07CF");
  EXPECT_EQ(mz::MessageByteAddress(7), "07D0");
  EXPECT_EQ(mz::MessageByteAddress(22), "07DF");
}

// On fed time: every wait lasts exactly its rounds.
class ProtectionTest : public TransferTest {
 protected:
  ProtectionTest() { OpenPort(line.path()); }
  platform::Clock::duration Taken(const std::function<void()>& step) { return FedTimeTaken(clock, step); }

  // The echo and the answer of a byte read.
  static std::string ByteAnswer(const std::string& address, const std::string& value) {
    return "\x01" "12" + address + "\r\x01" "12" + value + "\r";
  }
  // A protected radio's area, answered byte by byte: flag, password, message.
  void ScriptArea(const std::string& password, const std::string& message) {
    line.Then(ByteAnswer("07C8", "AA"));
    for (int n = 0; n < 8; ++n) line.Then(ByteAnswer(mz::PasswordByteAddress(n), Hex(password[n])));
    for (int n = 0; n < 23; ++n) line.Then(ByteAnswer(mz::MessageByteAddress(n), Hex(message[n])));
  }
  static std::string Hex(char c) {
    static const char digits[] = "0123456789ABCDEF";
    const unsigned char u = static_cast<unsigned char>(c);
    return {digits[u >> 4], digits[u & 15]};
  }

  FedClock clock;
  ScriptedLine line{clock};
};

struct ByteCase {
  const char* name;
  Reply reply;
  std::string expected;
  milliseconds takes;
  friend void PrintTo(const ByteCase& c, std::ostream* os) { *os << c.name; }
};

class ReadProtectionByteTest : public ProtectionTest, public ::testing::WithParamInterface<ByteCase> {};

TEST_P(ReadProtectionByteTest, TakesOnlyAWholeAnswer) {
  line.Then(GetParam().reply);
  EXPECT_EQ(Taken([] { EXPECT_EQ(mz::ReadProtectionByte("7C8"), GetParam().expected); }), GetParam().takes);
  EXPECT_EQ(line.Requests(), std::vector<std::string>{"\x01" "1207C8\r"});
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ReadProtectionByteTest,
    // A whole line after the echo ends the read at once; the echo alone
    // waits out the thirteen rounds, counted from its own.
    ::testing::Values(ByteCase{"EchoAndAnswerAtOnce", {{0, "\x01" "1207C8\r\x01" "12AA\r"}}, "AA", 0ms},
                      ByteCase{"AnswerAfterTheEcho", {{0, "\x01" "1207C8\r"}, {50, "\x01" "12AA\r"}}, "AA", 50ms},
                      ByteCase{"AnswerInTheLastRound", {{45, "\x01" "1207C8\r"}, {370, "\x01" "12AA\r"}}, "AA",
                               415ms},
                      ByteCase{"AnswerAfterTheLastRound", {{45, "\x01" "1207C8\r"}, {380, "\x01" "12AA\r"}}, "",
                               14 * Cycle},
                      ByteCase{"MalformedAnswer", {{0, "\x01" "1207C8\r\x01" "1xAA\r"}}, "", 0ms},
                      ByteCase{"ValueNotHexadecimal", {{0, "\x01" "1207C8\r\x01" "12?A\r"}}, "", 0ms},
                      ByteCase{"EchoOnly", {{0, "\x01" "1207C8\r"}}, "", 13 * Cycle},
                      ByteCase{"Silence", {}, "", 13 * Cycle}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProtectionTest, ASilentRadioIsGivenUpAfterThirteenRounds) {
  EXPECT_EQ(Taken([] { EXPECT_EQ(mz::ReadProtectionByte("07C8"), ""); }), 13 * Cycle);
}

TEST_F(ProtectionTest, ABabblingLineDoesNotKeepTheByteReadGoing) {
  Reply babble;
  for (int i = 0; i < 150; ++i) babble.push_back({10, "babble\r"});
  line.Then(babble);
  // Only the first line restarts the count, and it came in the first round.
  EXPECT_EQ(Taken([] { mz::ReadProtectionByte("07C8"); }), 13 * Cycle);
}

TEST_F(ProtectionTest, EraseWritesFFOverTheAreaFlagFirst) {
  for (int i = 0; i < 33; ++i) {
    line.Then("\x06");  // the CAN
    line.Then(Reply{});  // the byte write: no answer
  }
  line.Then("\x06");
  mz::EraseRadioPassword();
  std::vector<std::string> expected;
  std::vector<std::string> addresses = {"07C8"};
  for (int n = 0; n < 8; ++n) addresses.push_back(mz::PasswordByteAddress(n));
  for (int n = 0; n < 23; ++n) addresses.push_back(mz::MessageByteAddress(n));
  for (const std::string& a : addresses) {
    expected.push_back("\x18");
    expected.push_back("\x01" "11" + a + "FF\r");
  }
  expected.push_back("\x18");
  EXPECT_EQ(line.Requests(), expected);
  EXPECT_EQ(State().ProtectFlagHex, "FF");
  EXPECT_EQ(Data().RadioPassword, "FF");
  EXPECT_EQ(Data().RadioMessage, "FF");
}

struct FailedExchange {
  const char* name;
  Reply answer;  // to the second CAN
  milliseconds takes;
  bool refused;  // the NAK text, with its dashes
  friend void PrintTo(const FailedExchange& c, std::ostream* os) { *os << c.name; }
};

class FailedEraseTest : public ProtectionTest, public ::testing::WithParamInterface<FailedExchange> {};

TEST_P(FailedEraseTest, StopsWithItsMessage) {
  line.Then("\x06");
  line.Then(Reply{});
  line.Then(GetParam().answer);
  EXPECT_EQ(Taken([] { EXPECT_TRUE(RunUntilInputEnds([] { mz::EraseRadioPassword(); })); }), GetParam().takes);
  EXPECT_TRUE(ScreenHas("Failed communication with the MZ417T")) << ScreenDump();
  EXPECT_EQ(ScreenHas("Failed communication with the MZ417T----"), GetParam().refused);
  // Nothing more was sent after the failed CAN.
  EXPECT_EQ(line.Requests().size(), 3u);
}

// ESC is not looked at: a silent radio gets all nineteen rounds.
INSTANTIATE_TEST_SUITE_P(Exchanges, FailedEraseTest,
                         ::testing::Values(FailedExchange{"Refused", {{20, "\x15"}}, 20ms, true},
                                           FailedExchange{"Silent", {}, 19 * Cycle, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProtectionTest, EscDoesNotCutAnEraseExchangeShort) {
  PressEsc();
  line.Then("\x06");
  line.Then(Reply{});
  // The key is left to the failure's alert.
  EXPECT_EQ(Taken([] { RunUntilInputEnds([] { mz::EraseRadioPassword(); }); }), 19 * Cycle);
  EXPECT_EQ(line.Requests().size(), 3u);
}

TEST_F(ProtectionTest, AnUnprotectedRadioIsReadWithoutAQuestion) {
  line.Then(ByteAnswer("07C8", "FF"));
  int help = 0;
  EXPECT_EQ(mz::RadioPasswordClearance(help), 0);
  EXPECT_EQ(State().ProtectFlagHex, "FF");
  EXPECT_EQ(Data().RadioPassword, "");
  EXPECT_EQ(Data().RadioMessage, "");
  EXPECT_EQ(toolkit::WindowState().OpenCount, 0);
  EXPECT_EQ(line.Requests().size(), 1u);
}

TEST_F(ProtectionTest, TheRightPasswordLetsTheReadGoOn) {
  ScriptArea("abc     ", "Fleet 7                ");
  console.PushText("abc\r\r");
  int help = 0;
  EXPECT_EQ(mz::RadioPasswordClearance(help), 0);
  EXPECT_EQ(Data().RadioPassword, "abc");
  EXPECT_EQ(Data().RadioMessage, "Fleet 7                ");
  EXPECT_EQ(State().PasswordLockout, 0);
  EXPECT_EQ(toolkit::WindowState().OpenCount, 0);
}

TEST_F(ProtectionTest, TheClearanceShowsTheMessageButNeverThePassword) {
  ScriptArea("secret  ", "Fleet 7                ");
  console.PushText("sec");
  int help = 0;
  EXPECT_TRUE(RunUntilInputEnds([&] { mz::RadioPasswordClearance(help); }));
  EXPECT_TRUE(ScreenHas("PASSWORD CLEARANCE"));
  EXPECT_TRUE(ScreenHas("Fleet 7"));
  EXPECT_TRUE(ScreenHas("***"));
  EXPECT_FALSE(ScreenHas("sec")) << ScreenDump();
}

TEST_F(ProtectionTest, CaseCountsAndTheThirdWrongPasswordLocksOut) {
  ScriptArea("abc     ", std::string(23, ' '));
  console.PushText("ABC\r\r\r" "ab\r\r\r" "abcd\r\r\r");
  int help = 0;
  EXPECT_EQ(mz::RadioPasswordClearance(help), 1);
  EXPECT_EQ(State().PasswordLockout, 1);
  EXPECT_EQ(toolkit::WindowState().OpenCount, 0);
}

TEST_F(ProtectionTest, CancelRefusesWithoutLockingOut) {
  ScriptArea("abc     ", std::string(23, ' '));
  console.PushText("x\r\t\r");
  int help = 0;
  EXPECT_EQ(mz::RadioPasswordClearance(help), 1);
  EXPECT_EQ(State().PasswordLockout, 0);
}

TEST_F(ProtectionTest, APasswordTheLineGarbledIsReportedNotMatched) {
  line.Then(ByteAnswer("07C8", "AA"));
  line.Then("\x01" "1207C0\r\x01" "12#!\r");  // byte 0 garbled
  for (int n = 1; n < 8; ++n) line.Then(ByteAnswer(mz::PasswordByteAddress(n), "61"));
  for (int n = 0; n < 23; ++n) line.Then(ByteAnswer(mz::MessageByteAddress(n), "20"));
  int help = 0;
  EXPECT_TRUE(RunUntilInputEnds([&] { mz::RadioPasswordClearance(help); }));
  EXPECT_TRUE(ScreenHas("Failed communication with the MZ417T")) << ScreenDump();
  EXPECT_FALSE(ScreenHas("PASSWORD CLEARANCE"));
  EXPECT_EQ(State().PasswordLockout, 0);
}

TEST_F(ProtectionTest, NoRoomForTheAreaWritesNothing) {
  Data().FreeMemory = 2;
  PressEnter();
  mz::WriteRadioPassword();
  EXPECT_TRUE(line.Requests().empty());
}

}  // namespace
}  // namespace transfer_test
