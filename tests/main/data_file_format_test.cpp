// The line encoding and the data file layout, against files written by hand
// from the layout tables (tests/data/files).

#include "main/data_file_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace mz {
namespace {

std::string DataDir() {
  if (const char* dir = std::getenv("RADIO_TEST_DATA")) return std::string(dir) + "/files/";
  const std::string here = __FILE__;
  return here.substr(0, here.rfind('/')) + "/../data/files/";
}

std::string Golden(const std::string& name) {
  std::ifstream in(DataDir() + name, std::ios::binary);
  EXPECT_TRUE(in) << "missing golden file " << name;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (auto line : SplitLines(bytes)) lines.emplace_back(line);
  return lines;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

// A data set unlike every golden file, so that a load shows what it changed.
ProgrammingData Marked() {
  ProgrammingData d;
  d.NumSystems = 7;
  d.NumGroups = 50;
  d.FreeMemory = 3;
  d.CommonData.ScanIntervalTimer = 2;
  d.CommonData.AlertTone = 0;
  for (auto& s : d.Systems) {
    s.SystemTag = "OLD";
    s.ScanTiming = 77;
    s.OldFormatMark = 0;
  }
  for (auto& g : d.Groups) {
    g.GroupTag = "OLDGRP";
    g.Spare = 42;
  }
  d.Systems[4].OldFormatMark = 1;
  d.OldFormatPairA[2] = 99;
  d.SerialNumber = "SN1";
  d.GroupsBackup[3].Owner = 9;
  return d;
}

bool SameData(const ProgrammingData& a, const ProgrammingData& b) {
  return a.Systems == b.Systems && a.Groups == b.Groups && a.GroupsBackup == b.GroupsBackup &&
         a.SystemGroupRange == b.SystemGroupRange && a.SystemReadFlags == b.SystemReadFlags &&
         a.CommonData == b.CommonData && a.DtmfMemories == b.DtmfMemories && a.AniCode == b.AniCode &&
         a.OldFormatPairA == b.OldFormatPairA && a.OldFormatPairB == b.OldFormatPairB &&
         a.NumSystems == b.NumSystems && a.NumGroups == b.NumGroups && a.FreeMemory == b.FreeMemory &&
         a.CurrentSystem == b.CurrentSystem && a.CurrentGroup == b.CurrentGroup &&
         a.SerialNumber == b.SerialNumber && a.RadioPassword == b.RadioPassword &&
         a.RadioMessage == b.RadioMessage;
}

TEST(LineEncoding, IntegersAreSignedNumberTextWithOneTrailingBlank) {
  EXPECT_EQ(IntegerLine(5), " 5 ");
  EXPECT_EQ(IntegerLine(0), " 0 ");
  EXPECT_EQ(IntegerLine(-1), "-1 ");
  EXPECT_EQ(IntegerLine(32767), " 32767 ");
  EXPECT_EQ(IntegerLine(-32768), "-32768 ");
}

TEST(LineEncoding, ReadsTheFirstTokenAsASixteenBitNumber) {
  struct Case {
    std::string line;
    std::optional<int> value;
  };
  const Case cases[] = {
      {" 5 ", 5},          {"-1 ", -1},        {"7", 7},           {"   12   junk", 12},
      {"+3", 3},           {"0042", 42},       {"-32768", -32768}, {" 32767 ", 32767},
      {"32768", {}},       {"-32769", {}},     {"99999999999", {}}, {"", {}},
      {"    ", {}},        {"5x", {}},         {"x5", {}},         {"1.5", {}},
      {"-", {}},           {"+", {}},          {"+-4", {}},        {"--4", {}},
      {"\t5", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadIntegerLine(c.line), c.value) << '"' << c.line << '"';
}

TEST(LineEncoding, TextsLoseBlanksAtBothEndsOnly) {
  EXPECT_EQ(ReadTextLine("  A B  "), "A B");
  EXPECT_EQ(ReadTextLine("                "), "");
  EXPECT_EQ(ReadTextLine("a,\"b"), "a,\"b");  // commas and quotes are kept as written
}

TEST(LineEncoding, SplitsOnCrLfAndOnLoneLineEnds) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Lines("a\r\nb\r\n"), (V{"a", "b"}));
  EXPECT_EQ(Lines("a\r\n\r\nb"), (V{"a", "", "b"}));
  EXPECT_EQ(Lines("a\nb\rc\r\n"), (V{"a", "b", "c"}));
  EXPECT_EQ(Lines(""), V{});
  EXPECT_EQ(Lines("\r\n"), V{""});
}

TEST(DataFile, TwoSystemFileLoadsEveryFieldOfTheLayout) {
  ProgrammingData d = Marked();
  ASSERT_EQ(ReadDataFileContents(Golden("two_systems_v16.dat"), d), DataFileVerdict::Loaded);

  EXPECT_EQ(d.NumSystems, 2);
  EXPECT_EQ(d.NumGroups, 3);
  EXPECT_EQ(d.FreeMemory, 101);
  EXPECT_EQ(d.SystemGroupRange[1], 1);
  EXPECT_EQ(d.SystemGroupRange[2], 3);
  EXPECT_EQ(d.SystemGroupRange[11], 2);
  EXPECT_EQ(d.SystemGroupRange[12], 3);
  EXPECT_EQ(d.SystemGroupRange[3], 0);

  const CommonDataRecord& c = d.CommonData;
  EXPECT_EQ(c.HomeSystem, 1);
  EXPECT_EQ(c.HomeGroup, 2);
  EXPECT_EQ(c.SystemTagTimer, 5);
  EXPECT_EQ(c.AlertTone, 1);
  EXPECT_EQ(c.Interconnect, 0);
  EXPECT_EQ(c.FailsoftAlert, 1);
  EXPECT_EQ(c.AutoInterconnect, 1);
  EXPECT_EQ(c.PhoneTimeoutTimer, 0);
  EXPECT_EQ(c.ScanFunction, 1);
  EXPECT_EQ(c.RxScanResumeDelay, 7);
  EXPECT_EQ(c.TxScanResumeDelay, 10);
  EXPECT_EQ(c.TxScanRevert, 0);
  EXPECT_EQ(c.ScanRevert, 1);
  EXPECT_EQ(c.ScanIntervalTimer, 3);
  EXPECT_EQ(c.FirstDigitDelay, 4);
  EXPECT_EQ(c.PttHoldTime, 0);
  EXPECT_EQ(c.AniTiming, 8);
  EXPECT_EQ(d.DtmfMemories[1].view(), "5551234         ");
  EXPECT_EQ(d.DtmfMemories[2].view(), "*#12            ");
  EXPECT_TRUE(d.DtmfMemories[3].IsBlank());
  EXPECT_EQ(d.DtmfMemories[10].view(), "0123456789*#0123");
  EXPECT_EQ(d.AniCode.view(), "123P45          ");

  const SystemRecord& m = d.Systems[1];
  EXPECT_EQ(m.SystemType, 1);
  EXPECT_EQ(m.SystemTag.view(), "DISPATCH");
  EXPECT_EQ(m.GroupMemory, 1);
  EXPECT_EQ(m.BorderOffset, 1);
  EXPECT_EQ(m.TxTimeoutTimer, 1);
  EXPECT_EQ(m.TxTimeoutTime, 120);
  EXPECT_EQ(m.Spare7, 0);
  EXPECT_EQ(m.Spare8, 1);
  EXPECT_EQ(m.EndOfTxTone, 1);
  EXPECT_EQ(m.BusyScanHold, 1);
  EXPECT_EQ(m.MotorolaStoredMark, 1);
  EXPECT_EQ(m.TalkAroundKey, 1);
  EXPECT_EQ(m.TalkPermit, 1);
  EXPECT_EQ(m.ScanTiming, 20);
  EXPECT_EQ(m.PhoneInterconnect, 1);
  EXPECT_EQ(m.ConnectTone, 6);
  EXPECT_EQ(m.SystemId.view(), "1A2F          ");
  EXPECT_EQ(m.DisconnectCode.view(), "#");
  EXPECT_EQ(m.FloatingSystem, 2);
  EXPECT_EQ(m.FloatingGroup, 3);
  EXPECT_EQ(m.SystemChannels[1], 100);
  EXPECT_EQ(m.SystemChannels[2], 639);
  EXPECT_EQ(m.SystemChannels[10], 830);
  EXPECT_EQ(m.SystemChannels[3], 0);
  EXPECT_EQ(m.FiveChannelRestriction, 1);
  EXPECT_EQ(m.QuickAccess, 1);
  EXPECT_EQ(m.OldFormatMark, 0);  // not in the file: kept

  const SystemRecord& l = d.Systems[2];
  EXPECT_EQ(l.SystemType, 2);
  EXPECT_EQ(l.SystemTag.view(), "LTR ONE ");
  EXPECT_EQ(l.Spare7, -3);
  EXPECT_EQ(l.BusyLockOut, 1);
  EXPECT_EQ(l.BusyCallBack, 1);
  EXPECT_EQ(l.SystemId.view(), "25            ");
  EXPECT_EQ(l.DisconnectCode.view(), "*");
  EXPECT_EQ(l.Area, 1);
  EXPECT_EQ(l.SystemChannels[1], 1);
  EXPECT_EQ(l.SystemChannelFlags[1], 1);
  EXPECT_EQ(l.SystemChannels[2], 602);
  EXPECT_EQ(l.SystemChannelFlags[2], 3);
  EXPECT_EQ(l.SystemChannels[20], 604);
  EXPECT_EQ(l.SystemChannelFlags[20], 7);
  EXPECT_EQ(l.AutoTxOnFloatingSystem, 1);
  EXPECT_EQ(l.Monitor, 30);
  EXPECT_EQ(l.DataRate, 41);
  EXPECT_EQ(l.ScanTiming, 10);

  EXPECT_EQ(d.Systems[3], SystemRecord{});  // unused systems carry the new-system values

  const GroupRecord& g1 = d.Groups[1];
  EXPECT_EQ(g1.Owner, 1);
  EXPECT_EQ(g1.GroupTag.view(), "TEAM A  ");
  EXPECT_EQ(g1.AniTransmitSequence, 2);
  EXPECT_EQ(g1.FleetNumber.view(), "1AB");
  EXPECT_EQ(g1.SizeCode, 3);
  EXPECT_EQ(g1.UnitNumber.view(), "0F1");
  EXPECT_EQ(g1.Subfleet.view(), "2");
  EXPECT_EQ(g1.Failsoft.view(), "100");
  EXPECT_EQ(g1.RxTone, 1);
  EXPECT_EQ(g1.Spare, 42);  // not in the file: kept
  EXPECT_EQ(d.Groups[2].SizeCode, 14);
  EXPECT_TRUE(d.Groups[2].Failsoft.IsBlank());

  const GroupRecord& g3 = d.Groups[3];
  EXPECT_EQ(g3.Owner, 2);
  EXPECT_EQ(g3.GroupTag.view(), "YARD    ");
  EXPECT_EQ(g3.FccChannel, 10);
  EXPECT_EQ(g3.Rx2Id, 250);
  EXPECT_EQ(g3.Simplex, 2);
  EXPECT_EQ(g3.TxId, 12);
  EXPECT_EQ(g3.RxToneKind, 1);
  EXPECT_EQ(g3.StartBlockDecodeId, 5);
  EXPECT_EQ(g3.EndBlockDecodeId, 9);
  GroupRecord freeSlot;
  freeSlot.Spare = 42;
  EXPECT_EQ(d.Groups[109], freeSlot);

  // What no data file holds stays as it was.
  EXPECT_EQ(d.OldFormatPairA[2], 99);
  EXPECT_EQ(d.SerialNumber, "SN1");
  EXPECT_EQ(d.GroupsBackup[3].Owner, 9);
}

TEST(DataFile, SavingTheLoadedDataWritesTheSameFileByteForByte) {
  for (const char* name : {"two_systems_v16.dat", "empty_v16.dat"}) {
    ProgrammingData d = Marked();
    const std::string golden = Golden(name);
    ASSERT_EQ(ReadDataFileContents(golden, d), DataFileVerdict::Loaded) << name;
    EXPECT_EQ(DataFileContents(d), golden) << name;
  }
}

TEST(DataFile, FreshDataSavesToTheClearedFileOf3051Lines) {
  const auto bytes = DataFileContents(ProgrammingData{});
  ASSERT_TRUE(bytes);
  EXPECT_EQ(SplitLines(*bytes).size(), 3051u);
  EXPECT_EQ(*bytes, Golden("empty_v16.dat"));
}

TEST(DataFile, VersionTenLoadsLikeSixteenAndSavesAsSixteen) {
  ProgrammingData v10 = Marked();
  ProgrammingData v16 = Marked();
  ASSERT_EQ(ReadDataFileContents(Golden("two_systems_v10.dat"), v10), DataFileVerdict::Loaded);
  ASSERT_EQ(ReadDataFileContents(Golden("two_systems_v16.dat"), v16), DataFileVerdict::Loaded);
  EXPECT_TRUE(SameData(v10, v16));
  EXPECT_EQ(DataFileContents(v10), Golden("two_systems_v16.dat"));
}

TEST(DataFile, OlderFamilyFileIsReadByItsLayoutAndConverted) {
  ProgrammingData d = Marked();
  ASSERT_EQ(ReadDataFileContents(Golden("three_kinds_b20.dat"), d), DataFileVerdict::Loaded);
  EXPECT_EQ(d.NumSystems, 3);
  EXPECT_EQ(d.NumGroups, 2);
  EXPECT_EQ(d.FreeMemory, 101);
  EXPECT_EQ(d.SystemGroupRange[3], 2);
  EXPECT_EQ(d.SystemGroupRange[13], 2);
  EXPECT_EQ(d.CommonData.SystemTagTimer, 15);
  EXPECT_EQ(d.CommonData.RxScanResumeDelay, 255);
  EXPECT_EQ(d.CommonData.TxScanRevert, 1);
  EXPECT_EQ(d.OldFormatPairA[1], -1);
  EXPECT_EQ(d.OldFormatPairB[1], 2);
  EXPECT_EQ(d.OldFormatPairA[2], 3);
  EXPECT_EQ(d.OldFormatPairB[2], 4);
  EXPECT_EQ(d.OldFormatPairA[3], 5);
  EXPECT_EQ(d.OldFormatPairB[3], 32767);
  EXPECT_EQ(d.DtmfMemories[1].view(), "12              ");  // the leading blank is lost
  EXPECT_EQ(d.CommonData.FirstDigitDelay, 0);
  EXPECT_EQ(d.CommonData.PttHoldTime, 1);
  EXPECT_EQ(d.CommonData.AniTiming, 0);
  EXPECT_EQ(d.AniCode.view(), "#*P             ");

  EXPECT_EQ(d.Systems[1].SystemType, 0);
  EXPECT_EQ(d.Systems[1].SystemTag.view(), "CONV    ");
  EXPECT_EQ(d.Systems[1].PhoneConnect().view(), "5551212       ");
  EXPECT_EQ(d.Systems[1].Monitor, 1);
  EXPECT_EQ(d.Systems[2].SystemTag.view(), "MOTO    ");
  EXPECT_EQ(d.Systems[3].DataRate, 1);
  EXPECT_EQ(d.Groups[1].GroupTag.view(), "LEAD    ");
  EXPECT_EQ(d.Groups[1].FccChannel, 250);
  EXPECT_EQ(d.Groups[1].RxTone, 58);
  EXPECT_EQ(d.Groups[1].TxTone, 104);
  EXPECT_EQ(d.Groups[1].SquelchTailElimination, 1);
  EXPECT_EQ(d.Groups[2].Owner, 3);

  // The conversion: scan interval 6, scan timing by kind (the unused systems
  // are MOTOROLA), and the old-format mark on all ten.
  EXPECT_EQ(d.CommonData.ScanIntervalTimer, 6);
  EXPECT_EQ(d.Systems[1].ScanTiming, 0);
  EXPECT_EQ(d.Systems[2].ScanTiming, 20);
  EXPECT_EQ(d.Systems[3].ScanTiming, 10);
  for (int s = 4; s <= 10; ++s) EXPECT_EQ(d.Systems[s].ScanTiming, 20) << s;
  for (const auto& s : d.Systems) EXPECT_EQ(s.OldFormatMark, 1);
}

TEST(DataFile, SignatureWithBlanksIsAcceptedOtherFirstLinesAreForeign) {
  std::vector<std::string> lines = Lines(Golden("two_systems_v16.dat"));
  lines[0] = "  MZ417TV16   ";
  ProgrammingData d = Marked();
  EXPECT_EQ(ReadDataFileContents(Join(lines), d), DataFileVerdict::Loaded);

  const std::string foreign[] = {Golden("foreign_lowercase.dat"), Golden("foreign_other.dat"), "",
                                 "\r\n", "MZ417TV16X\r\n", std::string("\0\1\2", 3)};
  for (const auto& bytes : foreign) {
    ProgrammingData before = Marked();
    ProgrammingData after = before;
    EXPECT_EQ(ReadDataFileContents(bytes, after), DataFileVerdict::Foreign) << bytes.substr(0, 12);
    EXPECT_TRUE(SameData(before, after));
  }
}

TEST(DataFile, DamagedFilesAreRefusedAndChangeNothing) {
  const std::vector<std::string> v16 = Lines(Golden("two_systems_v16.dat"));
  const std::vector<std::string> b20 = Lines(Golden("three_kinds_b20.dat"));
  struct Case {
    std::string what;
    const std::vector<std::string>* base;
    int line;  // 1-based line to change; 0 = none
    std::string value;
    int keep;  // lines to keep; 0 = all
  };
  const Case cases[] = {
      {"signature alone", &v16, 0, "", 1},
      {"cut in the header", &v16, 0, "", 30},
      {"cut in a system", &v16, 0, "", 53 + 71 + 10},
      {"last line missing", &v16, 0, "", 3050},
      {"old family cut before its last line", &b20, 0, "", 3045},
      {"text where NumGroups belongs", &v16, 3, "THREE", 0},
      {"empty line where a number belongs", &v16, 53 + 5, "", 0},
      {"number beyond 16 bits", &v16, 53 + 71 + 4, " 40000 ", 0},
      {"ignored closing line of a system that is no number", &v16, 53 + 70, "X", 0},
      {"eleven systems", &v16, 2, " 11 ", 0},
      {"negative systems", &v16, 2, "-1 ", 0},
      {"group range beyond the slots", &v16, 5 + 11, " 110 ", 0},
      {"group owner beyond the systems", &v16, 763 + 21 * 5, " 11 ", 0},
      {"home system beyond the systems", &v16, 25, " 11 ", 0},
      {"system type beyond the three kinds", &v16, 53 + 71 * 9, " 3 ", 0},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines = *c.base;
    if (c.line > 0) lines[static_cast<std::size_t>(c.line - 1)] = c.value;
    if (c.keep > 0) lines.resize(static_cast<std::size_t>(c.keep));
    ProgrammingData before = Marked();
    ProgrammingData after = before;
    const DataFileVerdict verdict = ReadDataFileContents(Join(lines), after);
    EXPECT_EQ(verdict, DataFileVerdict::Damaged) << c.what;
    EXPECT_TRUE(SameData(before, after)) << c.what;
  }
}

// ---- Group layouts: what the load makes consistent, and what it refuses ----

// A file's group layout: NumSystems, the owner of each slot from slot 1 on
// (the other slots free) and the stored range of each system from system 1
// on (the others 0 and 0). Every system is CONVENTIONAL, so each costs one
// memory; slot g's tag is "T" and g, so a moved group can be recognised.
struct FileLayout {
  int numSystems;
  std::vector<int> owners;
  std::vector<std::pair<int, int>> ranges;
};

std::string TagOfSlot(int g) { return "T" + std::to_string(g); }

std::string FileOf(const FileLayout& layout, int numGroupsLine = 0, int freeMemoryLine = 110) {
  ProgrammingData d;
  d.NumSystems = layout.numSystems;
  d.NumGroups = numGroupsLine;
  d.FreeMemory = freeMemoryLine;
  for (auto& s : d.Systems) s.SystemType = SystemTypeConventional;
  for (std::size_t i = 0; i < layout.owners.size(); ++i) {
    const int g = static_cast<int>(i) + 1;
    d.Groups[g].Owner = layout.owners[i];
    d.Groups[g].GroupTag = TagOfSlot(g);
  }
  for (std::size_t i = 0; i < layout.ranges.size(); ++i) {
    const int s = static_cast<int>(i) + 1;
    d.SystemGroupRange[s] = layout.ranges[i].first;
    d.SystemGroupRange[s + 10] = layout.ranges[i].second;
  }
  return *DataFileContents(d);
}

// Whether s is one of systems.
bool Among(int s, const std::vector<int>& systems) {
  return std::find(systems.begin(), systems.end(), s) != systems.end();
}

// The data holds, for system s, the groups first stored in the slots
// groups[s - 1], in that order, one run after the other from slot 1; the
// ranges and counters say so; and a save of it loads back the same. A
// system without groups has 0 and 0, or, when it is one of readForm, a
// first group one above its last where its first group would stand.
void ExpectGroupsOfEachSystem(const ProgrammingData& d, const std::vector<std::vector<int>>& groups,
                              const std::vector<int>& readForm = {}) {
  int slot = 1;
  for (int s = 1; s <= 10; ++s) {
    SCOPED_TRACE("system " + std::to_string(s));
    const std::vector<int> none;
    const std::vector<int>& mine = static_cast<std::size_t>(s) <= groups.size() ? groups[static_cast<std::size_t>(s - 1)] : none;
    const bool oneAbove = mine.empty() && Among(s, readForm);
    const int first = mine.empty() && !oneAbove ? 0 : slot;
    const int last = mine.empty() ? (oneAbove ? slot - 1 : 0) : slot + static_cast<int>(mine.size()) - 1;
    EXPECT_EQ(d.SystemGroupRange[s], first);
    EXPECT_EQ(d.SystemGroupRange[s + 10], last);
    for (int was : mine) {
      EXPECT_EQ(d.Groups[slot].Owner, s) << "slot " << slot;
      EXPECT_EQ(d.Groups[slot].GroupTag.Trimmed(), TagOfSlot(was)) << "slot " << slot;
      ++slot;
    }
  }
  for (int g = slot; g <= 109; ++g) EXPECT_EQ(d.Groups[g].Owner, 0) << "slot " << g;
  int costs = 0;
  for (int s = 1; s <= d.NumSystems; ++s) costs += SystemCost(d.Systems[s].SystemType);
  EXPECT_EQ(d.NumGroups, slot - 1);
  EXPECT_EQ(d.FreeMemory, 110 - costs - (slot - 1));
  EXPECT_TRUE(DataFitsTables(d));
  const std::string saved = *DataFileContents(d);
  ProgrammingData again = Marked();
  ASSERT_EQ(ReadDataFileContents(saved, again), DataFileVerdict::Loaded);
  EXPECT_TRUE(SameData(d, [&] {
    ProgrammingData expected = again;
    expected.GroupsBackup = d.GroupsBackup;
    expected.OldFormatPairA = d.OldFormatPairA;
    expected.OldFormatPairB = d.OldFormatPairB;
    expected.SerialNumber = d.SerialNumber;
    for (int g = 1; g <= 109; ++g) expected.Groups[g].Spare = d.Groups[g].Spare;
    return expected;
  }()));
  EXPECT_EQ(*DataFileContents(again), saved);
}

// Files as a Read, the editors and earlier versions of this program leave
// them, and as they come from the field: each loads, with every system
// holding exactly the groups of its stored range, in system order without
// gaps.
TEST(DataFile, LayoutsThatCanBeMadeConsistentLoadInSystemOrder) {
  struct Case {
    std::string what;
    FileLayout layout;
    std::vector<std::vector<int>> groups;  // per system, the slots its groups came from
    std::vector<int> readForm = {};        // systems without groups kept one above (see above)
  };
  std::vector<int> allOfSystem1(109, 1);
  const Case cases[] = {
      // A Read gives a system without groups a first group one above its
      // last: CONVENTIONAL system 4 after three systems with six groups.
      {"a system a Read left without groups",
       {4, {1, 1, 2, 2, 3, 3}, {{1, 2}, {3, 4}, {5, 6}, {7, 6}}},
       {{1, 2}, {3, 4}, {5, 6}, {}},
       {4}},
      {"system 1 left without groups by a Read", {2, {2, 2}, {{1, 0}, {1, 2}}}, {{}, {1, 2}}, {1}},
      {"a system a Read left without groups between two with groups",
       {3, {1, 1, 3}, {{1, 2}, {3, 2}, {3, 3}}},
       {{1, 2}, {}, {3}},
       {2}},
      // The form stays, in the place the system's first group would take.
      {"a first group one above the last elsewhere", {3, {1, 1, 3, 3}, {{1, 2}, {9, 8}, {3, 4}}}, {{1, 2}, {}, {3, 4}},
       {2}},
      {"one above the last behind runs put in system order",
       {3, {2, 2, 1}, {{3, 3}, {1, 2}, {5, 4}}},
       {{3}, {1, 2}, {}},
       {3}},
      {"0 and 0 between two systems with groups", {3, {1, 1, 3}, {{1, 2}, {0, 0}, {3, 3}}}, {{1, 2}, {}, {3}}},
      // No slot is left for a first group of system 2: 0 and 0.
      {"one above the last behind all 109 slots", {1, allOfSystem1, {{1, 109}, {5, 4}}}, {[] {
         std::vector<int> all;
         for (int g = 1; g <= 109; ++g) all.push_back(g);
         return all;
       }()}},
      // Group records after the last group read keep their contents: a
      // two-system radio read over a file of four systems.
      {"a smaller radio read over the groups of a larger configuration",
       {2, {1, 1, 2, 2, 3, 3, 4, 1}, {{1, 2}, {3, 4}}},
       {{1, 2}, {3, 4}}},
      // Esc while reading: no systems counted, the records as read.
      {"Esc during a Read", {0, {1, 1, 2, 2}, {}}, {}},
      // A system's first group placed at NumGroups + 1, behind the groups of
      // later systems.
      {"runs out of system order", {3, {2, 2, 3, 3, 1, 1}, {{5, 6}, {1, 2}, {3, 4}}}, {{5, 6}, {1, 2}, {3, 4}}},
      // A copy into a system without a stored group.
      {"free slots between runs", {3, {1, 1, 0, 2, 2, 0, 0, 3}, {{1, 2}, {4, 5}, {8, 8}}}, {{1, 2}, {4, 5}, {8}}},
      {"a free slot inside a range", {1, {1, 0, 1}, {{1, 3}}}, {{1, 3}}},
      {"a group of a system above NumSystems", {1, {1, 2}, {{1, 1}, {2, 2}}}, {{1}, {2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgrammingData d = Marked();
    ASSERT_EQ(ReadDataFileContents(FileOf(c.layout), d), DataFileVerdict::Loaded);
    EXPECT_EQ(d.NumSystems, c.layout.numSystems);
    ExpectGroupsOfEachSystem(d, c.groups, c.readForm);
  }
}

// The same rules on single lines of a file written by hand (two_systems_v16:
// system 1 in slots 1-2, system 2 in slot 3; ranges on lines 5, 6, 15, 16,
// the owners of slots 1-4 on lines 763, 784, 805, 826; the groups tagged
// TEAM A, TEAM B and YARD).
TEST(DataFile, EditedRangesAndOwnersAreMadeConsistent) {
  const std::vector<std::string> v16 = Lines(Golden("two_systems_v16.dat"));
  struct Case {
    std::string what;
    std::vector<std::pair<int, std::string>> lines;  // 1-based line, new value
    std::vector<std::vector<std::string>> tags;      // per system, the tags of its groups
    std::vector<int> readForm = {};                  // systems without groups kept one above
  };
  const Case cases[] = {
      // A Read's form of a system without groups, kept where system 1's
      // first group stands.
      {"last group 0 below a first group of 1: no groups", {{15, " 0 "}}, {{}, {"YARD"}}, {1}},
      {"ranges out of system order",
       {{5, " 2 "}, {15, " 3 "}, {6, " 1 "}, {16, " 1 "}, {763, " 2 "}, {805, " 1 "}},
       {{"TEAM B", "YARD"}, {"TEAM A"}}},
      {"a group outside its owner's range", {{826, " 1 "}}, {{"TEAM A", "TEAM B"}, {"YARD"}}},
      {"a range over a free slot", {{6, " 4 "}, {16, " 4 "}}, {{"TEAM A", "TEAM B"}, {}}},
      {"a NumGroups line that counts wrong", {{3, " 110 "}}, {{"TEAM A", "TEAM B"}, {"YARD"}}},
      {"a FreeMemory line that counts too many", {{4, " 110 "}}, {{"TEAM A", "TEAM B"}, {"YARD"}}},
  };
  ProgrammingData plain;
  ASSERT_EQ(ReadDataFileContents(Join(v16), plain), DataFileVerdict::Loaded);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines = v16;
    for (const auto& [line, value] : c.lines) lines[static_cast<std::size_t>(line - 1)] = value;
    ProgrammingData d = Marked();
    ASSERT_EQ(ReadDataFileContents(Join(lines), d), DataFileVerdict::Loaded);
    int slot = 1;
    for (int s = 1; s <= 2; ++s) {
      const auto& tags = c.tags[static_cast<std::size_t>(s - 1)];
      const bool oneAbove = tags.empty() && Among(s, c.readForm);
      EXPECT_EQ(d.SystemGroupRange[s], tags.empty() && !oneAbove ? 0 : slot);
      EXPECT_EQ(d.SystemGroupRange[s + 10],
                tags.empty() ? (oneAbove ? slot - 1 : 0) : slot + static_cast<int>(tags.size()) - 1);
      for (const auto& tag : tags) {
        EXPECT_EQ(d.Groups[slot].Owner, s);
        EXPECT_EQ(d.Groups[slot++].GroupTag.Trimmed(), tag);
      }
    }
    for (int g = slot; g <= 109; ++g) EXPECT_EQ(d.Groups[g].Owner, 0) << g;
    EXPECT_EQ(d.NumGroups, slot - 1);
    EXPECT_EQ(d.FreeMemory, 110 - 2 - 4 - (slot - 1));
  }
}

// What no reading of the file can make consistent without guessing: the
// load refuses it and changes nothing.
TEST(DataFile, LayoutsThatCannotBeMadeConsistentAreRefused) {
  struct Case {
    std::string what;
    FileLayout layout;
  };
  std::vector<int> memoryPlusOne(109, 1);
  memoryPlusOne[108] = 2;
  const Case cases[] = {
      {"a first group above the last other than by one", {1, {1, 1}, {{5, 2}}}},
      {"a first group two above the last", {2, {1, 1}, {{1, 2}, {4, 2}}}},
      {"ranges that overlap", {2, {1, 1, 2, 2}, {{1, 3}, {3, 4}}}},
      {"a range over another system's group", {2, {1, 2, 2}, {{1, 2}, {3, 3}}}},
      {"a range entry beyond the slots", {1, {1}, {{1, 110}}}},
      {"a range entry below the slots", {1, {1}, {{-1, 1}}}},
      {"a first group of 0 with a last group", {1, {1, 1}, {{0, 2}}}},
      // Two CONVENTIONAL systems with 108 + 1 groups need 111 memories.
      {"more than the radio's 110 memories", {2, memoryPlusOne, {{1, 108}, {109, 109}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgrammingData before = Marked();
    ProgrammingData after = before;
    EXPECT_EQ(ReadDataFileContents(FileOf(c.layout, 109, 0), after), DataFileVerdict::Damaged);
    EXPECT_TRUE(SameData(before, after));
  }
}

TEST(DataFile, ValuesNoEditorUsesButTheFormatAllowsLoadUnchanged) {
  std::vector<std::string> lines = Lines(Golden("two_systems_v16.dat"));
  auto line = [&](int n) -> std::string& { return lines[static_cast<std::size_t>(n - 1)]; };
  line(4) = "-5 ";                         // FreeMemory: counted from the records instead
  line(53 + 5) = " 9999 ";                 // TX Time-out Time of system 1
  line(763 + 21 * 2 + 9) = " 200 ";        // RX tone of group 3 (a Read can bring any byte)
  line(763) = " 1 and some words";         // only the first token counts
  ProgrammingData d;
  ASSERT_EQ(ReadDataFileContents(Join(lines), d), DataFileVerdict::Loaded);
  EXPECT_EQ(d.FreeMemory, 101);
  EXPECT_EQ(d.Systems[1].TxTimeoutTime, 9999);
  EXPECT_EQ(d.Groups[3].RxTone, 200);
  EXPECT_EQ(d.Groups[1].Owner, 1);
}

TEST(DataFile, ExtraLinesAndLoneLineFeedsDoNotMatter) {
  std::string bytes = Golden("two_systems_v16.dat");
  std::string lf;
  for (char ch : bytes) {
    if (ch != '\r') lf += ch;
  }
  ProgrammingData a, b;
  ASSERT_EQ(ReadDataFileContents(lf + "MORE\r\n\x1a", a), DataFileVerdict::Loaded);
  ASSERT_EQ(ReadDataFileContents(bytes, b), DataFileVerdict::Loaded);
  EXPECT_TRUE(SameData(a, b));
}

// Random data within the tables: save, load into different data, and every
// field the file holds comes back; texts come back left-aligned.
TEST(DataFile, SaveThenLoadKeepsEveryFieldTheFileHolds) {
  std::mt19937 rng(417);
  auto number = [&] { return std::uniform_int_distribution<int>(-32768, 32767)(rng); };
  auto small = [&](int hi) { return std::uniform_int_distribution<int>(0, hi)(rng); };
  auto text = [&](int width) {
    std::string t;
    const int n = small(width);
    for (int i = 0; i < n; ++i) t += static_cast<char>(std::uniform_int_distribution<int>(33, 126)(rng));
    return t;  // no leading blank, so it comes back as it went
  };
  for (int round = 0; round < 20; ++round) {
    ProgrammingData d;
    d.NumSystems = small(10);
    // The groups laid out as the editors keep them, each system's run right
    // after the one before, the ranges on the runs, the counters from them;
    // never more than the radio's memories (ten LTR systems take 40).
    int slot = 1;
    for (int s = 1; s <= 10; ++s) {
      const int n = std::min(small(7), 70 - slot + 1);
      d.SystemGroupRange[s] = n > 0 ? slot : 0;
      d.SystemGroupRange[s + 10] = n > 0 ? slot + n - 1 : 0;
      for (int k = 0; k < n; ++k) d.Groups[slot++].Owner = s;
    }
    d.NumGroups = slot - 1;
    d.CommonData = {small(10), number(), number(), number(), number(), number(), number(), number(), number(),
                    number(), number(), number(), number(), number(), number(), number(), number()};
    for (auto& m : d.DtmfMemories) m = text(16);
    d.AniCode = text(16);
    for (auto& s : d.Systems) {
      s.SystemType = small(2);
      s.SystemTag = text(8);
      for (int* f : {&s.GroupMemory, &s.BorderOffset, &s.TxTimeoutTimer, &s.TxTimeoutTime, &s.Spare7,
                     &s.Spare8, &s.TxInhibit, &s.EndOfTxTone, &s.BusyLockOut, &s.BusyCallBack,
                     &s.BusyScanHold, &s.MotorolaStoredMark, &s.TalkAroundKey, &s.TalkPermit,
                     &s.PhoneInterconnect, &s.ConnectTone, &s.Area, &s.FloatingSystem, &s.FloatingGroup,
                     &s.AutoTxOnFloatingSystem, &s.Monitor, &s.DataRate, &s.FiveChannelRestriction,
                     &s.QuickAccess, &s.ScanTiming}) {
        *f = number();
      }
      s.SystemId = text(14);
      s.DisconnectCode = text(1);
      for (auto& ch : s.SystemChannels) ch = number();
      for (auto& f : s.SystemChannelFlags) f = number();
    }
    for (auto& g : d.Groups) {
      g.GroupTag = text(8);
      for (int* f : {&g.FccChannel, &g.Rx2Id, &g.Rx3Id, &g.Simplex, &g.TxId, &g.RxToneKind, &g.TxToneKind,
                     &g.RxTone, &g.TxTone, &g.ToneLockOut, &g.SquelchTailElimination, &g.AniTransmitSequence,
                     &g.StartBlockDecodeId, &g.EndBlockDecodeId, &g.SizeCode}) {
        *f = number();
      }
      g.FleetNumber = text(3);
      g.UnitNumber = text(3);
      g.Subfleet = text(1);
      g.Failsoft = text(3);
    }
    d.FreeMemory = 110 - d.NumGroups;
    for (int s = 1; s <= d.NumSystems; ++s) d.FreeMemory -= SystemCost(d.Systems[s].SystemType);
    const auto bytes = DataFileContents(d);
    ASSERT_TRUE(bytes);
    ProgrammingData back = Marked();
    ASSERT_EQ(ReadDataFileContents(*bytes, back), DataFileVerdict::Loaded);
    for (int s = 1; s <= 10; ++s) back.Systems[s].OldFormatMark = d.Systems[s].OldFormatMark;
    for (int g = 1; g <= 109; ++g) back.Groups[g].Spare = d.Groups[g].Spare;
    EXPECT_EQ(back.Systems, d.Systems);
    EXPECT_EQ(back.Groups, d.Groups);
    EXPECT_EQ(back.CommonData, d.CommonData);
    EXPECT_EQ(back.DtmfMemories, d.DtmfMemories);
    EXPECT_EQ(back.AniCode, d.AniCode);
    EXPECT_EQ(back.SystemGroupRange, d.SystemGroupRange);
    EXPECT_EQ(back.NumSystems, d.NumSystems);
    EXPECT_EQ(back.NumGroups, d.NumGroups);
    EXPECT_EQ(back.FreeMemory, d.FreeMemory);
    EXPECT_EQ(DataFileContents(back), bytes);
  }
}

TEST(DataFile, TextsWithLeadingBlanksComeBackLeftAligned) {
  ProgrammingData d;
  d.Systems[1].SystemTag = "  AB";
  d.Groups[1].GroupTag = " X Y";
  d.DtmfMemories[4] = "   1";
  ProgrammingData back;
  ASSERT_EQ(ReadDataFileContents(*DataFileContents(d), back), DataFileVerdict::Loaded);
  EXPECT_EQ(back.Systems[1].SystemTag.view(), "AB      ");
  EXPECT_EQ(back.Groups[1].GroupTag.view(), "X Y     ");
  EXPECT_EQ(back.DtmfMemories[4].view(), "1               ");
}

TEST(DataFile, AbortBetweenRecordsBuildsNothing) {
  int asked = 0;
  EXPECT_TRUE(DataFileContents(ProgrammingData{}, [&] { return ++asked, false; }));
  EXPECT_EQ(asked, 1 + 10 + 109);  // after the header, each system, each group
  for (int stopAt : {1, 2, 11, 12, 120}) {
    int calls = 0;
    EXPECT_FALSE(DataFileContents(ProgrammingData{}, [&] { return ++calls == stopAt; })) << stopAt;
    EXPECT_EQ(calls, stopAt);
  }
}

// Random bytes, truncations and damaged lines of real files: the reader never
// crashes, and whatever it refuses leaves the data as it was.
TEST(DataFile, FuzzedFilesNeverCrashAndRefusalsChangeNothing) {
  std::mt19937 rng(1997);
  const std::string seeds[] = {Golden("two_systems_v16.dat"), Golden("three_kinds_b20.dat"),
                               Golden("empty_v16.dat")};
  const ProgrammingData before = Marked();
  int loaded = 0, refused = 0;
  for (int round = 0; round < 600; ++round) {
    std::string bytes = seeds[round % 3];
    switch (round % 4) {
      case 0:  // cut anywhere
        bytes.resize(std::uniform_int_distribution<std::size_t>(0, bytes.size())(rng));
        break;
      case 1:  // random bytes in place
        for (int k = 0, n = 1 + static_cast<int>(rng() % 8); k < n; ++k) {
          bytes[rng() % bytes.size()] = static_cast<char>(rng() % 256);
        }
        break;
      case 2: {  // random bytes after the signature
        bytes.resize(11);
        const int n = static_cast<int>(rng() % 20000);
        for (int k = 0; k < n; ++k) bytes += static_cast<char>(rng() % 256);
        break;
      }
      default: {  // whole lines dropped or doubled
        std::vector<std::string> lines = Lines(bytes);
        const std::size_t at = 1 + rng() % (lines.size() - 1);
        if (rng() % 2) {
          lines.erase(lines.begin() + static_cast<long>(at));
        } else {
          lines.insert(lines.begin() + static_cast<long>(at), lines[at]);
        }
        bytes = Join(lines);
        break;
      }
    }
    ProgrammingData d = before;
    const DataFileVerdict verdict = ReadDataFileContents(bytes, d);
    if (verdict == DataFileVerdict::Loaded) {
      ++loaded;
      EXPECT_TRUE(DataFitsTables(d));
    } else {
      ++refused;
      ASSERT_TRUE(SameData(before, d)) << "round " << round;
    }
  }
  EXPECT_GT(loaded, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace mz
