/*
 * Checks the program's start-up state, the reset of one system's records, entries of the value
 * tables, the cost of a system and the status row against values written out here. Data() and
 * State() are shared by the whole process and outlive a test, so the tests that use them first
 * assign what they depend on; the reset test works on a ProgrammingData of its own. The status
 * test needs its HeadlessConsole alive before it draws, and reads the result back from the screen.
 */
#include <gtest/gtest.h>

#include <utility>

#include "main/shared_data.h"
#include "platform/console.h"
#include "platform/screen.h"

namespace mz {
namespace {

TEST(SharedData, StartUpWithoutSettingsFiles) {
  Data() = ProgrammingData{};
  State() = ProgramState{};
  Data().Groups[7].Owner = 3;  // left over from an earlier configuration
  Data().SystemReadFlags[2] = 1;
  Data().NumSystems = 4;
  InitDataAndTables();
  const ProgrammingData& data = Data();
  EXPECT_EQ(data.NumSystems, 0);
  EXPECT_EQ(data.NumGroups, 0);
  EXPECT_EQ(data.FreeMemory, 110);
  EXPECT_EQ(data.Groups[7], GroupRecord{});
  EXPECT_EQ(data.SystemReadFlags[2], 0);
  EXPECT_EQ(data.Systems[10].SystemType, 1);
  EXPECT_EQ(State().ComPort, 1);
  EXPECT_EQ(State().ColorMonitor, 0);
  EXPECT_EQ(State().ProtectFlagHex, " ");
  const CommonDataRecord& common = data.CommonData;
  EXPECT_EQ(common.AlertTone, 1);
  EXPECT_EQ(common.AutoInterconnect, 1);
  EXPECT_EQ(common.RxScanResumeDelay, 7);
  EXPECT_EQ(common.TxScanResumeDelay, 10);
  EXPECT_EQ(common.ScanIntervalTimer, 6);
  EXPECT_EQ(common.FirstDigitDelay, 1);
  EXPECT_EQ(common.AniTiming, 2);
  EXPECT_EQ(common.HomeSystem + common.HomeGroup + common.SystemTagTimer + common.Interconnect +
                common.FailsoftAlert + common.PhoneTimeoutTimer + common.ScanFunction + common.TxScanRevert +
                common.ScanRevert + common.PttHoldTime,
            0);
  EXPECT_TRUE(data.AniCode.IsBlank());
  EXPECT_TRUE(data.DtmfMemories[10].IsBlank());
}

TEST(SharedData, ResetSystemKeepsItsSlotsClearedButOwned) {
  ProgrammingData data;
  // The range of system s is held in two entries, the first slot at s and the last at s + 10.
  // System 2 thus owns slots 5 to 8; slots 4 and 9 belong to its neighbours and must come through
  // untouched.
  data.SystemGroupRange[2] = 5;
  data.SystemGroupRange[12] = 8;
  for (int g = 4; g <= 9; ++g) {
    data.Groups[g].Owner = g == 4 ? 1 : g == 9 ? 3 : 2;
    data.Groups[g].GroupTag = "OLD";
    data.Groups[g].RxTone = 40;
  }
  data.Systems[2].SystemType = 2;
  data.Systems[2].SystemChannels[20] = 830;
  data.Systems[2].DisconnectCode = "*";
  ResetSystemRecord(data, 2);
  EXPECT_EQ(data.Systems[2], SystemRecord{});
  // A reset brings back the initial values of SystemRecord, which are not all zero or blank.
  EXPECT_EQ(data.Systems[2].DisconnectCode, "#");
  EXPECT_EQ(data.Systems[2].DataRate, 21);
  for (int g = 5; g <= 8; ++g) {
    EXPECT_EQ(data.Groups[g].Owner, 2);
    EXPECT_TRUE(data.Groups[g].GroupTag.IsBlank());
    EXPECT_EQ(data.Groups[g].RxTone, 1);
    EXPECT_EQ(data.Groups[g].TxTone, 1);
  }
  EXPECT_EQ(data.Groups[4].GroupTag, "OLD");
  EXPECT_EQ(data.Groups[9].GroupTag, "OLD");
  EXPECT_EQ(data.SystemGroupRange[2], 5);

  // A range from a damaged file reaching past the last slot stops there.
  data.SystemGroupRange[3] = 100;
  data.SystemGroupRange[13] = 500;
  ResetSystemRecord(data, 3);
  // The range 100 to 500 is cut to end at 109. Nothing gave this slot an owner before, so the
  // reset itself must write it.
  EXPECT_EQ(data.Groups[109].Owner, 3);
}

TEST(SharedData, ValueTables) {
  EXPECT_EQ(CtcssToneTexts[1].view(), " 67.0   ");
  EXPECT_EQ(CtcssToneTexts[5], " 77.0 ");
  // The order isn't strictly ascending, as 77.0 comes before 76.6; sorting the table would change
  // what an index means.
  EXPECT_EQ(CtcssToneTexts[6], " 76.6 ");
  EXPECT_EQ(CtcssToneTexts[19].view(), " 105.88 ");
  EXPECT_EQ(CtcssToneTexts[58], " 254.1 ");
  EXPECT_EQ(DcsCodeTexts[1].view(), " 23  ");
  EXPECT_EQ(DcsCodeTexts[104].view(), " 754 ");
  EXPECT_EQ(LetterCodeTexts[12], " M ");
  EXPECT_EQ(LetterCodeTexts[14], " Q ");
  EXPECT_EQ(AniModeTexts[4], " PTT ON/OFF ");
  EXPECT_EQ(ChannelLabels[1].view(), "CH01: ");
  EXPECT_EQ(ChannelLabels[20].view(), "CH20: ");
  EXPECT_EQ(SystemTypeNames[2].view(), " MOTOROLA TRUNK.");
  EXPECT_EQ(ToneSubsetTexts[5], " 105.88 ");
  EXPECT_EQ(AniTimingTexts[9], " 600/600 ");
  EXPECT_EQ(ScanIntervalValues[7], 60);
  EXPECT_EQ(FccCodeBase[6], 831);
  EXPECT_EQ(FccIndexBase[5], 681);
}

TEST(SharedData, SystemCostByType) {
  // Types on either side of 0 to 2 cost 0.
  const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {2, 4}, {3, 0}, {-1, 0}};
  for (const auto& [type, cost] : cases) EXPECT_EQ(SystemCost(type), cost) << "type " << type;
}

TEST(SharedData, StatusNumbers) {
  platform::HeadlessConsole console;
  State().ColorMonitor = -1;
  Data().NumSystems = 10;
  Data().NumGroups = 100;
  Data().FreeMemory = 0;
  platform::Locate(2, 1);
  // The row is filled with x so that the checks show which columns are overwritten. substr counts
  // from 0, hence column 22 is at 21.
  platform::PrintText(std::string(80, 'x'));
  ShowStatusNumbers();
  const std::string row = platform::ScreenRowText(2);
  EXPECT_EQ(row.substr(21, 4), " 10 ");   // columns 22-25
  EXPECT_EQ(row.substr(50, 5), " 100 ");  // columns 51-55
  EXPECT_EQ(row.substr(74, 5), " 0  x");  // columns 75-79: the digit in 76, 77-78 blanked
  EXPECT_EQ(platform::GetCell(2, 23).attribute, 0x4F);
  EXPECT_EQ(platform::TextAttribute(), 0x0F);
  State().ColorMonitor = 0;
  Data().FreeMemory = -3;
  ShowStatusNumbers();
  // The minus sign takes column 75, where a number that isn't negative has a blank.
  EXPECT_EQ(platform::ScreenRowText(2).substr(74, 3), "-3 ");
  EXPECT_EQ(platform::GetCell(2, 76).attribute, 0x0F);
}

}  // namespace
}  // namespace mz
