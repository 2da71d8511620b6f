/*
 * Runs the advanced feature screens of the three system types by keystrokes and checks the screen
 * and the system record behind it. A test lays out the systems, changes the record of the one to
 * edit, queues the keys and then calls RunScreen with the system number and the screen function.
 * The result is true if the screen was still waiting when the keys ran out, and false once OK or
 * Esc closed it. Edits reach the record through OK, but some corrections are made there as soon as
 * a screen opens.
 */
#include "editors/advanced_features.h"

#include <functional>
#include <string>
#include <vector>

#include "system_editor_fixture.h"
#include "toolkit/screen_snapshot.h"

namespace mz::testing {
namespace {

using AdvancedFeaturesTest = SystemEditorTest;

TEST_F(AdvancedFeaturesTest, EachScreenOpensWithItsTitleRowsAndValues) {
  struct Case {
    int type;
    // The three screens take no arguments, so a plain function pointer can stand in the table;
    // RunScreen is told the system separately.
    void (*screen)();
    Origin w;
    // Row and column are counted within the window w, not on the whole screen.
    std::vector<std::pair<std::pair<int, int>, std::string>> shown;
    int buttonRow;
  };
  const std::vector<Case> cases = {
      {0, EditConvAdvanced, ConvAdvancedWindow,
       {{{2, 12}, "CONV. SYSTEM'S ADVANCED FEATURES"},
        {{4, 3}, "Group Memory"},
        {{4, 30}, "[space] :  ENABLE "},
        {{5, 3}, "Monitor"},
        {{5, 40}, " DISABLE "},
        {{6, 3}, "Disconnect Code   [1-dg.: 0-9,*,#] :  #"}},
       9},
      {1, EditMotorolaAdvanced, TrunkingAdvancedWindow,
       {{{2, 11}, "MOTOROLA SYSTEM'S ADVANCED FEATURES"},
        {{4, 3}, "Group Memory"},
        {{6, 3}, "5 Channel Restriction"},
        {{6, 30}, "[space] :  DISABLE "},
        {{7, 3}, "Phone Interconnect"},
        {{8, 3}, "Floating System"},
        {{8, 32}, "[+/-] :  NONE "},
        {{9, 3}, "Floating Group"},
        {{9, 30}, "[1..15] :"},
        {{10, 3}, "Quick Access"},
        {{11, 3}, "Busy Scan Hold"}},
       14},
      {2, EditLtrAdvanced, TrunkingAdvancedWindow,
       {{{2, 13}, "LTR SYSTEM'S ADVANCED FEATURES"},
        {{5, 3}, "Talk Around Key"},
        {{6, 3}, "Disconnect Code"},
        {{6, 21}, "  [1-dg.: 0-9,*,#] :  #"},
        {{7, 34}, "[+/-] :  NONE "},
        {{9, 3}, "Busy Call Back"},
        {{10, 3}, "Auto TX on Floating System"},
        {{11, 3}, "Block Decode Time"},
        {{11, 34}, "[+/-] :  0       sec."},
        {{12, 3}, "         "}},  // the Data Rate row shows only on request
       15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Restart();
    Layout({{c.type, 1}});
    EXPECT_TRUE(RunScreen(1, c.screen));
    // Only as many characters as the expected text has are read, so blanks that matter, as in "
    // DISABLE ", must be part of that text.
    for (const auto& [at, text] : c.shown) {
      EXPECT_EQ(At(c.w, at.first, at.second, static_cast<int>(text.size())), text) << text;
    }
    // Row 4 holds the first field, Group Memory, which has the focus when a screen opens.
    EXPECT_EQ(AttributeAt(c.w, 4, 3), Inverse);
    EXPECT_EQ(At(c.w, c.buttonRow, 8, 6), "< OK >");
    EXPECT_EQ(At(c.w, c.buttonRow, 22, 10), "< Cancel >");
    EXPECT_EQ(At(c.w, c.buttonRow, 40, 12), "< F1: Help >");
  }
}

// An accepted code replaces the phone connect digits: 5 gives P5, P stays a single P, and an empty
// code clears them. Phone interconnect itself remains switched on, even with the digits gone.
TEST_F(AdvancedFeaturesTest, TheConventionalDisconnectCodeSetsThePhoneConnectDigits) {
  struct Case {
    std::string typed;
    bool accepted;
    std::string code, phone;
  };
  const std::vector<Case> cases = {
      {"#", true, "#", "P#"}, {"P", true, "P", "P"}, {"5", true, "5", "P5"},
      {"", true, " ", ""},    {"A", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("code " + c.typed);
    Restart();
    Layout({{0, 1}});
    Data().Systems[1].PhoneInterconnect = 1;
    // Old digits that no case expects, so it shows whether they were replaced, cleared or, after a
    // refusal, kept.
    Data().Systems[1].PhoneConnect() = "123";
    const SystemRecord before = Data().Systems[1];
    // Two Downs lead from Group Memory past Monitor to the Disconnect Code, and Delete removes the
    // "#" that the layout put there.
    Keys({Down, Down, Delete});
    Type(c.typed);
    KeySeq(Ok);
    const int bells = console.bells();
    const bool waiting = RunScreen(1, EditConvAdvanced);
    EXPECT_EQ(waiting, !c.accepted);
    const SystemRecord& r = Data().Systems[1];
    if (!c.accepted) {
      // Refused without a word: the focus stays on the row.
      EXPECT_EQ(console.bells(), bells);
      EXPECT_EQ(AttributeAt(ConvAdvancedWindow, 6, 3), Inverse);
      // Comparing the whole record also proves that the phone digits are still 123.
      EXPECT_EQ(r, before);
      continue;
    }
    EXPECT_EQ(r.DisconnectCode.str(), c.code);
    EXPECT_EQ(r.PhoneConnect().Trimmed(), c.phone);
    EXPECT_EQ(r.PhoneInterconnect, 1);
  }
}

// Both corrections go into the stored record and not just into a working copy. Monitor therefore
// stays at 1 although Esc leaves the screen, and the data rate is already 21 while its screen is
// still open.
TEST_F(AdvancedFeaturesTest, OpeningCorrectsMonitorAndDataRateInTheRecordItself) {
  Layout({{0, 1}, {2, 1}});
  Data().Systems[1].Monitor = 5;
  Data().Systems[2].DataRate = 0;
  Keys({Esc});
  EXPECT_FALSE(RunScreen(1, EditConvAdvanced));
  EXPECT_EQ(Data().Systems[1].Monitor, 1);
  Keys({CtrlF10});
  EXPECT_TRUE(RunScreen(2, EditLtrAdvanced));
  EXPECT_EQ(Data().Systems[2].DataRate, 21);
  // The stored number is not the one displayed: 21 appears as 0. The row is visible here because
  // Ctrl-F10 was pressed first.
  EXPECT_EQ(At(TrunkingAdvancedWindow, 12, 3, 45), "Data Rate" + std::string(22, ' ') + "[+/-] :  0    ");
}

// The floating system is checked on leaving its row, and the group on leaving its own. Choosing a
// system where there was none sets the group to 1, and going back to no system sets it to 0. A
// group must lie within 1 to 15 and also exist in the chosen system: 16 fails the first test,
// while 5 passes it and fails the second, as system 2 has 4 groups.
TEST_F(AdvancedFeaturesTest, FloatingSystemAndGroupAreCheckedAgainstTheSystemsInUse) {
  struct Case {
    const char* name;
    bool ltr;
    int fs, fg;  // in the record
    std::vector<std::string> keys;
    std::string box;  // "" when OK stored
    // Not looked at when box has a text, so the zeros in those cases mean nothing.
    int storedFs, storedFg;
  };
  // Systems 1 (edited) and 2 (4 groups). Rows: MOTOROLA 5 system, 6 group;
  // LTR 4 system, 5 group.
  const std::vector<std::string> toFs = {Down, Down, Down, Down};
  // One Down fewer than for MOTOROLA, because the floating system is the fourth row here and not
  // the fifth.
  const std::vector<std::string> toLtrFs = {Down, Down, Down};
  // The first list is taken by value, so toFs and toLtrFs stay unchanged for the next case.
  const auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // In the LTR case with eight Minus keys the first one wraps from 0 to 10 and the other seven go
  // down to 3, one more than the systems in use. That case leaves the row with Up, so the check
  // does not depend on the direction.
  const std::vector<Case> cases = {
      {"3 of 2 systems", false, 0, 0, join(toFs, {Plus, Plus, Plus, Down}), "Only 2 systems are now available", 0, 0},
      {"a system makes group 1", false, 0, 0, join(toFs, {Plus, Plus, Down, Tab, Enter}), "", 2, 1},
      {"no system clears the group", false, 2, 3, join(toFs, {Minus, Minus, Down, Tab, Enter}), "", 0, 0},
      {"group 16", false, 2, 1, join(toFs, {Down, Delete, Delete, "1", "6", Tab}), "Invalid Floating Group", 0, 0},
      {"group without a system", false, 0, 0, join(toFs, {Down, "3", Tab}), "Invalid Floating Group", 0, 0},
      {"more groups than system 2 has", false, 2, 1, join(toFs, {Down, Delete, "5", Tab}),
       "Float Group cannot have more groups", 0, 0},
      {"group 4 of 4", false, 2, 1, join(toFs, {Down, Delete, "4", Tab, Enter}), "", 2, 4},
      {"LTR: 3 of 2 systems", true, 0, 0, join(toLtrFs, {Minus, Minus, Minus, Minus, Minus, Minus, Minus, Minus, Up}),
       "Only 2 systems are now available", 0, 0},
      {"LTR: group 4 of 4", true, 1, 1, join(toLtrFs, {Plus, Down, Delete, "4", Tab, Enter}), "", 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Layout({{c.ltr ? 2 : 1, 1}, {1, 4}});
    Data().Systems[1].FloatingSystem = c.fs;
    Data().Systems[1].FloatingGroup = c.fg;
    KeySeq(c.keys);
    const bool waiting = RunScreen(1, c.ltr ? EditLtrAdvanced : EditMotorolaAdvanced);
    if (!c.box.empty()) {
      EXPECT_TRUE(waiting);
      EXPECT_TRUE(ScreenHas(c.box)) << c.box;
      // This message alone names the system concerned, so its further lines are checked
      // separately.
      if (c.box.starts_with("Float Group")) {
        EXPECT_TRUE(ScreenHas("than actual indicated groups in"));
        EXPECT_TRUE(ScreenHas("System  2"));  // "System " and the number text
      }
      continue;
    }
    EXPECT_FALSE(waiting);
    EXPECT_EQ(Data().Systems[1].FloatingSystem, c.storedFs);
    EXPECT_EQ(Data().Systems[1].FloatingGroup, c.storedFg);
  }
}

TEST_F(AdvancedFeaturesTest, LtrRowsStepWithWrapAroundAndOkStoresThemAll) {
  struct Case {
    const char* name;
    // Runs after the layout, which would otherwise overwrite its values, and before the screen
    // opens and reads them.
    std::function<void(SystemRecord&)> setup;
    std::vector<std::string> keys;
    std::function<void(const SystemRecord&)> check;
  };
  const std::vector<Case> cases = {
      {"block decode time 60 + gives 0", [](SystemRecord& r) { r.BlockDecodeTime() = 60; }, {Up, Plus},
       [](const SystemRecord& r) { EXPECT_EQ(r.BlockDecodeTime(), 0); }},
      {"without Ctrl-F10 Up wraps to row 8 and the Data Rate is stored as it was", [](SystemRecord& r) {
         r.DataRate = 40;
       },
       {Up, Minus},
       [](const SystemRecord& r) {
         EXPECT_EQ(r.BlockDecodeTime(), 60);
         EXPECT_EQ(r.DataRate, 40);
       }},
      {"Ctrl-F10 adds the Data Rate row: 41 + gives 1", [](SystemRecord& r) { r.DataRate = 41; },
       {CtrlF10, Up, Plus},
       [](const SystemRecord& r) { EXPECT_EQ(r.DataRate, 1); }},
      {"toggles", [](SystemRecord&) {}, {Space, Down, Space, Down, Down, Down, Down, Space},
       [](const SystemRecord& r) {
         // Group Memory starts enabled, so its toggle ends at 0, while the other two start at 0
         // and end at 1.
         EXPECT_EQ(r.GroupMemory, 0);
         EXPECT_EQ(r.TalkAroundKey, 1);
         EXPECT_EQ(r.BusyCallBack, 1);
       }},
      {"auto TX with a floating system", [](SystemRecord& r) {
         // Auto TX can only be switched on with a floating system. The system may be the edited
         // one itself, and group 1 is valid because system 1 has one group.
         r.FloatingSystem = 1;
         r.FloatingGroup = 1;
       },
       {Down, Down, Down, Down, Down, Down, Space},
       [](const SystemRecord& r) { EXPECT_EQ(r.AutoTxOnFloatingSystem, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Layout({{2, 1}, {2, 2}});
    c.setup(Data().Systems[1]);
    KeySeq(c.keys);
    KeySeq(Ok);
    EXPECT_FALSE(RunScreen(1, EditLtrAdvanced));
    c.check(Data().Systems[1]);
  }
}

// Auto TX is refused at the Space key itself, the disconnect code only when Tab leaves its row.
// Both open a box, so the screen is still waiting at the end.
TEST_F(AdvancedFeaturesTest, LtrRefusesAutoTxWithoutAFloatingSystemAndABadDisconnectCode) {
  struct Case {
    std::vector<std::string> keys;
    std::string box;
  };
  const std::vector<Case> cases = {
      {{Down, Down, Down, Down, Down, Down, Space}, "Auto TX on Floating system cannot be"},
      {{Down, Down, Delete, "A", Tab}, "Invalid Disconnect Code"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    Restart();
    Layout({{2, 1}});
    KeySeq(c.keys);
    EXPECT_TRUE(RunScreen(1, EditLtrAdvanced));
    EXPECT_TRUE(ScreenHas(c.box));
  }
  // The box is wide enough for its first line.
  Restart();
  Layout({{2, 1}});
  KeySeq({Down, Down, Down, Down, Down, Down, Space});
  EXPECT_TRUE(RunScreen(1, EditLtrAdvanced));
  EXPECT_TRUE(FramedOnScreen("Auto TX on Floating system cannot be ENABLE with"));
  EXPECT_TRUE(FramedOnScreen("RX Tone and TX Tone with no Tone"));
  // Compares the box with a stored picture, so a change to its wording, size or place needs
  // auto_tx_box.txt changed with it.
  toolkit::testing::ExpectSnapshot("auto_tx_box.txt", toolkit::testing::Snapshot(14, 27, 22, 80));
  // Both keep their values: the box closed, OK stores them unchanged.
  Restart();
  Layout({{2, 1}});
  // Space brings up the box and the first Enter closes it. Tab then moves to "OK", which the
  // second Enter presses.
  Keys({Down, Down, Down, Down, Down, Down, Space, Enter, Tab, Enter});
  EXPECT_FALSE(RunScreen(1, EditLtrAdvanced));
  EXPECT_EQ(Data().Systems[1].AutoTxOnFloatingSystem, 0);
  EXPECT_EQ(Data().Systems[1].DisconnectCode.str(), "#");
}

}  // namespace
}  // namespace mz::testing
