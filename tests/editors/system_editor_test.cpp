#include "editors/system_editor.h"

#include <functional>
#include <string>
#include <vector>

#include "editors/radio_configuration.h"
#include "main/data_file_format.h"
#include "main/number_text.h"
#include "toolkit/controls.h"
#include "system_editor_fixture.h"

namespace mz::testing {
namespace {

constexpr Origin W = SystemWindow;

struct Shown {
  int row, col;
  std::string text;
};

using SystemEditorsTest = SystemEditorTest;

TEST_F(SystemEditorsTest, EachKindOpensWithItsRowsHintsValuesAndButtons) {
  struct Case {
    int type;
    std::vector<Shown> shown;
    int buttonRow;
  };
  const std::vector<Shown> common = {
      {2, 8, "System Type"}, {2, 40, "[+/-] :"}, {3, 8, "System Tag"}, {3, 26, "[8-char: A-Z,0-9,*] :"},
      {3, 49, "SYS1    "},
  };
  const std::vector<Case> cases = {
      {0,
       {{0, 26, " System 1 : CONVENTIONAL "},
        {2, 48, " CONVENTIONAL   "},
        {4, 8, "Talk Around Key"},
        {4, 38, "[space] :  DISABLE "},
        {5, 8, "Border Offset"},
        {6, 8, "TX Time-out Timer"},
        {6, 48, " EDIT  "},
        {7, 8, "End Of TX Tone"},
        {7, 38, "[space] :  DISABLE "},
        {8, 8, "Busy LockOut"},
        {9, 8, "Group Information"},
        {9, 49, "EDIT"},
        {10, 8, "Advanced Features"},
        {10, 49, "EDIT"}},
       13},
      {1,
       {{0, 23, " System 1 : Trunking MOTOROLA "},
        {2, 48, " MOTOROLA TRUNK."},
        {4, 8, "System ID"},
        {4, 33, "[HEX number] :"},
        {4, 49, "0000"},
        {5, 8, "Control Channels"},
        {5, 49, "EDIT"},
        {6, 8, "Connect Tone"},
        {6, 40, "[+/-] : " + ToneSubsetTexts[5].str().substr(0, 7)},
        {7, 8, "Border Offset"},
        {8, 8, "TX Time-out Timer"},
        {9, 8, "End Of TX Tone"},
        {10, 8, "Talk Permit"},
        {10, 38, "[space] :  DISABLE "},
        {11, 8, "Scan Timing"},
        {11, 40, "[+/-] :  5 "},
        {11, 58, "Data words"},
        {12, 8, "Group Information"},
        {13, 8, "Advanced Features"},
        {13, 49, "EDIT"}},
       16},
      {2,
       {{0, 26, " System 1 : Trunking LTR "},
        {2, 48, " LTR TRUNK.     "},
        {4, 8, "Area"},
        {4, 38, "[space] :  0 "},
        {5, 8, "Interconnect ID"},
        {5, 37, "[1..250] :  "},
        {6, 8, "Repeater Channels"},
        {6, 49, "EDIT"},
        {11, 8, "Scan Timing"},
        {11, 48, " 5 "},
        {11, 58, "Data words"},
        {13, 8, "Advanced Features"}},
       16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type));
    Restart();
    Layout({{c.type, 1}});
    ASSERT_TRUE(EditSystem(1));
    for (const std::vector<Shown>* list : {&common, &c.shown}) {
      for (const Shown& s : *list) EXPECT_EQ(At(W, s.row, s.col, static_cast<int>(s.text.size())), s.text) << s.text;
    }
    // Row 1 has the focus: label and value highlighted, nothing else.
    EXPECT_EQ(AttributeAt(W, 2, 8), Inverse);
    EXPECT_EQ(AttributeAt(W, 2, 50), Inverse);
    EXPECT_EQ(AttributeAt(W, 3, 8), Body);
    const int b = c.buttonRow;
    EXPECT_EQ(At(W, b, 5, 6), "< OK >");
    EXPECT_EQ(AttributeAt(W, b, 5), 0x7F);  // "OK" is the button Enter presses
    EXPECT_EQ(At(W, b, 14, 10), "< Cancel >");
    EXPECT_EQ(At(W, b, 27, 12), "< F1: Help >");
    EXPECT_EQ(At(W, b, 42, 14), "< F3: Delete >");
    EXPECT_EQ(At(W, b, 59, 15), "< Insert: Add >");
    EXPECT_EQ(At(W, b + 2, 3, 24), "< PageUp: Previous Sys >");
    EXPECT_EQ(At(W, b + 2, 31, 22), "< PageDown: Next Sys >");
    EXPECT_EQ(At(W, b + 2, 57, 20), "< Home: Group Info >");
  }
}

TEST_F(SystemEditorsTest, ABlankTagOpensAsTheSystemNumberAndIsStoredSo) {
  Layout({{0, 1}, {0, 1}, {0, 1}});
  Data().Systems[3].SystemTag = "";
  Keys({Tab, Enter});
  EXPECT_FALSE(EditSystem(3));
  EXPECT_EQ(Data().Systems[3].SystemTag.str(), "SYS 3   ");
  EXPECT_EQ(State().EditAgain, 0);

  // A typed tag replaces it; emptied, the next opening makes it again.
  Keys({Down});
  Retype("NEW*1", 8);
  KeySeq(Ok);
  EXPECT_FALSE(EditSystem(3));
  EXPECT_EQ(Data().Systems[3].SystemTag.str(), "NEW*1   ");
  Keys({Down});
  Repeat(Delete, 8);
  KeySeq(Ok);
  EXPECT_FALSE(EditSystem(3));
  EXPECT_TRUE(Data().Systems[3].SystemTag.IsBlank());
  EXPECT_TRUE(EditSystem(3));
  EXPECT_EQ(At(W, 3, 49, 8), "SYS 3   ");

  // Stored straight from its row, by a key that leaves the editor.
  for (const std::string& key : {PgDn, PgUp, Insert}) {
    Restart();
    Layout({{0, 1}, {0, 1}, {0, 1}});
    Keys({Down});
    Retype("KEY", 8);
    Keys({key});
    EXPECT_TRUE(EditSystem(1));
    EXPECT_EQ(Data().Systems[1].SystemTag.str(), "KEY     ");
  }
}

TEST_F(SystemEditorsTest, SpacePlusAndMinusStepTheRowsWithWrapAroundAndOkStoresThem) {
  struct Case {
    const char* name;
    int type;
    std::vector<std::string> keys;
    std::function<void(SystemRecord&)> setup;
    std::function<void(const SystemRecord&)> check;
  };
  const auto channel = [](SystemRecord& r) { r.SystemChannels[1] = 100; };
  const std::vector<Case> cases = {
      {"conventional toggles", 0, {Down, Down, Space, Down, Space, Down, Down, Space, Down, Space, Space, Space},
       [](SystemRecord&) {},
       [](const SystemRecord& r) {
         EXPECT_EQ(r.TalkAroundKey, 1);
         EXPECT_EQ(r.BorderOffset, 1);
         EXPECT_EQ(r.EndOfTxTone, 1);
         EXPECT_EQ(r.BusyLockOut, 1);
       }},
      {"motorola connect tone 4 - 5 wraps to 7, scan timing 255 + wraps to 1", 1,
       {Down, Down, Down, Down, Minus, Minus, Minus, Minus, Minus, Down, Space, Down, Down, Down, Space, Down,
        Plus},
       [&](SystemRecord& r) {
         channel(r);
         r.ScanTiming = 255;
       },
       [](const SystemRecord& r) {
         EXPECT_EQ(r.ConnectTone, 7);
         EXPECT_EQ(r.BorderOffset, 1);
         EXPECT_EQ(r.TalkPermit, 1);
         EXPECT_EQ(r.ScanTiming, 1);
         EXPECT_EQ(r.MotorolaStoredMark, 1);
       }},
      {"ltr area; scan timing starts at 5 until the system was stored", 2,
       {Down, Down, Space, Down, Down, Down, Down, Down, Down, Down, Minus, Minus},
       [&](SystemRecord& r) {
         channel(r);
         r.ScanTiming = 9;
       },
       [](const SystemRecord& r) {
         EXPECT_EQ(r.Area, 1);
         EXPECT_EQ(r.ScanTiming, 3);
         EXPECT_EQ(Data().SystemReadFlags[1], 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Layout({{c.type, 1}});
    Data().Groups[1].HomeChannel() = 1;
    c.setup(Data().Systems[1]);
    KeySeq(c.keys);
    KeySeq(Ok);
    ASSERT_FALSE(EditSystem(1));
    c.check(Data().Systems[1]);
  }
  // Stored once, the LTR system shows its own scan timing.
  EXPECT_TRUE(EditSystem(1));
  EXPECT_EQ(At(W, 11, 48, 3), " 3 ");
  EXPECT_EQ(At(W, 4, 48, 3), " 1 ");
}

TEST_F(SystemEditorsTest, ATypeChangeResetsTheSystemAndCancelInTheNewKindBringsAllBack) {
  Layout({{0, 2}, {0, 1}});
  SystemRecord& conv = Data().Systems[1];
  conv.TalkAroundKey = 1;
  conv.TxTimeoutTimer = 1;
  Data().Groups[1].FccChannel = 55;
  const ProgrammingData before = Data();

  // "-" from CONVENTIONAL gives LTR, on the same system, with its groups
  // cleared but kept.
  Keys({Minus});
  EXPECT_TRUE(EditSystem(1));
  EXPECT_EQ(At(W, 0, 26, 25), " System 1 : Trunking LTR ");
  EXPECT_EQ(Data().Systems[1].SystemType, 2);
  EXPECT_EQ(Data().Systems[1].TalkAroundKey, 0);
  EXPECT_EQ(Data().Groups[1].Owner, 1);
  EXPECT_TRUE(Data().Groups[1].GroupTag.IsBlank());
  EXPECT_EQ(Data().FreeMemory, before.FreeMemory - 3);
  EXPECT_EQ(State().KeepScratch, 0);  // taken by the dispatcher for that pass

  Restart();
  Data() = before;
  Keys({Minus, Esc});
  EXPECT_FALSE(EditSystem(1));
  EXPECT_EQ(Data().Systems[1], before.Systems[1]);
  EXPECT_EQ(Data().Groups, before.Groups);
  EXPECT_EQ(Data().FreeMemory, before.FreeMemory);
  EXPECT_EQ(Data().NumSystems, 2);

  // Stepping on takes fresh undo copies: Cancel on the next system keeps
  // the type change and leaves that system as it was.
  Restart();
  Layout({{2, 1}, {0, 1}});
  const SystemRecord second = Data().Systems[2];
  Keys({Plus, PgDn, Esc});
  EXPECT_FALSE(EditSystem(1));
  EXPECT_EQ(Data().CurrentSystem, 2);
  EXPECT_EQ(Data().Systems[1].SystemType, 0);
  EXPECT_EQ(Data().Systems[2], second);
}

TEST_F(SystemEditorsTest, AHigherTypeNeedsTheMemoriesItCostsMore) {
  struct Case {
    int type, groups;  // one counted system with this many groups
    std::string key;
    bool changed;
    int freeAfter;
  };
  const std::vector<Case> cases = {
      {1, 107, Plus, false, 1},   // MOTOROLA to LTR needs 2, 1 free
      {1, 106, Plus, true, 0},    // 2 free
      {0, 107, Minus, false, 2},  // CONVENTIONAL to LTR needs 3
      {0, 108, Plus, true, 0},    // CONVENTIONAL to MOTOROLA needs 1
      {2, 104, Plus, true, 5},    // down to CONVENTIONAL: no test
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + c.key + " with " + std::to_string(c.groups) + " groups");
    Restart();
    Layout({{c.type, c.groups}});
    Keys({c.key});
    EXPECT_TRUE(EditSystem(1));
    EXPECT_EQ(ScreenHas("Out Of Memory"), !c.changed);
    EXPECT_EQ(Data().Systems[1].SystemType != c.type, c.changed);
    EXPECT_EQ(Data().FreeMemory, c.freeAfter);
  }
}

TEST_F(SystemEditorsTest, TheMotorolaSystemIdIsCheckedWhenLeftAndShownWithFourDigits) {
  struct Case {
    std::string typed;
    bool accepted;
    std::string stored, reopened;
  };
  const std::vector<Case> cases = {
      {"12F", true, "12F", "012F"},
      {"FF3F", true, "FF3F", "FF3F"},
      {"", true, "", "0000"},
      {"F", true, "F", "000F"},
      {"0F40", false, "", ""},
      {"00F", true, "00F", "000F"},
      {"1C0", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("ID " + c.typed);
    Restart();
    Layout({{1, 1}});
    Data().Systems[1].SystemChannels[1] = 100;
    Keys({Down, Down});
    Retype(c.typed, 4);
    // Tab runs the check; Enter presses "OK" (or would close the box).
    Keys({Tab});
    if (c.accepted) Keys({Enter});
    EXPECT_EQ(EditSystem(1), !c.accepted);
    if (!c.accepted) {
      EXPECT_TRUE(ScreenHas("Invalid System ID"));
      EXPECT_TRUE(ScreenHas("2-last-digit must be in the range [00..3F]"));
      EXPECT_EQ(Data().Systems[1].MotorolaStoredMark, 0);
      continue;
    }
    EXPECT_EQ(Data().Systems[1].SystemId.Trimmed(), c.stored);
    EXPECT_TRUE(EditSystem(1));
    EXPECT_EQ(At(W, 4, 49, 4), c.reopened);
  }
}

TEST_F(SystemEditorsTest, TheLtrInterconnectIdIsCheckedWhenLeft) {
  struct Case {
    std::string typed;
    int secondHome;  // Home Channel of the system's second group
    std::string refusal;
  };
  const std::vector<Case> cases = {
      {"0", 1, "Range of interconnect ID is [1-250]"},
      {"251", 1, "Invalid interconnect ID"},
      {"250", 1, ""},
      {"1", 1, ""},
      {"", 2, ""},
      {"12", 2, "multiple Home Channels are used in a system"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("ID " + c.typed);
    // Two programmed repeaters, the first marked for interconnect when an
    // ID is typed, so that the OK rules let an accepted ID be stored.
    const auto setup = [&] {
      Restart();
      Layout({{2, 2}});
      SystemRecord& r = Data().Systems[1];
      r.SystemChannels[1] = 100;
      r.SystemChannels[2] = 200;
      r.SystemChannelFlags[1] = c.typed.empty() ? 1 : 3;
      Data().Groups[1].HomeChannel() = 1;
      Data().Groups[2].HomeChannel() = c.secondHome;
      Keys({Down, Down, Down});
      Retype(c.typed, 3);
      Keys({Tab});
    };
    setup();
    EXPECT_TRUE(EditSystem(1));
    EXPECT_EQ(ScreenHas(c.refusal.empty() ? "interconnect ID" : c.refusal), !c.refusal.empty());
    if (!c.refusal.empty() || c.secondHome != 1) continue;
    setup();
    Keys({Enter});
    EXPECT_FALSE(EditSystem(1));
    EXPECT_EQ(Data().Systems[1].InterconnectId().Trimmed(), c.typed);
  }
}

TEST_F(SystemEditorsTest, MotorolaOkRulesShowTheirBoxesInOrderAndStoreNothing) {
  struct Case {
    const char* name;
    bool controlChannel;
    std::vector<std::pair<int, int>> layout;
    std::function<void()> groups;
    int system;
    std::vector<std::string> boxes;  // shown one after the other; none: stored
  };
  const std::vector<Case> cases = {
      {"blank system and fleet numbers", false, {{1, 3}}, [] { Data().Groups[2].FleetNumber = "123"; }, 1,
       {"Please enter CTRL channel", "Fleet Number of first 10 groups"}},
      {"blank system alone", false, {{1, 2}}, [] {}, 1, {"Blank system is not allowed"}},
      {"size code", true, {{1, 2}}, [] { Data().Groups[2].SizeCode = 3; }, 1,
       {"Size Code of first 10 groups"}},
      {"unit number within the first ten slots", true, {{1, 11}}, [] { Data().Groups[10].UnitNumber = "001"; }, 1,
       {"must be the same in a MOT system"}},
      {"slot 11 is not compared", true, {{1, 11}}, [] { Data().Groups[11].UnitNumber = "001"; }, 1, {}},
      {"groups in slots 12-20 are not compared", true, {{0, 11}, {1, 9}},
       [] {
         Data().Groups[13].FleetNumber = "123";
         Data().Groups[14].SizeCode = 5;
       },
       2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each box in turn: the script ends while it is shown, or, with one
    // more Enter for each, back in the editor with nothing stored.
    for (std::size_t shown = 0; shown <= c.boxes.size(); ++shown) {
      Restart();
      Layout(c.layout);
      if (c.controlChannel) Data().Systems[c.system].SystemChannels[10] = 5;
      c.groups();
      KeySeq(Ok);
      Repeat(Enter, static_cast<int>(shown));
      const int bells = console.bells();
      const bool waiting = EditSystem(c.system);
      if (c.boxes.empty()) {
        EXPECT_FALSE(waiting);
        EXPECT_EQ(Data().Systems[c.system].MotorolaStoredMark, 1);
        break;
      }
      EXPECT_TRUE(waiting);
      if (shown < c.boxes.size()) {
        EXPECT_TRUE(ScreenHas(c.boxes[shown])) << c.boxes[shown];
      } else {
        EXPECT_EQ(Data().Systems[c.system].MotorolaStoredMark, 0);
        EXPECT_EQ(console.bells() - bells, static_cast<int>(c.boxes.size()));
      }
    }
  }
}

TEST_F(SystemEditorsTest, LtrOkRulesRefuseInconsistentChannelsAndGroups) {
  struct Case {
    const char* name;
    std::function<void(SystemRecord&)> setup;
    std::vector<std::string> boxes;
  };
  // One LTR system with two groups on Home Channel 1, which is programmed.
  const std::vector<Case> cases = {
      {"consistent", [](SystemRecord&) {}, {}},
      {"interconnect ID without a marked channel", [](SystemRecord& r) { r.InterconnectId() = "12"; },
       {"Please mark the interconnect channel in this"}},
      {"marked channel without an ID", [](SystemRecord& r) { r.SystemChannelFlags[1] = 3; },
       {"Please specify the Interconnect ID"}},
      {"ID and mark", [](SystemRecord& r) {
         r.InterconnectId() = "12";
         r.SystemChannelFlags[5] = 3;
       },
       {}},
      {"no repeater channel",
       [](SystemRecord& r) {
         r.SystemChannels[1] = 0;
         r.SystemChannelFlags[1] = 0;
       },
       {"Please enter Repeater channel"}},
      {"network channel without a network group", [](SystemRecord& r) { r.SystemChannelFlags[1] = 5; },
       {"At least 1 group must be Network"}},
      {"network channel and group",
       [](SystemRecord& r) {
         r.SystemChannelFlags[1] = 5;
         Data().Groups[2].GroupType() = 1;
       },
       {}},
      {"home channel not programmed", [](SystemRecord&) { Data().Groups[2].HomeChannel() = 0; },
       {"Home Channel of LTR group must be", "Home Channel of first 10 groups"}},
      {"the same unprogrammed home channel in all groups",
       [](SystemRecord&) { Data().Groups[1].HomeChannel() = Data().Groups[2].HomeChannel() = 2; },
       {"a programmed Repeater Channel"}},
      {"home channel beyond the table", [](SystemRecord&) { Data().Groups[1].HomeChannel() = 40; },
       {"a programmed Repeater Channel", "must be the same in a LTR system"}},
      {"home channels differ", [](SystemRecord& r) {
         r.SystemChannels[2] = 300;
         Data().Groups[2].HomeChannel() = 2;
       },
       {"Home Channel of first 10 groups"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::size_t shown = 0; shown <= c.boxes.size(); ++shown) {
      Restart();
      Layout({{2, 2}});
      SystemRecord& r = Data().Systems[1];
      r.SystemChannels[1] = 100;
      r.SystemChannelFlags[1] = 1;
      Data().Groups[1].HomeChannel() = Data().Groups[2].HomeChannel() = 1;
      c.setup(r);
      KeySeq(Ok);
      Repeat(Enter, static_cast<int>(shown));
      const bool waiting = EditSystem(1);
      if (c.boxes.empty()) {
        EXPECT_FALSE(waiting);
        EXPECT_EQ(Data().SystemReadFlags[1], 1);
        break;
      }
      EXPECT_TRUE(waiting);
      if (shown < c.boxes.size()) {
        EXPECT_TRUE(ScreenHas(c.boxes[shown])) << c.boxes[shown];
      } else {
        EXPECT_EQ(Data().SystemReadFlags[1], 0);
      }
    }
  }
}

TEST_F(SystemEditorsTest, CancelUndoesWhatASubScreenStoredAndOkKeepsIt) {
  for (const bool cancel : {true, false}) {
    SCOPED_TRACE(cancel ? "Cancel" : "OK");
    Restart();
    Layout({{0, 1}});
    // TX Time-out Timer row, Right opens it; Space turns the timer on and
    // its OK stores that; back on the system editor's row.
    Keys({Down, Down, Down, Down, Right, Space, Tab, Enter});
    if (cancel) {
      Keys({Esc});
    } else {
      KeySeq(Ok);
    }
    EXPECT_FALSE(EditSystem(1));
    EXPECT_EQ(Data().Systems[1].TxTimeoutTimer, cancel ? 0 : 1);
  }
}

TEST_F(SystemEditorsTest, PageUpAndPageDownStoreAndStepWithWrapAround) {
  struct Case {
    int numSystems, from;
    std::string key;
    int to, countedAfter;
  };
  const std::vector<Case> cases = {
      {3, 3, PgDn, 1, 3}, {3, 1, PgUp, 3, 3}, {3, 2, PgDn, 3, 3},
      {0, 1, PgDn, 1, 1},  // a new system is counted first
      {0, 1, PgUp, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " " + (c.key == PgDn ? "PgDn" : "PgUp"));
    Restart();
    Layout(std::vector<std::pair<int, int>>(static_cast<std::size_t>(c.numSystems), {0, 1}));
    if (c.numSystems == 0) Data().Systems[1].SystemType = 0;
    Keys({Down, Down, Space, c.key});  // Talk Around Key on, then the step
    EXPECT_TRUE(EditSystem(c.from));
    EXPECT_EQ(Data().Systems[c.from].TalkAroundKey, 1);
    EXPECT_EQ(Data().CurrentSystem, c.to);
    EXPECT_EQ(Data().NumSystems, c.countedAfter);
    EXPECT_EQ(At(W, 0, 26, 25), " System" + NumberText(c.to) + " : CONVENTIONAL ");
  }
}

TEST_F(SystemEditorsTest, DeleteAsksAndTheNextPassShowsTheSystemInThatPlace) {
  struct Case {
    int numSystems, system;
    bool yes;
    int numAfter, currentAfter;
    std::string header;
  };
  const std::vector<Case> cases = {
      {3, 2, true, 2, 2, " System 2 : CONVENTIONAL "},  // the former system 3
      {3, 3, true, 2, 2, " System 2 : CONVENTIONAL "},  // the last one: its predecessor
      {1, 1, true, 0, 1, " System 1 : Trunking MOTOROLA "},  // none left: a new system 1
      {3, 2, false, 3, 2, " System 2 : CONVENTIONAL "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.system) + " of " + std::to_string(c.numSystems));
    Restart();
    Layout(std::vector<std::pair<int, int>>(static_cast<std::size_t>(c.numSystems), {0, 1}));
    Keys({F3});
    if (!c.yes) Keys({Tab});
    Keys({Enter});
    EXPECT_TRUE(EditSystem(c.system));
    EXPECT_EQ(Data().NumSystems, c.numAfter);
    EXPECT_EQ(Data().CurrentSystem, c.currentAfter);
    EXPECT_TRUE(ScreenHas(c.header)) << c.header;
  }
  // The former system 3 now is system 2, with its groups.
  Restart();
  Layout({{0, 1}, {0, 2}, {0, 3}});
  Keys({F3, Enter});
  EXPECT_TRUE(EditSystem(2));
  EXPECT_EQ(At(W, 3, 49, 8), "SYS3    ");
  EXPECT_EQ(Data().SystemGroupRange[2], 2);
  EXPECT_EQ(Data().SystemGroupRange[12], 4);
}

TEST_F(SystemEditorsTest, InsertStoresAndAddsASystemAfterTheLast) {
  Layout({{0, 1}, {2, 1}});
  Keys({Down, Down, Space, Insert});
  EXPECT_TRUE(EditSystem(1));
  EXPECT_EQ(Data().Systems[1].TalkAroundKey, 1);
  EXPECT_EQ(Data().NumSystems, 3);
  EXPECT_EQ(Data().CurrentSystem, 3);
  EXPECT_EQ(At(W, 3, 49, 8), "SYS 3   ");
  EXPECT_EQ(Data().FreeMemory, 110 - 1 - 4 - 2 - 2);

  Restart();
  Layout(std::vector<std::pair<int, int>>(10, {0, 1}));
  Keys({Insert});
  EXPECT_TRUE(EditSystem(4));
  EXPECT_TRUE(ScreenHas("Cannot add any system"));
  EXPECT_EQ(Data().NumSystems, 10);
}

// Every used slot lies in the range of its owner, a counted system, and the
// runs follow each other in system order.
void ExpectGroupsInTheirSystemsRanges() {
  const ProgrammingData& d = Data();
  int previousLast = 0;
  for (int s = 1; s <= 10; ++s) {
    if (d.SystemGroupRange[s] == 0) continue;
    EXPECT_GT(d.SystemGroupRange[s], previousLast) << "system " << s;
    previousLast = d.SystemGroupRange[s + 10];
  }
  for (int g = 1; g <= 109; ++g) {
    const int owner = d.Groups[g].Owner;
    if (owner == 0) continue;
    EXPECT_LE(owner, d.NumSystems) << "slot " << g;
    EXPECT_LE(d.SystemGroupRange[owner], g) << "slot " << g;
    EXPECT_GE(d.SystemGroupRange[owner + 10], g) << "slot " << g;
  }
}

// A file from the field whose last groups belong to a system above
// NumSystems (a Delete System of a system without groups left their owner
// as it was): CONVENTIONAL systems 1 and 3, system 1 in slots 1-2, system 3
// in the slots from 3 to lastSlot, the one in slot 50 blank; system 2 has no
// groups and is of type between. Its groups are charged to Free Memory, its
// system is not.
std::string FileWithGroupsAboveNumSystems(int numSystems, int between, int lastSlot) {
  ProgrammingData d;
  d.NumSystems = numSystems;
  d.Systems[1].SystemType = SystemTypeConventional;
  d.Systems[2].SystemType = between;
  d.Systems[3].SystemType = SystemTypeConventional;
  for (int g = 1; g <= lastSlot; ++g) {
    d.Groups[g].Owner = g <= 2 ? 1 : 3;
    d.Groups[g].FccChannel = g == 50 ? 0 : 1;
  }
  d.SystemGroupRange[1] = 1;
  d.SystemGroupRange[11] = 2;
  d.SystemGroupRange[3] = 3;
  d.SystemGroupRange[13] = lastSlot;
  return *DataFileContents(d);
}

TEST_F(SystemEditorsTest, CountingOneMoreSystemInTheEditorTheDataCheckOpensNeedsItsMemory) {
  struct Layout {
    const char* name;
    int numSystems, between, lastSlot;
    int freeLoaded;
    bool fits;  // the system counted next still fits
  };
  const Layout layouts[] = {
      {"system 3 with 106 groups, none free", 2, SystemTypeConventional, 108, 0, false},
      {"system 3 with 105 groups, one free", 2, SystemTypeConventional, 107, 1, true},
      // The system counted next is system 2, a MOTOROLA system: 2 memories.
      {"system 2 counted next, 1 free", 1, SystemTypeMotorola, 108, 1, false},
      {"system 2 counted next, 2 free", 1, SystemTypeMotorola, 107, 2, true},
  };
  struct Step {
    const char* name;
    std::vector<std::string> keys;
  };
  const Step steps[] = {{"PageDown", {PgDn}}, {"PageUp", {PgUp}}, {"OK", Ok}};
  for (const Layout& l : layouts) {
    for (const Step& step : steps) {
      for (const bool finish : {false, true}) {
        SCOPED_TRACE(std::string(l.name) + ", " + step.name + (finish ? ", then Cancel" : ""));
        Restart();
        ASSERT_EQ(ReadDataFileContents(FileWithGroupsAboveNumSystems(l.numSystems, l.between, l.lastSlot), Data()),
                  DataFileVerdict::Loaded);
        ASSERT_EQ(Data().FreeMemory, l.freeLoaded);
        ShowStatusNumbers();
        // F6: "System 3 cannot contain blank group", OK, and system 3's
        // editor; then the step. To finish: OK to the refusal's box and
        // Cancel, or Cancel in the editor a step that fits opens.
        Keys({Enter});
        KeySeq(step.keys);
        const bool opensAnother = l.fits && step.keys.size() == 1;
        if (finish && !l.fits) Keys({Enter, Esc});
        if (finish && opensAnother) Keys({Esc});
        const bool waiting = RunUntilInputEnds([] { ProgramCommand(); });
        EXPECT_EQ(waiting, !finish && (!l.fits || opensAnother));
        EXPECT_GE(Data().FreeMemory, 0);
        EXPECT_NE(Text(2, 75, 1), "-");
        if (!finish) {
          EXPECT_EQ(ScreenHas("Out Of Memory"), !l.fits);
          EXPECT_EQ(Data().NumSystems, l.numSystems + (l.fits ? 1 : 0));
          if (!l.fits) {
            EXPECT_EQ(Text(2, 75, 3), " " + std::to_string(l.freeLoaded) + " ");
          }
        }
        // Whatever the editors leave saves to a file that loads.
        ProgrammingData again;
        EXPECT_EQ(ReadDataFileContents(*DataFileContents(Data()), again), DataFileVerdict::Loaded);
      }
    }
  }
}

TEST_F(SystemEditorsTest, AFirstGroupJoinsTheRunsInSystemOrderWhateverTheOrderOfEditing) {
  // Three systems (the third LTR); two new CONVENTIONAL systems, 4 and 5;
  // system 5 gets its group first, then system 4.
  const auto edit = [this] {
    Restart();
    Layout({{0, 1}, {1, 1}, {2, 1}});
    Keys({Insert, Minus, Insert, Minus});
    Keys({Home, Down, Delete});
    Type("100");
    Keys({Tab, Enter});
    Keys({PgUp, Home, Down, Delete});
    Type("200");
    Keys({Tab, Enter});
    KeySeq(Ok);
    ASSERT_FALSE(EditSystem(1));
  };
  edit();
  EXPECT_EQ(Data().NumSystems, 5);
  EXPECT_EQ(Data().Groups[4].Owner, 4);
  EXPECT_EQ(Data().Groups[4].FccChannel, 200);
  EXPECT_EQ(Data().Groups[5].Owner, 5);
  EXPECT_EQ(Data().Groups[5].FccChannel, 100);
  ExpectGroupsInTheirSystemsRanges();

  struct Case {
    int deleted;
    int fccOfSystem4;  // the group left to system 4 afterwards
  };
  for (const Case& c : {Case{4, 100}, Case{5, 200}}) {
    SCOPED_TRACE(c.deleted);
    edit();
    const ProgrammingData before = Data();
    DeleteSystem(c.deleted);
    ExpectGroupsInTheirSystemsRanges();
    EXPECT_TRUE(DataFitsTables(Data()));  // a file of it loads again
    EXPECT_EQ(Data().NumSystems, 4);
    EXPECT_EQ(Data().NumGroups, 4);
    for (int g = 1; g <= 3; ++g) EXPECT_EQ(Data().Groups[g], before.Groups[g]) << "slot " << g;
    EXPECT_EQ(Data().Groups[4].Owner, 4);
    EXPECT_EQ(Data().Groups[4].FccChannel, c.fccOfSystem4);
  }
}

TEST_F(SystemEditorsTest, AFirstGroupLeftUnstoredGivesItsSlotBack) {
  Layout({{0, 1}, {0, 1}});
  Data().Systems[3].SystemType = SystemTypeConventional;
  Data().NumSystems = 3;
  Data().FreeMemory -= 1;
  const ProgrammingData before = Data();
  // System 2 loses its group in the Radio Configuration's way: a system
  // without groups before one with groups.
  Data().Groups[2].Owner = 3;
  RebuildGroupRanges();
  const GroupRecord third = Data().Groups[2];
  Keys({Home, Esc});
  KeySeq(Ok);
  EXPECT_FALSE(EditSystem(2));
  EXPECT_EQ(Data().Groups[2], third);
  EXPECT_EQ(Data().Groups[3].Owner, 0);
  EXPECT_EQ(Data().SystemGroupRange[3], 2);
  EXPECT_EQ(Data().FreeMemory, before.FreeMemory);
}

TEST_F(SystemEditorsTest, GroupInformationNeedsMemoryForANewSystemAndItsFirstGroup) {
  // A new MOTOROLA system (not counted yet) without groups needs 2 + 1.
  for (const int free : {2, 3}) {
    SCOPED_TRACE(free);
    Restart();
    Data().FreeMemory = free;
    Keys({Home});
    EXPECT_TRUE(EditSystem(1));
    EXPECT_EQ(ScreenHas("Out Of Memory"), free == 2);
    if (free == 3) {
      // The group editor runs over the system's type and tag.
      EXPECT_TRUE(ScreenHas(" Group 1 Of System 1 "));
      EXPECT_EQ(Data().CurrentGroup, 1);
    }
  }
}

TEST_F(SystemEditorsTest, SubScreensThatNeedTheFieldTableGetItAndTheRowsComeBack) {
  struct Case {
    const char* name;
    int type;
    std::vector<std::string> keys;  // from row 1 to the sub-screen
    std::string shownUnder;         // a text of the sub-screen, while it runs
    int row;                        // the row that has the focus afterwards
    int fields;                     // the editor's edit fields
  };
  const std::vector<Case> cases = {
      {"control channels", 1, {Down, Down, Down, Right}, "Please enter the Control FCC code for:", 4, 12},
      {"motorola advanced", 1, {Up, Right}, "MOTOROLA SYSTEM'S ADVANCED FEATURES", 12, 12},
      {"repeater channels", 2, {Down, Down, Down, Down, Right}, "CH 20: 012", 5, 12},
      {"ltr advanced", 2, {Up, Right}, "LTR SYSTEM'S ADVANCED FEATURES", 12, 12},
      {"group information", 0, {Down, Down, Down, Down, Down, Down, Down, Right}, " Group 1 Of System 1 ", 8, 9},
      {"home: group info", 2, {Down, Down, Down, Home}, " Group 1 Of System 1 ", 4, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool back : {false, true}) {
      Restart();
      Layout({{c.type, 1}});
      Data().Systems[1].SystemChannels[20] = 12;
      Data().Systems[1].SystemTag = "";
      Keys({Down});
      Retype("TAG", 8);
      Keys({Up});
      KeySeq(c.keys);
      if (back) Keys({Esc});
      EXPECT_TRUE(EditSystem(1));
      if (!back) {
        EXPECT_TRUE(ScreenHas(c.shownUnder));
        continue;
      }
      EXPECT_EQ(At(W, 3, 49, 8), "TAG     ");
      EXPECT_EQ(AttributeAt(W, c.row + 1, 8), Inverse);
      EXPECT_EQ(AttributeAt(W, 2, 8), Body);
      EXPECT_EQ(toolkit::EditFieldCount(), c.fields);
      EXPECT_EQ(State().SysFocusIndex, c.row);
    }
  }
}

TEST_F(SystemEditorsTest, TheRepeaterScreenTakesTheInterconnectIdTypedButNotYetStored) {
  Layout({{2, 1}});
  Data().Systems[1].SystemChannels[1] = 600;
  Data().Systems[1].SystemChannelFlags[1] = 1;
  Keys({Down, Down, Down});
  Retype("12", 3);
  Keys({Down, Right, F6});  // to Repeater Channels, open it, mark channel 1
  EXPECT_TRUE(EditSystem(1));
  EXPECT_FALSE(ScreenHas("Please enter Interconnect ID before"));
  EXPECT_EQ(At(RepeaterWindow, 4, 13, 5), "(I)  ");
  EXPECT_TRUE(Data().Systems[1].InterconnectId().IsBlank());
}

TEST_F(SystemEditorsTest, ClickingAnEditMarkChecksTheRowLeftThenOpensItsScreen) {
  // Window row r, column c is screen row r + 4, column c + 1.
  Layout({{1, 1}});
  Keys({Down, Down});
  Retype("0F40", 4);
  console.PushClick(5 + 4, 50);  // Control Channels' EDIT
  EXPECT_TRUE(EditSystem(1));
  EXPECT_TRUE(ScreenHas("Invalid System ID"));
  EXPECT_FALSE(ScreenHas("Please enter the Control FCC code for:"));

  Restart();
  Layout({{1, 1}});
  console.PushClick(8 + 4, 51);  // TX Time-out Timer's EDIT
  Keys({Space, Enter, Enter, Enter});  // timer on, to TX Inhibit, to OK, OK
  EXPECT_TRUE(EditSystem(1));
  EXPECT_EQ(Data().Systems[1].TxTimeoutTimer, 1);
  EXPECT_EQ(State().SysFocusIndex, 7);
  EXPECT_EQ(AttributeAt(W, 8, 8), Inverse);
  EXPECT_EQ(AttributeAt(W, 2, 8), Body);
}

}  // namespace
}  // namespace mz::testing
