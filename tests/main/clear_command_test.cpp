/*
 * Checks the command that deletes all systems by filling the configuration with marked values,
 * queuing an answer to its question and comparing data and screen afterwards. OK must reset the
 * configuration and redraw the status line and title box, while Esc and Cancel must leave both
 * data and screen as they were. The last test queues no answer, to catch the command while it is
 * still asking.
 */
#include "main/clear_command.h"

#include "frame_fixture.h"
#include "main/main_screen.h"

namespace mz::testing {
namespace {

// GoogleTest builds a new fixture for each test, so the data below is filled in again before every
// one.
class ClearCommandTest : public FrameTest {
 protected:
  // A configuration as a Read leaves it: two systems with groups, changed
  // common data, a serial number and a message in the title box.
  ClearCommandTest() {
    ProgrammingData& d = Data();
    d.NumSystems = 2;
    d.NumGroups = 4;
    // Of 110 memories the MOTOROLA system takes 2, the LTR system 4 and the four groups 1 each,
    // which leaves 100.
    d.FreeMemory = 110 - 2 - 4 - 4;
    d.Systems[1].SystemType = SystemTypeMotorola;
    d.Systems[1].SystemTag = "POLICE";
    d.Systems[2].SystemType = SystemTypeLtr;
    // Entry s is the first group of system s and entry s + 10 its last: system 1 has groups 1 to
    // 3, system 2 has group 4 alone. The owners set below have to agree with these ranges.
    d.SystemGroupRange[1] = 1;
    d.SystemGroupRange[11] = 3;
    d.SystemGroupRange[2] = 4;
    d.SystemGroupRange[12] = 4;
    for (int g = 1; g <= 4; ++g) {
      d.Groups[g].Owner = g <= 3 ? 1 : 2;
      d.Groups[g].GroupTag = "GRP";
      d.Groups[g].SizeCode = 3;
    }
    d.CurrentSystem = 2;
    d.CurrentGroup = 4;
    CommonDataRecord& c = d.CommonData;
    c.HomeSystem = 2;
    c.HomeGroup = 1;
    c.SystemTagTimer = 9;
    c.AlertTone = 0;
    c.Interconnect = 1;
    c.FailsoftAlert = 1;
    c.AutoInterconnect = 0;
    c.PhoneTimeoutTimer = 4;
    c.ScanFunction = 1;
    c.RxScanResumeDelay = 20;
    c.TxScanResumeDelay = 30;
    c.TxScanRevert = 1;
    c.ScanRevert = 1;
    c.ScanIntervalTimer = 3;
    c.FirstDigitDelay = 5;
    c.PttHoldTime = 6;
    c.AniTiming = 7;
    d.DtmfMemories[4] = "1234*#";
    d.AniCode = "99P";
    d.SerialNumber = "4170123";
    d.RadioMessage = "HELLO";
    d.RadioPassword = "SECRET";
    d.SystemReadFlags[2] = 1;
    State().ColorMonitor = -1;
    State().ComPort = 2;
    State().CommonDataSet = 1;
    // Drawn last, so that the box shows the serial number and message set above.
    DrawTitleBox();
  }
};

TEST_F(ClearCommandTest, OkEmptiesTheConfiguration) {
  // Shows that the serial number was on the screen beforehand; otherwise the blank row 22 expected
  // at the end would prove nothing.
  ASSERT_EQ(Text(22, 29, 20), " Serial No.: 4170123");
  // The answer is queued first, because the call below returns only once its question has been
  // answered.
  PressEnter();
  DeleteAllSystems();

  const ProgrammingData& d = Data();
  EXPECT_EQ(d.NumSystems, 0);
  EXPECT_EQ(d.NumGroups, 0);
  EXPECT_EQ(d.FreeMemory, 110);
  EXPECT_EQ(d.CurrentSystem, 1);
  EXPECT_EQ(d.CurrentGroup, 1);
  for (int i = 1; i <= 20; ++i) EXPECT_EQ(d.SystemGroupRange[i], 0);
  for (int s = 1; s <= MaxSystems; ++s) EXPECT_EQ(d.Systems[s], SystemRecord{}) << s;
  for (int g = 1; g <= MaxGroups; ++g) EXPECT_EQ(d.Groups[g], GroupRecord{}) << g;

  // The constructor put 5, 7 and 3 into these three fields: the first two must drop to 0, the 3
  // must survive.
  CommonDataRecord cleared;  // the start-up values, apart from three
  cleared.FirstDigitDelay = 0;
  cleared.AniTiming = 0;
  cleared.ScanIntervalTimer = 3;  // kept
  EXPECT_EQ(d.CommonData, cleared);
  for (int i = 1; i <= 10; ++i) EXPECT_TRUE(d.DtmfMemories[i].IsBlank());
  EXPECT_TRUE(d.AniCode.IsBlank());
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(d.OldFormatPairA[i], 5);
    EXPECT_EQ(d.OldFormatPairB[i], 5);
  }
  EXPECT_EQ(d.SerialNumber, "");
  EXPECT_EQ(d.RadioMessage, "");
  EXPECT_EQ(d.RadioPassword, "");

  // Settings and the read flags are not part of the configuration.
  EXPECT_EQ(d.SystemReadFlags[2], 1);
  EXPECT_EQ(State().ComPort, 2);
  EXPECT_EQ(State().ColorMonitor, -1);
  EXPECT_EQ(State().CommonDataSet, 1);

  // Status line and title box: no serial number, no message.
  EXPECT_EQ(Text(2, 22, 3), " 0 ");
  EXPECT_EQ(Text(2, 51, 3), " 0 ");
  // With no systems and no groups left, all 110 memories are free again.
  EXPECT_EQ(Text(2, 75, 4), " 110");
  EXPECT_EQ(Text(20, 23, 33), "  VELMORE TWO-WAY RADIO COMPANY  ");
  EXPECT_EQ(Text(21, 23, 33), "      (MZ417T) : Version 1.7     ");
  EXPECT_EQ(Text(22, 23, 33), std::string(33, ' '));
  EXPECT_EQ(Text(23, 23, 33), std::string(33, ' '));
  EXPECT_EQ(Attribute(23, 23), 0x4F);
}

TEST_F(ClearCommandTest, AnyOtherAnswerChangesNothing) {
  // Both passes run on the same data, so the second also depends on the first having changed
  // nothing.
  for (bool useEsc : {true, false}) {
    SCOPED_TRACE(useEsc ? "Esc" : "Cancel");
    // Taken before the question opens, so an equal screen afterwards shows that the dialog
    // restored what it had covered.
    const auto screen = platform::ScreenText();
    if (useEsc) {
      PressEsc();
    } else {
      PressTab();
      PressEnter();
    }
    DeleteAllSystems();
    EXPECT_EQ(Data().NumSystems, 2);
    EXPECT_EQ(Data().Groups[4].Owner, 2);
    EXPECT_EQ(Data().CommonData.AniTiming, 7);
    EXPECT_EQ(Data().SerialNumber, "4170123");
    EXPECT_EQ(platform::ScreenText(), screen);
  }
}

TEST_F(ClearCommandTest, AsksBeforeItClears) {
  // Without a queued key the input ends while the question is open, so its text is still on the
  // screen for the next check.
  EXPECT_TRUE(RunUntilInputEnds([] { DeleteAllSystems(); }));
  EXPECT_TRUE(ScreenHas("Delete all systems ?"));
  EXPECT_EQ(Data().NumSystems, 2);
}

}  // namespace
}  // namespace mz::testing
