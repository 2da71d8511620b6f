/*
 * Plays queued keys to the LTR group editor and compares the screen, the work copy in
 * State().GroupEdit and the stored groups. System stores the IDs and home channel of group 1
 * before Run opens the editor, and TypeInto replaces the text of one field. The ID checks run when
 * a field is left, while the demand for an RX ID is met at OK. A refused value stays in the work
 * copy with the focus on its field.
 */
#include <string>
#include <vector>

#include "group_editor_fixture.h"

namespace mz::testing {
namespace {

// The editor's inner area starts at row 7, column 2: window (r, c) is
// screen (r + 6, c + 1). Labels stand from screen column 13, typed values
// from 54.
class LtrGroupTest : public GroupEditorTest {
 protected:
  // LTR system 1 with n groups, the first with the IDs given.
  static void System(int n, int txId = 5, int rx1 = 7, int home = 3) {
    // Further groups get no IDs here, which lets a test watch them being filled from the group
    // before.
    Layout({{SystemTypeLtr, n}});
    GroupRecord& g = Data().Groups[1];
    g.TxId = txId;
    // Rx1Id() and HomeChannel() return references, so they serve for setting as well as reading.
    g.Rx1Id() = rx1;
    g.HomeChannel() = home;
    Show(1);
  }
  bool Run() {
    return RunUntilInputEnds([] { EditLtrGroups(); });
  }
  static const GroupRecord& Edit() { return State().GroupEdit; }
  // Down to field f, its text replaced by typed, then Enter.
  void TypeInto(int f, const std::string& typed) {
    // Counts from field 1, so the focus must still be there: field 3 takes two Downs. The three
    // Deletes then clear an ID of up to three digits.
    for (int i = 1; i < f; ++i) Keys({Down});
    Keys({Delete, Delete, Delete});
    Type(typed);
    Keys({Enter});
  }
};

TEST_F(LtrGroupTest, ShowsTheGroupWithItsLabelsAndHints) {
  System(1);
  Data().Groups[1].Rx2Id = 250;
  // Eight Downs lead from field 1 to field 9, Group Type, and Space switches it to NETWORK.
  Keys({Down, Down, Down, Down, Down, Down, Down, Down, Space});
  EXPECT_TRUE(Run());
  EXPECT_EQ(Text(7, 29, 21), " Group 1 Of System 1 ");
  EXPECT_EQ(Text(9, 13, 9), "Group Tag");
  EXPECT_EQ(Text(9, 31, 21), "[8-char: A-Z,0-9,*] :");
  EXPECT_EQ(Text(9, 54, 8), "G1.1    ");
  EXPECT_EQ(Text(10, 13, 12), "Home Channel");
  EXPECT_EQ(Text(10, 45, 7), "[+/-] :");
  EXPECT_EQ(Text(10, 53, 4), " 3  ");
  EXPECT_EQ(Text(11, 13, 5), "TX ID");
  EXPECT_EQ(Text(11, 42, 10), "[1..250] :");
  EXPECT_EQ(Text(11, 54, 3), "5  ");
  EXPECT_EQ(Text(12, 54, 3), "7  ");
  EXPECT_EQ(Text(13, 54, 3), "250");
  // An ID that is not set shows as blanks, not as 0.
  EXPECT_EQ(Text(14, 54, 3), "   ");
  EXPECT_EQ(Text(16, 13, 19), "End Block Decode ID");
  EXPECT_EQ(Text(17, 13, 10), "Group Type");
  EXPECT_EQ(Text(17, 43, 9), "[space] :");
  EXPECT_EQ(Text(17, 53, 9), " NETWORK ");  // after Space
  EXPECT_EQ(Attribute(17, 54), Inverse);
  EXPECT_EQ(Edit().GroupType(), 1);
  EXPECT_FALSE(ScreenHas("Check the FCC code"));
}

TEST_F(LtrGroupTest, ANewGroupTakesTheIdsOfTheOneBeforeAndOkStoresThem) {
  System(2);
  Keys({PgDn});
  EXPECT_TRUE(Run());
  EXPECT_EQ(Data().CurrentGroup, 2);
  EXPECT_EQ(Text(10, 53, 4), " 3  ");
  EXPECT_EQ(Text(11, 54, 3), "5  ");
  EXPECT_EQ(Text(12, 54, 3), "7  ");

  Again();
  Data().CurrentGroup = 2;
  KeySeq(Ok);
  EXPECT_FALSE(Run());
  const GroupRecord& g = Data().Groups[2];
  EXPECT_EQ(g.TxId, 5);
  EXPECT_EQ(g.Rx1Id(), 7);
  EXPECT_EQ(g.HomeChannel(), 3);
  // The IDs and home channel come from group 1, but the group keeps its own tag.
  EXPECT_EQ(g.GroupTag.str(), "G1.2    ");
}

TEST_F(LtrGroupTest, HomeChannelStepsOverNoneAndTwentyChannels) {
  struct Case {
    int from;
    std::string key;
    int to;
    std::string shown;
  };
  // The channels form a ring from 0 to 20 with 0 shown as NONE: Minus on 0 gives 20 and Plus on 20
  // gives 0.
  const std::vector<Case> cases = {{0, "-", 20, " 20 "}, {20, "+", 0, " NONE "}, {3, "+", 4, " 4 "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    Restart();
    System(1, 5, 7, c.from);
    Keys({Down, c.key});
    EXPECT_TRUE(Run());
    EXPECT_EQ(Edit().HomeChannel(), c.to);
    EXPECT_EQ(Text(10, 53, static_cast<int>(c.shown.size())), c.shown);
  }
}

TEST_F(LtrGroupTest, AnInterconnectIdTiesTheHomeChannelsToTheFirstGroup) {
  struct Case {
    std::string interconnectId;
    int group;
    bool refused;
  };
  // Plus takes the home channel from 3 to 4. In group 2 that departs from the 3 of group 1 and is
  // refused if there is an interconnect ID; group 1 itself may change.
  const std::vector<Case> cases = {{"12", 2, true}, {"12", 1, false}, {"", 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interconnectId + " " + std::to_string(c.group));
    Restart();
    System(2);
    Data().Groups[2].TxId = 9;
    Data().Groups[2].HomeChannel() = 3;
    Data().Systems[1].InterconnectId() = c.interconnectId;
    // System has already called Show, but before the ID was set; this second call brings the ID
    // into the work copy State().SystemEdit. It also goes back to the first group, so CurrentGroup
    // must be set after it.
    Show(1);
    Data().CurrentGroup = c.group;
    Keys({Down, Plus, Down});
    EXPECT_TRUE(Run());
    EXPECT_EQ(ScreenHas("Multiple Home Channels are not available in a"), c.refused);
    EXPECT_EQ(State().FocusIndex, c.refused ? 2 : 3);
    EXPECT_EQ(Edit().HomeChannel(), 4);
  }
}

TEST_F(LtrGroupTest, IdsAreCheckedOnLeavingTheirFields) {
  struct Case {
    int field;  // 3 TX ID ... 8 End Block Decode ID
    std::string typed;
    int start, end;  // block decode IDs before
    int value;       // in the work copy afterwards
    std::string box;
  };
  // A typed 0 is refused, while an empty TX ID counts as 0 and passes. End may equal Start, as 20
  // and 20 show, but 10 or an empty End below a Start of 20 is refused.
  const std::vector<Case> cases = {
      {3, "251", 0, 0, 251, "range  [1-250]"},
      {3, "250", 0, 0, 250, ""},
      {3, "", 0, 0, 0, ""},
      {4, "0", 0, 0, 0, "ID Code must be within the"},
      {8, "10", 20, 0, 10, "Start ID Code must less than"},
      {8, "20", 20, 0, 20, ""},
      {8, "", 20, 20, 0, "Start ID Code must less than"},
      {7, "30", 20, 20, 30, ""},  // leaving Start compares nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.field) + ": " + c.typed);
    Restart();
    const int bells = console.bells();
    System(1);
    Data().Groups[1].StartBlockDecodeId = c.start;
    Data().Groups[1].EndBlockDecodeId = c.end;
    TypeInto(c.field, c.typed);
    EXPECT_TRUE(Run());
    const GroupRecord& g = Edit();
    // Indexed by field number; the three leading zeros fill the places of 0 to 2, which hold no
    // ID.
    const int values[] = {0, 0, 0, g.TxId, g.Rx1Id(), g.Rx2Id, g.Rx3Id, g.StartBlockDecodeId, g.EndBlockDecodeId};
    EXPECT_EQ(values[c.field], c.value);
    const bool refused = !c.box.empty();
    EXPECT_EQ(State().FocusIndex, refused ? c.field : c.field + 1);
    if (refused) {
      EXPECT_TRUE(ScreenHas(c.box));
    }
    EXPECT_TRUE(ScreenHas("Invalid ID Code") == refused);
    EXPECT_EQ(console.bells(), bells + (refused ? 1 : 0));
  }
}

TEST_F(LtrGroupTest, OkWantsAnRxId) {
  // RX 1 ID is 0 and no other RX ID is set; the TX ID of 5 does not satisfy the check.
  System(1, 5, 0);
  const ProgrammingData before = Data();
  KeySeq(Ok);
  EXPECT_TRUE(Run());
  EXPECT_TRUE(ScreenHas("At least one RX ID must be entered."));

  Again();
  KeySeq(Ok);
  Keys({Enter, Esc});
  EXPECT_FALSE(Run());
  EXPECT_EQ(Data().Groups, before.Groups);

  // An RX 3 ID alone will do.
  Again();
  // Field 6 is RX 3 ID; the data is still as laid out, since the run before ended with Esc.
  TypeInto(6, "44");
  KeySeq(Ok);
  EXPECT_FALSE(Run());
  EXPECT_EQ(Data().Groups[1].Rx3Id, 44);
  EXPECT_EQ(Data().Groups[1].TxId, 5);
}

}  // namespace
}  // namespace mz::testing
