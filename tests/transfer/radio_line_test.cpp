#include "transfer/radio_line.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "main/transfer_port.h"
#include "platform/dos_error.h"
#include "support/fed_clock.h"
#include "support/scripted_line.h"
#include "transfer/transfer_fixture.h"

namespace transfer_test {
namespace {

using testsupport::FedClock;
using testsupport::ScriptedLine;
using testsupport::Reply;
using testsupport::FedTimeTaken;
using mz::TransferCode;
using std::chrono::milliseconds;
using namespace std::chrono_literals;

constexpr milliseconds Cycle = TestCycle;
constexpr milliseconds Pause = mz::ByteRequestPause;

const std::string Echo1F = "\x01" "12001F\r";
const std::string Block1Echo = "\x01" "140040\r";
const std::string Digits = "0123456789ABCDEF0123456789ABCDEF";
const std::string Block1Answer = "\x01" "14" + Digits + "\r";

TEST(RadioAddressText, PadsAndCutsToFourDigits) {
  EXPECT_EQ(mz::RadioAddressText("1F"), "001F");
  EXPECT_EQ(mz::RadioAddressText("  7C8 "), "07C8");
  EXPECT_EQ(mz::RadioAddressText("123456"), "3456");
  EXPECT_EQ(mz::RadioAddressText(""), "0000");
}

// The far end keeps to fed time: every wait lasts exactly its cycles.
class RadioLineTest : public TransferTest {
 protected:
  RadioLineTest() {
    OpenPort(line.path());
    OpenWaitBox();
  }
  platform::Clock::duration Taken(const std::function<void()>& step) { return FedTimeTaken(clock, step); }

  FedClock clock;
  ScriptedLine line{clock};
};

struct ByteCase {
  const char* name;
  Reply reply;
  std::string expected;
  milliseconds takes;  // from the call: the pause, then the wait
  friend void PrintTo(const ByteCase& c, std::ostream* os) { *os << c.name; }
};

class ReadRadioByteTest : public RadioLineTest, public ::testing::WithParamInterface<ByteCase> {};

TEST_P(ReadRadioByteTest, TakesOnlyAWholeAnswerToItsOwnRequest) {
  line.Then(GetParam().reply);
  EXPECT_EQ(Taken([] { EXPECT_EQ(mz::ReadRadioByte("1F"), GetParam().expected); }), GetParam().takes);
  ASSERT_EQ(line.Requests().size(), 1u);
  EXPECT_EQ(line.Requests()[0], Echo1F);
  EXPECT_EQ(mz::TransferStatus, TransferCode::Well);
}

Reply Trickle(const std::string& bytes, int gapMs) {
  Reply r;
  for (char c : bytes) r.push_back({gapMs, std::string(1, c)});
  return r;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ReadRadioByteTest,
    // Fourteen characters end the wait at once, whatever they are; fewer
    // wait out all ten cycles.
    ::testing::Values(ByteCase{"EchoAndAnswerAtOnce", {{0, Echo1F + "\x01" "1241\r"}}, "41", Pause},
                      ByteCase{"OneCharacterAPoll", Trickle(Echo1F + "\x01" "1241\r", 2), "41", Pause + 14 * 2ms},
                      ByteCase{"AnswerTwoCyclesLate", {{0, Echo1F}, {60, "\x01" "127F\r"}}, "7F", Pause + 60ms},
                      ByteCase{"AnswerInTheLastCycle", {{0, Echo1F}, {295, "\x01" "127F\r"}}, "7F", Pause + 295ms},
                      ByteCase{"AnswerJustAfterTheTenthCycle", {{0, Echo1F}, {305, "\x01" "127F\r"}}, "",
                               Pause + 10 * Cycle},
                      ByteCase{"EchoOfAnotherAddress", {{0, "\x01" "120020\r\x01" "1241\r"}}, "", Pause},
                      ByteCase{"NoCarriageReturnAfterTheValue", {{0, Echo1F + "\x01" "12415"}}, "", Pause},
                      ByteCase{"ValueNotHexadecimal", {{0, Echo1F + "\x01" "12Z1\r"}}, "", Pause},
                      ByteCase{"EchoOnly", {{0, Echo1F}}, "", Pause + 10 * Cycle},
                      ByteCase{"Silence", {}, "", Pause + 10 * Cycle}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RadioLineTest, ReadRadioByteGivesUpAfterTenCycles) {
  EXPECT_EQ(Taken([] { EXPECT_EQ(mz::ReadRadioByte("0028"), ""); }), Pause + 10 * Cycle);
}

struct AckCase {
  const char* name;
  Reply reply;
  TransferCode status;
  bool nakAlert;
  milliseconds takes;
  friend void PrintTo(const AckCase& c, std::ostream* os) { *os << c.name; }
};

class WaitForAckTest : public RadioLineTest, public ::testing::WithParamInterface<AckCase> {};

TEST_P(WaitForAckTest, EndsInTheRightStatus) {
  line.Then(GetParam().reply);
  mz::TransferPort().Write(std::string(1, mz::CAN));
  bool leftAtAlert = false;
  EXPECT_EQ(Taken([&] { leftAtAlert = RunUntilInputEnds([] { mz::WaitForAck(); }); }), GetParam().takes);
  EXPECT_EQ(leftAtAlert, GetParam().nakAlert);
  EXPECT_EQ(ScreenHas("Not Acknowledgment"), GetParam().nakAlert) << ScreenDump();
  EXPECT_EQ(mz::TransferStatus, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, WaitForAckTest,
    ::testing::Values(AckCase{"Ack", {{0, "\x06"}}, TransferCode::Well, false, 0ms},
                      AckCase{"AckThreeCyclesLate", {{90, "\x06"}}, TransferCode::Well, false, 90ms},
                      AckCase{"AckInTheLastCycle", {{565, "\x06"}}, TransferCode::Well, false, 565ms},
                      AckCase{"AckAfterNoise", {{0, "xyz"}, {5, "\x06"}}, TransferCode::Well, false, 5ms},
                      AckCase{"Nak", {{0, "\x15"}}, TransferCode::CommunicationFailure, true, 0ms},
                      AckCase{"AckAndNakTogether", {{0, "\x06\x15"}}, TransferCode::CommunicationFailure, true, 0ms},
                      AckCase{"NakTrickledAfterNoise", Trickle("noise\x15", 3), TransferCode::CommunicationFailure,
                              true, 6 * 3ms},
                      AckCase{"NoiseOnly", {{0, "hello, radio"}}, TransferCode::CommunicationFailure, false, 19 * Cycle},
                      AckCase{"AckJustAfterTheLastCycle", {{575, "\x06"}}, TransferCode::CommunicationFailure, false,
                              19 * Cycle},
                      AckCase{"Silence", {}, TransferCode::CommunicationFailure, false, 19 * Cycle}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RadioLineTest, WaitForAckGivesUpAfterNineteenCyclesWithoutAMessage) {
  mz::TransferPort().Write(std::string(1, mz::CAN));
  EXPECT_EQ(Taken([] { mz::WaitForAck(); }), 19 * Cycle);
  EXPECT_EQ(mz::TransferStatus, TransferCode::CommunicationFailure);
}

TEST_F(RadioLineTest, EscapeActsAtTheEndOfACycleAfterTheKeysBeforeIt) {
  console.PushKey("a");
  console.PushKey("b");
  PressEsc();
  mz::TransferPort().Write(std::string(1, mz::CAN));
  // One key is read at each cycle's end: "a", "b", then ESC.
  EXPECT_EQ(Taken([] { mz::WaitForAck(); }), 3 * Cycle);
  EXPECT_EQ(mz::TransferStatus, TransferCode::Escaped);
}

TEST_F(RadioLineTest, ANakGivesBothAlertsInTurn) {
  line.Then("\x15");
  PressEnter();  // closes "Not Acknowledgment"
  EXPECT_TRUE(RunUntilInputEnds([] { mz::SendCanAndWait(); }));
  EXPECT_TRUE(ScreenHas("Cannot program the MZ417T")) << ScreenDump();
  EXPECT_FALSE(ScreenHas("Not Acknowledgment"));
  EXPECT_EQ(line.Requests(), std::vector<std::string>{"\x18"});
}

TEST_F(RadioLineTest, ASilentRadioGivesOnlyTheSecondAlert) {
  EXPECT_TRUE(RunUntilInputEnds([] { mz::SendBlockAndWait("\x01" "130040" + Digits); }));
  EXPECT_TRUE(ScreenHas("Cannot program the MZ417T")) << ScreenDump();
  EXPECT_EQ(line.Requests(), std::vector<std::string>{"\x01" "130040" + Digits + "\r"});
}

TEST_F(RadioLineTest, EscapeDuringABlockWriteShowsNothing) {
  PressEsc();
  EXPECT_FALSE(RunUntilInputEnds([] { mz::SendBlockAndWait("\x01" "130040" + Digits); }));
  EXPECT_EQ(mz::TransferStatus, TransferCode::Escaped);
}

struct BlockCase {
  const char* name;
  Reply reply;
  TransferCode status;
  friend void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }
};

class ReadRadioBlockTest : public RadioLineTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(ReadRadioBlockTest, DeliversOnlyAWholeBlock) {
  line.Then(GetParam().reply);
  const std::string got = mz::ReadRadioBlock(1);
  EXPECT_EQ(mz::TransferStatus, GetParam().status);
  if (GetParam().status == TransferCode::Well) {
    EXPECT_EQ(got, Digits);
  } else {
    EXPECT_EQ(got, "\x01" "140040");
  }
  EXPECT_EQ(line.Requests(), std::vector<std::string>{Block1Echo});
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ReadRadioBlockTest,
    ::testing::Values(
        BlockCase{"EchoAndAnswerAtOnce", {{0, Block1Echo + Block1Answer}}, TransferCode::Well},
        BlockCase{"EchoWithTheAnswersStart", {{0, Block1Echo + Block1Answer.substr(0, 9)}, {20, Block1Answer.substr(9)}},
                  TransferCode::Well},
        BlockCase{"AnswerThreeCyclesAfterTheEcho", {{0, Block1Echo}, {90, Block1Answer}}, TransferCode::Well},
        BlockCase{"StrayNakBeforeTheEcho", {{0, "\x15" + Block1Echo + Block1Answer}}, TransferCode::Well},
        BlockCase{"NoiseBeyondALinesLengthIsDropped", {{0, std::string(40, 'x')}, {10, Block1Echo + Block1Answer}},
                  TransferCode::Well},
        BlockCase{"ShortLineIsTakenForAnEcho", {{0, Block1Echo + "\x01" "14AB\r"}},
                  TransferCode::CommunicationFailure},
        BlockCase{"AnswerCutShort", {{0, Block1Echo + Block1Answer.substr(0, 20)}}, TransferCode::CommunicationFailure},
        BlockCase{"AnswerWithTooFewDigits", {{0, Block1Echo + "\x01" "14" + Digits.substr(0, 20) + "\r"}},
                  TransferCode::CommunicationFailure},
        BlockCase{"AnswerOfAnotherCommand", {{0, Block1Echo + "\x01" "12" + Digits + "\r"}},
                  TransferCode::CommunicationFailure},
        BlockCase{"AnswerWithNoiseInItsDigits", {{0, Block1Echo + "\x01" "14" + Digits.substr(0, 31) + "\x15\r"}},
                  TransferCode::CommunicationFailure},
        BlockCase{"NoiseWithoutEnd", {{0, std::string(30, '?')}, {10, std::string(30, '!')}},
                  TransferCode::CommunicationFailure},
        BlockCase{"EchoOnly", {{0, Block1Echo}}, TransferCode::CommunicationFailure},
        BlockCase{"Silence", {}, TransferCode::CommunicationFailure}),
    [](const auto& info) { return std::string(info.param.name); });

struct EchoCase {
  int echoAtMs;
  milliseconds takes;
};

class ReplyWaitTest : public RadioLineTest, public ::testing::WithParamInterface<EchoCase> {};

// The echo starts the count again from its own cycle, which is the first of
// the thirteen: the cycle goes on, so twelve whole ones follow it.
TEST_P(ReplyWaitTest, ReadReplyLineWaitsThirteenCyclesAfterTheEcho) {
  line.Then({{GetParam().echoAtMs, Block1Echo}});
  EXPECT_EQ(Taken([] { mz::ReadRadioBlock(1); }), GetParam().takes);
  EXPECT_EQ(mz::TransferStatus, TransferCode::CommunicationFailure);
}

INSTANTIATE_TEST_SUITE_P(Echoes, ReplyWaitTest,
                         ::testing::Values(EchoCase{0, 13 * Cycle},    // in the first cycle: no wait added
                                           EchoCase{45, 14 * Cycle},   // in the second
                                           EchoCase{75, 15 * Cycle},   // in the third
                                           EchoCase{350, 24 * Cycle}), // in the twelfth
                         [](const auto& info) { return "EchoAt" + std::to_string(info.param.echoAtMs) + "ms"; });

TEST_F(RadioLineTest, AnAnswerInTheThirteenthCycleAfterTheEchoIsTaken) {
  line.Then({{45, Block1Echo}, {370, Block1Answer}});
  EXPECT_EQ(Taken([] { EXPECT_EQ(mz::ReadRadioBlock(1), Digits); }), 415ms);
  EXPECT_EQ(mz::TransferStatus, TransferCode::Well);
}

TEST_F(RadioLineTest, ABabblingLineDoesNotKeepTheWaitGoing) {
  // Short lines, each one looking like an echo, for longer than any wait.
  Reply babble;
  for (int i = 0; i < 150; ++i) babble.push_back({10, "x\r"});
  line.Then(babble);
  // Only the first short line restarts the count, and it came in the first
  // cycle.
  EXPECT_EQ(Taken([] { mz::ReadRadioBlock(1); }), 13 * Cycle);
  EXPECT_EQ(mz::TransferStatus, TransferCode::CommunicationFailure);
}

TEST_F(RadioLineTest, EscapeWhileWaitingForABlock) {
  PressEsc();
  EXPECT_EQ(Taken([] { mz::ReadRadioBlock(124); }), Cycle);
  EXPECT_EQ(mz::TransferStatus, TransferCode::Escaped);
  EXPECT_EQ(line.Requests(), std::vector<std::string>{"\x01" "1407F0\r"});
}

TEST_F(RadioLineTest, ExchangesNeverResetAFailure) {
  mz::TransferStatus = TransferCode::CommunicationFailure;
  line.Then(Block1Echo + Block1Answer);
  EXPECT_EQ(mz::ReadRadioBlock(1), "\x01" "140040");
  EXPECT_EQ(mz::TransferStatus, TransferCode::CommunicationFailure);
}

TEST_F(RadioLineTest, APulledCableReachesTheCallerAsADeviceError) {
  line.HangUp();
  try {
    mz::ReadRadioBlock(1);
    ADD_FAILURE() << "no device error";
  } catch (const platform::DosException& e) {
    EXPECT_EQ(e.code(), platform::DosError::DeviceIoError);
  }
}

TEST_F(RadioLineTest, ARestartDropsWhatAFailedExchangeLeftBehind) {
  // A late refusal arrives after the byte read gave up...
  line.Then({{350, "\x15"}});
  EXPECT_EQ(mz::ReadRadioByte("1F"), "");
  clock.Advance(100ms);
  // ...and is not taken for the answer to the first request after a restart.
  mz::RestartRadioLine(false);
  line.Then("\x06");
  mz::TransferPort().Write(std::string(1, mz::CAN));
  mz::WaitForAck();
  EXPECT_EQ(mz::TransferStatus, TransferCode::Well);
  EXPECT_EQ(mz::State().Kbd, "\x06");
}

// A far end on the real clock, over a line that really waits: a wait lasts
// at least its cycles, and not far beyond them.
class RadioLineOnTheRealClock : public TransferTest {
 protected:
  RadioLineOnTheRealClock() {
    OpenPort(line.path());
    OpenWaitBox();
  }
  ScriptedLine line;
};

TEST_F(RadioLineOnTheRealClock, ASilentRadioIsGivenUpAfterNineteenCycles) {
  mz::TransferPort().Write(std::string(1, mz::CAN));
  const double cycles = CyclesTaken([] { mz::WaitForAck(); });
  EXPECT_EQ(mz::TransferStatus, TransferCode::CommunicationFailure);
  EXPECT_GE(cycles, 19.0);
  EXPECT_LT(cycles, 60.0);
}

TEST_F(RadioLineOnTheRealClock, AnAnswerAfterTheEchoIsTaken) {
  mz::SetPollCycle(100ms);  // a second in all: room for a loaded machine
  line.Then({{0, Echo1F}, {50, "\x01" "127F\r"}});
  EXPECT_EQ(mz::ReadRadioByte("1F"), "7F");
}

}  // namespace
}  // namespace transfer_test
