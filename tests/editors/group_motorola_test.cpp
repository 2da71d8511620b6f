/*
 * Tests the rules for Motorola group numbers first as plain functions, then through the whole
 * group editor. An editor test lays out a system, may write a group straight into the stored data,
 * queues its keys and only then calls Run, which feeds them to the editor. What comes out is
 * checked in three places: the screen, the working copy the editor changes while it is open, and
 * the stored group, which takes the values when OK accepts them. Restart goes before each case of
 * a table, while Again begins another run on the same test's data.
 */
#include <array>
#include <string>
#include <vector>

#include "group_editor_fixture.h"

namespace mz::testing {
namespace {

// Blanks around the text are dropped and the digits fill the three places from the right, so "5A"
// gives 0, 5, 10. A blank inside the text and a letter beyond F count as 0. A text longer than
// three characters gives its first two and its last: "12345" is read as 1, 2, 5.
TEST(MotorolaRules, DigitsAreReadRightAligned) {
  struct Case {
    const char* text;
    std::array<int, 3> digits;
  };
  const std::vector<Case> cases = {
      {"", {0, 0, 0}},     {"   ", {0, 0, 0}},  {"2", {0, 0, 2}},    {" 2 ", {0, 0, 2}}, {"5A", {0, 5, 10}},
      {"7FF", {7, 15, 15}}, {"12345", {1, 2, 5}}, {"1 2", {1, 0, 2}}, {"0G0", {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MotorolaDigits(c.text), c.digits);
  }
}

// Size code 0 sets no bound, so even FFF passes. The other codes bound each digit by itself: under
// code 1, 77F passes, but 780 fails on its second digit alone. Codes 12 and 13 also leave gaps
// within the range of the first digit: 100 fails under 12 and 200 under 13, though 600 and 400
// pass.
TEST(MotorolaRules, EachSizeCodeBoundsTheDigits) {
  enum What { Fleet, Unit, Sub };
  struct Case {
    // The numbers do not follow the alphabet all the way: 1 is shown as A and 4 as D, but 12 as M
    // and 13 as O.
    int size;
    What what;
    const char* text;
    bool passes;
  };
  const std::vector<Case> cases = {
      {1, Fleet, "77F", true},  {1, Fleet, "800", false}, {1, Fleet, "780", false}, {2, Fleet, "70F", true},
      {2, Fleet, "710", false}, {3, Fleet, "708", false}, {4, Fleet, "700", true},  {4, Fleet, "7FF", false},
      {4, Fleet, "701", false}, {11, Fleet, "702", false}, {11, Fleet, "701", true}, {12, Fleet, "600", true},
      {12, Fleet, "100", false}, {12, Fleet, "610", false}, {12, Fleet, "800", false}, {13, Fleet, "400", true},
      {13, Fleet, "200", false}, {14, Fleet, "000", true}, {14, Fleet, "0", true},   {14, Fleet, "001", false},
      {0, Fleet, "FFF", true},  {1, Unit, "00F", true},   {1, Unit, "010", false},  {4, Unit, "1FF", true},
      {4, Unit, "2FF", false},  {12, Unit, "3FF", true},  {13, Unit, "800", false}, {14, Unit, "FFF", true},
      {1, Sub, "3", true},      {1, Sub, "4", false},     {2, Sub, "7", true},      {2, Sub, "8", false},
      {4, Sub, "F", true},      {14, Sub, "F", true},     {0, Sub, "F", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " " + c.text);
    const std::array<int, 3> d = MotorolaDigits(c.text);
    // A subfleet is a single digit, which right alignment puts in the last place, so d[2] is the
    // one to test.
    const bool passes = c.what == Fleet  ? FleetRulePasses(c.size, d)
                        : c.what == Unit ? UnitRulePasses(c.size, d)
                                         : SubfleetRulePasses(c.size, d[2]);
    EXPECT_EQ(passes, c.passes);
  }
}

// The editor's inner area starts at row 7, column 2: window (r, c) is
// screen (r + 6, c + 1). Labels stand from screen column 13, typed values
// from 54, the size code from 53.
class MotorolaGroupTest : public GroupEditorTest {
 protected:
  // Call this before Set: the layout makes the group records that Set then fills in.
  static void System(int n) {
    Layout({{SystemTypeMotorola, n}});
    Show(1);
  }
  // Writes into the stored record without any check, so a test can start from values the editor
  // would refuse. The group tag is left as the layout made it.
  static void Set(int slot, const char* fleet, int size, const char* unit, const char* subfleet,
                  const char* failsoft) {
    GroupRecord& g = Data().Groups[slot];
    g.FleetNumber = fleet;
    g.SizeCode = size;
    g.UnitNumber = unit;
    g.Subfleet = subfleet;
    g.Failsoft = failsoft;
  }
  // True means the keys ran out while the editor was still waiting, for instance with a message
  // box open. False means the editor returned by itself, as it does after a successful OK.
  bool Run() {
    return RunUntilInputEnds([] { EditMotorolaGroups(); });
  }
  static const GroupRecord& Edit() { return State().GroupEdit; }
  // Fields count from 1, the group tag, so f - 1 Downs reach field f, provided the focus is still
  // on the first field. Three Deletes empty the longest of the fields used here, and the Enter
  // leaves the field, which sets off its check.
  void TypeInto(int f, const std::string& typed) {
    for (int i = 1; i < f; ++i) Keys({Down});
    Keys({Delete, Delete, Delete});
    Type(typed);
    Keys({Enter});
  }
};

TEST_F(MotorolaGroupTest, ShowsTheGroupWithItsLabelsAndHints) {
  System(1);
  Set(1, "100", 1, "5", "2", "200");
  EXPECT_TRUE(Run());
  EXPECT_EQ(Text(7, 29, 21), " Group 1 Of System 1 ");
  EXPECT_EQ(Text(9, 13, 9), "Group Tag");
  EXPECT_EQ(Text(9, 31, 21), "[8-char: A-Z,0-9,*] :");
  EXPECT_EQ(Text(10, 13, 12), "Fleet Number");
  EXPECT_EQ(Text(10, 37, 15), "[3-digit-Hex] :");
  EXPECT_EQ(Text(10, 54, 3), "100");
  EXPECT_EQ(Text(11, 45, 7), "[+/-] :");
  EXPECT_EQ(Text(11, 53, 3), " A ");
  EXPECT_EQ(Text(12, 54, 3), "5  ");
  EXPECT_EQ(Text(13, 37, 15), "[1-digit-Hex] :");
  EXPECT_EQ(Text(13, 54, 1), "2");
  EXPECT_EQ(Text(14, 13, 8), "Failsoft");
  EXPECT_EQ(Text(14, 42, 10), "[1..602] :");
  EXPECT_EQ(Text(14, 54, 3), "200");
  EXPECT_EQ(Text(16, 16, 25), "[F4] : Check the FCC code");
  EXPECT_TRUE(ScreenHas("< PageDown: Next Grp >"));
}

// The size code follows from the digits as they are aligned: "2" is read as 002 and gives code 1,
// while 300 gives 2. An empty fleet number leaves the code at 0. In each case the focus goes on to
// the size code, even after 7FF, which breaks the rule of the code it has just set.
TEST_F(MotorolaGroupTest, AFleetNumberTypedIntoAnEmptyGroupPicksTheSizeCode) {
  struct Case {
    std::string fleet;
    int size;
  };
  const std::vector<Case> cases = {{"2", 1}, {"300", 2}, {"5A0", 3}, {"7FF", 4}, {"", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fleet);
    Restart();
    System(1);
    TypeInto(2, c.fleet);
    EXPECT_TRUE(Run());
    EXPECT_EQ(Edit().SizeCode, c.size);
    EXPECT_EQ(Text(11, 53, 3), FieldValueText(4, c.size));
    EXPECT_EQ(State().FocusIndex, 3);
  }
  // 7FF set D, under which its second digit is too big: OK says so.
  Restart();
  System(1);
  TypeInto(2, "7FF");
  KeySeq(Ok);
  EXPECT_TRUE(Run());
  EXPECT_TRUE(ScreenHas("In Motorola Group, with fleet type D :"));
  EXPECT_TRUE(ScreenHas("2nd fleet number must be 0  "));
}

TEST_F(MotorolaGroupTest, ABrokenRuleIsShownButTheFocusMovesOn) {
  struct Case {
    int size;
    int field;
    std::string typed;
    std::vector<std::string> box;  // empty: passes
  };
  const std::vector<Case> cases = {
      {1, 2, "800",
       {"In Motorola Group, with fleet type A :", "1st fleet number must be 0-7", "2nd fleet number must be 0-7",
        "3rd fleet number must be 0-F"}},
      {12, 2, "600", {}},
      {12, 2, "610", {"In Motorola Group, with fleet type M:", " 1st fleet number must be 0, 2, 4 or 6"}},
      {13, 2, "200", {"In Motorola Group, with fleet type O:", " 1st fleet number must be 0 or 4"}},
      {14, 2, "0", {}},
      {1, 4, "010", {"1st unit number must be 0  ", "2nd unit number must be 0  ", "3rd unit number must be 0-F"}},
      {14, 4, "FFF", {}},
      {1, 5, "4", {"In Motorola Group, with fleet type A ", "subfleet must be within range [0-3]"}},
      {4, 5, "F", {}},
      {1, 6, "603", {"Invalid Failsoft Code", "Range of failsoft is : 1-602", "or extended 604-830"}},
      {1, 6, "604", {}},
      {1, 6, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + " " + std::to_string(c.field) + " " + c.typed);
    Restart();
    // Taken after Restart and before the keys, so the difference counts just the beeps of this
    // run.
    const int bells = console.bells();
    System(1);
    // A size code that is already there is not picked anew from the typed fleet number: 800 is
    // judged under code 1, hence the box for type A.
    Set(1, "0", c.size, "1", "0", "");
    TypeInto(c.field, c.typed);
    EXPECT_TRUE(Run());
    for (const std::string& line : c.box) EXPECT_TRUE(ScreenHas(line)) << line;
    EXPECT_EQ(console.bells(), bells + (c.box.empty() ? 0 : 1));
    // Once the box is closed the Enter goes ahead: to the next field, or
    // from the last one to "OK".
    Again();
    TypeInto(c.field, c.typed);
    if (!c.box.empty()) Keys({Enter});
    EXPECT_TRUE(Run());
    // Index 0 stands for the "OK" button, which follows field 6.
    EXPECT_EQ(State().FocusIndex, c.field < 6 ? c.field + 1 : 0);
    const GroupRecord& g = Edit();
    // Any field other than 2, 4 and 5 is taken for the failsoft, so a case for another field needs
    // a branch of its own.
    const std::string stored = c.field == 2   ? g.FleetNumber.Trimmed()
                               : c.field == 4 ? g.UnitNumber.Trimmed()
                               : c.field == 5 ? g.Subfleet.Trimmed()
                                              : g.Failsoft.Trimmed();
    EXPECT_EQ(stored, c.typed);  // kept, refused or not
  }
}

// Plain steps go round within 1 to 4: + on 4 gives 1 and - on 1 gives 4. After Ctrl-S the round is
// 1 to 14, so the same keys give 5 and 14. A loaded code above 4 still steps upward without
// Ctrl-S, 5 to 6, and 14 wraps to 1.
TEST_F(MotorolaGroupTest, SizeCodesStepOverAToDUnlessExtended) {
  struct Case {
    int loaded;
    bool ctrlS;
    std::string key;
    int after;
  };
  const std::vector<Case> cases = {
      {4, false, "+", 1}, {4, true, "+", 5}, {14, false, "+", 1}, {5, false, "+", 6},
      {1, false, "-", 4}, {1, true, "-", 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.loaded) + c.key + (c.ctrlS ? " extended" : ""));
    Restart();
    System(1);
    Set(1, "0", c.loaded, "1", "0", "");
    Keys({Down, Down});
    if (c.ctrlS) Keys({CtrlS});
    Keys({c.key});
    EXPECT_TRUE(Run());
    EXPECT_EQ(Edit().SizeCode, c.after);
    EXPECT_EQ(Text(11, 53, 3), LetterCodeTexts[c.after].str());
    EXPECT_EQ(Attribute(11, 54), Inverse);
  }
}

TEST_F(MotorolaGroupTest, ANewGroupTakesFleetSizeUnitAndFailsoftButNotTheSubfleet) {
  System(2);
  Set(1, "100", 1, "005", "1", "200");
  // Group 2 is still empty, so the editor fills its fields from group 1 when it gets there.
  Keys({PgDn});
  EXPECT_TRUE(Run());
  EXPECT_EQ(Data().CurrentGroup, 2);
  EXPECT_EQ(Text(10, 54, 3), "100");
  EXPECT_EQ(Text(11, 53, 3), " A ");
  EXPECT_EQ(Text(12, 54, 3), "005");
  EXPECT_EQ(Text(13, 54, 1), " ");
  EXPECT_EQ(Text(14, 54, 3), "200");

  Again();
  KeySeq(Ok);
  EXPECT_TRUE(Run());
  EXPECT_TRUE(ScreenHas("Please enter Subfleet"));
  // The values taken over are only in the working copy. The refused OK has stored none of them, so
  // the record still has size code 0.
  EXPECT_EQ(Data().Groups[2].SizeCode, 0);

  Again();
  TypeInto(5, "3");
  KeySeq(Ok);
  EXPECT_FALSE(Run());
  const GroupRecord& g = Data().Groups[2];
  EXPECT_EQ(g.FleetNumber.str(), "100");
  EXPECT_EQ(g.SizeCode, 1);
  EXPECT_EQ(g.UnitNumber.str(), "005");
  EXPECT_EQ(g.Subfleet.str(), "3");
  EXPECT_EQ(g.Failsoft.str(), "200");
}

// A group with nothing filled in gets a message of its own; otherwise the message names the blank
// field. A failsoft may stay empty, as the accepted case shows.
TEST_F(MotorolaGroupTest, OkChecksEveryFieldThenTheBlanks) {
  struct Case {
    const char *fleet, *unit, *subfleet, *failsoft;
    int size;
    std::string box;  // empty: stored
  };
  const std::vector<Case> cases = {
      {"", "", "", "", 0, "Blank group is not allowed"},
      {"", "1", "1", "", 1, "Please enter Fleet number"},
      {"1", "", "1", "", 1, "Please enter Unit number"},
      {"1", "1", "", "", 1, "Please enter Subfleet"},
      {"1", "1", "1", "603", 1, "Invalid Failsoft Code"},
      {"8", "1", "1", "", 1, ""},  // 008: the first digit is 0
      {"800", "1", "1", "", 1, "1st fleet number must be 0-7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    Restart();
    System(1);
    // Setting the record directly avoids the checks made on leaving a field, so a box here comes
    // from OK.
    Set(1, c.fleet, c.size, c.unit, c.subfleet, c.failsoft);
    // The whole record is compared after a refusal, so a store of only some fields would show up
    // too.
    const GroupRecord before = Data().Groups[1];
    KeySeq(Ok);
    const bool waiting = Run();
    EXPECT_EQ(waiting, !c.box.empty());
    if (waiting) {
      EXPECT_TRUE(ScreenHas(c.box));
      EXPECT_EQ(Data().Groups[1], before);
    } else {
      // The fleet number is stored as it was entered: "8" is checked as 008 but not padded.
      EXPECT_EQ(Data().Groups[1].FleetNumber.Trimmed(), c.fleet);
    }
  }
}

TEST_F(MotorolaGroupTest, F4PutsTheCheckedCodeIntoTheFailsoftField) {
  System(1);
  Set(1, "100", 1, "5", "2", "");
  // Five Downs go from the tag to the failsoft, field 6, where F4 opens the code check. Enter
  // there works out the code and Esc goes back to the group, so that the OK that follows stores
  // it: 8510375 gives failsoft 2.
  Keys({Down, Down, Down, Down, Down, F4});
  Type("8510375");
  Keys({Enter, Esc});
  KeySeq(Ok);
  EXPECT_FALSE(Run());
  EXPECT_EQ(Data().Groups[1].Failsoft.Trimmed(), "2");
  EXPECT_EQ(Data().Groups[1].GroupTag.Trimmed(), "G1.1");
}

}  // namespace
}  // namespace mz::testing
