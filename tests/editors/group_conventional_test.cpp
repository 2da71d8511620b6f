/*
 * Feeds queued keys and clicks to the conventional group editor and compares what it shows and
 * stores. A test lays out its data with System, sets single fields of the stored groups, queues
 * the input and then calls Run, which plays it to its end. Three states are compared: the screen,
 * the work copy in State().GroupEdit and the stored records in Data().Groups. Edits go to the work
 * copy first and reach the records through OK, paging or a copy from the group shown. A test with
 * several runs calls Restart for fresh data or Again to go on with the data as the last run left
 * it.
 */
#include <string>
#include <vector>

#include "group_editor_fixture.h"
#include "toolkit/screen_snapshot.h"

namespace mz::testing {
namespace {

// The editor's inner area starts at row 7, column 2: window (r, c) is
// screen (r + 6, c + 1). Values stand from screen column 39 (tag and FCC
// code from 40), the tone hints from 54 and the tones from 70.
class ConventionalGroupTest : public GroupEditorTest {
 protected:
  // CONVENTIONAL system 1 with groups whose FCC channels are given (0 for
  // a blank group), shown from its first group.
  void System(const std::vector<int>& fcc) {
    // Layout has to come first, since Show reads the slot range it sets up. Slots count from 1, so
    // System({100, 200}) puts code 100 into slot 1 and 200 into slot 2.
    Layout({{0, static_cast<int>(fcc.size())}});
    for (std::size_t i = 0; i < fcc.size(); ++i) Data().Groups[static_cast<int>(i) + 1].FccChannel = fcc[i];
    Show(1);
  }
  // True means the input ran out with the editor still open, so the screen can be examined midway;
  // false means the editor returned, as after OK or Esc.
  bool Run() {
    return RunUntilInputEnds([] { EditConventionalGroups(); });
  }
  // Indexed by slot over all systems, not by group number; the two agree here because system 1
  // starts at slot 1.
  GroupRecord& G(int slot) { return Data().Groups[slot]; }
  static const GroupRecord& Edit() { return State().GroupEdit; }
};

TEST_F(ConventionalGroupTest, ShowsTheGroupWithItsLabelsHintsAndTones) {
  System({100, 200});
  // Tone kinds are 0 for no tone, 1 for CTCSS, 2 for DCS and 3 for DCS INVERT; the tone is an
  // index into the text table of its kind.
  G(1).RxToneKind = 1, G(1).RxTone = 12;
  G(1).TxToneKind = 2, G(1).TxTone = 7;
  G(1).ToneLockOut = 1;
  G(1).AniTransmitSequence = 2;
  EXPECT_TRUE(Run());
  EXPECT_EQ(Text(7, 29, 21), " Group 1 Of System 1 ");
  EXPECT_EQ(Text(9, 3, 45), "Group Tag     [8-char: A-Z,0-9,*] :  G1.1    ");
  EXPECT_EQ(Attribute(9, 3), Inverse);
  EXPECT_EQ(Text(10, 3, 40), "FCC Channel Number       [1..602] :  100");
  EXPECT_EQ(Attribute(10, 3), Body);
  EXPECT_EQ(Text(11, 3, 45), "Simplex                   [space] :" + Blanks(1) + FieldValueText(5, 0));
  EXPECT_EQ(Text(12, 3, 12), "RX Tone Type");
  EXPECT_EQ(Text(12, 31, 7), "[+/-] :");
  EXPECT_EQ(Text(12, 39, 7), " CTCSS ");
  EXPECT_EQ(Text(12, 54, 24), "RX Tone  [+/-] :" + CtcssToneTexts[12].str());
  EXPECT_EQ(Text(13, 39, 5), " DCS ");
  // The texts start at column 70 (54 + 16). A CTCSS text fills the remaining 8 columns and a DCS
  // code 5, so three blanks complete the 24 compared.
  EXPECT_EQ(Text(13, 54, 24), "DCS Code [+/-] :" + DcsCodeTexts[7].str() + "   ");
  EXPECT_EQ(Text(14, 3, 12), "Tone LockOut");
  EXPECT_EQ(Text(14, 29, 9), "[space] :");
  EXPECT_EQ(Text(14, 39, 8), " ENABLE ");
  EXPECT_EQ(Text(15, 3, 24), "Squelch Tail Elimination");
  EXPECT_EQ(Text(15, 29, 9), "[space] :");
  EXPECT_EQ(Text(15, 39, 9), " DISABLE ");
  EXPECT_EQ(Text(16, 3, 21), "ANI Transmit Sequence");
  EXPECT_EQ(Text(16, 31, 7), "[+/-] :");
  // The stored sequence is one below its index in the text table: 2 shows entry 3.
  EXPECT_EQ(Text(16, 39, 12), AniModeTexts[3].str());
  EXPECT_EQ(Text(18, 16, 25), "[F4] : Check the FCC code");
  EXPECT_EQ(Attribute(18, 17), 0x0F);  // monochrome: bright on black
  EXPECT_EQ(Attribute(18, 19), Body);
  EXPECT_TRUE(ScreenHas("< End: Copy >"));
  EXPECT_TRUE(ScreenHas("< Home: Goto Grp >"));

  // Without tones the hint space is blank; a colour monitor shows F4 red.
  Restart();
  System({100});
  // Set after Restart, which replaces State as a whole and would clear the flag.
  State().ColorMonitor = -1;
  EXPECT_TRUE(Run());
  EXPECT_EQ(Text(12, 54, 24), Blanks(24));
  EXPECT_EQ(Text(13, 54, 24), Blanks(24));
  EXPECT_EQ(Attribute(18, 17), 0x74);
}

TEST_F(ConventionalGroupTest, AddedGroupStartsAsACopyOfTheOneBeforeAndOkStoresIt) {
  System({300, 100});
  Show(1);
  // Show has chosen group 1; the new group must follow group 2, whose code 100 and tones tell the
  // copy apart from one of group 1 with code 300.
  Data().CurrentGroup = 2;
  G(2).RxToneKind = 1, G(2).RxTone = 12, G(2).TxToneKind = 1, G(2).TxTone = 12, G(2).ToneLockOut = 1;
  Keys({Insert});
  EXPECT_TRUE(Run());
  EXPECT_EQ(Data().CurrentGroup, 3);
  EXPECT_EQ(Text(7, 29, 21), " Group 3 Of System 1 ");
  // The tag is not copied: the new group gets one made from its own number, padded to eight
  // characters.
  EXPECT_EQ(Text(9, 40, 8), "GRP 3   ");
  EXPECT_EQ(Text(10, 40, 3), "100");
  EXPECT_EQ(Text(14, 39, 8), " ENABLE ");

  // CurrentGroup is still 3, so this run opens on the added group and OK stores that one.
  Again();
  KeySeq(Ok);
  EXPECT_FALSE(Run());
  const GroupRecord& g = G(3);
  EXPECT_EQ(g.Owner, 1);
  EXPECT_EQ(g.GroupTag.str(), "GRP 3   ");
  EXPECT_EQ(g.FccChannel, 100);
  EXPECT_EQ(g.RxToneKind, 1);
  EXPECT_EQ(g.RxTone, 12);
  EXPECT_EQ(g.TxToneKind, 1);
  EXPECT_EQ(g.TxTone, 12);
  EXPECT_EQ(g.ToneLockOut, 1);
  // SystemGroupRange holds the first slot of system s at index s and the last at s + 10, so index
  // 11 must have grown from 2 to 3.
  EXPECT_EQ(Data().SystemGroupRange[11], 3);
}

TEST_F(ConventionalGroupTest, ABlankGroupIsNotStored) {
  // Code 0 marks the group as blank, which makes OK open the box instead of storing.
  System({0});
  const ProgrammingData before = Data();
  KeySeq(Ok);
  EXPECT_TRUE(Run());
  EXPECT_TRUE(ScreenHas("Blank group is not allowed"));
  EXPECT_TRUE(ScreenHas("Please enter FCC Channel Number"));
  EXPECT_EQ(console.bells(), 1);

  Again();
  KeySeq(Ok);
  Keys({Enter, Esc});  // the box closed, then Cancel
  EXPECT_FALSE(Run());
  EXPECT_EQ(Data().Groups, before.Groups);
}

// The code is written to the work copy before it is judged, so a refused 603 is still there for
// correction, with the focus kept on field 2. An accepted code moves on to field 3.
TEST_F(ConventionalGroupTest, TheFccCodeIsCheckedOnLeavingItsField) {
  struct Case {
    std::string typed;
    int stored;  // in the work copy either way
    bool refused;
  };
  // An empty field counts as 0 and passes, while a typed 0 is refused. The range in the box is not
  // the whole rule: 639 passes, but 641 is refused although it lies between 604 and 830.
  const std::vector<Case> cases = {
      {"603", 603, true}, {"604", 604, false}, {"", 0, false},    {"1", 1, false},
      {"639", 639, false}, {"641", 641, true}, {"831", 831, true}, {"0", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Restart();
    System({100});
    // Three Deletes clear the old "100"; otherwise its digits would mix with the typed ones.
    Keys({Down, Delete, Delete, Delete});
    Type(c.typed);
    Keys({Enter});
    EXPECT_TRUE(Run());
    EXPECT_EQ(Edit().FccChannel, c.stored);
    EXPECT_EQ(State().FocusIndex, c.refused ? 2 : 3);
    EXPECT_EQ(ScreenHas("range  [1-602,604-830]"), c.refused);
  }
}

TEST_F(ConventionalGroupTest, ATonelessSideFollowsTheOtherAndNoToneTakesTheOtherAway) {
  System({100});
  // "+" on RX Tone Type: CTCSS with its first tone and the tone field open.
  Keys({Down, Down, Down, Plus});
  EXPECT_TRUE(Run());
  EXPECT_EQ(Text(12, 39, 7), " CTCSS ");
  EXPECT_EQ(Text(12, 54, 22), "RX Tone  [+/-] : 67.0 ");
  EXPECT_EQ(Edit().RxTone, 1);

  // Leaving it makes the toneless TX side CTCSS with the same tone; Down
  // from the RX tone goes to TX Tone Type.
  Restart();
  System({100});
  // Plus selects CTCSS with tone 1, Right goes to the tone itself, two more Plus raise it to 3 and
  // Down leaves it. TX ends with 3, not with the 1 that RX had when its type field was left.
  Keys({Down, Down, Down, Plus, Right, Plus, Plus, Down});
  EXPECT_TRUE(Run());
  EXPECT_EQ(State().FocusIndex, 5);
  EXPECT_EQ(Edit().TxToneKind, 1);
  EXPECT_EQ(Edit().TxTone, 3);
  EXPECT_EQ(Text(13, 54, 24), "TX Tone  [+/-] :" + CtcssToneTexts[3].str());

  // NO TONE on the RX side takes the TX tone and the squelch tail away.
  Restart();
  System({100});
  G(1).RxToneKind = 1, G(1).RxTone = 5, G(1).TxToneKind = 1, G(1).TxTone = 7, G(1).SquelchTailElimination = 1;
  // Minus steps the kind from 1 to 0; the TX side is cleared once Down leaves the field.
  Keys({Down, Down, Down, Minus, Down});
  EXPECT_TRUE(Run());
  EXPECT_EQ(Edit().TxToneKind, 0);
  // A side without a tone rests at index 1, not 0, and does not keep its old 7.
  EXPECT_EQ(Edit().TxTone, 1);
  EXPECT_EQ(Edit().SquelchTailElimination, 0);
  EXPECT_EQ(Text(12, 54, 24), Blanks(24));
  EXPECT_EQ(Text(13, 39, 9), " NO TONE ");
  EXPECT_EQ(Text(13, 54, 24), Blanks(24));
  EXPECT_EQ(Text(15, 39, 9), " DISABLE ");
}

// The RX side is the one being left, so it wins: a TX side of the other family takes over both its
// kind and its tone. Keeping the tone number would not do, as DCS code 90 lies beyond the 58 CTCSS
// tones.
TEST_F(ConventionalGroupTest, TonePairsThatAlreadyMatchAreLeftAlone) {
  struct Case {
    int rxKind, rxTone, txKind, txTone;
    int txKindAfter, txToneAfter;
  };
  const std::vector<Case> cases = {
      {1, 5, 1, 9, 1, 9},    // two CTCSS tones may differ
      {2, 5, 3, 9, 3, 9},    // DCS and DCS INVERT may be mixed
      {2, 50, 1, 9, 2, 50},  // DCS makes a CTCSS side DCS
      {1, 5, 3, 90, 1, 5},   // CTCSS makes a DCS side CTCSS
      {0, 1, 0, 1, 0, 1},
  };
  for (const Case& c : cases) {
    // Tens digit is the RX kind, units digit the TX kind: 21 is DCS against CTCSS.
    SCOPED_TRACE(c.rxKind * 10 + c.txKind);
    Restart();
    System({100});
    G(1).RxToneKind = c.rxKind, G(1).RxTone = c.rxTone, G(1).TxToneKind = c.txKind, G(1).TxTone = c.txTone;
    Keys({Down, Down, Down, Down});  // leaves RX Tone Type
    EXPECT_TRUE(Run());
    EXPECT_EQ(Edit().TxToneKind, c.txKindAfter);
    EXPECT_EQ(Edit().TxTone, c.txToneAfter);
  }
}

// CTCSS tones run from 1 to 58, both DCS kinds from 1 to 104, and the kinds form a ring from 0 to
// 3. A step to another kind starts again at tone 1, so CTCSS tone 30 becomes DCS code 1.
TEST_F(ConventionalGroupTest, TonesAndKindsStepWithWrapAround) {
  struct Case {
    int kind, tone;
    bool onTone;  // on the RX tone, else on RX Tone Type
    std::string key;
    int kindAfter, toneAfter;
  };
  const std::vector<Case> cases = {
      {1, 1, true, "-", 1, 58},  {1, 58, true, "+", 1, 1},  {2, 1, true, "-", 2, 104},
      {3, 104, true, "+", 3, 1}, {0, 1, false, "-", 3, 1},  {3, 40, false, "+", 0, 1},
      {1, 30, false, "+", 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.tone) + c.key);
    Restart();
    System({100});
    // Both sides get the same kind and tone, so the pairing rule has nothing to change when Right
    // leaves the type field.
    G(1).RxToneKind = c.kind, G(1).RxTone = c.tone, G(1).TxToneKind = c.kind, G(1).TxTone = c.tone;
    Keys({Down, Down, Down});
    if (c.onTone) Keys({Right});
    Keys({c.key});
    EXPECT_TRUE(Run());
    EXPECT_EQ(Edit().RxToneKind, c.kindAfter);
    EXPECT_EQ(Edit().RxTone, c.toneAfter);
  }
}

TEST_F(ConventionalGroupTest, SpaceTogglesAndTheToneRulesRefuse) {
  struct Case {
    int field;  // 3 Simplex, 6 Tone LockOut, 7 Squelch Tail Elimination
    int rxKind, txKind;
    int after;  // the toggled value, from 0
    std::string box;
  };
  // Tone LockOut needs a tone on both sides, so RX kind 2 with TX kind 0 is refused. For Squelch
  // Tail Elimination one CTCSS side is enough, but two DCS sides are refused.
  const std::vector<Case> cases = {
      {3, 0, 0, 1, ""},
      {6, 1, 2, 1, ""},
      {6, 0, 0, 0, "Tone Lock Out cannot be ENABLE with"},
      {6, 2, 0, 0, "RX Tone and TX Tone with no Tone"},
      {6, 0, 3, 0, "RX Tone and TX Tone with no Tone"},
      {7, 1, 0, 1, ""},
      {7, 2, 2, 0, "Squelch Tail Elimination can only"},
      {7, 0, 0, 0, "be enabled with CTCSS tone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.field) + ": " + std::to_string(c.rxKind) + std::to_string(c.txKind));
    Restart();
    // Restart does not reset the bell count, so each case compares with the count at its own
    // start.
    const int bells = console.bells();
    System({100});
    // Clicked, so that no tone kind is left (which would pair the tones).
    G(1).RxToneKind = c.rxKind, G(1).TxToneKind = c.txKind;
    // Field f stands on screen row f + 8, for example Simplex, field 3, on row 11; column 40 lies
    // within the value.
    console.PushClick(c.field + 8, 40);
    Keys({Space});
    EXPECT_TRUE(Run());
    const GroupRecord& g = Edit();
    EXPECT_EQ(c.field == 3 ? g.Simplex : c.field == 6 ? g.ToneLockOut : g.SquelchTailElimination, c.after);
    if (c.box.empty()) {
      EXPECT_EQ(console.bells(), bells);
    } else {
      EXPECT_TRUE(ScreenHas(c.box));
      EXPECT_EQ(console.bells(), bells + 1);
    }
  }
}

TEST_F(ConventionalGroupTest, TheToneLockOutBoxHoldsItsLinesInsideItsFrame) {
  System({100});
  // Five Downs lead from field 1 to field 6. Both sides are toneless, so passing the tone fields
  // pairs nothing and Space meets the refusal.
  Keys({Down, Down, Down, Down, Down, Space});
  EXPECT_TRUE(Run());
  EXPECT_TRUE(FramedOnScreen("Tone Lock Out cannot be ENABLE with"));
  EXPECT_TRUE(FramedOnScreen("RX Tone and TX Tone with no Tone"));
  toolkit::testing::ExpectSnapshot("tone_lockout_box.txt", toolkit::testing::Snapshot(14, 33, 22, 76));
}

TEST_F(ConventionalGroupTest, OkStoresTheGroupAndCancelDropsIt) {
  System({100, 200});
  const ProgrammingData before = Data();
  // Two Downs reach Simplex and Space sets it in the work copy; Esc must leave the stored groups
  // as they were.
  Keys({Down, Down, Space, Esc});
  EXPECT_FALSE(Run());
  EXPECT_EQ(Data().Groups, before.Groups);

  Again();
  Keys({Down, Down, Space});
  KeySeq(Ok);
  EXPECT_FALSE(Run());
  EXPECT_EQ(G(1).Simplex, 1);
  EXPECT_EQ(G(2), before.Groups[2]);
  EXPECT_EQ(Data().CurrentGroup, 1);
}

TEST_F(ConventionalGroupTest, PagingStoresAndWrapsAroundTheSystem) {
  struct Case {
    int from;
    std::string key;
    int to;
  };
  const std::vector<Case> cases = {{3, "PgDn", 1}, {1, "PgUp", 3}, {2, "PgDn", 3}, {2, "PgUp", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + c.key);
    Restart();
    System({100, 200, 300});
    Data().CurrentGroup = c.from;
    // The Simplex toggle marks the group being left, so its record shows whether paging stored the
    // edit first.
    Keys({Down, Down, Space, c.key == "PgDn" ? PgDn : PgUp});
    EXPECT_TRUE(Run());
    EXPECT_EQ(Data().CurrentGroup, c.to);
    EXPECT_EQ(G(c.from).Simplex, 1);  // stored before the step
    EXPECT_EQ(Text(7, 29, 21), " Group" + NumberText(c.to) + " Of System 1 ");
    // Group n carries code 100 * n, which proves that the fields were reloaded and not just the
    // header.
    EXPECT_EQ(Text(10, 40, 3), NumberTextTrimmed(100 * c.to));
    EXPECT_EQ(State().FocusIndex, 1);
    EXPECT_EQ(Attribute(9, 3), Inverse);
    EXPECT_EQ(Attribute(11, 3), Body);
  }
}

TEST_F(ConventionalGroupTest, AShorterHeaderLeavesNothingOfTheLastOne) {
  // A hundred groups, each with code 100 so that none is blank. PgDn from the last wraps to group
  // 1, and the header shrinks from 23 characters to 21; the full row is compared to catch
  // leftovers at both ends.
  System(std::vector<int>(100, 100));
  Data().CurrentGroup = 100;
  Keys({PgDn});
  EXPECT_TRUE(Run());
  EXPECT_EQ(Text(7, 2, 76), Blanks(27) + " Group 1 Of System 1 " + Blanks(28));
}

TEST_F(ConventionalGroupTest, GoToDropsTheEditsOfTheGroupLeft) {
  System({100, 200});
  // The X goes into the tag in the work copy. Unlike paging, Home does not store it, so the record
  // keeps "G1.1".
  Type("X");
  Keys({Home});
  Type("2");
  Keys({Enter});
  EXPECT_TRUE(Run());
  EXPECT_EQ(Data().CurrentGroup, 2);
  EXPECT_EQ(G(1).GroupTag.str(), "G1.1    ");
  EXPECT_EQ(Text(9, 40, 8), "G1.2    ");
}

TEST_F(ConventionalGroupTest, CopyOntoTheGroupShownShowsTheCopyAtOnce) {
  System({100, 200});
  G(2).Simplex = 1;
  Keys({End});
  Type("2");
  Keys({Enter});
  Type("1");
  // The first Enter takes the target number, the second presses OK. The work copy must then be
  // reloaded, or a later OK would write the old group 1 over the copy.
  Keys({Enter, Enter});
  EXPECT_TRUE(Run());
  EXPECT_EQ(G(1), G(2));
  EXPECT_EQ(Data().CurrentGroup, 1);
  EXPECT_EQ(Text(9, 40, 8), "G1.2    ");
  EXPECT_EQ(Text(10, 40, 3), "200");
  EXPECT_EQ(Text(11, 39, 8), " ENABLE ");
}

TEST_F(ConventionalGroupTest, CopyFromTheGroupShownStoresItFirst) {
  System({100, 200, 300});
  // Simplex is changed in the work copy alone. If the dialog copied the record without storing
  // first, group 3 would miss the change.
  Keys({Down, Down, Space, End});
  Type("1");
  Keys({Enter});
  Type("3");
  Keys({Enter, Enter});
  EXPECT_TRUE(Run());
  EXPECT_EQ(G(1).Simplex, 1);
  EXPECT_EQ(G(3), G(1));
  EXPECT_EQ(Data().CurrentGroup, 1);
}

TEST_F(ConventionalGroupTest, F4PutsTheCheckedCodeIntoTheFccField) {
  System({100});
  Keys({Down, F4});
  Type("8510375");
  Keys({Enter, Esc});
  EXPECT_TRUE(Run());
  // The code replaces all three columns of the old 100, hence the two blanks after the 2.
  EXPECT_EQ(Text(10, 40, 3), "2  ");
  EXPECT_EQ(Text(9, 40, 8), "G1.1    ");

  Again();
  Keys({Down, F4});
  Type("8510375");
  Keys({Enter, Esc});
  KeySeq(Ok);
  EXPECT_FALSE(Run());
  EXPECT_EQ(G(1).FccChannel, 2);
}

TEST_F(ConventionalGroupTest, DeleteRemovesTheGroupButNotTheOnlyOne) {
  System({100, 200});
  Keys({F3});
  EXPECT_TRUE(Run());
  EXPECT_TRUE(ScreenHas("Delete this group ???"));

  Again();
  Keys({F3, Enter});
  EXPECT_TRUE(Run());
  // The later group moves up into the freed slot, so slot 1 now has code 200 and slot 2 has no
  // owner.
  EXPECT_EQ(G(1).FccChannel, 200);
  EXPECT_EQ(G(2).Owner, 0);
  EXPECT_EQ(Text(10, 40, 3), "200");

  Again();
  // The question is asked first; the refusal appears after Enter has confirmed it.
  Keys({F3, Enter});
  EXPECT_TRUE(Run());
  EXPECT_TRUE(ScreenHas("The only group of a system cannot be deleted"));
}

// A new system's first group is not stored until OK; deleting it is
// refused and the editor keeps showing it, instead of a group of another
// system that OK would then overwrite.
TEST_F(ConventionalGroupTest, DeletingTheUnstoredFirstGroupKeepsIt) {
  // System 2 has no groups, so Show points at the first free slot, 3, right behind the two slots
  // of system 1.
  Layout({{0, 2}, {0, 0}});
  Data().Groups[2].FccChannel = 200;
  const GroupRecord other = Data().Groups[2];
  Show(2);
  ASSERT_EQ(Data().CurrentGroup, 3);
  // The first Enter confirms the deletion, the second closes the refusal, and Down goes to the FCC
  // field.
  Keys({F3, Enter, Enter, Down});
  Type("5");
  KeySeq(Ok);
  EXPECT_FALSE(Run());
  EXPECT_EQ(Data().Groups[2], other);
  EXPECT_EQ(Data().Groups[3].Owner, 2);
  EXPECT_EQ(Data().Groups[3].FccChannel, 5);
  EXPECT_EQ(Data().Groups[3].GroupTag.str(), "GRP 1   ");
  EXPECT_EQ(Data().SystemGroupRange[2], 3);
}

}  // namespace
}  // namespace mz::testing
