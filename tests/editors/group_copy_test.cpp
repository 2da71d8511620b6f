#include <string>
#include <vector>

#include "group_editor_fixture.h"

namespace mz::testing {
namespace {

class GroupCopyTest : public GroupEditorTest {
 protected:
  // System 2 owns slots 4-6, between system 1 (1-3) and system 3 (7-8).
  static void ThreeSystems(int shown) {
    Layout({{0, 3}, {0, 3}, {0, 2}});
    Show(2);
    Data().CurrentGroup = shown;
  }
  bool Copy(int& result) {
    return RunUntilInputEnds([&result] { result = CopyGroupDialog(); });
  }
  bool GoTo(int& result) {
    return RunUntilInputEnds([&result] { result = GoToGroupDialog(); });
  }
  // A number into the focused field of a dialog and Enter.
  void Number(const std::string& text) {
    Type(text);
    Keys({Enter});
  }
};

TEST(StepCurrentGroup, WrapsAroundTheGroupsOfTheSystem) {
  struct Case {
    int from, direction, to;
  };
  const std::vector<Case> cases = {{6, 1, 4}, {4, 0, 6}, {5, 1, 6}, {5, 0, 4}, {4, 7, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " " + std::to_string(c.direction));
    Data() = ProgrammingData{};
    Data().CurrentSystem = 2;
    Data().SystemGroupRange[2] = 4;
    Data().SystemGroupRange[12] = 6;
    Data().CurrentGroup = c.from;
    State().FocusIndex = 3;
    StepCurrentGroup(c.direction);
    EXPECT_EQ(Data().CurrentGroup, c.to);
    EXPECT_EQ(State().FocusIndex, 1);
  }
}

TEST_F(GroupCopyTest, ReturnsTheSlotsAndWhetherTheGroupShownIsOneOfThem) {
  struct Case {
    int shown;
    std::string from, to;
    int result, fromSlot, toSlot;
  };
  const std::vector<Case> cases = {
      {5, "1", "4", CopyBetweenOthers, 4, 7},  // 4 is a new group
      {4, "2", "1", CopyToShown, 5, 4},
      {4, "1", "2", CopyFromShown, 4, 5},
      {5, "1", "3", CopyBetweenOthers, 4, 6},
      {5, "2", "2", CopyToShown, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from + " to " + c.to);
    Restart();
    ThreeSystems(c.shown);
    const GroupRecord firstOfSystem3 = Data().Groups[7];
    Number(c.from);
    Number(c.to);
    Keys({Enter});
    int result = -1;
    EXPECT_FALSE(Copy(result));
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(State().GroupFrom, c.fromSlot);
    EXPECT_EQ(State().GroupTo, c.toSlot);
    EXPECT_EQ(Data().CurrentGroup, c.shown);
    if (c.to == "4") {
      EXPECT_EQ(Data().Groups[7].Owner, 2);
      EXPECT_EQ(Data().Groups[7].GroupTag.str(), "GRP 4   ");
      EXPECT_EQ(Data().Groups[8], firstOfSystem3);
      EXPECT_EQ(Data().SystemGroupRange[12], 7);
    } else {
      EXPECT_EQ(Data().Groups[7], firstOfSystem3);
    }
  }
}

TEST_F(GroupCopyTest, RefusedNumbersKeepTheDialogOpen) {
  struct Case {
    std::vector<std::string> numbers;  // each typed and entered
    std::vector<std::string> box;
    bool beeps;
  };
  const std::vector<Case> cases = {
      {{""}, {"Must assign a valid Group number", "that is indicated in Radio Configuration"}, true},
      {{"5"}, {"5th Group must be within the", "range [1..4]"}, false},
      {{"0"}, {"0th Group must be within the"}, false},
      {{"1", "9"}, {"9th Group must be within the", "range [1..4]"}, false},
      {{"4", "1", ""}, {"Group 4 is blank"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box.front());
    Restart();
    const int bells = console.bells();
    ThreeSystems(5);
    const ProgrammingData before = Data();
    for (const std::string& n : c.numbers) Number(n);
    int result = -1;
    EXPECT_TRUE(Copy(result));
    for (const std::string& line : c.box) EXPECT_TRUE(ScreenHas(line)) << line;
    EXPECT_EQ(console.bells() > bells, c.beeps);
    EXPECT_EQ(Data().Groups, before.Groups);
  }
  // Every copy needs a free memory, also onto a group that exists.
  for (const std::string to : {"2", "4"}) {
    SCOPED_TRACE(to);
    Restart();
    ThreeSystems(5);
    Data().FreeMemory = 0;
    Number("1");
    Number(to);
    Keys({Enter});
    int result = -1;
    EXPECT_TRUE(Copy(result));
    EXPECT_TRUE(ScreenHas("Out Of Memory"));
    EXPECT_EQ(Data().SystemGroupRange[12], 6);
  }
}

TEST_F(GroupCopyTest, EscAndCancelCancel) {
  for (const bool esc : {true, false}) {
    Restart();
    ThreeSystems(5);
    if (esc) {
      Keys({Esc});
    } else {
      Number("1");
      Number("2");
      Keys({Tab, Enter});  // from "OK" to "Cancel"
    }
    int result = -1;
    EXPECT_FALSE(Copy(result));
    EXPECT_EQ(result, CopyCancelled);
  }
}

// The new target group may still be refused when the memory is counted
// afresh; the group shown must stay the current group all the same, or the
// editor would store it over another group.
TEST_F(GroupCopyTest, ARefusedNewGroupLeavesTheCurrentGroupAlone) {
  Layout({{0, 54}, {0, 54}});  // 2 + 108 memories: none left
  Show(2);
  Data().CurrentGroup = 60;
  Data().FreeMemory = 1;  // as last counted, before a change elsewhere
  Number("1");
  Number("55");
  Keys({Enter, Enter, Esc});  // "Out Of Memory" closed, then Esc
  int result = -1;
  EXPECT_FALSE(Copy(result));
  EXPECT_EQ(result, CopyCancelled);
  EXPECT_EQ(Data().CurrentGroup, 60);
  EXPECT_EQ(Data().SystemGroupRange[12], 108);
}

// A new system's first group is shown before it is stored; copying it to a
// new second group puts both behind the other systems' groups.
TEST_F(GroupCopyTest, CopyOfAnUnstoredFirstGroupToANewGroupKeepsTheOtherSystems) {
  Layout({{0, 2}, {0, 0}});
  const ProgrammingData before = Data();
  Show(2);
  ASSERT_EQ(Data().CurrentGroup, 3);
  Keys({Down});
  Type("5");
  Keys({End});
  Number("1");
  Number("2");
  Keys({Enter});
  KeySeq(Ok);
  EXPECT_FALSE(RunUntilInputEnds([] { EditConventionalGroups(); }));
  EXPECT_EQ(Data().Groups[1], before.Groups[1]);
  EXPECT_EQ(Data().Groups[2], before.Groups[2]);
  for (const int slot : {3, 4}) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(Data().Groups[slot].Owner, 2);
    EXPECT_EQ(Data().Groups[slot].FccChannel, 5);
    EXPECT_EQ(Data().Groups[slot].GroupTag.str(), "GRP 1   ");
  }
  EXPECT_EQ(Data().SystemGroupRange[2], 3);
  EXPECT_EQ(Data().SystemGroupRange[12], 4);
  EXPECT_EQ(Data().NumGroups, 4);
}

TEST_F(GroupCopyTest, TheDialogsLookAsTheyShould) {
  ThreeSystems(5);
  int result = -1;
  EXPECT_TRUE(Copy(result));
  // Inner area from row 8, column 18: window (r, c) is screen (r + 7, c + 17).
  EXPECT_EQ(Text(9, 27, 15), "Copy from GROUP");
  EXPECT_EQ(Text(12, 32, 10), "to   GROUP");
  EXPECT_EQ(Text(15, 27, 6), "< OK >");
  EXPECT_EQ(Text(15, 38, 10), "< Cancel >");

  // Inner area from row 8, column 25: window (r, c) is screen (r + 7, c + 24).
  Again();
  EXPECT_TRUE(GoTo(result));
  EXPECT_EQ(Text(9, 29, 11), "Go to GROUP");
  EXPECT_EQ(Text(13, 30, 6), "< OK >");
  EXPECT_EQ(Text(13, 42, 10), "< Cancel >");
}

TEST_F(GroupCopyTest, GoToReturnsTheSlotOfTheGroupNumber) {
  struct Case {
    std::vector<std::string> keys;  // a number is typed, others are keys
    int result, slot;
  };
  const std::vector<Case> cases = {
      {{"3", Enter}, GoToChosen, 12},
      {{"4", Enter}, GoToChosen, 13},
      {{"1", Tab, Enter}, GoToChosen, 10},  // OK on the button row takes the field
      {{Esc}, GoToCancelled, 0},
      {{"3", Tab, Tab, Enter}, GoToCancelled, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.front());
    Restart();
    Layout({{0, 9}, {0, 4}});  // system 2 from slot 10
    Show(2);
    for (const std::string& k : c.keys) {
      if (k[0] >= '0' && k[0] <= '9') {
        Type(k);
      } else {
        Keys({k});
      }
    }
    int result = -1;
    EXPECT_FALSE(GoTo(result));
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(State().GroupFrom, c.slot);
  }
  for (const std::string typed : {"0", "", "5"}) {
    SCOPED_TRACE(typed);
    Restart();
    Layout({{0, 9}, {0, 4}});
    Show(2);
    Number(typed);
    int result = -1;
    EXPECT_TRUE(GoTo(result));
    EXPECT_TRUE(ScreenHas("Group must be within the range [1..4]"));
  }
}

}  // namespace
}  // namespace mz::testing
