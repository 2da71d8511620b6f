// Program and Read on fed time, against a radio on the line that answers
// after set delays: the moment each wait gives up is exactly its cycles, and
// an answer is taken up to the end of its last cycle and not after.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "main/shared_data.h"
#include "main/transfer_port.h"
#include "support/fed_clock.h"
#include "transfer/operator_console.h"
#include "transfer/program_radio.h"
#include "transfer/radio_image.h"
#include "transfer/read_radio.h"
#include "transfer/sample_configurations.h"
#include "support/scripted_line.h"
#include "transfer/transfer_fixture.h"

namespace transfer_test {
namespace {

using testsupport::FedClock;
using testsupport::ScriptedLine;
using testsupport::Reply;
using std::chrono::milliseconds;
using namespace std::chrono_literals;

constexpr milliseconds Cycle = TestCycle;
constexpr milliseconds Pause = mz::ByteRequestPause;

const std::string Enter = OperatorConsole::Enter;
const std::string Esc = OperatorConsole::Esc;
const std::string ProgrammedAlert = "MZ417T radio is programmed";
const std::string ReadAlert = "Successfully read from";
const std::string FailedAlert = "Communication failed";
const std::string CannotProgram = "Cannot program the MZ417T";
const std::string FailedExchange = "Failed communication with the MZ417T";

// A radio that keeps to the protocol, answering each kind of request after
// its delay; silent answers nothing at all.
struct Radio {
  testsupport::SimulatedRadio::Memory memory = RadioHolding(SampleConfiguration());
  int byteDelayMs = 0;   // echo and answer of a "12" read
  int ackDelayMs = 0;    // ACK of a CAN or a "13" write
  int blockDelayMs = 0;  // the answer of a "14" read, after its echo
  bool silent = false;

  static std::string Hex(unsigned value, int digits) {
    static const char hex[] = "0123456789ABCDEF";
    std::string text;
    for (int i = digits - 1; i >= 0; --i) text.push_back(hex[(value >> (4 * i)) & 15]);
    return text;
  }
  Reply operator()(const std::string& request) {
    if (silent) return {};
    if (request == "\x18") return {{ackDelayMs, "\x06"}};
    const std::string command = request.substr(1, 2);
    const std::size_t address = std::stoul(request.substr(3, 4), nullptr, 16) & 0x7FF;
    const std::string echo = request;
    if (command == "12") return {{byteDelayMs, echo + "\x01" "12" + Hex(memory[address], 2) + "\r"}};
    if (command == "14") {
      std::string digits;
      for (std::size_t i = 0; i < 16; ++i) digits += Hex(memory[(address + i) & 0x7FF], 2);
      return {{0, echo}, {blockDelayMs, "\x01" "14" + digits + "\r"}};
    }
    if (command == "11") {
      memory[address] = static_cast<std::uint8_t>(std::stoul(request.substr(7, 2), nullptr, 16));
      return {};
    }
    if (command == "13") {
      for (std::size_t i = 0; i < 16; ++i) {
        memory[(address + i) & 0x7FF] = static_cast<std::uint8_t>(std::stoul(request.substr(7 + 2 * i, 2), nullptr, 16));
      }
      return {{ackDelayMs, "\x06"}};
    }
    return {};
  }
};

class TimingTest : public TransferBase {
 protected:
  TimingTest() {
    line.AnswerWith([this](const std::string& request) { return radio(request); });
    mz::TransferPort().OpenDevice(line.path());
    // The user lets it go its way: NO to protection, OK to every alert,
    // Yes or Cancel to giving up.
    op.When("PASSWORD INQUIRY", {Enter}, 10);
    op.When(FailedExchange, {Enter}, 10);
    op.When(CannotProgram, {Enter}, 10);
    op.When(ProgrammedAlert, {Enter}, 10);
    op.When(ReadAlert, {Enter}, 10);
    op.When(FailedAlert, {Esc}, 10);
  }

  // The fed moment the text first showed, from the start of the operation.
  std::optional<milliseconds> Moment(const std::string& text) const {
    const auto at = op.MomentOf(text);
    if (!at) return std::nullopt;
    return std::chrono::duration_cast<milliseconds>(*at - FedClock::Start);
  }
  int Requests(const std::string& command) {
    int count = 0;
    for (const std::string& r : line.Requests()) count += r.compare(0, command.size(), command) == 0;
    return count;
  }

  OperatorConsole op;
  Radio radio;
  FedClock clock;
  ScriptedLine line{clock};
};

struct Timing {
  const char* name;
  int byteDelayMs, ackDelayMs, blockDelayMs;
  bool silent;
  std::string text;  // the alert looked for
  milliseconds at;   // and its moment
  friend void PrintTo(const Timing& c, std::ostream* os) { *os << c.name; }
};

class ProgramTimingTest : public TimingTest, public ::testing::WithParamInterface<Timing> {};

TEST_P(ProgramTimingTest, ShowsItsAlertAtItsMoment) {
  radio.byteDelayMs = GetParam().byteDelayMs;
  radio.ackDelayMs = GetParam().ackDelayMs;
  radio.silent = GetParam().silent;
  mz::Data() = SampleConfiguration();
  mz::ProgramRadio();
  EXPECT_EQ(Moment(GetParam().text), GetParam().at) << op.SeenList() << "\n" << op.Screen();
  EXPECT_EQ(toolkit::WindowState().OpenCount, 0);
}

// The byte reads of the model check wait ten cycles each, the CAN exchanges
// of the erase and of the image nineteen.
const milliseconds ByteReads = 3 * Pause;
INSTANTIATE_TEST_SUITE_P(
    Radios, ProgramTimingTest,
    ::testing::Values(
        // Both model bytes unanswered: the first passes, the second fails.
        Timing{"Silent", 0, 0, 0, true, FailedAlert, 2 * (Pause + 10 * Cycle)},
        // The first byte's late answer comes during the second read: fourteen
        // characters end it at once, and they are not its answer.
        Timing{"BytesJustAfterTheirTenthCycle", 305, 0, 0, false, FailedAlert, Pause + 305ms},
        Timing{"BytesInTheirTenthCycle", 295, 0, 0, false, ProgrammedAlert, 3 * (Pause + 295ms)},
        // The erase's first CAN times out.
        Timing{"AcksJustAfterTheirNineteenthCycle", 0, 575, 0, false, FailedExchange, ByteReads + 19 * Cycle}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimingTest, AcksInTheirNineteenthCycleProgramTheRadio) {
  radio.ackDelayMs = 565;
  mz::Data() = SampleConfiguration();
  mz::ProgramRadio();
  // The erase's 33 exchanges, the CAN and every block, each acknowledged late.
  const int acks = 33 + 1 + static_cast<int>(mz::EncodeImage(mz::Data()).size());
  EXPECT_EQ(Moment(ProgrammedAlert), ByteReads + acks * 565ms) << op.SeenList() << "\n" << op.Screen();
  EXPECT_FALSE(Moment(CannotProgram));
}

class ReadTimingTest : public TimingTest, public ::testing::WithParamInterface<Timing> {};

TEST_P(ReadTimingTest, ShowsItsAlertAtItsMoment) {
  radio.byteDelayMs = GetParam().byteDelayMs;
  radio.blockDelayMs = GetParam().blockDelayMs;
  radio.silent = GetParam().silent;
  mz::Data() = UsersOwnConfiguration();
  mz::ReadRadio();
  EXPECT_EQ(Moment(GetParam().text), GetParam().at) << op.SeenList() << "\n" << op.Screen();
  EXPECT_EQ(toolkit::WindowState().OpenCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Radios, ReadTimingTest,
    ::testing::Values(
        // The flag read's thirteen rounds, the model byte's ten cycles, the
        // serial block's thirteen.
        Timing{"Silent", 0, 0, 0, true, FailedAlert, 13 * Cycle + Pause + 10 * Cycle + 13 * Cycle},
        // The serial block's answer after its echo, which came in its first cycle.
        Timing{"BlockJustAfterItsThirteenthCycle", 0, 0, 395, false, FailedAlert, Pause + 13 * Cycle}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimingTest, BlocksInTheirThirteenthCycleAreRead) {
  radio.blockDelayMs = 385;
  mz::Data() = UsersOwnConfiguration();
  mz::ReadRadio();
  EXPECT_TRUE(SameConfiguration(mz::Data(), ReadBack(UsersOwnConfiguration(), radio.memory)));
  EXPECT_EQ(Moment(ReadAlert), Pause + Requests("\x01" "14") * 385ms) << op.SeenList() << "\n" << op.Screen();
}

TEST_F(TimingTest, EscIsTakenAfterTheBlockWhoseAckCameAtOnce) {
  op.When("Programming MZ417T radio", {Esc});
  mz::Data() = SampleConfiguration();
  mz::ProgramRadio();
  EXPECT_FALSE(Moment(FailedAlert));
  EXPECT_EQ(Requests("\x01" "13"), 1);
}

TEST_F(TimingTest, EscWhileAnAckIsLateEndsItsWaitingCycle) {
  radio.ackDelayMs = 45;
  op.When("Programming MZ417T radio", {Esc});
  mz::Data() = SampleConfiguration();
  mz::ProgramRadio();
  // The erase's 33 exchanges, then the image's CAN, given up at the end of
  // its first cycle.
  EXPECT_EQ(Moment(FailedAlert), ByteReads + 33 * 45ms + Cycle) << op.SeenList() << "\n" << op.Screen();
  EXPECT_EQ(Requests("\x01" "13"), 0);
}

}  // namespace
}  // namespace transfer_test
