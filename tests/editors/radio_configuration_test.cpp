#include "editors/radio_configuration.h"

#include <functional>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "main/number_text.h"

namespace mz::testing {
namespace {

// The screen's inner area starts at row 5, column 10: window (r, c) is
// screen (r + 4, c + 9). System s's label is on screen row s + 8 from column
// 12, its type from column 26 and its count from column 54.
class RadioConfigurationTest : public EditorTest {
 protected:
  bool Run() {
    return RunUntilInputEnds([] { EditRadioConfiguration(); });
  }
  // From type field 1 to the count field of system s, and a new count there.
  void TypeCount(int s, const std::string& count) {
    for (int i = 0; i < 2 * s - 1; ++i) Keys({Tab});
    Keys({Delete, Delete, Delete});
    Type(count);
  }
  // Enter from field `from` down the fields to "OK", and once more on it.
  void OkFrom(int from) {
    for (int i = 0; i < 22 - from; ++i) Keys({Enter});
  }
};

TEST_F(RadioConfigurationTest, OpensWithTypesCountsAndTheFirstRowHighlighted) {
  Layout({{0, 3}, {2, 1}});
  EXPECT_TRUE(Run());
  EXPECT_EQ(Text(4, 28, 21), " Radio Configuration ");
  EXPECT_EQ(Text(6, 28, 37), "System Type        Number Of Group(s)");
  EXPECT_EQ(Text(7, 31, 28), "[+/-]                [0-109]");
  EXPECT_EQ(Text(9, 12, 45), "System 1  :   " + SystemTypeNames[1].str() + std::string(12, ' ') + "3  ");
  EXPECT_EQ(Text(10, 26, 16), SystemTypeNames[3].str());
  EXPECT_EQ(Text(11, 26, 16), SystemTypeNames[2].str());  // unused systems keep their type
  EXPECT_EQ(Text(11, 54, 3), "0  ");
  EXPECT_EQ(Text(18, 12, 11), "System 10 :");
  EXPECT_EQ(Attribute(9, 12), Inverse);
  EXPECT_EQ(Attribute(9, 27), Inverse);
  EXPECT_EQ(Attribute(10, 12), Body);
  EXPECT_TRUE(ScreenHas("< OK >"));
  EXPECT_TRUE(ScreenHas("< Cancel >"));
  EXPECT_FALSE(ScreenHas("Help"));
}

TEST_F(RadioConfigurationTest, OkChecksTheLayoutBeforeAnythingChanges) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> layout;  // (type, groups) of systems 1..
    int system;                               // 0: no count typed
    std::string count;                        // typed into that system's count
    std::string refusal;                      // "" when accepted
    int numSystems, freeMemory;               // when accepted
  };
  const std::vector<std::pair<int, int>> tenByTen(10, {0, 10});
  std::vector<std::pair<int, int>> oneTooMany = tenByTen;
  oneTooMany[9].second = 11;
  const std::vector<Case> cases = {
      {"110 memories", tenByTen, 0, "", "", 10, 0},
      {"111 memories", oneTooMany, 0, "", " This configuration requires 111 memories", 0, 0},
      {"LTR 106 groups", {{2, 106}}, 0, "", "", 1, 0},
      {"LTR 107 groups", {{2, 107}}, 0, "", " This configuration requires 111 memories", 0, 0},
      {"110 groups", {{0, 50}}, 2, "60", "Total number of groups in all", 0, 0},
      {"gap", {{0, 1}, {0, 0}}, 3, "1", "System 2 is not allowed to be blank", 0, 0},
      {"system 1 alone", {{0, 3}}, 0, "", "", 1, 106},
      {"all blank", {{0, 1}}, 1, "0", "", 0, 110},
      {"empty count is 0", {{0, 1}}, 1, "", "", 0, 110},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Data() = ProgrammingData{};
    InitDataAndTables();
    toolkit::InitWindows();
    Layout(c.layout);
    const ProgrammingData before = Data();
    if (c.system > 0) {
      TypeCount(c.system, c.count);
      const int had = c.system <= static_cast<int>(c.layout.size()) ? c.layout[c.system - 1].second : 0;
      if (TextValue(c.count) < had) {
        Keys({Enter, Enter});  // leaving the row asks; OK
        OkFrom(11 + c.system);
      } else {
        OkFrom(10 + c.system);
      }
    } else {
      OkFrom(1);
    }
    const bool waiting = Run();
    if (c.refusal.empty()) {
      EXPECT_FALSE(waiting);
      EXPECT_EQ(Data().NumSystems, c.numSystems);
      EXPECT_EQ(Data().FreeMemory, c.freeMemory);
      continue;
    }
    EXPECT_TRUE(waiting);
    EXPECT_TRUE(ScreenHas(c.refusal)) << c.refusal;
    EXPECT_EQ(Data().NumSystems, before.NumSystems);
    EXPECT_EQ(Data().NumGroups, before.NumGroups);
    EXPECT_TRUE(Data().Groups == before.Groups);
  }
}

TEST_F(RadioConfigurationTest, LoweringACountAsksAndKeepsTheFirstGroups) {
  Layout({{0, 5}, {1, 2}});
  TypeCount(1, "3");
  Keys({Enter});
  EXPECT_TRUE(Run());
  EXPECT_TRUE(ScreenHas("The last 2 group(s) of this"));
  EXPECT_TRUE(ScreenHas("system will be deleted"));
  EXPECT_EQ(console.bells(), 1);

  toolkit::InitWindows();
  TypeCount(1, "3");
  Keys({Enter, Enter});  // OK on the question; focus on type 2
  OkFrom(2);
  EXPECT_FALSE(Run());
  EXPECT_EQ(Data().NumGroups, 5);
  EXPECT_EQ(Tag(1), "G1.1");
  EXPECT_EQ(Tag(3), "G1.3");
  EXPECT_EQ(Tag(4), "G2.1");
  EXPECT_EQ(Data().Groups[4].Owner, 2);
  EXPECT_EQ(Data().SystemGroupRange[1], 1);
  EXPECT_EQ(Data().SystemGroupRange[11], 3);
  EXPECT_EQ(Data().SystemGroupRange[2], 4);
  EXPECT_EQ(Data().SystemGroupRange[12], 5);
  EXPECT_EQ(Data().FreeMemory, 110 - 3 - 5);
  // The groups as they were are kept as the undo copy.
  EXPECT_EQ(Data().GroupsBackup[5].GroupTag.Trimmed(), "G1.5");
}

TEST_F(RadioConfigurationTest, CancelOnTheQuestionPutsTheOldCountBack) {
  Layout({{0, 5}});
  TypeCount(1, "3");
  Keys({Enter, Tab, Enter});  // Cancel on the question
  EXPECT_TRUE(Run());
  EXPECT_EQ(Text(9, 54, 3), "5  ");
  EXPECT_EQ(State().FocusIndex, 11);
  EXPECT_EQ(State().RadioConfigTable[11], 5);
}

TEST_F(RadioConfigurationTest, RaisingACountAddsEmptyGroupsBehindTheOldOnes) {
  Layout({{0, 2}, {1, 1}});
  Data().Groups[2].FccChannel = 77;
  TypeCount(1, "4");
  OkFrom(11);
  EXPECT_FALSE(Run());
  EXPECT_EQ(Tag(1), "G1.1");
  EXPECT_EQ(Data().Groups[2].FccChannel, 77);
  EXPECT_EQ(Tag(3), "");
  EXPECT_EQ(Data().Groups[4].Owner, 1);
  EXPECT_EQ(Tag(5), "G2.1");
  EXPECT_EQ(Data().NumGroups, 5);
}

TEST_F(RadioConfigurationTest, AnOutOfRangeCountIsRefusedAndHeld) {
  Layout({{0, 5}});
  TypeCount(1, "150");
  Keys({Enter});
  EXPECT_TRUE(Run());
  EXPECT_TRUE(ScreenHas("Number of groups in a system"));
  EXPECT_TRUE(ScreenHas("is out of the range [0-109]"));
  EXPECT_EQ(State().RadioConfigTable[11], 150);
}

TEST_F(RadioConfigurationTest, ChangingATypeAsksOnlyWhenTheSystemHasGroups) {
  Layout({{0, 2}, {1, 1}});
  Data().Systems[1].SystemTag = "MINE";
  Data().Systems[1].ScanTiming = 9;
  Data().CommonData.ScanIntervalTimer = 4;
  // System 3 has no groups: its type steps without a question, with wrap.
  Keys({Down, Down, Minus});
  EXPECT_TRUE(Run());
  EXPECT_EQ(console.bells(), 0);
  EXPECT_EQ(Text(11, 26, 16), SystemTypeNames[1].str());
  EXPECT_EQ(State().RadioConfigTable[3], 0);

  toolkit::InitWindows();
  Keys({Plus});
  EXPECT_TRUE(Run());
  EXPECT_TRUE(ScreenHas("By changing this type, all of the"));
  EXPECT_TRUE(ScreenHas("previous-programmed group data are lost"));

  toolkit::InitWindows();
  Keys({Plus, Enter});  // OK on the question
  OkFrom(1);
  EXPECT_FALSE(Run());
  const SystemRecord& s1 = Data().Systems[1];
  EXPECT_EQ(s1.SystemType, SystemTypeMotorola);
  EXPECT_TRUE(s1.SystemTag.IsBlank());
  EXPECT_EQ(s1.DisconnectCode.str(), " ");
  EXPECT_EQ(s1.Monitor, 5);
  EXPECT_EQ(s1.ScanTiming, 9);
  EXPECT_EQ(Data().Groups[1].Owner, 1);
  EXPECT_TRUE(Data().Groups[1].GroupTag.IsBlank());
  EXPECT_EQ(Tag(3), "G2.1");
  EXPECT_EQ(Data().CommonData.ScanIntervalTimer, 0);
  EXPECT_EQ(Data().FreeMemory, 110 - 2 - 2 - 3);
}

TEST_F(RadioConfigurationTest, CancelAndEscChangeNothing) {
  Layout({{0, 5}, {1, 2}});
  const ProgrammingData before = Data();
  for (const std::string& leave : {Esc, std::string("cancel")}) {
    toolkit::InitWindows();
    Keys({Plus, Enter});  // a new type for system 1, OK on the question
    TypeCount(1, "7");
    if (leave == Esc) {
      Keys({Esc});
    } else {
      for (int i = 0; i < 10; ++i) Keys({Enter});  // down to "OK"
      Keys({Tab, Enter});
    }
    EXPECT_FALSE(Run());
    EXPECT_TRUE(Data().Groups == before.Groups);
    EXPECT_TRUE(Data().Systems == before.Systems);
    EXPECT_EQ(Data().FreeMemory, before.FreeMemory);
  }
}

TEST_F(RadioConfigurationTest, TabRunsTypeCountTypeAndRightGoesToTheCount) {
  Keys({Tab, Tab});
  EXPECT_TRUE(Run());
  EXPECT_EQ(State().FocusIndex, 2);
  toolkit::InitWindows();
  Keys({Right});
  EXPECT_TRUE(Run());
  EXPECT_EQ(State().FocusIndex, 11);
  EXPECT_EQ(Attribute(9, 12), Inverse);  // the shared label stays highlighted
  EXPECT_EQ(Attribute(9, 27), Body);
}

// ---- The one-at-a-time changes ------------------------------------------------

using MemoryLayoutTest = EditorTest;

TEST_F(MemoryLayoutTest, RangesFollowTheFirstRunOfEachSystem) {
  Layout({{0, 3}});
  Data().Groups[5].Owner = 1;
  EXPECT_EQ(RebuildGroupRanges(), 110 - 1 - 4);
  EXPECT_EQ(Data().SystemGroupRange[1], 1);
  EXPECT_EQ(Data().SystemGroupRange[11], 3);
  EXPECT_EQ(Data().NumGroups, 4);
  Data().Groups[109].Owner = 2;
  Data().NumSystems = 2;
  RebuildGroupRanges();
  EXPECT_EQ(Data().SystemGroupRange[2], 109);
  EXPECT_EQ(Data().SystemGroupRange[12], 109);
  EXPECT_EQ(CountFreeMemory(), 110 - 1 - 2 - 5);
}

TEST_F(MemoryLayoutTest, AddSystemCountsTheSystemBeingCreated) {
  // Nothing stored yet: system 1 is being created, the new one is system 2.
  State().SystemEdit.SystemType = SystemTypeLtr;
  EXPECT_EQ(AddSystem(), 1);
  EXPECT_EQ(Data().NumSystems, 2);
  EXPECT_EQ(Data().CurrentSystem, 2);
  EXPECT_EQ(Data().Systems[2].SystemTag.str(), "SYS 2   ");
  EXPECT_EQ(State().EditAgain, 1);
}

TEST_F(MemoryLayoutTest, AddSystemRefusesAnEleventhSystemAndAFullMemory) {
  Layout(std::vector<std::pair<int, int>>(10, {0, 1}));
  EXPECT_TRUE(RunUntilInputEnds([] { AddSystem(); }));
  EXPECT_TRUE(ScreenHas("Cannot add any system"));
  EXPECT_TRUE(ScreenHas("Only 10 systems is allowed in MZ417T"));
  EXPECT_EQ(Data().NumSystems, 10);

  Data() = ProgrammingData{};
  InitDataAndTables();
  toolkit::InitWindows();
  Layout({{2, 104}});  // 4 + 104: 2 memories left
  Data().CurrentSystem = 2;  // a system being created, of type LTR
  State().SystemEdit.SystemType = SystemTypeLtr;
  EXPECT_TRUE(RunUntilInputEnds([] { AddSystem(); }));
  EXPECT_TRUE(ScreenHas("Out Of Memory"));
  EXPECT_EQ(Data().NumSystems, 1);
}

TEST_F(MemoryLayoutTest, AddSystemChargesWhatTheNewSlotsTypeCosts) {
  // One CONVENTIONAL system with 108 groups: one memory is left. The slot
  // of the new system keeps its type, and that type is what it will cost.
  struct Case {
    int slotType;
    int added, numSystems, freeMemory;
  };
  for (const Case& c : {Case{SystemTypeMotorola, 0, 1, 1}, Case{SystemTypeLtr, 0, 1, 1},
                        Case{SystemTypeConventional, 1, 2, 0}}) {
    SCOPED_TRACE(c.slotType);
    platform::ResetConsoleState();
    Data() = ProgrammingData{};
    InitDataAndTables();
    toolkit::InitWindows();
    Layout({{0, 108}});
    Data().Systems[2].SystemType = c.slotType;
    RunUntilInputEnds([&] { EXPECT_EQ(AddSystem(), c.added); });
    EXPECT_EQ(ScreenHas("Out Of Memory"), c.added == 0);
    EXPECT_EQ(Data().NumSystems, c.numSystems);
    EXPECT_EQ(Data().FreeMemory, c.freeMemory);
  }
}

TEST_F(MemoryLayoutTest, AddGroupOpensASlotBehindTheSystemsLastGroup) {
  Layout({{0, 3}, {0, 3}, {0, 14}});  // system 2 in slots 4-6, system 3 in 7-20
  Data().CurrentSystem = 2;
  ASSERT_EQ(AddGroup(), 1);
  EXPECT_EQ(Data().CurrentGroup, 7);
  EXPECT_EQ(Data().Groups[7].Owner, 2);
  EXPECT_EQ(Data().Groups[7].GroupTag.str(), "GRP 4   ");
  EXPECT_EQ(Tag(8), "G3.1");
  EXPECT_EQ(Tag(21), "G3.14");
  EXPECT_EQ(Data().SystemGroupRange[12], 7);
  EXPECT_EQ(Data().SystemGroupRange[3], 8);
  EXPECT_EQ(Data().NumGroups, 21);
}

TEST_F(MemoryLayoutTest, AddGroupRefusesWhenNoMemoryOrSlotIsLeft) {
  Layout({{0, 109}});
  EXPECT_TRUE(RunUntilInputEnds([] { AddGroup(); }));
  EXPECT_TRUE(ScreenHas("Out Of Memory"));

  // A stray group in the last slot (a hand-made file): memory is left, but
  // there is no slot behind it.
  Data() = ProgrammingData{};
  InitDataAndTables();
  toolkit::InitWindows();
  Layout({{0, 0}});
  Data().Groups[109].Owner = 1;
  RebuildGroupRanges();
  Data().CurrentSystem = 1;
  EXPECT_TRUE(RunUntilInputEnds([] { EXPECT_EQ(AddGroup(), 0); }));
  EXPECT_EQ(Data().NumGroups, 1);
}

TEST_F(MemoryLayoutTest, DeleteGroupMovesTheRestDownAndPicksTheNextSlot) {
  struct Case {
    int group, expectedCurrent;
  };
  for (const Case& c : {Case{5, 5}, Case{6, 5}, Case{4, 4}}) {
    SCOPED_TRACE(c.group);
    Data() = ProgrammingData{};
    InitDataAndTables();
    Layout({{0, 3}, {0, 3}, {0, 2}});  // system 2 in slots 4-6
    Data().CurrentSystem = 2;
    int g = c.group;
    DeleteGroup(g);
    EXPECT_EQ(g, c.expectedCurrent);
    EXPECT_EQ(Data().CurrentGroup, c.expectedCurrent);
    EXPECT_EQ(Data().NumGroups, 7);
    EXPECT_EQ(Tag(6), "G3.1");
    EXPECT_EQ(Data().Groups[109].Owner, 0);
    EXPECT_EQ(Data().SystemGroupRange[12], 5);
    EXPECT_EQ(State().FocusIndex, 1);
  }
}

TEST_F(MemoryLayoutTest, DeleteGroupRefusesTheOnlyGroup) {
  Layout({{0, 3}, {0, 1}});
  Data().CurrentSystem = 2;
  int g = 4;
  EXPECT_TRUE(RunUntilInputEnds([&] { DeleteGroup(g); }));
  EXPECT_TRUE(ScreenHas("The only group of a system cannot be deleted"));
  EXPECT_EQ(Data().NumGroups, 4);

  // A system without a stored group: refused too, and the focus goes back
  // to the first field all the same.
  platform::ResetConsoleState();
  Data() = ProgrammingData{};
  InitDataAndTables();
  toolkit::InitWindows();
  Layout({{0, 3}, {0, 0}});
  Data().CurrentSystem = 2;
  State().FocusIndex = 5;
  g = 4;
  const int bells = console.bells();
  Keys({Enter});  // closes the box
  EXPECT_FALSE(RunUntilInputEnds([&] { DeleteGroup(g); }));
  EXPECT_EQ(console.bells(), bells + 1);
  EXPECT_EQ(Data().NumGroups, 3);
  EXPECT_EQ(State().FocusIndex, 1);
}

TEST_F(MemoryLayoutTest, DeleteSystemRenumbersTheLaterSystemsAndTheirGroups) {
  Layout({{0, 2}, {1, 3}, {2, 2}});
  Data().Systems[10].FloatingGroup = 7;
  DeleteSystem(2);
  EXPECT_EQ(Data().NumSystems, 2);
  EXPECT_EQ(Data().Systems[2].SystemType, SystemTypeLtr);
  EXPECT_EQ(Data().Systems[2].SystemTag.Trimmed(), "SYS3");
  EXPECT_EQ(Tag(3), "G3.1");
  EXPECT_EQ(Data().Groups[3].Owner, 2);
  EXPECT_EQ(Data().Groups[4].Owner, 2);
  EXPECT_EQ(Data().Groups[5].Owner, 0);
  EXPECT_EQ(Data().SystemGroupRange[2], 3);
  EXPECT_EQ(Data().SystemGroupRange[12], 4);
  EXPECT_EQ(Data().Systems[10].FloatingGroup, 7);
  EXPECT_EQ(Data().Systems[10].DisconnectCode.str(), "#");
  EXPECT_EQ(Data().FreeMemory, 110 - 1 - 4 - 4);
  EXPECT_EQ(State().EditAgain, 1);
}

// Ranges that name no slots (one end missing, beyond the slots): the
// operations that move groups by them refuse with a beep and change nothing,
// rather than reach outside the tables.
TEST_F(MemoryLayoutTest, BrokenRangesAreRefusedByDeleteSystemAddGroupAndDeleteGroup) {
  struct Case {
    const char* name;
    int entry, value;  // SystemGroupRange(entry) = value
    std::function<void()> operation;
  };
  const std::vector<Case> cases = {
      {"delete of a system without its first group", 1, 0, [] { DeleteSystem(1); }},
      {"delete of a system whose last group is beyond the slots", 11, 150, [] { DeleteSystem(1); }},
      {"add to a system whose last group is below the slots", 11, -3, [] { AddGroup(); }},
      {"delete of a group beyond the slots", 11, 200,
       [] {
         int g = 200;
         DeleteGroup(g);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Data() = ProgrammingData{};
    InitDataAndTables();
    toolkit::InitWindows();
    Layout({{0, 2}, {1, 2}, {2, 2}});
    Data().SystemGroupRange[c.entry] = c.value;
    Data().CurrentSystem = 1;
    const ProgrammingData before = Data();
    const int bells = console.bells();
    RunUntilInputEnds([&] { EXPECT_NO_THROW(c.operation()); });
    EXPECT_EQ(console.bells(), bells + 1);
    EXPECT_EQ(Data().Groups, before.Groups);
    EXPECT_EQ(Data().Systems, before.Systems);
    EXPECT_EQ(Data().NumSystems, before.NumSystems);
  }
}

// A system without groups, whatever form its range has: 0 and 0, a first
// group one above the last (as a Read leaves it) or further above (inverted).
// Delete System, Add Group and Delete Group treat it alike.
TEST_F(MemoryLayoutTest, ARangeHoldingNoSlotIsASystemWithoutGroupsInEveryForm) {
  struct Form {
    const char* name;
    int first, last;
  };
  for (const Form& f : {Form{"0 and 0", 0, 0}, Form{"first one above the last", 1, 0}, Form{"inverted", 5, 1}}) {
    SCOPED_TRACE(f.name);
    const auto start = [&] {
      Data() = ProgrammingData{};
      InitDataAndTables();
      toolkit::InitWindows();
      platform::ResetConsoleState();
      Layout({{0, 0}, {1, 2}, {2, 2}});
      Data().SystemGroupRange[1] = f.first;
      Data().SystemGroupRange[11] = f.last;
      Data().CurrentSystem = 1;
    };

    start();
    const int bells = console.bells();
    EXPECT_TRUE(DeleteSystem(1));
    EXPECT_EQ(console.bells(), bells);
    EXPECT_EQ(Data().NumSystems, 2);
    EXPECT_EQ(Data().Systems[1].SystemTag.Trimmed(), "SYS2");
    EXPECT_EQ(Tag(1), "G2.1");
    EXPECT_EQ(Data().Groups[2].Owner, 1);
    EXPECT_EQ(Tag(3), "G3.1");
    EXPECT_EQ(Data().Groups[4].Owner, 2);
    EXPECT_EQ(Data().SystemGroupRange[2], 3);

    // Its first group comes before the groups of the later systems.
    start();
    EXPECT_EQ(AddGroup(), 1);
    EXPECT_EQ(Data().CurrentGroup, 1);
    EXPECT_EQ(Data().Groups[1].Owner, 1);
    EXPECT_EQ(Tag(1), "GRP 1");
    EXPECT_EQ(Tag(2), "G2.1");
    EXPECT_EQ(Data().SystemGroupRange[1], 1);
    EXPECT_EQ(Data().SystemGroupRange[11], 1);
    EXPECT_EQ(Data().SystemGroupRange[2], 2);
    EXPECT_EQ(Data().NumGroups, 5);

    start();
    const ProgrammingData before = Data();
    int g = 1;
    EXPECT_TRUE(RunUntilInputEnds([&] { DeleteGroup(g); }));
    EXPECT_TRUE(ScreenHas("The only group of a system cannot be deleted"));
    EXPECT_EQ(Data().Groups, before.Groups);
  }
}

TEST_F(MemoryLayoutTest, DeleteSystemLowersOnlyTheOwnersOfLaterSystems) {
  // Runs out of system order (as an older version could leave them): the
  // group of system 1 behind system 2 stays system 1's when system 2 goes;
  // the group of system 2 before system 1 becomes system 1's when system 1
  // goes, though it does not move.
  struct Case {
    int deleted;
    const char* kept;
  };
  for (const Case& c : {Case{2, "OF1"}, Case{1, "OF2"}}) {
    SCOPED_TRACE(c.deleted);
    Data() = ProgrammingData{};
    InitDataAndTables();
    Layout({{0, 1}, {0, 1}});
    Data().Groups[1].Owner = 2;
    Data().Groups[1].GroupTag = "OF2";
    Data().Groups[2].Owner = 1;
    Data().Groups[2].GroupTag = "OF1";
    RebuildGroupRanges();
    DeleteSystem(c.deleted);
    EXPECT_EQ(Data().NumSystems, 1);
    EXPECT_EQ(Tag(1), c.kept);
    EXPECT_EQ(Data().Groups[1].Owner, 1);
    EXPECT_EQ(Data().Groups[2].Owner, 0);
    EXPECT_EQ(Data().SystemGroupRange[1], 1);
    EXPECT_EQ(Data().SystemGroupRange[11], 1);
  }
}

TEST_F(MemoryLayoutTest, DeleteSystemWithoutGroupsStillRenumbersTheLaterGroups) {
  Layout({{0, 2}, {1, 0}, {2, 2}});
  DeleteSystem(2);
  EXPECT_EQ(Data().Groups[3].Owner, 2);
  EXPECT_EQ(Data().SystemGroupRange[2], 3);
  EXPECT_EQ(Data().SystemGroupRange[3], 0);
  EXPECT_EQ(Data().FreeMemory, 110 - 1 - 4 - 4);
}

}  // namespace
}  // namespace mz::testing
