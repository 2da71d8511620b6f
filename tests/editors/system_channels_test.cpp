/*
 * Drives the control and repeater channel screens with scripted keys and clicks, then reads back
 * the screen cells and the stored system record. Input is queued first and consumed when RunScreen
 * starts, so the setup of the record has to come before that call. RunScreen returns true when the
 * script runs out with the screen still open, and false when the screen has closed. Tests that
 * loop over cases call Restart before each one, which replaces all data and state, so Layout and
 * the field values must follow it.
 */
#include "editors/system_channels.h"

#include <string>
#include <vector>

#include "system_editor_fixture.h"

namespace mz::testing {
namespace {

using SystemChannelsTest = SystemEditorTest;

// Where channel f's field stands on each screen.
int FieldRow(int f) { return 4 + (f - 1) % 5; }
// Channels run down in fives. The code starts eight cells after its label here and seven on the
// repeater screen, so control channel 7 is read at row 5, column 29.
int ControlCol(int f) { return f <= 5 ? 11 : 29; }
int RepeaterCol(int f) { return 10 + 17 * ((f - 1) / 5); }
// The repeater screen has four columns 17 cells apart: channel 17 gives row 4 + 16 % 5 = 5 and
// label column 3 + 17 * 3 = 54.
int LabelCol(bool repeater, int f) { return repeater ? 3 + 17 * ((f - 1) / 5) : (f <= 5 ? 3 : 21); }

TEST_F(SystemChannelsTest, TheControlScreenShowsTenCodesOfThreeDigits) {
  Layout({{1, 1}});
  Data().Systems[1].SystemChannels[1] = 5;
  Data().Systems[1].SystemChannels[6] = 830;
  Data().Systems[1].SystemChannels[11] = 7;  // beyond the ten: not shown, kept
  EXPECT_TRUE(RunScreen(1, EditControlChannels));
  const Origin w = ControlWindow;
  EXPECT_EQ(At(w, 2, 2, 38), "Please enter the Control FCC code for:");
  EXPECT_EQ(At(w, 4, 3, 29), "CH 01 : 005       CH 06 : 830");
  EXPECT_EQ(At(w, 8, 3, 29), "CH 05 :           CH 10 :    ");
  EXPECT_EQ(At(w, 11, 5, 25), "[F4] : Check the FCC code");
  EXPECT_EQ(AttributeAt(w, 11, 6), 0x0F);  // the key name, on a monochrome monitor
  EXPECT_EQ(AttributeAt(w, 11, 8), Body);
  EXPECT_EQ(AttributeAt(w, 4, 3), Inverse);  // "CH 01" has the focus
  // The label's five characters fill columns 3 to 7, so column 8 is the first cell past the
  // highlight.
  EXPECT_EQ(AttributeAt(w, 4, 7), Inverse);
  EXPECT_EQ(AttributeAt(w, 4, 8), Body);
  EXPECT_EQ(At(w, 14, 5, 6), "< OK >");
  EXPECT_EQ(At(w, 14, 15, 10), "< Cancel >");
  EXPECT_EQ(At(w, 14, 29, 12), "< F1: Help >");

  // On a colour monitor the key name is red.
  Restart();
  // Has to follow Restart, which resets the program state and would wipe the setting.
  State().ColorMonitor = -1;
  EXPECT_TRUE(RunScreen(1, EditControlChannels));
  EXPECT_EQ(AttributeAt(w, 11, 6), 0x74);
}

TEST_F(SystemChannelsTest, TheRepeaterScreenShowsTwentyCodesWithTheirMarks) {
  Layout({{2, 1}});
  SystemRecord& r = Data().Systems[1];
  r.SystemChannels[1] = 600;
  // The flags add up: 1 for a programmed channel, 2 for the interconnect mark I, 4 for the network
  // mark N. So 7 shows (IN) and 3 shows (I).
  r.SystemChannelFlags[1] = 7;
  r.SystemChannels[20] = 12;
  r.SystemChannelFlags[20] = 3;
  EXPECT_TRUE(RunScreen(1, EditRepeaterChannels));
  const Origin w = RepeaterWindow;
  EXPECT_EQ(At(w, 2, 16, 39), "Please enter the Repeater FCC code for:");
  EXPECT_EQ(At(w, 4, 3, 22), "CH 01: 600(IN)   CH 06");
  EXPECT_EQ(At(w, 8, 54, 15), "CH 20: 012(I)  ");
  EXPECT_EQ(At(w, 11, 13, 28), "[F4]    : Check the FCC code");
  EXPECT_EQ(At(w, 12, 13, 39), "[F6]    : Interconnect Enabled/Disabled");
  EXPECT_EQ(At(w, 13, 13, 34), "[F7]    : Network Enabled/Disabled");
  EXPECT_EQ(At(w, 16, 16, 6), "< OK >");
  EXPECT_EQ(At(w, 16, 31, 10), "< Cancel >");
  EXPECT_EQ(At(w, 16, 50, 12), "< F1: Help >");
}

TEST_F(SystemChannelsTest, OnlyAcceptedFccCodesAreStored) {
  struct Case {
    bool repeater;
    std::string typed;
    int stored;  // -1: refused
  };
  // An emptied field is accepted and stored as 0, while a typed 0 or 000 is refused; that is why
  // refusal is marked with -1. The range printed in the box is not the whole rule: 605 lies within
  // it and is still refused on the control screen.
  const std::vector<Case> cases = {
      {false, "603", -1}, {false, "604", 604}, {false, "639", 639}, {false, "602", 602}, {false, "605", -1},
      {false, "831", -1}, {false, "0", -1},    {false, "000", -1},  {false, "", 0},      {false, "7", 7},
      {true, "829", -1},  {true, "830", 830},  {true, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.repeater ? "repeater " : "control ") + c.typed);
    Restart();
    Layout({{c.repeater ? 2 : 1, 1}});
    // A nonzero start value makes both outcomes visible: a refusal must leave the 5, and an
    // emptied field must replace it with 0.
    Data().Systems[1].SystemChannels[1] = 5;
    Retype(c.typed, 3);
    Keys({Up});  // leaves the field: the check
    if (c.stored >= 0) Keys({Enter, Enter});  // from the last field to "OK", and OK
    const bool waiting = RunScreen(1, c.repeater ? EditRepeaterChannels : EditControlChannels);
    if (c.stored < 0) {
      EXPECT_TRUE(waiting);
      EXPECT_TRUE(ScreenHas(c.repeater ? "Invalid Repeater ID," : "Invalid Control Channel,"));
      EXPECT_TRUE(ScreenHas(c.repeater ? "Repeater ID range: 1-602,604-830" : "Control ID range: 1-602,604-830"));
      EXPECT_EQ(Data().Systems[1].SystemChannels[1], 5);
    } else {
      EXPECT_FALSE(waiting);
      EXPECT_EQ(Data().Systems[1].SystemChannels[1], c.stored);
    }
  }
}

TEST_F(SystemChannelsTest, ARefusedCodeKeepsTheFocusAndOkStoresNothing) {
  Layout({{1, 1}});
  Retype("603", 3);
  // Refused on Tab and on Down (each box closed with Enter), then on "OK"
  // clicked: the focus stays on the field.
  Keys({Tab, Enter, Down, Enter});
  // Text positions count from 1, so this is window row 14, column 6, inside the "< OK >" that
  // starts at column 5.
  console.PushClick(ControlWindow.row + 13, ControlWindow.col + 5);
  Keys({Enter});
  // Nothing has run yet, so this is the count before the three refusals, each of which rings once.
  const int bells = console.bells();
  EXPECT_TRUE(RunScreen(1, EditControlChannels));
  EXPECT_EQ(console.bells() - bells, 3);
  EXPECT_EQ(AttributeAt(ControlWindow, 4, 3), Inverse);
  EXPECT_EQ(Data().Systems[1].SystemChannels[1], 0);
}

TEST_F(SystemChannelsTest, TabRunsAcrossTheColumnsAndUpDownWrap) {
  struct Case {
    bool repeater;
    std::vector<std::string> keys;
    int focused;  // 0: "OK" (checked by pressing Enter)
  };
  // Tab goes across a row before moving down: 1, 6, 2, 7 on the control screen and 1, 6, 11, 16, 2
  // on the repeater screen. After the last field it reaches "OK". Up and Down follow the channel
  // numbers and wrap between first and last.
  const std::vector<Case> cases = {
      {false, {Tab}, 6},
      {false, {Tab, Tab}, 2},
      {false, {Down, Down, Down, Down, Tab}, 10},
      {false, {Down, Down, Down, Down, Tab, Tab}, 0},
      {false, {Up}, 10},
      {false, {Up, Down}, 1},
      {false, {Up, Enter}, 0},
      {true, {Up}, 20},
      {true, {Tab, Tab, Tab}, 16},
      {true, {Tab, Tab, Tab, Tab}, 2},
      {true, {Tab, Tab, Tab, Tab, Tab, Tab, Tab}, 17},
      {true, {Tab, Tab, Tab, Tab, Tab, Tab, Tab, Tab}, 3},
      {true, {Up, Tab}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.keys.size()) + (c.repeater ? " repeater" : " control"));
    Restart();
    Layout({{c.repeater ? 2 : 1, 1}});
    KeySeq(c.keys);
    // This Enter closes the screen only if "OK" already has the focus; from the last field it
    // would merely move there, and the run would end still waiting.
    if (c.focused == 0) Keys({Enter});
    const bool waiting = RunScreen(1, c.repeater ? EditRepeaterChannels : EditControlChannels);
    if (c.focused == 0) {
      EXPECT_FALSE(waiting);
      continue;
    }
    const Origin w = c.repeater ? RepeaterWindow : ControlWindow;
    EXPECT_EQ(AttributeAt(w, FieldRow(c.focused), LabelCol(c.repeater, c.focused)), Inverse);
    // Shows that the highlight has left field 1, not just that it appeared on the target.
    EXPECT_EQ(AttributeAt(w, 4, 3), c.focused == 1 ? Inverse : Body);
  }
}

TEST_F(SystemChannelsTest, F4PutsTheCodeTheCheckerFoundIntoTheFocusedField) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;   // to the focus
    std::vector<std::string> check;  // in the checker
    int field;                       // field to read
    std::string shown;
  };
  const std::vector<std::string> found123 = {"8540625", Enter, Esc};
  // With the focus on "OK", reached through field 10, the found code must not land in that last
  // field.
  const std::vector<Case> cases = {
      {"field 7, code 123", {Tab, Tab, Tab}, found123, 7, "123"},
      {"field 1 itself", {}, {"8510375", Enter, Esc}, 1, "002"},
      {"nothing found", {Tab, Tab, Tab}, {Esc}, 7, "   "},
      {"a border-offset frequency hands nothing back", {Tab, Tab, Tab}, {"8510000", Enter, Enter, Esc}, 7, "   "},
      {"focus on a button", {Up, Enter}, found123, 10, "   "},
      {"the other fields stay", {Tab, Tab, Tab}, found123, 1, "005"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Layout({{1, 1}});
    Data().Systems[1].SystemChannels[1] = 5;
    KeySeq(c.keys);
    Keys({F4});
    for (const std::string& k : c.check) {
      // Text of several characters is typed; a single character, or a string led by a NUL as
      // extended keys are, is sent as one key.
      if (k.size() > 1 && k[0] != '\0') {
        Type(k);
      } else {
        Keys({k});
      }
    }
    EXPECT_TRUE(RunScreen(1, EditControlChannels));
    EXPECT_EQ(At(ControlWindow, FieldRow(c.field), ControlCol(c.field), 3), c.shown);
  }
  // The code found is checked and stored like a typed one.
  Restart();
  Layout({{1, 1}});
  Keys({Tab, Tab, Tab, F4});
  Type("8540625");
  // After the checker closes, seven Tabs go from field 7 through 3, 8, 4, 9, 5 and 10 to "OK", and
  // Enter presses it.
  Keys({Enter, Esc, Tab, Tab, Tab, Tab, Tab, Tab, Tab, Enter});
  EXPECT_FALSE(RunScreen(1, EditControlChannels));
  EXPECT_EQ(Data().Systems[1].SystemChannels[7], 123);
}

TEST_F(SystemChannelsTest, F6AndF7MarkARepeaterForInterconnectAndNetwork) {
  struct Case {
    const char* name;
    std::string id;  // the system editor's Interconnect ID
    std::vector<std::string> keys;
    int field;
    std::string mark;
    bool box;
  };
  // F6 and F7 each toggle their own mark. F6 needs an Interconnect ID other than blank or zero, F7
  // needs none, and on a blank channel both do nothing, without a box.
  const std::vector<Case> cases = {
      {"F6", "12", {F6}, 1, "(I)  ", false},
      {"F6 F7", "12", {F6, F7}, 1, "(IN) ", false},
      {"F6 F7 F6", "12", {F6, F7, F6}, 1, "(N)  ", false},
      {"F7 without an ID", "", {F7}, 1, "(N)  ", false},
      {"F6 with ID 000", "000", {F6}, 1, "     ", true},
      {"F6 with ID 0", "0", {F6}, 1, "     ", true},
      {"F6 without an ID", "", {F6}, 1, "     ", true},
      {"blank channel", "12", {Down, F6, F7}, 2, "     ", false},
      {"cleared channel loses its mark", "12", {F6, Delete, Delete, Delete, Down}, 1, "     ", false},
      {"a code typed on a blank channel", "12", {Down, "7", F6, Up, Down}, 2, "(I)  ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Layout({{2, 1}});
    Data().Systems[1].SystemChannels[1] = 600;
    Data().Systems[1].SystemChannelFlags[1] = 1;
    // Set before RunScreen, which copies the system into the work copy the screen runs with.
    Data().Systems[1].InterconnectId() = c.id;
    KeySeq(c.keys);
    const int bells = console.bells();
    EXPECT_TRUE(RunScreen(1, EditRepeaterChannels));
    EXPECT_EQ(ScreenHas("Please enter Interconnect ID before"), c.box);
    EXPECT_EQ(console.bells() - bells, c.box ? 1 : 0);
    if (!c.box) {
      // The mark takes the five cells after the three-digit code, column 13 for channel 1.
      EXPECT_EQ(At(RepeaterWindow, FieldRow(c.field), RepeaterCol(c.field) + 3, 5), c.mark);
    }
  }
}

TEST_F(SystemChannelsTest, OkStoresCodesAndMarksAndClearsTheMarksOfBlankChannels) {
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    Restart();
    Layout({{2, 1}});
    SystemRecord& r = Data().Systems[1];
    // Without an ID, F6 would open the refusal box, which would take the keys that follow.
    r.InterconnectId() = "5";
    r.SystemChannels[1] = 600;
    r.SystemChannelFlags[1] = 1;
    r.SystemChannelFlags[3] = 6;  // a blank channel with stale marks
    const SystemRecord before = r;
    Keys({F6, F7, Down});
    Type("44");
    Keys({Up, Up, Enter});  // by field 1 to field 20, then to "OK"
    Keys({ok ? Enter : Esc});
    EXPECT_FALSE(RunScreen(1, EditRepeaterChannels));
    if (!ok) {
      // Comparing the whole record shows that Cancel leaves even the stale 6 on blank channel 3.
      EXPECT_EQ(Data().Systems[1], before);
      continue;
    }
    EXPECT_EQ(r.SystemChannels[1], 600);
    // 1 for the programmed channel, plus 2 from F6 and 4 from F7.
    EXPECT_EQ(r.SystemChannelFlags[1], 7);
    EXPECT_EQ(r.SystemChannels[2], 44);
    // Typing a code on a blank channel sets the programmed flag alone.
    EXPECT_EQ(r.SystemChannelFlags[2], 1);
    EXPECT_EQ(r.SystemChannelFlags[3], 0);
  }
}

}  // namespace
}  // namespace mz::testing
