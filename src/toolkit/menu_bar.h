#pragma once
// The menu bar on screen row 1: up to 10 titles, each with a drop-down menu of
// up to 20 items, run from the keyboard (Alt, arrows, access letters, Enter,
// Esc, function keys) and the mouse, plus a table of shortcut keys.
//
// The program defines the entries once, lays the bar out and draws it; its
// main loop then reads every key through ReadKeyWithMenu, which runs the menu
// when Alt is pressed or row 1 is clicked, and turns a shortcut key or a menu
// pick into a pending choice that QueryMenuChoice hands out. Dialogs are modal
// and read the keyboard themselves, so the menu only works from the main loop.

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/one_based.h"

namespace toolkit {

inline constexpr int MenuCount = 10;
inline constexpr int MenuItemCount = 20;
inline constexpr int MenuTitleLength = 15;
inline constexpr int MenuItemLength = 30;
inline constexpr char MenuMarkChar = '\xAF';  // code page 437 175, in front of a marked item

struct MenuTitleRecord {
  std::string text = std::string(MenuTitleLength, ' ');
  int state = -1;  // -1 not defined, 0 disabled, 1 enabled
  int lowestRow = 0;       // the row below the drop-down's bottom frame line (its shadow)
  int dropRightCol = 0;    // the drop-down's right frame column (widened when first saved)
  int dropLeftCol = 0;     // the drop-down's left frame column
  int titleRightCol = 0;   // the bar's columns of the title: a blank, the text, a blank
  int titleLeftCol = 0;
  int longestItem = 0;     // longest item text of the menu, trailing blanks not counted
  int accessKeyPos = 1;    // position of the access letter in the text, from 1
};

struct MenuItemRecord {
  std::string text = std::string(MenuItemLength, ' ');  // "-" makes a separator line
  int state = -1;  // -1 not defined, 0 disabled, 1 enabled, 2 enabled and marked
  int positionMap = 0;  // in entry (m, k): the item shown at position k of menu m, 0 after the last
  int screenRow = 0;
  int accessKeyPos = 1;
};

struct MenuColorSet {
  int fore = 0;
  int back = 7;
  int highlight = 15;  // access letters
  int disabled = 8;
  int cursorFore = 7;
  int cursorBack = 0;
  int cursorHighlight = 15;  // the access letter under the cursor
};

struct MenuChoice {
  int menu = 0;
  int item = 0;
  friend bool operator==(const MenuChoice&, const MenuChoice&) = default;
};

using MenuTitleTable = platform::Table<MenuTitleRecord, MenuCount>;
using MenuItemRow = platform::Table<MenuItemRecord, MenuItemCount>;
using MenuItemTable = platform::Table<MenuItemRow, MenuCount>;

inline constexpr int MenuBarMapBytes = 160;     // 80 entries of 2 bytes
inline constexpr int ShortcutEntries = 25;
inline constexpr int ShortcutEntryBytes = 4;
inline constexpr int ShortcutTableBytes = ShortcutEntries * ShortcutEntryBytes;

// The menu's state for the run of the program; the menu module owns it.
struct MenuBarState {
  MenuTitleTable titles;
  MenuItemTable items;  // items[menu][item]
  MenuColorSet colors;
  MenuChoice lastChoice;
  MenuChoice pendingChoice;
  int menuOn = -1;    // -1 menu processing enabled, 0 not
  int altWasUp = -1;  // -1 once Alt has been seen released, 0 after the menu ran
  // Entry c (1-80) at bytes 2(c-1), 2(c-1)+1, low byte first: the menu owning
  // column c of the bar, 0 for none.
  std::string menuBarMap = std::string(MenuBarMapBytes, '\0');
  // 25 entries of 4 bytes: the code menu * 256 + item (low byte, the item,
  // first), then the key: two characters, or one followed by a zero byte. Four
  // zero bytes end the table; the newest entry stands first.
  std::string shortcutTable = std::string(ShortcutTableBytes, '\0');
  // While the menu runs: the screen under each drop-down, saved when it first
  // opens in this run.
  platform::Table<std::string, MenuCount> savedBlocks;
  platform::Table<bool, MenuCount> blockSaved;
};

MenuBarState& MenuBar();
inline MenuTitleTable& MenuTitles() { return MenuBar().titles; }
inline MenuItemTable& MenuItems() { return MenuBar().items; }
inline MenuColorSet& MenuColors() { return MenuBar().colors; }
inline const std::string& MenuBarMap() { return MenuBar().menuBarMap; }
inline const std::string& ShortcutTable() { return MenuBar().shortcutTable; }
// The menu that owns bar column col (1-80), 0 for none or outside the bar.
int MenuBarOwner(int col);

// A bar wider than the screen: the message is on the screen when this is
// thrown, and the program is to end (main() catches it, lets the terminal be
// restored and shows what() once more).
struct MenuBarTooLong : std::runtime_error {
  MenuBarTooLong() : std::runtime_error("Menu bar longer than screen!  Cannot function!") {}
};

// Start-up, before InitWindows: every entry undefined, the mouse reset, the
// shortcut table empty, the menu on, the default colours.
void InitMenus();
void SetMenuColors(int fore, int back, int highlight, int disabled, int cursorFore, int cursorBack,
                   int cursorHighlight);
// Item 0 is the title of menu; items 1-20 its entries. Bad states sound an
// error tone and store nothing; menu or item numbers out of range are ignored.
void SetMenuEntry(int menu, int item, int state, std::string_view text, int accessKeyPos);
// Changes the state of a defined title (0, 1) or item (0, 1, 2 = marked).
void SetMenuEntryState(int menu, int item, int state);
// key: one character, or two (code 0 and the scan code); anything longer
// removes the item's shortcut.
void SetShortcutKey(int menu, int item, std::string_view key);
void DeleteShortcutKey(int menu, int item);
// Columns, drop-down geometry and MenuBarMap; after the entries, before
// DrawMenuBar. Throws MenuBarTooLong when the titles don't fit on row 1.
void LayoutMenuBar();
void DrawMenuBar();
void EnableMenuBar();

// Reads one key without waiting ("" for none); returns "menu" when a
// shortcut key or a menu pick left a choice pending, else the key read.
std::string ReadKeyWithMenu();
// 0: takes the pending choice and returns its menu (0 if none); 1: the item
// of the choice last taken; 2: -1 while a choice is pending, else 0.
int QueryMenuChoice(int selector);
void CheckShortcutKey(std::string_view key);
// Runs the menu on an Alt press (after Alt had been up) or a left click on row 1.
void PollMenuActivation();
// The interactive menu; ends with a pending choice, or none when left.
void RunMenu();

}  // namespace toolkit
