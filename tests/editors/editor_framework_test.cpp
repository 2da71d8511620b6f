/*
 * Tests the layer the editors share, from plain functions up to a running screen. The first tests
 * call the stepping, value text and label lookups directly; the next ones draw into a real window
 * and read characters and attributes back from the screen. The last group runs a small three-row
 * screen on the shared event loop, fed with keys that are queued before the run starts. Focus,
 * work records and current system live in the global State() and Data(), so a test sets them
 * before it draws or runs and reads the outcome there afterwards.
 */
#include "editors/editor_framework.h"

#include <vector>

#include "editor_fixture.h"
#include "main/message_boxes.h"
#include "main/number_text.h"
#include "toolkit/controls.h"

namespace mz::testing {
namespace {

using toolkit::DialogEventCode;
using Ev = DialogEventCode;

// StepFieldValue changes its second argument in place. Minus, Up and Left step down, Plus, Space,
// Down and Right step up, and Enter leaves the value alone.
TEST(StepFieldValue, StepsAndWrapsByEvent) {
  struct Case {
    Ev event;
    int value, min, max, step, expected;
  };
  // A step past a limit lands on the opposite limit and the excess is not carried over: 250 + 10 =
  // 260 exceeds 255 and gives 0, not 4, and 5 - 10 = -5 gives 255.
  const std::vector<Case> cases = {
      {Ev::Minus, 0, 0, 10, 1, 10}, {Ev::Plus, 10, 0, 10, 1, 0},   {Ev::Plus, 4, 0, 10, 1, 5},
      {Ev::Space, 0, 0, 1, 1, 1},   {Ev::Space, 1, 0, 1, 1, 0},    {Ev::Up, 1, 1, 7, 1, 7},
      {Ev::Down, 7, 1, 7, 1, 1},    {Ev::Left, 5, 1, 7, 1, 4},     {Ev::Right, 5, 1, 7, 1, 6},
      {Ev::Enter, 5, 1, 7, 1, 5},   {Ev::Plus, 250, 0, 255, 10, 0}, {Ev::Minus, 5, 0, 255, 10, 255},
  };
  for (const Case& c : cases) {
    int value = c.value;
    StepFieldValue(c.event, value, c.min, c.max, c.step);
    EXPECT_EQ(value, c.expected) << "event " << static_cast<int>(c.event) << " on " << c.value;
  }
}

TEST(FieldValueText, EachKindShowsItsText) {
  struct Case {
    FieldValueKind kind;
    int value;
    std::string text;
  };
  using K = FieldValueKind;
  // Some kinds look up value + 1 in their text table (AniTiming 8 takes entry 9), others the value
  // itself (CtcssTone 58 takes entry 58), so a stored value can't be used as an index without
  // knowing its kind. DataRate shows value - 21: 1 gives -20, 21 gives 0 and 41 gives +20.
  // ScanInterval shows value * 10, with 0 as DISABLE. Values outside a kind's range give empty
  // text.
  const std::vector<Case> cases = {
      {K::Number, 5, " 5 "},          {K::Number, 0, " 0 "},          {K::Number, -3, "-3 "},
      {K::Nothing, 5, ""},            {K::Blank, 5, ""},              {K::ConnectTone, 0, ToneSubsetTexts[1].str()},
      {K::ConnectTone, 8, ""},        {K::LetterCode, 0, "   "},      {K::LetterCode, 1, LetterCodeTexts[1].str()},
      {K::LetterCode, 15, ""},        {K::EnableDisable, 0, " DISABLE "}, {K::EnableDisable, 7, " ENABLE "},
      {K::BusyHome, 0, " BUSY "},     {K::BusyHome, 1, " HOME "},     {K::ToneType, 3, " DCS INVERT "},
      {K::ToneType, 4, ""},           {K::SystemType, 2, SystemTypeNames[3].str()}, {K::SystemType, 3, ""},
      {K::CtcssTone, 0, ""},          {K::CtcssTone, 58, CtcssToneTexts[58].str()},
      {K::DcsCode, 1, DcsCodeTexts[1].str() + "   "}, {K::None, 3, " NONE "},
      {K::HalfSeconds, 0, " 0.0 "},   {K::HalfSeconds, 1, " 0.5 "},   {K::HalfSeconds, 3, " 1.5 "},
      {K::HalfSeconds, 254, " 127.0 "}, {K::HalfSeconds, 255, " 127.5 "},
      {K::AniMode, 0, AniModeTexts[1].str()}, {K::AniTiming, 8, AniTimingTexts[9].str()},
      {K::DataRate, 1, " -20 "},      {K::DataRate, 20, " -1 "},      {K::DataRate, 21, " 0 "},
      {K::DataRate, 22, " +1 "},      {K::DataRate, 41, " +20 "},     {K::DataRate, 0, ""},
      {K::DispatchNetwork, 0, " DISPATCH "}, {K::DispatchNetwork, 1, " NETWORK "},
      {K::Continuous, 0, " CONTINUOUS "}, {K::ScanInterval, 0, " DISABLE "}, {K::ScanInterval, 1, " 10 "},
      {K::ScanInterval, 6, " 60 "},   {K::ScanInterval, 7, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FieldValueText(c.kind, c.value), c.text) << "kind " << static_cast<int>(c.kind) << " value "
                                                       << c.value;
  }
  // The kind may also be a plain integer; numbers that name no kind give empty text.
  EXPECT_EQ(FieldValueText(20, 1), "");
  EXPECT_EQ(FieldValueText(0, 1), "");
}

TEST(FieldValueText, HalfSecondsAreExactForEveryStoredValue) {
  for (int v = 0; v <= 255; ++v) {
    // The expected text is built with integers alone, so no floating-point rounding can hide a
    // difference: 255 / 2 = 127 and the odd remainder adds .5, giving 127.5.
    const std::string expected = " " + std::to_string(v / 2) + (v % 2 != 0 ? ".5 " : ".0 ");
    EXPECT_EQ(FieldValueText(FieldValueKind::HalfSeconds, v), expected);
  }
}

TEST(FieldLabels, PlacesAndTextsOfTheSharedAndComputedLabels) {
  struct Case {
    FieldLabelPage page;
    int field;
    int row, col, mode;
    std::string text;
  };
  using P = FieldLabelPage;
  // Rows and columns are relative to the window. A label may have a place but empty text, as Scan
  // 7 has, which differs from having no label at all. On RadioConfiguration, fields above 10 share
  // the labels of the first ten: 13 - 10 = 3, so both 3 and 13 are "System 3" on row 3 + 4 = 7.
  // The channel cases fit columns of five rows starting at row 4, so channel 10, fifth in the
  // second column, is on row 8.
  const std::vector<Case> cases = {
      {P::CommonData, 7, 8, 3, 1, "DTMF Information"},
      {P::Scan, 5, 6, 3, 2, "Scan Interval Timer"},
      {P::Scan, 7, 9, 8, 2, ""},
      {P::Scan, 8, 11, 8, 2, ""},
      {P::DtmfAni, 3, 4, 3, 2, "ANI code"},
      {P::DtmfAni, 5, 7, 3, 2, ""},
      {P::ConvSystem, 9, 10, 8, 1, "Advanced Features"},
      {P::MotorolaSystem, 4, 5, 8, 1, "Control Channels"},
      {P::MotorolaAdvanced, 9, 12, 3, 1, "Turn Off Code"},
      {P::ControlChannels, 1, 4, 3, 1, "CH 01"},
      {P::ControlChannels, 10, 8, 21, 1, "CH 10"},
      {P::LtrSystem, 4, 5, 8, 1, "Interconnect ID"},
      {P::LtrAdvanced, 7, 10, 3, 1, "Auto TX on Floating System"},
      {P::RepeaterChannels, 9, 7, 20, 1, "CH 09"},
      {P::RepeaterChannels, 17, 5, 54, 1, "CH 17"},
      {P::ConvGroup, 8, 10, 2, 2, "ANI Transmit Sequence"},
      {P::MotorolaGroup, 6, 8, 12, 1, "Failsoft"},
      {P::LtrGroup, 9, 11, 12, 1, "Group Type"},
      {P::TxTimeout, 3, 4, 48, 1, "Time"},
      {P::ConvAdvanced, 3, 6, 3, 1, "Disconnect Code"},
      {P::RadioConfiguration, 3, 7, 3, 1, "System 3"},
      {P::RadioConfiguration, 13, 7, 3, 1, "System 3"},
      {P::RadioConfiguration, 10, 14, 3, 1, "System 10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("page " + std::to_string(static_cast<int>(c.page)) + " field " + std::to_string(c.field));
    const auto place = FieldLabelAt(static_cast<int>(c.page), c.field);
    // ASSERT leaves the test at once, which keeps the lines below from dereferencing an empty
    // optional.
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->row, c.row);
    EXPECT_EQ(place->col, c.col);
    EXPECT_EQ(place->printMode, c.mode);
    EXPECT_EQ(place->text, c.text);
  }
  // A field beyond its page's last one, or a page number outside the known pages, gives an empty
  // optional, so callers have to test the result before using it.
  EXPECT_FALSE(FieldLabelAt(7, 11).has_value());
  EXPECT_FALSE(FieldLabelAt(16, 21).has_value());
  EXPECT_FALSE(FieldLabelAt(17, 1).has_value());
  EXPECT_FALSE(FieldLabelAt(0, 1).has_value());
}

TEST(FieldLabels, ToneLabelsFollowTheWorkGroupsToneKinds) {
  // This test has no fixture to give it a fresh program, so it clears the state that other tests
  // may have left.
  State() = ProgramState{};
  for (int kind = 0; kind <= 3; ++kind) {
    State().GroupEdit.RxToneKind = kind;
    // The two kinds run in opposite directions, so a label that read the wrong one would show.
    // With kind 1, RX is 1 and reads "RX Tone" while TX is 2 and reads "DCS Code"; kind 0 also
    // reads "DCS Code".
    State().GroupEdit.TxToneKind = 3 - kind;
    EXPECT_EQ(FieldLabelAt(11, 9)->text, kind == 1 ? "RX Tone" : "DCS Code");
    EXPECT_EQ(FieldLabelAt(11, 10)->text, kind == 2 ? "TX Tone" : "DCS Code");
  }
}

// A window with inner area from row 5, column 10 (so window (r, c) is screen
// (r + 4, c + 9)).
class FrameworkScreenTest : public EditorTest {
 protected:
  // Text colour 0 on background 7 makes the attribute 0x70, the fixture's Body; exchanged they
  // make 0x07, its Inverse.
  FrameworkScreenTest() { toolkit::OpenWindow(1, 5, 10, 20, 78, 0, 7, 0, 7, 15, 0, 0, 0, 1, 1, ""); }
};

TEST_F(FrameworkScreenTest, LabelsAndValuesPrintNormalOrWithTheColoursExchanged) {
  DrawFieldLabel(DisplayHighlighted, FieldLabelPage::RadioConfiguration, 13);
  EXPECT_EQ(Text(11, 12, 8), "System 3");
  EXPECT_EQ(Attribute(11, 12), Inverse);
  // Page 16, field 3 is the same place as field 13 above, so this redraw takes the highlight off
  // those cells.
  DrawFieldLabel(DisplayNormal, 16, 3);
  EXPECT_EQ(Attribute(11, 12), Body);

  // The value area is cleared over width + 2 cells first.
  PrintAt(2, 20, "XXXXXXXXXXXXXXXX");
  // Width 7 clears 9 cells, screen columns 29 to 37. The 8 characters of " ENABLE " cover 29 to 36
  // in exchanged colours, column 37 stays a blank in the body colour, and the X marks survive from
  // column 38.
  DrawFieldValue(DisplayHighlighted, FieldValueKind::EnableDisable, 2, 20, 7, 1);
  EXPECT_EQ(Text(6, 29, 12), " ENABLE  XXX");
  EXPECT_EQ(Attribute(6, 29), Inverse);
  EXPECT_EQ(Attribute(6, 37), Body);
  // The window's own colours are back afterwards.
  EXPECT_EQ(toolkit::CurrentWindowRecord()->TextFore, 0);
  EXPECT_EQ(toolkit::CurrentWindowRecord()->TextBack, 7);

  // A value without text leaves only the blanks.
  DrawFieldValue(DisplayNormal, FieldValueKind::DataRate, 2, 20, 7, 0);
  EXPECT_EQ(Text(6, 29, 12), "         XXX");
}

TEST_F(FrameworkScreenTest, HeaderLinesAreCentredHalvesToEven) {
  // Only system 2 owns groups, in slots 1 to 3; systems 1 and 3 are empty.
  Layout({{0, 0}, {0, 3}, {1, 0}});
  Data().CurrentSystem = 10;
  // The system header takes its type from the work record SystemEdit, not from the stored system.
  State().SystemEdit.SystemType = SystemTypeMotorola;
  EXPECT_EQ(GroupHeaderText(0), " System 10 : Trunking MOTOROLA ");
  ShowGroupHeader(0);
  // 31 characters: (76 - 31) / 2 = 22.5 goes down to 22, while the 27.5 further below goes up, so
  // neither plain truncation nor rounding half up would pass both.
  EXPECT_EQ(Text(4, 9 + 22, 31), " System 10 : Trunking MOTOROLA ");

  Data().CurrentSystem = 2;  // groups in slots 1-3
  Data().CurrentGroup = 3;
  EXPECT_EQ(GroupHeaderText(1), " Group 3 Of System 2 ");
  Data().CurrentSystem = 3;  // no groups
  EXPECT_EQ(GroupHeaderText(1), " Group 1 Of System 3 ");
  ShowGroupHeader(1);
  // 21 characters: (76 - 21) / 2 = 27.5 goes to 28.
  EXPECT_EQ(Text(5, 9 + 28, 21), " Group 1 Of System 3 ");
  // A type without a name leaves out the colon and the closing blank as well.
  State().SystemEdit.SystemType = 5;
  EXPECT_EQ(GroupHeaderText(0), " System 3");
}

TEST_F(FrameworkScreenTest, KeysStandForTheButtonsOfEachEditorKind) {
  struct Case {
    int editorKind;
    Ev key;
    int button;
  };
  // The same key can mean different buttons: End is button 6 in the group editor (kind 1) but
  // button 1, OK, in the system editor (kind 0).
  const std::vector<Case> cases = {
      {1, Ev::Home, 9}, {1, Ev::End, 6}, {1, Ev::PgUp, 7}, {1, Ev::PgDn, 8}, {1, Ev::Insert, 5},
      {1, Ev::F1, 3},   {1, Ev::F3, 4},  {1, Ev::F4, 1},   {0, Ev::Home, 8}, {0, Ev::End, 1},
      {0, Ev::PgUp, 6}, {0, Ev::PgDn, 7}, {0, Ev::Insert, 5}, {0, Ev::F1, 3}, {0, Ev::F3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.editorKind) + " key " + std::to_string(static_cast<int>(c.key)));
    // The previous case's row is closed first, so each case starts from newly opened buttons and
    // the reset of OK can be seen again.
    toolkit::CloseButton(0);
    if (c.editorKind != 0) {
      OpenGroupEditorButtons(12);
    } else {
      OpenSystemEditorButtons(12);
    }
    int button = 0;
    KeyToFieldIndex(c.editorKind, static_cast<int>(c.key), button);
    EXPECT_EQ(button, c.button);
    // The highlighted OK button was reset on the way.
    EXPECT_EQ(toolkit::GetButtonState(1), toolkit::ButtonNormal);
  }
  int button = 0;
  // F4 has no button in the system editor; the result is one past the last button, not the 0
  // passed in.
  KeyToFieldIndex(0, static_cast<int>(Ev::F4), button);
  EXPECT_EQ(button, SystemEditorButtons + 1);
}

TEST_F(FrameworkScreenTest, ButtonRowsStandWhereTheEditorsExpectThem) {
  // A window as wide as the system and group editors' (window column c is
  // screen column c + 1).
  toolkit::CloseWindow(1);
  toolkit::OpenWindow(1, 5, 2, 20, 79, 0, 7, 0, 7, 15, 0, 0, 0, 1, 1, "");
  // The argument is the window row: 10 + 4 = screen row 14, with the second line of buttons two
  // rows lower.
  OpenSystemEditorButtons(10);
  EXPECT_EQ(Text(14, 6, 69), "< OK >   < Cancel >   < F1: Help >   < F3: Delete >   < Insert: Add >");
  EXPECT_EQ(Text(16, 4, 74), "< PageUp: Previous Sys >    < PageDown: Next Sys >    < Home: Group Info >");
  toolkit::CloseButton(0);
  OpenGroupEditorButtons(10);
  EXPECT_EQ(Text(14, 3, 75), "< OK > < Cancel > < F1: Help > < F3: Delete > < Insert: Add > < End: Copy >");
  EXPECT_EQ(Text(16, 5, 72), "< PageUp: Previous Grp >    < PageDown: Next Grp >    < Home: Goto Grp >");
  EXPECT_EQ(toolkit::GetButtonState(1), toolkit::ButtonDefault);
  for (int b = 2; b <= GroupEditorButtons; ++b) EXPECT_EQ(toolkit::GetButtonState(b), toolkit::ButtonNormal);
}

// A screen of three rows on the shared loop: a stepped number 0-10 (row 1),
// a toggle (row 2) and a typed number that must lie in 1-9 (row 3).
class SampleScreen : public EditorScreen {
 public:
  // The focus is kept in State() and not in the screen, so it outlasts a run and a second Run goes
  // on from there.
  SampleScreen() : EditorScreen(State().FocusOnButton, State().FocusIndex, 3, 3) {}
  int number = 3, toggle = 0, typed = 5, stored = 0;

 protected:
  int RowInputKind(int field) override { return field == 3 ? 1 : 6; }
  void PrintRow(int mode, int field) override {
    DrawFieldLabel(mode, 1, field);
    if (field == 1) DrawFieldValue(mode, 1, 2, 30, 6, number);
    if (field == 2) DrawFieldValue(mode, 5, 3, 30, 7, toggle);
    if (field == 3 && mode == 1) ShowFieldValue(3, 4, 30);
  }
  // The loop asks this before the focus leaves a row; false keeps it there. The typed number is
  // stored before the range test, so after a refusal it holds the bad value.
  bool CheckRow(int field) override {
    if (field != 3) return true;
    typed = TypedNumber(TypedFieldText(3));
    if (typed >= 1 && typed <= 9) return true;
    RefuseWithBox("Out of range", 10, 20, 13, 60);
    return false;
  }
  // Each row reacts only to its own events: the number ignores Space, the toggle takes nothing
  // else. The row is redrawn highlighted because it has the focus.
  void StepRow(int field, int event) override {
    if (field == 1 && event != static_cast<int>(Ev::Space)) StepFieldValue(event, number, 0, 10, 1);
    if (field == 2 && event == static_cast<int>(Ev::Space)) StepFieldValue(event, toggle, 0, 1, 1);
    PrintRow(DisplayHighlighted, field);
  }
  void Store() override { ++stored; }
};

class EditorScreenTest : public FrameworkScreenTest {
 protected:
  // Field numbers must match the row numbers that SampleScreen uses in PrintRow and CheckRow, and
  // the window rows 2 to 4 must match as well.
  EditorScreenTest() {
    OpenHolderField(1, 2, 30, 6);
    OpenHolderField(2, 3, 30, 7);
    OpenTypedField(3, "5", 4, 30, 3);
    PlaceEditorButtons(6, 10, 28, 50);
    State().FocusOnButton = 0;
    State().FocusIndex = 1;
  }
  // True means the queued keys ran out while the screen was still waiting; false means the screen
  // ended by itself.
  bool Run() {
    return RunUntilInputEnds([&] { screen.Run(); });
  }
  SampleScreen screen;
};

TEST_F(EditorScreenTest, EnterOnTheLastRowGoesToOkAndOnlyTheSecondEnterStores) {
  // The focus goes from row 1 to 2 to 3 and then to OK; on a button FocusIndex is 0.
  Keys({Enter, Enter, Enter});
  EXPECT_TRUE(Run());
  EXPECT_EQ(screen.stored, 0);
  EXPECT_EQ(State().FocusOnButton, 1);
  EXPECT_EQ(State().FocusIndex, 0);
  EXPECT_EQ(toolkit::GetButtonState(1), toolkit::ButtonDefault);
  Keys({Enter});
  EXPECT_FALSE(Run());
  EXPECT_EQ(screen.stored, 1);
}

TEST_F(EditorScreenTest, StepsWrapAndTheFocusWrapsOverTheRows) {
  Keys({Minus, Minus, Minus, Minus, Plus, Down, Space, Up, Up});
  EXPECT_TRUE(Run());
  EXPECT_EQ(screen.number, 0);  // 3 - 4 = -1 wraps to 10, + 1 wraps to 0
  EXPECT_EQ(screen.toggle, 1);
  EXPECT_EQ(State().FocusIndex, 3);  // Up from row 1 wraps to the last row
  EXPECT_EQ(Text(6, 39, 3), " 0 ");
  EXPECT_EQ(Text(7, 39, 8), " ENABLE ");
  EXPECT_EQ(Attribute(6, 39), Body);
  // "Scan" is field 3's label on the sample's page; it is highlighted now.
  EXPECT_EQ(Attribute(8, 12), Inverse);
}

TEST_F(EditorScreenTest, TabRunsOverTheButtonsAndFromTheLastBackToRowOne) {
  // Down moves to row 2, three Tabs visit the buttons and the fourth lands on row 1, not on the
  // row that was left.
  Keys({Down, Tab, Tab, Tab, Tab});
  EXPECT_TRUE(Run());
  EXPECT_EQ(State().FocusIndex, 1);
  EXPECT_EQ(State().FocusOnButton, 0);
  EXPECT_EQ(toolkit::GetButtonState(1), toolkit::ButtonDefault);
  EXPECT_EQ(toolkit::GetButtonState(3), toolkit::ButtonNormal);
  EXPECT_EQ(Attribute(6, 12), Inverse);
}

TEST_F(EditorScreenTest, ABadTypedValueIsRefusedAndKeepsTheFocus) {
  Keys({Down, Down, "0", Enter});
  // Input ends with the box still open, so its text can be read from the screen.
  EXPECT_TRUE(Run());
  EXPECT_TRUE(ScreenHas("Out of range"));
  EXPECT_EQ(console.bells(), 1);
}

TEST_F(EditorScreenTest, TheRefusedEventIsDroppedAndTheRowCanBeMended) {
  // Enter closes the box; the Enter that left the row is dropped, so the
  // focus is still on row 3 where the 7 goes.
  Keys({Down, Down, "0", Enter, Enter, "7", Enter, Enter});
  EXPECT_FALSE(Run());
  EXPECT_EQ(screen.typed, 7);
  EXPECT_EQ(screen.stored, 1);
  EXPECT_EQ(console.bells(), 1);
}

TEST_F(EditorScreenTest, EscAndCancelEndWithoutStoring) {
  Keys({Plus, Esc});
  EXPECT_FALSE(Run());
  Keys({Tab, Tab, Enter});
  // The first run left its focus behind; from row 1, two Tabs reach Cancel.
  State().FocusIndex = 1;
  EXPECT_FALSE(Run());
  EXPECT_EQ(screen.stored, 0);
}

}  // namespace
}  // namespace mz::testing
