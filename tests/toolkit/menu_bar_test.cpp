#include "toolkit/menu_bar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "toolkit/mouse.h"

namespace toolkit {
namespace {

using platform::GetCell;
using platform::scan::Down;
using platform::scan::F1;
using platform::scan::F10;
using platform::scan::F4;
using platform::scan::F9;
using platform::scan::Right;
using platform::scan::Up;

// The default colours: 0 on 7, letters 15 on 7, disabled 8 on 7, cursor 7 on 0
// with its letter 15 on 0.
constexpr std::uint8_t Normal = 0x70, Lit = 0x7F, Disabled = 0x78, Cursor = 0x07, CursorLit = 0x0F;

const std::string Esc = "\x1B", Enter = "\r", CtrlX = "\x18";

class MenuBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetMouseDriver();
    MenuBar() = MenuBarState{};
    console.SetPatience(40);
    platform::SetColor(15, 1);
    platform::ClearScreen();
    InitMenus();
  }

  // A bar like the program's: File with a separator and a disabled item,
  // Data, and a title without items.
  void DefineBar() {
    SetMenuEntry(1, 0, 1, "File", 1);
    SetMenuEntry(1, 1, 1, "Load      F4", 1);
    SetMenuEntry(1, 2, 1, "Save      F2", 1);
    SetMenuEntry(1, 3, 0, "Delete      ", 1);
    SetMenuEntry(1, 4, 1, "Print     F5", 1);
    SetMenuEntry(1, 5, 1, "-", 1);
    SetMenuEntry(1, 6, 1, "Help      F1", 1);
    SetMenuEntry(1, 7, 1, "Exit      Ctrl-X", 2);
    SetMenuEntry(2, 0, 1, " Data", 2);
    SetMenuEntry(2, 1, 2, "Radio Configuration", 1);
    SetMenuEntry(2, 2, 1, "Common Data    F9", 3);
    SetMenuEntry(2, 3, 1, "Options       F10", 1);
    SetMenuEntry(3, 0, 1, " SetUp", 2);
    SetShortcutKey(1, 1, platform::ExtendedKey(F4));
    SetShortcutKey(1, 7, CtrlX);
    SetShortcutKey(1, 3, platform::ExtendedKey(platform::scan::F3));
    LayoutMenuBar();
    DrawMenuBar();
    EnableMenuBar();
  }

  // Runs the main loop's read once; when the script runs out inside the
  // menu, the menu is left where it stands so that the screen can be read.
  std::string ReadOnce() {
    console.SetPatience(40);
    try {
      return ReadKeyWithMenu();
    } catch (const platform::ScriptExhausted&) {
      return "<menu still open>";
    }
  }

  // The screen the bar was drawn on, again: a run cut short by the end of
  // the script leaves its drop-down standing.
  void ResetScreen() {
    platform::SetColor(15, 1);
    platform::ClearScreen();
    DrawMenuBar();
  }

  static std::string Cells(int row, int col1, int col2) {
    return platform::ScreenRowText(row).substr(col1 - 1, col2 - col1 + 1);
  }
  static std::uint8_t Attr(int row, int col) { return GetCell(row, col).attribute; }

  MenuChoice TakeChoice() {
    const int menu = QueryMenuChoice(0);
    return {menu, QueryMenuChoice(1)};
  }

  platform::HeadlessConsole console;
};

TEST_F(MenuBarTest, LayoutColumnsAndDropDownGeometry) {
  DefineBar();
  EXPECT_EQ(MenuTitles()[1].titleLeftCol, 2);
  EXPECT_EQ(MenuTitles()[1].titleRightCol, 7);
  EXPECT_EQ(MenuTitles()[2].titleLeftCol, 8);
  EXPECT_EQ(MenuTitles()[2].titleRightCol, 14);
  EXPECT_EQ(Cells(1, 3, 6), "File");
  EXPECT_EQ(MenuBarOwner(1), 0);
  EXPECT_EQ(MenuBarOwner(7), 1);
  EXPECT_EQ(MenuBarOwner(8), 2);
  EXPECT_EQ(MenuBarOwner(15), 3);
  EXPECT_EQ(MenuBarOwner(23), 0);

  // File's longest item has 16 characters: frame in columns 1-20.
  const MenuTitleRecord& file = MenuTitles()[1];
  EXPECT_EQ(file.longestItem, 16);
  EXPECT_EQ(file.dropLeftCol, 1);
  EXPECT_EQ(file.dropRightCol, 20);
  EXPECT_EQ(file.lowestRow, 11);
  EXPECT_EQ(MenuItems()[1][7].screenRow, 9);
  EXPECT_EQ(MenuItems()[1][5].positionMap, 5);
  EXPECT_EQ(MenuItems()[1][8].positionMap, 0);

  // A title without items is shown disabled.
  EXPECT_EQ(MenuTitles()[3].state, 0);
  EXPECT_EQ(Attr(1, 16), Disabled);
  EXPECT_EQ(Attr(1, 9), Normal);  // no access letters on the plain bar

  console.PushAltKey('F');
  ReadOnce();
  EXPECT_EQ(Cells(2, 1, 20), "\xDA" + std::string(18, '\xC4') + "\xBF");
  EXPECT_EQ(Cells(3, 1, 20), "\xB3 Load      F4     \xB3");
  EXPECT_EQ(Cells(7, 1, 20), "\xC3" + std::string(18, '\xC4') + "\xB4");
  EXPECT_EQ(Cells(10, 1, 20), "\xC0" + std::string(18, '\xC4') + "\xD9");
  // Shadow: two columns right from row 3, the row below from the third column.
  EXPECT_EQ(Attr(2, 21), 0x1F);
  EXPECT_EQ(Attr(3, 21), 8);
  EXPECT_EQ(Attr(10, 22), 8);
  EXPECT_EQ(Attr(11, 2), 0x1F);
  EXPECT_EQ(Attr(11, 3), 8);
  EXPECT_EQ(Attr(11, 22), 8);
  EXPECT_EQ(Attr(11, 23), 0x1F);
}

TEST_F(MenuBarTest, DropDownsAtTheRightEdgeMoveLeftAndRestoreTheScreen) {
  SetMenuEntry(1, 0, 1, "AAAAAAAAAAAAAAA", 1);
  SetMenuEntry(2, 0, 1, "BBBBBBBBBBBBBBB", 1);
  SetMenuEntry(3, 0, 1, "CCCCCCCCCCCCCCC", 1);
  SetMenuEntry(4, 0, 1, "Tools", 1);
  SetMenuEntry(4, 1, 1, "Six", 1);
  SetMenuEntry(5, 0, 1, "Wide", 1);
  SetMenuEntry(5, 1, 1, "Twenty characters ok", 1);
  for (int m = 1; m <= 3; ++m) SetMenuEntry(m, 1, 1, "x", 1);
  LayoutMenuBar();
  EXPECT_EQ(MenuTitles()[4].titleLeftCol, 53);
  EXPECT_EQ(MenuTitles()[5].titleLeftCol, 60);
  EXPECT_EQ(MenuTitles()[5].titleRightCol, 65);
  // 59 + 20 + 3 = 82 passes column 78 by 4.
  EXPECT_EQ(MenuTitles()[5].dropLeftCol, 55);
  EXPECT_EQ(MenuTitles()[5].dropRightCol, 78);

  // A screen where every cell differs, so a misplaced restore shows.
  for (int r = 2; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c)
      platform::PutCell(r, c, {static_cast<std::uint8_t>('a' + (r * 7 + c) % 26), static_cast<std::uint8_t>(r + c)});
  DrawMenuBar();
  EnableMenuBar();
  const auto text = platform::ScreenText();
  std::vector<platform::Cell> cells;
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) cells.push_back(GetCell(r, c));

  // Wide opens with its shadow in columns 79-80; Left goes on to Tools,
  // widened to be saved, then to CCC; Esc leaves.
  console.PushAltKey('W');
  console.PushExtended(platform::scan::Left);
  console.PushExtended(platform::scan::Left);
  console.PushKey(Esc);
  EXPECT_EQ(ReadOnce(), "");
  EXPECT_EQ(MenuTitles()[5].dropRightCol, 78);
  EXPECT_EQ(platform::ScreenText(), text);
  std::vector<platform::Cell> after;
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) after.push_back(GetCell(r, c));
  EXPECT_EQ(after, cells);
}

TEST_F(MenuBarTest, NarrowDropDownNearTheEdgeIsSavedWithinTheScreen) {
  SetMenuEntry(1, 0, 1, "AAAAAAAAAAAAAAA", 1);
  SetMenuEntry(2, 0, 1, "BBBBBBBBBBBBBBB", 1);
  SetMenuEntry(3, 0, 1, "CCCCCCCCCCCCCCC", 1);
  SetMenuEntry(4, 0, 1, "DDDDDDDDDDDD", 1);
  SetMenuEntry(5, 0, 1, "Go", 1);
  SetMenuEntry(5, 1, 1, "Now", 1);
  LayoutMenuBar();
  ASSERT_EQ(MenuTitles()[5].dropLeftCol, 66);
  DrawMenuBar();
  const auto before = platform::ScreenText();
  console.PushAltKey('G');
  console.PushKey(Esc);
  ReadOnce();
  EXPECT_EQ(MenuTitles()[5].dropRightCol, 78);
  EXPECT_EQ(platform::ScreenText(), before);
}

TEST_F(MenuBarTest, BarLongerThanTheScreenEndsWithTheMessage) {
  for (int m = 1; m <= 5; ++m) SetMenuEntry(m, 0, 1, "123456789012345", 1);
  EXPECT_THROW(LayoutMenuBar(), MenuBarTooLong);
  EXPECT_EQ(platform::ScreenRowText(1).substr(0, 46), "Menu bar longer than screen!  Cannot function!");
  EXPECT_EQ(console.bells(), 1);
}

TEST_F(MenuBarTest, EntriesRefuseBadStatesWithATone) {
  SetMenuEntry(1, 0, 1, "A much longer title than fits", 40);
  EXPECT_EQ(MenuTitles()[1].text, "A much longer t");
  EXPECT_EQ(MenuTitles()[1].accessKeyPos, 29);
  SetMenuEntry(1, 1, 1, "Item", 9);
  EXPECT_EQ(MenuItems()[1][1].text, "Item" + std::string(26, ' '));
  EXPECT_EQ(MenuItems()[1][1].accessKeyPos, 4);
  EXPECT_EQ(console.bells(), 0);

  SetMenuEntry(1, 0, 2, "Bad", 1);
  SetMenuEntry(1, 1, 3, "Bad", 1);
  SetMenuEntryState(2, 0, 1);  // not defined
  SetMenuEntryState(1, 1, 3);
  EXPECT_EQ(console.bells(), 4);
  EXPECT_EQ(MenuTitles()[1].state, 1);
  EXPECT_EQ(MenuItems()[1][1].text.substr(0, 5), "Item ");
  SetMenuEntry(11, 0, 1, "Ignored", 1);
  SetMenuEntry(1, 21, 1, "Ignored", 1);
  EXPECT_EQ(console.bells(), 4);

  SetMenuEntryState(1, 1, 2);
  EXPECT_EQ(MenuItems()[1][1].state, 2);
}

TEST_F(MenuBarTest, ShortcutTableFormat) {
  SetShortcutKey(1, 1, platform::ExtendedKey(F4));
  SetShortcutKey(1, 7, CtrlX);
  std::string expected = std::string("\x07\x01\x18\x00", 4) + std::string("\x01\x01\x00\x3E", 4);
  EXPECT_EQ(ShortcutTable(), expected + std::string(92, '\0'));

  // Setting an item again leaves one entry, in front; a key that is too
  // long removes it.
  SetShortcutKey(1, 1, platform::ExtendedKey(F1));
  EXPECT_EQ(ShortcutTable().substr(0, 8), std::string("\x01\x01\x00\x3B\x07\x01\x18\x00", 8));
  EXPECT_EQ(ShortcutTable().substr(8), std::string(92, '\0'));
  SetShortcutKey(1, 1, "abc");
  EXPECT_EQ(ShortcutTable(), std::string("\x07\x01\x18\x00", 4) + std::string(96, '\0'));
  DeleteShortcutKey(1, 7);
  EXPECT_EQ(ShortcutTable(), std::string(100, '\0'));

  // The 26th entry pushes the oldest out.
  for (int n = 0; n < 26; ++n) SetShortcutKey(2 + n / 20, 1 + n % 20, std::string(1, static_cast<char>('a' + n)));
  ASSERT_EQ(ShortcutTable().size(), 100u);
  EXPECT_EQ(ShortcutTable().substr(0, 4), std::string("\x06\x03z\x00", 4));
  EXPECT_EQ(ShortcutTable().substr(96), std::string("\x02\x02" "b\x00", 4));
  EXPECT_EQ(ShortcutTable().find(std::string("\x01\x02" "a", 3)), std::string::npos);
}

TEST_F(MenuBarTest, ShortcutKeysFromTheMainLoop) {
  DefineBar();
  console.PushExtended(F4);
  EXPECT_EQ(ReadKeyWithMenu(), "menu");
  EXPECT_EQ(QueryMenuChoice(2), -1);
  EXPECT_EQ(QueryMenuChoice(0), 1);
  EXPECT_EQ(QueryMenuChoice(1), 1);
  EXPECT_EQ(QueryMenuChoice(2), 0);
  EXPECT_EQ(QueryMenuChoice(0), 0);

  console.PushKey(CtrlX);
  EXPECT_EQ(ReadKeyWithMenu(), "menu");
  EXPECT_EQ(TakeChoice(), (MenuChoice{1, 7}));

  // Disabled items and other keys give no choice; the key comes back.
  console.PushExtended(platform::scan::F3);
  EXPECT_EQ(ReadKeyWithMenu(), platform::ExtendedKey(platform::scan::F3));
  console.PushKey("x");
  EXPECT_EQ(ReadKeyWithMenu(), "x");
  EXPECT_EQ(QueryMenuChoice(2), 0);
}

TEST_F(MenuBarTest, FunctionKeysInsideADropDownPickByTheItemText) {
  DefineBar();
  struct Case {
    char menu;
    std::uint8_t key;
    MenuChoice choice;
  };
  for (const Case& c : {Case{'F', F4, {1, 1}}, Case{'F', F1, {1, 6}}, Case{'D', F9, {2, 2}},
                        Case{'D', F10, {2, 3}}}) {
    console.PushAltKey(c.menu);
    console.PushExtended(c.key);
    EXPECT_EQ(ReadOnce(), "menu") << c.menu << int(c.key);
    EXPECT_EQ(TakeChoice(), c.choice) << c.menu << int(c.key);
  }
  // F1 does not take an item ending in F10, and Ctrl-X needs its six
  // characters: nothing is chosen in Data.
  console.PushAltKey('D');
  console.PushExtended(F1);
  console.PushKey(CtrlX);
  EXPECT_EQ(ReadOnce(), "<menu still open>");
  EXPECT_EQ(QueryMenuChoice(2), 0);
  // Ctrl-X in File picks Exit.
  ResetScreen();
  console.PushAltKey('F');
  console.PushKey(CtrlX);
  EXPECT_EQ(ReadOnce(), "menu");
  EXPECT_EQ(TakeChoice(), (MenuChoice{1, 7}));
}

TEST_F(MenuBarTest, FunctionKeyOnTheBarBeeps) {
  DefineBar();
  console.PushAltTap();
  console.PushExtended(F4);
  EXPECT_EQ(ReadOnce(), "<menu still open>");
  EXPECT_EQ(console.bells(), 1);
  EXPECT_EQ(QueryMenuChoice(2), 0);
}

TEST_F(MenuBarTest, UpAndDownWrapAndPassSeparators) {
  DefineBar();
  const auto cursorRow = [&] {
    int found = 0;
    for (int r = 3; r <= 9; ++r)
      if (Attr(r, 2) == Cursor) found = found == 0 ? r - 2 : -1;
    return found;
  };
  struct Case {
    std::vector<std::uint8_t> keys;
    int item;
  };
  for (const Case& c : {Case{{}, 1}, Case{{Up}, 7}, Case{{Down, Down, Down}, 4}, Case{{Down, Down, Down, Down}, 6},
                        Case{{Up, Up, Up}, 4}, Case{{Up, Down}, 1}, Case{{Down, Down}, 3}}) {
    ResetScreen();
    console.PushAltKey('F');
    for (std::uint8_t key : c.keys) console.PushExtended(key);
    ReadOnce();
    EXPECT_EQ(cursorRow(), c.item) << c.keys.size();
  }
  // The cursor on a disabled item has no lit letter.
  EXPECT_EQ(Cells(5, 2, 19), " Delete           ");
  EXPECT_EQ(Attr(5, 3), Cursor);
  EXPECT_EQ(Attr(4, 3), Lit);     // Save's letter, no cursor
  EXPECT_EQ(Attr(3, 3), Lit);
  EXPECT_EQ(Attr(3, 4), Normal);
}

TEST_F(MenuBarTest, AltPressAndRelease) {
  DefineBar();
  std::vector<platform::Cell> bar;
  for (int c = 1; c <= 80; ++c) bar.push_back(GetCell(1, c));
  const auto barRestored = [&] {
    for (int c = 1; c <= 80; ++c)
      if (!(GetCell(1, c) == bar[c - 1])) return false;
    return Cells(3, 1, 22) == std::string(22, ' ');
  };

  // F10 (a bare Alt tap) opens the bar on title 1 with the letters lit.
  console.PushAltTap();
  EXPECT_EQ(ReadOnce(), "<menu still open>");
  EXPECT_EQ(Attr(1, 2), Cursor);
  EXPECT_EQ(Attr(1, 3), CursorLit);
  EXPECT_EQ(Attr(1, 4), Cursor);
  EXPECT_EQ(Attr(1, 7), Cursor);
  EXPECT_EQ(Attr(1, 8), Normal);
  EXPECT_EQ(Attr(1, 9), Normal);  // " Data": its letter is the D, position 2
  EXPECT_EQ(Attr(1, 10), Lit);
  EXPECT_EQ(Attr(1, 17), Disabled);  // a disabled title has no lit letter

  // A second tap leaves it.
  ResetScreen();
  console.PushAltTap();
  console.PushAltTap();
  EXPECT_EQ(ReadOnce(), "");
  EXPECT_TRUE(barRestored());

  // Alt+F opens File; Esc leaves at once.
  console.PushAltKey('F');
  console.PushKey(Esc);
  EXPECT_EQ(ReadOnce(), "");
  EXPECT_TRUE(barRestored());

  // After Alt+F a tap closes the drop-down back to the lit bar...
  console.PushAltKey('F');
  console.PushAltTap();
  EXPECT_EQ(ReadOnce(), "<menu still open>");
  EXPECT_EQ(Cells(3, 1, 20), std::string(20, ' '));
  EXPECT_EQ(Attr(1, 3), CursorLit);
  EXPECT_EQ(Attr(1, 10), Lit);
  // ... and a second tap leaves.
  ResetScreen();
  console.PushAltKey('F');
  console.PushAltTap();
  console.PushAltTap();
  EXPECT_EQ(ReadOnce(), "");
  EXPECT_TRUE(barRestored());

  // A drop-down first opened from the lit bar and opened again after Down
  // put the letters back to normal still leaves the bar as it was.
  console.PushAltTap();
  console.PushKey("d");
  console.PushAltTap();
  console.PushExtended(Down);
  console.PushKey(Esc);
  EXPECT_EQ(ReadOnce(), "");
  EXPECT_TRUE(barRestored());

  // Alt+letter inside a drop-down works like the letter: Alt+F, Alt+S saves.
  console.PushAltKey('F');
  console.PushAltKey('S');
  EXPECT_EQ(ReadOnce(), "menu");
  EXPECT_EQ(TakeChoice(), (MenuChoice{1, 2}));
  EXPECT_TRUE(barRestored());
  EXPECT_EQ(console.bells(), 0);
}

TEST_F(MenuBarTest, AccessLettersOnTheBarAndInADropDown) {
  DefineBar();
  // On the bar, D opens Data; in it, C (Common Data's third letter) chooses.
  console.PushAltTap();
  console.PushKey("d");
  console.PushKey("m");
  EXPECT_EQ(ReadOnce(), "menu");
  EXPECT_EQ(TakeChoice(), (MenuChoice{2, 2}));

  // From Print, D finds only the disabled Delete just before: the cursor
  // moves there with a beep, and Enter on it beeps again.
  console.PushAltKey('F');
  console.PushExtended(Down);
  console.PushExtended(Down);
  console.PushExtended(Down);
  console.PushKey("D");
  console.PushKey(Enter);
  EXPECT_EQ(ReadOnce(), "<menu still open>");
  EXPECT_EQ(console.bells(), 2);
  EXPECT_EQ(Attr(5, 3), Cursor);
  EXPECT_EQ(QueryMenuChoice(2), 0);
}

TEST_F(MenuBarTest, LeftAndRightSkipDisabledTitles) {
  DefineBar();
  console.PushAltKey('F');
  console.PushExtended(Right);  // Data, opened
  console.PushExtended(Right);  // SetUp is disabled: round to File
  console.PushExtended(platform::scan::Left);
  console.PushExtended(platform::scan::Left);
  console.PushExtended(Right);
  EXPECT_EQ(ReadOnce(), "<menu still open>");
  EXPECT_EQ(Attr(1, 8), Cursor);  // Data, open on its first item
  EXPECT_EQ(Cells(3, 7, 29), "\xB3\xAFRadio Configuration \xB3");
  EXPECT_EQ(Attr(3, 8), Cursor);
}

TEST_F(MenuBarTest, TitleWithoutItemsBeepsOnEnter) {
  SetMenuEntry(1, 0, 1, "Empty", 1);
  SetMenuEntry(2, 0, 1, "Full", 1);
  SetMenuEntry(2, 1, 1, "Item", 1);
  LayoutMenuBar();
  DrawMenuBar();
  EXPECT_EQ(Attr(1, 3), Disabled);
  console.PushAltTap();
  console.PushKey(Enter);
  EXPECT_EQ(ReadOnce(), "<menu still open>");
  EXPECT_EQ(console.bells(), 1);
  EXPECT_EQ(Cells(2, 1, 10), std::string(10, ' '));
}

TEST_F(MenuBarTest, MouseOnTitlesAndItems) {
  DefineBar();
  ASSERT_TRUE(MouseDriverPresent());
  struct Case {
    const char* name;
    std::vector<platform::MouseEvent> events;
    std::vector<std::string> keys;  // after the events
    MenuChoice choice;
    int bells;
  };
  const auto press = [](int r, int c) { return platform::MouseEvent{r, c, true, false}; };
  const auto release = [](int r, int c) { return platform::MouseEvent{r, c, false, false}; };
  const std::vector<Case> cases = {
      {"click on a title opens it, Enter takes its first item", {press(1, 9), release(1, 9)}, {Enter}, {2, 1}, 0},
      {"then a click on an item", {press(1, 7), release(1, 7), press(6, 5), release(6, 5)}, {}, {1, 4}, 0},
      {"drag from the title to an item", {press(1, 3), press(3, 8), press(4, 8), release(4, 8)}, {}, {1, 2}, 0},
      {"drag over to another title", {press(1, 3), press(1, 12), press(4, 8), release(4, 8)}, {}, {2, 2}, 0},
      {"release on the separator", {press(1, 3), press(7, 8), release(7, 8)}, {}, {0, 0}, 0},
      {"release outside", {press(1, 3), release(15, 40)}, {}, {0, 0}, 0},
      {"release on a disabled item goes on", {press(1, 3), release(5, 8)}, {Esc}, {0, 0}, 1},
      {"disabled title does not open", {press(1, 17), release(1, 17)}, {}, {0, 0}, 0},
      {"keyboard, then a click on an item", {}, {"f", "<click 4,8>"}, {1, 2}, 0},
  };
  for (const Case& c : cases) {
    MenuBar().pendingChoice = {};
    const int bells = console.bells();
    for (const auto& e : c.events) console.PushMouse(e.row, e.col, e.left);
    if (c.events.empty()) console.PushAltTap();
    for (const auto& k : c.keys) {
      if (k == "<click 4,8>") {
        console.PushClick(4, 8);
      } else {
        console.PushKey(k);
      }
    }
    EXPECT_NE(ReadOnce(), "<menu still open>") << c.name;
    EXPECT_EQ(TakeChoice(), c.choice) << c.name;
    EXPECT_EQ(console.bells() - bells, c.bells) << c.name;
    EXPECT_EQ(Cells(3, 1, 30), std::string(30, ' ')) << c.name;
  }
}

// The File drop-down with the cursor on Save, as text and as attributes.
TEST_F(MenuBarTest, OpenDropDownSnapshot) {
  DefineBar();
  SetMenuEntryState(1, 6, 2);
  console.PushAltKey('F');
  console.PushExtended(Down);
  ReadOnce();
  std::ostringstream shot;
  for (int r = 1; r <= 12; ++r) shot << platform::Cp437TextToUtf8(Cells(r, 1, 24)) << "\n";
  shot << "\n";
  static constexpr char Hex[] = "0123456789ABCDEF";
  for (int r = 1; r <= 12; ++r) {
    for (int c = 1; c <= 24; ++c) shot << Hex[Attr(r, c) >> 4] << Hex[Attr(r, c) & 15];
    shot << "\n";
  }
  const char* dir = std::getenv("RADIO_TEST_DATA");
  const std::string path = std::string(dir ? dir : "tests/data") + "/toolkit/menu_file_dropdown.txt";
  if (std::getenv("UPDATE_SNAPSHOTS")) std::ofstream(path) << shot.str();
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(shot.str(), expected.str());
}

}  // namespace
}  // namespace toolkit
