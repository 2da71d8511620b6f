// Program and Read against the simulated radio: the image that arrives in
// the radio, the configuration that comes back, the read protection, and
// every way the line can fail.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "main/shared_data.h"
#include "main/transfer_port.h"
#include "support/simulated_radio.h"
#include "transfer/flow_fixture.h"
#include "transfer/operator_console.h"
#include "transfer/program_radio.h"
#include "transfer/radio_image.h"
#include "transfer/read_radio.h"
#include "transfer/sample_configurations.h"
#include "transfer/transfer_fixture.h"

namespace transfer_test {
namespace {

using testsupport::SimulatedRadio;
using Keys = std::vector<std::string>;

// The full round trip: the sample goes into an empty radio, the memory is compared with the
// encoded image, and a Read has to rebuild the same configuration from that memory.
TEST_F(FlowTest, ProgramWritesTheImageAndReadBringsItBack) {
  StartRadio({});
  const mz::ProgrammingData sample = SampleConfiguration();
  mz::Data() = sample;
  PlainAnswers();
  Program();
  EXPECT_TRUE(op.SawText(ProgrammedAlert)) << op.SeenList() << "\n" << op.Screen();
  const SimulatedRadio::Memory memory = radio->ReadMemory();
  ExpectImageIn(memory, sample);
  // The protection area was erased (NO to the protection question).
  for (int a = 0x7C0; a < 0x7E0; ++a) EXPECT_EQ(memory[static_cast<std::size_t>(a)], 0xFF) << a;
  const auto stats = radio->Stats();
  EXPECT_EQ(stats.at("protocol_errors"), 0u);
  // As many writes as the image has lines, so no block was left out or sent again.
  EXPECT_EQ(stats.at("block_writes"), mz::EncodeImage(mz::Data()).size());

  // Cleared, then read back.
  mz::InitDataAndTables();
  // Emptied so that the serial number checked below can only have come from the radio.
  mz::Data().SerialNumber.clear();
  const mz::ProgrammingData cleared = mz::Data();
  Read();
  EXPECT_TRUE(op.SawText(ReadAlert)) << op.SeenList() << "\n" << op.Screen();
  // The expected result is worked out from the data as it stood before the Read together with the
  // radio's memory.
  EXPECT_TRUE(SameConfiguration(mz::Data(), ReadBack(cleared, memory)));
  EXPECT_EQ(mz::Data().SerialNumber, "U123456");
  EXPECT_EQ(mz::Data().NumSystems, sample.NumSystems);
  EXPECT_EQ(mz::Data().NumGroups, sample.NumGroups);
  EXPECT_EQ(mz::Data().FreeMemory, sample.FreeMemory);
  // Systems and groups are numbered from 1.
  for (int s = 1; s <= sample.NumSystems; ++s) EXPECT_EQ(mz::Data().Systems[s].SystemTag, sample.Systems[s].SystemTag);
  for (int g = 1; g <= sample.NumGroups; ++g) {
    EXPECT_EQ(mz::Data().Groups[g].GroupTag, sample.Groups[g].GroupTag);
    EXPECT_EQ(mz::Data().Groups[g].Owner, sample.Groups[g].Owner);
  }
  EXPECT_EQ(radio->Stats().at("protocol_errors"), 0u);
}

TEST_F(FlowTest, AFullRadioReadsBackWhole) {
  const mz::ProgrammingData full = FullConfiguration();
  const SimulatedRadio::Memory memory = RadioHolding(full);
  // The simulated radio starts with this memory, so nothing has to be programmed first.
  StartRadio({}, &memory);
  PlainAnswers();
  Read();
  EXPECT_TRUE(op.SawText(ReadAlert));
  EXPECT_EQ(mz::Data().NumGroups, 106);
  // 106 groups use up the memory to the last place, where an empty configuration has 110 free.
  EXPECT_EQ(mz::Data().FreeMemory, 0);
  for (int g = 1; g <= 106; ++g) EXPECT_EQ(mz::Data().Groups[g], full.Groups[g]) << g;
}

TEST_F(FlowTest, ProgrammingNoSystemsClearsTheRadio) {
  const SimulatedRadio::Memory memory = RadioHolding(SampleConfiguration());
  StartRadio({}, &memory);
  PlainAnswers();
  Program();
  EXPECT_TRUE(op.SawText(ProgrammedAlert));
  const auto stats = radio->Stats();
  // Clearing takes a single block. The sample's other blocks stay in the memory, but block 1 now
  // says that there are no systems, and a Read goes no further.
  EXPECT_EQ(stats.at("block_writes"), 1u);
  const SimulatedRadio::Memory now = radio->ReadMemory();
  const std::array<std::uint8_t, 16> empty{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0};
  // Address 0x40 is where block 1 begins. Its bytes 6, 7, 14 and 15 are zero and the others FF.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(now[static_cast<std::size_t>(0x40 + i)], empty[static_cast<std::size_t>(i)]);

  // Such a radio reads back as the empty configuration.
  mz::Data() = UsersOwnConfiguration();
  Read();
  EXPECT_TRUE(op.SawText(ReadAlert));
  EXPECT_EQ(mz::Data().NumSystems, 0);
  EXPECT_EQ(mz::Data().FreeMemory, 110);
  EXPECT_EQ(radio->Stats().at("block_reads"), 2u);  // the serial block and block 1
}

// ---- The line failing ----

struct ProgramFault {
  // A way for the line or the radio to fail, given as options for the simulated radio.
  const char* name;
  std::vector<std::string> options;
  // Has to equal the text of a rule given to the operator, since SawText compares whole rule texts
  // and does not search the screen.
  std::string alert;  // the alert that tells the user
  friend void PrintTo(const ProgramFault& c, std::ostream* os) { *os << c.name; }
};

class ProgramFaultTest : public FlowTest, public ::testing::WithParamInterface<ProgramFault> {};

TEST_P(ProgramFaultTest, EndsInItsAlertNeverInSuccess) {
  StartRadio(GetParam().options);
  mz::Data() = SampleConfiguration();
  PlainAnswers();
  // Holds for one appearance. A second failure alert would find no rule, and the operator would
  // stop the test with Stuck.
  op.When(FailedAlert, {Enter});  // Yes: give up
  const double cycles = CyclesTaken([&] { Program(); });
  EXPECT_TRUE(op.SawText(GetParam().alert)) << op.SeenList() << "\n" << op.Screen();
  EXPECT_FALSE(op.SawText(ProgrammedAlert));
  // No wait beyond the cycles of the exchanges involved.
  EXPECT_LT(cycles, 3 * 19 + 2 * 10 + 10);
  // Windows left open here would mean that a failure path returned without closing its boxes.
  EXPECT_EQ(toolkit::WindowState().OpenCount, 0);
}

// A refused write first brings "Not Acknowledgment" and then the same failure question as the
// other faults, which the rule in the test answers. In the cases with "--after" the fault sets in
// part of the way through, when programming is already going on. The model cases make one of the
// two model bytes unacceptable at a time, and these end in the model alert instead of a
// communication failure.
INSTANTIATE_TEST_SUITE_P(
    Faults, ProgramFaultTest,
    ::testing::Values(ProgramFault{"Silent", {"--fault", "silent"}, FailedAlert},
                      ProgramFault{"Garbage", {"--fault", "garbage"}, FailedAlert},
                      ProgramFault{"PartialLines", {"--fault", "partial"}, FailedAlert},
                      ProgramFault{"ShortLines", {"--fault", "short"}, FailedAlert},
                      ProgramFault{"StrayNaks", {"--fault", "stray-nak"}, FailedAlert},
                      ProgramFault{"RefusesEveryWrite", {"--fault", "nak"}, "Not Acknowledgment"},
                      ProgramFault{"RefusesBlock14", {"--nak-block", "14"}, "Not Acknowledgment"},
                      ProgramFault{"RefusesBlock123", {"--nak-block", "123"}, "Not Acknowledgment"},
                      ProgramFault{"SilentAfterTenBlocks", {"--fault", "silent", "--after", "10"}, FailedAlert},
                      ProgramFault{"GarbageAfterTenBlocks", {"--fault", "garbage", "--after", "10"}, FailedAlert},
                      ProgramFault{"CablePulledAfterTenBlocks", {"--fault", "drop", "--after", "10"}, FailedAlert},
                      ProgramFault{"TooSlow", {"--slow", "400"}, FailedAlert},
                      ProgramFault{"FirstModelByte80", {"--model", "80:21"}, ModelAlert},
                      ProgramFault{"SecondModelByte35", {"--model", "41:35"}, ModelAlert}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlowTest, ARadioAnsweringWithinItsCyclesIsProgrammed) {
  // A delay of 40 still fits into the waiting cycles, while 400 in the fault cases does not. The
  // model bytes 7F and 25 are accepted, though 80 in the first place or 35 in the second is not.
  StartRadio({"--slow", "40", "--model", "7F:25"});
  mz::Data() = SampleConfiguration();
  PlainAnswers();
  Program();
  EXPECT_TRUE(op.SawText(ProgrammedAlert)) << op.SeenList() << "\n" << op.Screen();
  ExpectImageIn(radio->ReadMemory(), SampleConfiguration());
}

TEST_F(FlowTest, ARetryAfterAFailureProgramsTheWholeImageAgain) {
  // Block 14 is refused once; the second pass writes everything from block 1.
  StartRadio({"--fault", "nak", "--after", "13", "--fault-count", "1"});
  mz::Data() = SampleConfiguration();
  PlainAnswers();
  // The question opens on Yes, so Tab moves to No before Enter presses it. The rule holds once: a
  // second failure would leave the program without an answer.
  op.When(FailedAlert, {Tab, Enter});  // No: start again
  Program();
  EXPECT_TRUE(op.SawText("Not Acknowledgment"));
  EXPECT_TRUE(op.SawText(ProgrammedAlert)) << op.SeenList() << "\n" << op.Screen();
  ExpectImageIn(radio->ReadMemory(), SampleConfiguration());
  // The first pass got 13 blocks written before the refusal, and the refused write is not counted.
  // The second pass then adds the whole image, which shows that it did not resume at block 14.
  EXPECT_EQ(radio->Stats().at("block_writes"), 13 + mz::EncodeImage(mz::Data()).size());
}

TEST_F(FlowTest, ARetryAfterThePulledCableSaysTheDeviceIsGone) {
  StartRadio({"--fault", "drop", "--after", "5"});
  mz::Data() = SampleConfiguration();
  PlainAnswers();
  // Answering No starts a second pass, and that pass meets a device that no longer exists.
  op.When(FailedAlert, {Tab, Enter});
  Program();
  EXPECT_TRUE(op.SawText(FailedAlert));
  // The rule for this alert comes from PlainAnswers and matches any row containing "Device".
  EXPECT_TRUE(op.SawText("Device")) << op.SeenList() << "\n" << op.Screen();
  EXPECT_FALSE(op.SawText(ProgrammedAlert));
  EXPECT_FALSE(mz::TransferPort().IsOpen());
}

TEST_F(FlowTest, EscBetweenBlocksStopsProgrammingWithoutAMessage) {
  // Cycles longer than any answer takes: the key is read between blocks.
  mz::SetPollCycle(mz::DefaultPollCycle);
  // The slow line makes the transfer last long enough for the key to arrive while blocks are still
  // being sent.
  StartRadio({"--baud", "9600"});
  mz::Data() = SampleConfiguration();
  PlainAnswers();
  // The progress box itself sets off the key, so Esc is pressed as soon as programming is under
  // way.
  op.When("Programming MZ417T radio", {Esc});
  // Not expected to fire. If the alert did come up, this rule would record it and the check below
  // would fail, instead of the test hanging until Stuck.
  op.When(FailedAlert, {Enter});
  Program();
  EXPECT_FALSE(op.SawText(ProgrammedAlert));
  EXPECT_FALSE(op.SawText(FailedAlert));
  // Fewer writes than the image has lines prove that Esc cut the transfer short.
  EXPECT_LT(radio->Stats().at("block_writes"), mz::EncodeImage(mz::Data()).size());
}

// A failure during Read. Unlike in ProgramFault the answer is part of the case, since the alerts
// offer different buttons.
struct ReadFault {
  const char* name;
  std::vector<std::string> options;
  std::string alert;
  Keys answer;  // to that alert: give up
  friend void PrintTo(const ReadFault& c, std::ostream* os) { *os << c.name; }
};

class ReadFaultTest : public FlowTest, public ::testing::WithParamInterface<ReadFault> {};

TEST_P(ReadFaultTest, EndsInItsAlertWithTheUsersDataKept) {
  const SimulatedRadio::Memory memory = RadioHolding(SampleConfiguration());
  StartRadio(GetParam().options, &memory);
  // The user's data differs from what the radio holds, so a Read that failed halfway and had
  // already stored something would show.
  const mz::ProgrammingData mine = UsersOwnConfiguration();
  mz::Data() = mine;
  PlainAnswers();
  // Given after PlainAnswers and therefore tried first. For the model alert both have a rule, but
  // when one fires all rules with the same text wait until the box has gone, so one alert does not
  // get two answers.
  op.When(GetParam().alert, GetParam().answer);
  const double cycles = CyclesTaken([&] { Read(); });
  EXPECT_TRUE(op.SawText(GetParam().alert)) << op.SeenList() << "\n" << op.Screen();
  EXPECT_FALSE(op.SawText(ReadAlert));
  EXPECT_TRUE(SameConfiguration(mz::Data(), mine));
  EXPECT_EQ(mz::Data().SerialNumber, mine.SerialNumber);
  // Each wait lasts at most its cycles: the flag, the model byte, the serial
  // block, and a block or two after the late answers.
  EXPECT_LT(cycles, 13 + 10 + 13 + 13 + 13);
  EXPECT_EQ(toolkit::WindowState().OpenCount, 0);
}

// Esc chooses Cancel in either order of the failure alert's buttons, and
// gives up at the abort question.
const Keys CancelFirst = {Esc};
const Keys CancelSecond = {Esc};

// The number after "--after" counts the radio's answers, beginning with the serial block: 5 lets
// the serial block and blocks 1 to 4 through. A cable pulled during a Read ends in a device error,
// whereas the same fault during programming ends in the failure alert.
INSTANTIATE_TEST_SUITE_P(
    Faults, ReadFaultTest,
    ::testing::Values(
        ReadFault{"Silent", {"--fault", "silent"}, FailedAlert, CancelFirst},
        ReadFault{"Garbage", {"--fault", "garbage"}, FailedAlert, CancelFirst},
        ReadFault{"PartialLines", {"--fault", "partial"}, FailedAlert, CancelFirst},
        // A short serial block leaves the serial number and reading goes on.
        ReadFault{"ShortLines", {"--fault", "short"}, FailedAlert, CancelSecond},
        ReadFault{"StrayNaks", {"--fault", "stray-nak"}, FailedAlert, CancelFirst},
        ReadFault{"SilentAfterFiveBlocks", {"--fault", "silent", "--after", "5"}, FailedAlert, CancelSecond},
        ReadFault{"GarbageAfterFiveBlocks", {"--fault", "garbage", "--after", "5"}, FailedAlert, CancelSecond},
        ReadFault{"PartialAfterFiveBlocks", {"--fault", "partial", "--after", "5"}, FailedAlert, CancelSecond},
        ReadFault{"ShortAfterFiveBlocks", {"--fault", "short", "--after", "5"}, FailedAlert, CancelSecond},
        // The serial block, blocks 1-12 and the 3 systems' 7 blocks and 6
        // groups: 26 answers, then block 123 gets none.
        ReadFault{"NoGroupMemoryBlock", {"--fault", "silent", "--after", "26"}, FailedAlert, CancelSecond},
        ReadFault{"CablePulledAfterTenBlocks", {"--fault", "drop", "--after", "10"}, "Device I/O error", {Enter}},
        ReadFault{"TooSlow", {"--slow", "500"}, FailedAlert, CancelFirst},
        ReadFault{"AnotherModel", {"--model", "80:21"}, ModelAlert, {Enter}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlowTest, ARetriedReadStartsCleanAndSucceeds) {
  const mz::ProgrammingData sample = SampleConfiguration();
  const SimulatedRadio::Memory memory = RadioHolding(sample);
  // Block 40's worth of trouble: the radio misses one answer after block 4.
  StartRadio({"--fault", "silent", "--after", "5", "--fault-count", "1"}, &memory);
  PlainAnswers();
  // Here Retry is the button the alert opens on, so Enter alone repeats the Read.
  op.When(FailedAlert, {Enter});  // Retry
  const mz::ProgrammingData before = mz::Data();
  Read();
  EXPECT_TRUE(op.SawText(FailedAlert));
  EXPECT_TRUE(op.SawText(ReadAlert)) << op.SeenList() << "\n" << op.Screen();
  // The expected data is built from the state before the first attempt, so anything left over from
  // the broken pass would make the comparison fail.
  EXPECT_TRUE(SameConfiguration(mz::Data(), ReadBack(before, memory)));
  EXPECT_EQ(mz::Data().SerialNumber, "U123456");
}

TEST_F(FlowTest, EscBetweenBlocksLeavesTheUsersData) {
  // With the default cycle, answers on the slow line arrive before a wait runs out, and Esc is
  // read between two blocks.
  mz::SetPollCycle(mz::DefaultPollCycle);
  const SimulatedRadio::Memory memory = RadioHolding(SampleConfiguration());
  StartRadio({"--baud", "9600"}, &memory);
  const mz::ProgrammingData mine = UsersOwnConfiguration();
  mz::Data() = mine;
  PlainAnswers();
  // Esc is pressed when the progress text appears, with the transfer already running.
  op.When("Reading data from MZ417T", {Esc});
  op.When("Abort saving process", {Esc});  // should ESC land in a wait: give up
  Read();
  EXPECT_FALSE(op.SawText(ReadAlert));
  EXPECT_TRUE(SameConfiguration(mz::Data(), mine));
}

// ---- Read protection ----

std::vector<std::string> ProtectedRadio() {
  // Password "abc", flag AA, message "Fleet 7".
  return {"--poke", "07C0=616263202020202041",  // password and flag... flag below
          "--poke", "07C8=AA", "--poke", "07C9=466C6565742037"};
}

TEST_F(FlowTest, AProtectedRadioIsReadAfterItsPassword) {
  const SimulatedRadio::Memory memory = RadioHolding(SampleConfiguration());
  // The options are applied on top of the given memory and in their order: the first one writes
  // nine bytes from 07C0, and its last byte, at 07C8, is then replaced by the flag AA. The area
  // holds 8 bytes of password padded with blanks, 1 byte of flag and 23 bytes of message.
  StartRadio(ProtectedRadio(), &memory);
  PlainAnswers();
  // The first Enter ends the entry line, the second presses OK.
  op.When("PASSWORD CLEARANCE", {"a", "b", "c", Enter, Enter});
  Read();
  EXPECT_TRUE(op.SawText(ReadAlert)) << op.SeenList() << "\n" << op.Screen();
  EXPECT_EQ(mz::Data().RadioPassword, "abc");
  // Only the seven bytes set by the options are compared; the message field goes on behind them.
  EXPECT_EQ(mz::Data().RadioMessage.substr(0, 7), "Fleet 7");
  // A right password leaves the lockout at 0, so later Reads stay possible.
  EXPECT_EQ(mz::State().PasswordLockout, 0);
}

TEST_F(FlowTest, TheThirdWrongPasswordLocksReadingOut) {
  const SimulatedRadio::Memory memory = RadioHolding(SampleConfiguration());
  StartRadio(ProtectedRadio(), &memory);
  const mz::ProgrammingData mine = UsersOwnConfiguration();
  mz::Data() = mine;
  PlainAnswers();
  op.When("PASSWORD CLEARANCE", {"x", Enter, Enter});
  op.When("You have entered wrong PASSWORD.", {Enter, "y", Enter, Enter}, 1);
  // The two rules share one text and the later one is tried first, so "ABC" is the second attempt
  // and "y" the third. "ABC" counts as wrong although the password is "abc": upper and lower case
  // differ. The leading Enter closes the alert before the next attempt is typed.
  op.When("You have entered wrong PASSWORD.", {Enter, "A", "B", "C", Enter, Enter}, 1);
  op.When("Cancel: Verify did not match password", {Enter});
  Read();
  EXPECT_TRUE(op.SawText("Cancel: Verify did not match password")) << op.SeenList() << "\n" << op.Screen();
  EXPECT_EQ(mz::State().PasswordLockout, 1);
  EXPECT_TRUE(SameConfiguration(mz::Data(), mine));
  // The password is settled before any block is asked for, so a locked-out user has received
  // nothing of the configuration.
  EXPECT_EQ(radio->Stats().at("block_reads"), 0u);

  // Every later Read does nothing at all, even with the right password.
  op.When("PASSWORD CLEARANCE", {"a", "b", "c", Enter, Enter});
  // Counts every byte that reached the radio, so an equal number afterwards means that the second
  // Read did not even send a request.
  const auto bytesBefore = radio->Stats().at("received");
  Read();
  EXPECT_EQ(radio->Stats().at("received"), bytesBefore);
  EXPECT_TRUE(SameConfiguration(mz::Data(), mine));
}

TEST_F(FlowTest, ProgrammingWithAPasswordProtectsTheRadio) {
  StartRadio({});
  mz::Data() = SampleConfiguration();
  PlainAnswers();
  // The question opens on NO, which is why PlainAnswers needs a bare Enter for it and YES takes a
  // Tab first.
  op.When("PASSWORD INQUIRY", {Tab, Enter});  // YES
  op.When("PASSWORD OPTION", {"p", "w", "1", "2", Enter, Enter});
  // Without this rule the second entry would find no keys and end in Stuck.
  op.When("VERIFY PASSWORD", {"p", "w", "1", "2", Enter, Enter});
  op.When("MESSAGE OPTION", {"H", "e", "l", "l", "o", Enter, Enter});
  Program();
  EXPECT_TRUE(op.SawText(ProgrammedAlert)) << op.SeenList() << "\n" << op.Screen();
  const SimulatedRadio::Memory memory = radio->ReadMemory();
  // The length is given because the area is not a terminated string.
  const std::string area(reinterpret_cast<const char*>(&memory[0x7C0]), 32);
  // "pw12" is padded to 8 bytes, the flag is 1 byte and "Hello" is padded to 23, together the 32
  // bytes from 0x7C0 to 0x7DF.
  EXPECT_EQ(area, std::string("pw12    ") + '\xAA' + "Hello" + std::string(18, ' '));
  // The protection area is written byte by byte and counted apart from the blocks of the image; 32
  // means that each byte was written once.
  EXPECT_EQ(radio->Stats().at("byte_writes"), 32u);

  // A Read now asks for it.
  op.When("PASSWORD CLEARANCE", {"p", "w", "1", "2", Enter, Enter});
  Read();
  EXPECT_TRUE(op.SawText("PASSWORD CLEARANCE"));
  EXPECT_TRUE(op.SawText(ReadAlert)) << op.SeenList() << "\n" << op.Screen();
}

TEST_F(FlowTest, AProtectedRadioKeepsItsPasswordUnlessAskedTwice) {
  StartRadio(ProtectedRadio());
  mz::Data() = SampleConfiguration();
  PlainAnswers();
  // The first question gets NO from PlainAnswers, which on an unprotected radio is enough to erase
  // the area. A protected radio asks a second time, and NO here keeps the password.
  op.When("PASSWORD ACKNOWLDGEMENT", {Tab, Enter});  // NO
  Program();
  EXPECT_TRUE(op.SawText("PASSWORD ACKNOWLDGEMENT"));
  EXPECT_TRUE(op.SawText(ProgrammedAlert));
  EXPECT_EQ(radio->ReadMemory()[0x7C8], 0xAA);
  // No byte write at all: the area was neither erased nor rewritten, while the image itself went
  // out in blocks.
  EXPECT_EQ(radio->Stats().at("byte_writes"), 0u);
}

TEST_F(FlowTest, AFullRadioHasNoRoomForAPassword) {
  StartRadio({});
  mz::Data() = FullConfiguration();
  PlainAnswers();
  // Overrules the NO of PlainAnswers, because this rule is given later.
  op.When("PASSWORD INQUIRY", {Tab, Enter});  // YES
  op.When("No enough memory for password protection", {Enter});
  Program();
  EXPECT_TRUE(op.SawText("No enough memory for password protection"));
  EXPECT_TRUE(op.SawText(ProgrammedAlert)) << op.SeenList() << "\n" << op.Screen();
  // Neither a password nor an erase may touch the area, since a full configuration needs the
  // memory for its own blocks.
  EXPECT_EQ(radio->Stats().at("byte_writes"), 0u);
  ExpectImageIn(radio->ReadMemory(), FullConfiguration());
}

TEST_F(FlowTest, ARefusedEraseIsReportedAndProgrammingGoesOn) {
  // The three byte reads pass; the erase's first CAN is refused.
  StartRadio({"--fault", "nak", "--fault-count", "4"});
  mz::Data() = SampleConfiguration();
  PlainAnswers();
  Program();
  // Another text than FailedAlert. That alert has no rule in this test, so a failure of the
  // programming itself would end in Stuck.
  EXPECT_TRUE(op.SawText("Failed communication with the MZ417T")) << op.SeenList() << "\n" << op.Screen();
  // The failed erase costs one alert and does not stop the image from being written.
  EXPECT_TRUE(op.SawText(ProgrammedAlert));
}

}  // namespace
}  // namespace transfer_test
