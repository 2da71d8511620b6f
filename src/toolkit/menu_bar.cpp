#include "toolkit/menu_bar.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <variant>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/speaker.h"
#include "toolkit/mouse.h"
#include "toolkit/screen_blocks.h"

namespace toolkit {
namespace {

constexpr int AltBit = 3;
constexpr double ErrorToneTicks = 40;
constexpr int FirstBarColumn = 2;
constexpr int LastDropDownColumn = 78;  // the shadow takes the two columns after it
constexpr int FirstItemRow = 3;
constexpr int NarrowestDropDown = 15;   // what is saved and hit by the mouse at the least

std::string Trimmed(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1));
}

std::string Fixed(std::string_view text, int length) {
  std::string fixed(text.substr(0, std::min<std::size_t>(text.size(), length)));
  fixed.resize(length, ' ');
  return fixed;
}

char Upper(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch; }

// The access letter at position pos (from 1) of text, or 0 when there is none.
char LetterAt(const std::string& text, int pos) {
  if (pos < 1 || pos > static_cast<int>(text.size())) return '\0';
  return text[pos - 1];
}

int Wrap(int index, int count) { return ((index - 1) % count + count) % count + 1; }

bool IsSeparator(const MenuItemRecord& item) { return Trimmed(item.text) == "-"; }
bool IsUsable(const MenuItemRecord& item) { return item.state != -1 && !IsSeparator(item); }
bool IsChoosable(const MenuItemRecord& item) { return item.state > 0 && !IsSeparator(item); }

void PrintAt(int row, int col, std::string_view text, int fore, int back) {
  platform::Locate(row, col);
  platform::SetColor(fore, back);
  platform::PrintText(text);
}

// A shortcut key as the table stores it: two characters, or one followed by
// a zero byte; empty for a key that can't be stored.
std::string NormalisedKey(std::string_view key) {
  if (key.size() == 1) return std::string(key) + '\0';
  if (key.size() == 2) return std::string(key);
  return "";
}

std::string ShortcutCode(int menu, int item) {
  const int code = menu * 256 + item;
  return {static_cast<char>(code & 0xFF), static_cast<char>((code >> 8) & 0xFF)};
}

// One key without waiting. A mouse report at the head of the input is left
// for the next ReadMouse, so that the menu sees a press and its release as
// two readings even when both arrive between two polls.
std::string NextKey() {
  if (platform::PeekInput() == platform::NextInput::Mouse) return "";
  return platform::ReadKey();
}

struct MouseReading {
  int row = 0;
  int col = 0;
  bool left = false;
};

MouseReading ReadMenuMouse() {
  int row = 0, col = 0, left = 0, right = 0;
  ReadMouse(row, col, left, right);
  return {row, col, left != 0};
}

// ---- the menu while it runs ----

enum class EventKind { None, Escape, Enter, Up, Down, Left, Right, NamedKey, Character, AltReleased, Mouse };

struct MenuEvent {
  MenuEvent(EventKind kind = EventKind::None, std::string name = {}, char character = '\0')
      : kind(kind), name(std::move(name)), character(character) {}
  EventKind kind;
  std::string name;  // "F1" ... "F10", "Ctrl-X"
  char character;
};

enum class Mode { Keyboard, Mouse };

struct MenuRun {
  Mode mode = Mode::Keyboard;
  int menu = 0;      // current menu, 0 for none
  int item = 0;      // current item, 0 for the title
  int openMenu = 0;  // the menu whose drop-down is on the screen
  bool done = false;
  MouseReading mouse;
  // Alt as the menu has seen it: a press and release with nothing in
  // between, after Alt had been up once in this run, leaves the bar.
  bool altDown = false;
  bool altReleasedOnce = false;
  bool cleanAltPress = false;
  std::optional<MenuEvent> queued;
};

MenuTitleRecord& Title(int menu) { return MenuTitles()[menu]; }
MenuItemRecord& Item(int menu, int item) { return MenuItems()[menu][item]; }

int DropDownWidth(const MenuTitleRecord& title) { return title.longestItem == 0 ? 6 : title.longestItem; }

void DrawTitle(int menu, int fore, int back, std::optional<int> letterColor) {
  const MenuTitleRecord& title = Title(menu);
  if (title.state == -1 || title.titleLeftCol < 1) return;
  const std::string text = Trimmed(title.text);
  PrintAt(1, title.titleLeftCol, " " + text + " ", fore, back);
  const char letter = LetterAt(text, title.accessKeyPos);
  if (letterColor && letter != '\0') {
    PrintAt(1, title.titleLeftCol + title.accessKeyPos, std::string(1, letter), *letterColor, back);
  }
}

// The access letters of every enabled title, lit or back to normal.
void DrawBarLetters(bool lit) {
  const MenuColorSet& colors = MenuColors();
  MouseHidden hidden;
  for (int m = 1; m <= MenuCount; ++m) {
    const MenuTitleRecord& title = Title(m);
    if (title.state != 1 || title.titleLeftCol < 1) continue;
    const char letter = LetterAt(Trimmed(title.text), title.accessKeyPos);
    if (letter == '\0') continue;
    PrintAt(1, title.titleLeftCol + title.accessKeyPos, std::string(1, letter),
            lit ? colors.highlight : colors.fore, colors.back);
  }
}

// The cells of an item from the column after the left frame line: the mark,
// the text cut to the drop-down's width, and one blank.
void DrawItemCells(int menu, int item, int width, bool cursor, bool withTrailingBlank) {
  const MenuColorSet& colors = MenuColors();
  const MenuTitleRecord& title = Title(menu);
  const MenuItemRecord& entry = Item(menu, item);
  const int fore = cursor ? colors.cursorFore : (entry.state == 0 ? colors.disabled : colors.fore);
  const int back = cursor ? colors.cursorBack : colors.back;
  std::string cells(1, entry.state == 2 ? MenuMarkChar : ' ');
  cells += Fixed(entry.text, width);
  if (withTrailingBlank) cells += ' ';
  PrintAt(entry.screenRow, title.dropLeftCol + 1, cells, fore, back);
  const char letter = LetterAt(entry.text, entry.accessKeyPos);
  if (entry.state > 0 && letter != '\0' && entry.accessKeyPos <= width) {
    PrintAt(entry.screenRow, title.dropLeftCol + 1 + entry.accessKeyPos, std::string(1, letter),
            cursor ? colors.cursorHighlight : colors.highlight, back);
  }
}

void DrawCursor(const MenuRun& run, bool on) {
  if (run.menu == 0) return;
  const MenuColorSet& colors = MenuColors();
  MouseHidden hidden;
  if (run.item == 0) {
    const MenuTitleRecord& title = Title(run.menu);
    if (on) {
      std::optional<int> letter;
      if (run.mode == Mode::Keyboard) letter = colors.cursorHighlight;
      DrawTitle(run.menu, colors.cursorFore, colors.cursorBack, letter);
    } else {
      std::optional<int> letter;
      if (title.state == 1) letter = colors.highlight;
      DrawTitle(run.menu, title.state == 0 ? colors.disabled : colors.fore, colors.back, letter);
    }
    return;
  }
  const MenuItemRecord& entry = Item(run.menu, run.item);
  if (entry.state == -1 || IsSeparator(entry)) return;
  DrawItemCells(run.menu, run.item, Title(run.menu).longestItem, on, true);
}

void OpenDropDown(MenuRun& run, int menu) {
  MenuBarState& state = MenuBar();
  MenuTitleRecord& title = Title(menu);
  if (title.state != 1) return;
  const MenuColorSet& colors = MenuColors();
  const int width = DropDownWidth(title);
  const int left = title.dropLeftCol;
  const int boxRight = left + width + 3;
  const int bottom = title.lowestRow - 1;
  MouseHidden hidden;
  if (!state.blockSaved[menu]) {
    // A narrow drop-down saves (and takes mouse hits over) a wider area. It
    // stays left of the shadow's room at the right edge, where a wider block
    // could not be saved at all.
    if (title.dropRightCol < left + NarrowestDropDown) {
      title.dropRightCol = std::max(std::min(left + NarrowestDropDown, LastDropDownColumn), boxRight);
    }
    SaveScreenBlock(1, left, title.lowestRow, std::min(title.dropRightCol + 2, platform::ScreenCols),
                    state.savedBlocks[menu]);
    state.blockSaved[menu] = true;
  }
  DrawTitle(menu, colors.cursorFore, colors.cursorBack, std::nullopt);
  const std::string rule(width + 2, BoxHorizontal);
  PrintAt(2, left, BoxTopLeft + rule + BoxTopRight, colors.fore, colors.back);
  for (int i = 1; i <= MenuItemCount; ++i) {
    const MenuItemRecord& entry = Item(menu, i);
    if (entry.state == -1) continue;
    if (IsSeparator(entry)) {
      PrintAt(entry.screenRow, left, BoxLeftJoint + rule + BoxRightJoint, colors.fore, colors.back);
      continue;
    }
    PrintAt(entry.screenRow, left, std::string(1, BoxVertical), colors.fore, colors.back);
    DrawItemCells(menu, i, width, false, false);
    PrintAt(entry.screenRow, left + width + 2, std::string(" ") + BoxVertical, colors.fore, colors.back);
  }
  PrintAt(bottom, left, BoxBottomLeft + rule + BoxBottomRight, colors.fore, colors.back);
  FillAttribute(FirstItemRow, boxRight + 1, bottom, boxRight + 2, 8);
  FillAttribute(bottom + 1, left + 2, bottom + 1, boxRight + 2, 8);
  run.openMenu = menu;
}

void CloseDropDown(MenuRun& run) {
  if (run.openMenu == 0) return;
  MouseHidden hidden;
  RestoreScreenBlock(1, Title(run.openMenu).dropLeftCol, MenuBar().savedBlocks[run.openMenu]);
  run.openMenu = 0;
}

int FirstUsableItem(int menu) {
  for (int i = 1; i <= MenuItemCount; ++i) {
    if (IsUsable(Item(menu, i))) return i;
  }
  return 0;
}

// The next usable item from item in steps of step (+1 or -1), wrapping; the
// item itself when there is no other.
int StepItem(int menu, int item, int step) {
  for (int k = 1; k <= MenuItemCount; ++k) {
    const int i = Wrap(item + step * k, MenuItemCount);
    if (IsUsable(Item(menu, i))) return i;
  }
  return item;
}

int StepTitle(int menu, int step) {
  for (int k = 1; k <= MenuCount; ++k) {
    const int m = Wrap(menu + step * k, MenuCount);
    if (Title(m).state == 1) return m;
  }
  return menu;
}

void OpenWithFirstItem(MenuRun& run, int menu) {
  run.menu = menu;
  OpenDropDown(run, menu);
  run.item = FirstUsableItem(menu);
}

void Leave(MenuRun& run) {
  CloseDropDown(run);
  run.done = true;
}

void Choose(MenuRun& run, int menu, int item) {
  Leave(run);
  MenuBar().pendingChoice = {menu, item};
}

// Whether an item's text ends in the name of a function key or of Ctrl-X.
bool EndsInKeyName(const MenuItemRecord& entry, const std::string& name) {
  const std::string text = Trimmed(entry.text);
  const auto tail = [&](std::size_t n) { return text.size() >= n ? text.substr(text.size() - n) : text; };
  const std::string last3 = tail(3);
  if (last3.size() == 3 && last3[0] == 'F') return last3 == name;
  if (last3.size() == 3 && last3[1] == 'F') return tail(2) == name;
  return text.size() >= 6 && tail(6) == name;
}

// Picks the first enabled item from the current one onward that fits; when
// none does, a disabled fit just before the current item gets the cursor and
// a beep.
template <typename Fits>
void PickItem(MenuRun& run, Fits fits) {
  const int start = run.item == 0 ? 1 : run.item;
  for (int k = 0; k < MenuItemCount; ++k) {
    const int i = Wrap(start + k, MenuItemCount);
    const MenuItemRecord& entry = Item(run.menu, i);
    if (IsChoosable(entry) && fits(entry)) {
      Choose(run, run.menu, i);
      return;
    }
  }
  const int before = Wrap(start - 1, MenuItemCount);
  const MenuItemRecord& entry = Item(run.menu, before);
  if (entry.state == 0 && !IsSeparator(entry) && fits(entry)) {
    run.item = before;
    platform::Beep();
  }
}

void HandleEvent(MenuRun& run, const MenuEvent& event) {
  const bool inDropDown = run.openMenu != 0;
  switch (event.kind) {
    case EventKind::None:
      break;
    case EventKind::Up:
      if (inDropDown) run.item = StepItem(run.menu, run.item, -1);
      break;
    case EventKind::Down:
      if (inDropDown) {
        run.item = StepItem(run.menu, run.item, +1);
      } else if (run.menu != 0 && Title(run.menu).state == 1) {
        DrawBarLetters(false);
        OpenWithFirstItem(run, run.menu);
      }
      break;
    case EventKind::Left:
    case EventKind::Right: {
      CloseDropDown(run);
      run.menu = StepTitle(run.menu, event.kind == EventKind::Left ? -1 : +1);
      run.item = 0;
      if (inDropDown) OpenWithFirstItem(run, run.menu);
      break;
    }
    case EventKind::Escape:
      Leave(run);
      break;
    case EventKind::Enter:
      if (!inDropDown) {
        if (run.menu == 0 || Title(run.menu).state != 1) {
          platform::Beep();
        } else {
          OpenWithFirstItem(run, run.menu);
        }
      } else if (run.item != 0) {
        const MenuItemRecord& entry = Item(run.menu, run.item);
        if (entry.state == 0) {
          platform::Beep();
        } else if (IsChoosable(entry)) {
          Choose(run, run.menu, run.item);
        }
      }
      break;
    case EventKind::AltReleased:
      if (inDropDown) {
        CloseDropDown(run);
        run.item = 0;
        DrawBarLetters(true);
      } else {
        Leave(run);
      }
      break;
    case EventKind::Mouse:
      run.mode = Mode::Mouse;
      run.item = 0;
      if (!inDropDown) DrawBarLetters(false);
      break;
    case EventKind::NamedKey:
      if (!inDropDown) {
        platform::Beep();
      } else {
        PickItem(run, [&](const MenuItemRecord& entry) { return EndsInKeyName(entry, event.name); });
      }
      break;
    case EventKind::Character:
      if (!inDropDown) {
        const int start = run.menu == 0 ? 1 : run.menu;
        for (int k = 0; k < MenuCount; ++k) {
          const int m = Wrap(start + k, MenuCount);
          const MenuTitleRecord& title = Title(m);
          if (title.state == 1 && Upper(LetterAt(title.text, title.accessKeyPos)) == event.character) {
            OpenWithFirstItem(run, m);
            break;
          }
        }
      } else {
        PickItem(run, [&](const MenuItemRecord& entry) {
          return Upper(LetterAt(entry.text, entry.accessKeyPos)) == event.character;
        });
      }
      break;
  }
}

MenuEvent TranslateKey(const std::string& key) {
  if (key.size() == 1) {
    switch (key[0]) {
      case 27:
        return {EventKind::Escape};
      case 32:
        return {EventKind::None};
      case 13:
        return {EventKind::Enter};
      case 24:
        return {EventKind::NamedKey, "Ctrl-X"};
      default:
        return {EventKind::Character, "", Upper(key[0])};
    }
  }
  if (key.size() == 2 && key[0] == '\0') {
    const auto code = static_cast<std::uint8_t>(key[1]);
    if (code == platform::scan::Up) return {EventKind::Up};
    if (code == platform::scan::Down) return {EventKind::Down};
    if (code == platform::scan::Left) return {EventKind::Left};
    if (code == platform::scan::Right) return {EventKind::Right};
    if (code >= platform::scan::F1 && code <= platform::scan::F10) {
      static constexpr std::array<std::string_view, 10> Names = {"F1", "F2", "F3", "F4", "F5",
                                                                 "F6", "F7", "F8", "F9", "F10"};
      return {EventKind::NamedKey, std::string(Names[code - platform::scan::F1])};
    }
  }
  return {EventKind::None};
}

// Follows the Alt key from one reading of the keyboard to the next; true
// when Alt was pressed and released with no key between, after it had been
// released once in this run.
bool TrackAlt(MenuRun& run, bool altNow, bool keyRead) {
  bool released = false;
  if (altNow && !run.altDown) run.cleanAltPress = true;
  if (altNow && keyRead) run.cleanAltPress = false;
  if (!altNow && run.altDown) {
    released = run.altReleasedOnce && run.cleanAltPress;
    run.altReleasedOnce = true;
    run.cleanAltPress = false;
  }
  run.altDown = altNow;
  return released;
}

MenuEvent WaitForEvent(MenuRun& run) {
  if (run.queued) {
    MenuEvent event = std::move(*run.queued);
    run.queued.reset();
    return event;
  }
  for (;;) {
    std::string key = NextKey();
    const bool altNow = IsShiftKeyDown(AltBit) != 0;
    const bool altReleased = TrackAlt(run, altNow, !key.empty());
    MenuEvent event;
    if (!key.empty()) event = TranslateKey(altNow ? AltKeyToChar(key) : key);
    if (altReleased) {
      // The key came after the release in the same reading.
      if (event.kind != EventKind::None) run.queued = std::move(event);
      return {EventKind::AltReleased};
    }
    if (event.kind != EventKind::None) return event;
    run.mouse = ReadMenuMouse();
    if (run.mouse.left) return {EventKind::Mouse};
  }
}

// Follows the pointer: over the bar, the menu under it becomes current; over
// the open drop-down, the item under it.
void TrackPointer(MenuRun& run) {
  const MouseReading& at = run.mouse;
  if (at.row == 1) {
    int owner = MenuBarOwner(at.col);
    if (owner != 0 && Title(owner).state != 1) owner = 0;
    if (owner != run.menu) {
      CloseDropDown(run);
      run.menu = owner;
      run.item = 0;
      if (owner != 0) OpenDropDown(run, owner);
    }
  } else if (run.openMenu != 0) {
    const MenuTitleRecord& title = Title(run.menu);
    if (at.col >= title.dropLeftCol && at.col <= title.dropRightCol && at.row <= title.lowestRow) {
      const int position = at.row - 2;
      const int item = MenuItemRow::Contains(position) ? Item(run.menu, position).positionMap : 0;
      if (item != run.item) {
        if (run.item != 0) DrawCursor(run, false);
        run.item = item;
        if (run.item != 0) DrawCursor(run, true);
      }
    }
  }
}

// One reading of the mouse in mouse mode. The release is followed to where
// it happened first: a terminal that reports no motion while the button is
// held gives the press on the title and the release on the item.
void MouseStep(MenuRun& run) {
  TrackPointer(run);
  if (run.mouse.left) return;
  const MouseReading& at = run.mouse;
  // The button is up.
  if (run.menu == 0) {
    Leave(run);
  } else if (run.item == 0) {
    if (at.row == 1) {
      if (run.openMenu != run.menu) {
        CloseDropDown(run);
        OpenDropDown(run, run.menu);
      }
      run.item = FirstUsableItem(run.menu);
      run.mode = Mode::Keyboard;
    } else {
      Leave(run);
    }
  } else {
    const MenuItemRecord& entry = Item(run.menu, run.item);
    if (IsSeparator(entry)) {
      Leave(run);
    } else if (entry.state == 0) {
      // The menu goes on from the keyboard with the cursor on that item, so
      // that the beep sounds once and a new press starts over.
      platform::Beep();
      run.mode = Mode::Keyboard;
    } else {
      Choose(run, run.menu, run.item);
    }
  }
}

void RunMenuFrom(MouseReading mouse) {
  MenuBarState& state = MenuBar();
  if (state.menuOn == 0) return;
  for (auto& block : state.savedBlocks) block.clear();
  state.blockSaved.Fill(false);
  MenuRun run;
  run.mouse = mouse;
  run.altDown = IsShiftKeyDown(AltBit) != 0;
  run.altReleasedOnce = !run.altDown;
  if (mouse.left) {
    run.mode = Mode::Mouse;
  } else {
    run.mode = Mode::Keyboard;
    run.menu = 1;
    DrawBarLetters(true);
  }
  while (!run.done) {
    if (run.mode == Mode::Keyboard) {
      DrawCursor(run, true);
      const MenuEvent event = WaitForEvent(run);
      DrawCursor(run, false);
      HandleEvent(run, event);
    } else {
      MouseStep(run);
      if (run.done || run.mode != Mode::Mouse) continue;
      // Keys typed while the button is held are dropped; the wait for the
      // next report goes through the keyboard so that idle costs nothing.
      const bool keyRead = !NextKey().empty();
      TrackAlt(run, IsShiftKeyDown(AltBit) != 0, keyRead);
      run.mouse = ReadMenuMouse();
    }
  }
  // Always: a drop-down saved while the letters were lit puts them back lit
  // when it closes.
  DrawBarLetters(false);
}

}  // namespace

MenuBarState& MenuBar() {
  static MenuBarState state;
  return state;
}

int MenuBarOwner(int col) {
  if (col < 1 || col > platform::ScreenCols) return 0;
  const std::string& map = MenuBarMap();
  const auto low = static_cast<std::uint8_t>(map[2 * (col - 1)]);
  const auto high = static_cast<std::uint8_t>(map[2 * (col - 1) + 1]);
  return low + 256 * high;
}

void InitMenus() {
  MenuBarState& state = MenuBar();
  for (MenuTitleRecord& title : state.titles) title = MenuTitleRecord{};
  for (auto& menu : state.items) {
    for (MenuItemRecord& item : menu) item = MenuItemRecord{};
  }
  ResetMouse();
  state.altWasUp = -1;
  state.shortcutTable.assign(ShortcutTableBytes, '\0');
  state.menuOn = -1;
  state.colors = MenuColorSet{};
}

void SetMenuColors(int fore, int back, int highlight, int disabled, int cursorFore, int cursorBack,
                   int cursorHighlight) {
  MenuColors() = {fore, back, highlight, disabled, cursorFore, cursorBack, cursorHighlight};
}

void SetMenuEntry(int menu, int item, int state, std::string_view text, int accessKeyPos) {
  if (!MenuTitleTable::Contains(menu) || item < 0 || item > MenuItemCount) return;
  const int pos = std::min(accessKeyPos, static_cast<int>(text.size()));
  if (item == 0) {
    if (state < -1 || state > 1) {
      platform::Sound(3000, ErrorToneTicks);
      return;
    }
    MenuTitleRecord& title = Title(menu);
    title.text = Fixed(text, MenuTitleLength);
    title.state = state;
    title.accessKeyPos = pos;
    return;
  }
  if (state < -1 || state > 2) {
    platform::Sound(4000, ErrorToneTicks);
    return;
  }
  MenuItemRecord& entry = Item(menu, item);
  entry.text = Fixed(text, MenuItemLength);
  entry.state = state;
  entry.accessKeyPos = pos;
}

void SetMenuEntryState(int menu, int item, int state) {
  if (!MenuTitleTable::Contains(menu) || item < 0 || item > MenuItemCount) return;
  if (item == 0) {
    MenuTitleRecord& title = Title(menu);
    if (state < 0 || state > 1 || title.state == -1) {
      platform::Sound(5000, ErrorToneTicks);
      return;
    }
    title.state = state;
    return;
  }
  MenuItemRecord& entry = Item(menu, item);
  if (state < 0 || state > 2 || entry.state == -1) {
    platform::Sound(6000, ErrorToneTicks);
    return;
  }
  entry.state = state;
}

void DeleteShortcutKey(int menu, int item) {
  std::string& table = MenuBar().shortcutTable;
  const std::string code = ShortcutCode(menu, item);
  for (std::size_t at = 0; at + ShortcutEntryBytes <= table.size(); at += ShortcutEntryBytes) {
    if (table.compare(at, 2, code) == 0) {
      table.erase(at, ShortcutEntryBytes);
      table.append(ShortcutEntryBytes, '\0');
      return;
    }
  }
}

void SetShortcutKey(int menu, int item, std::string_view key) {
  // An entry for a menu or item that doesn't exist could never be chosen, and
  // menu 0, item 0 would read as the end of the table.
  if (!MenuTitleTable::Contains(menu) || !MenuItemRow::Contains(item)) return;
  DeleteShortcutKey(menu, item);
  const std::string stored = NormalisedKey(key);
  if (stored.empty()) return;
  std::string& table = MenuBar().shortcutTable;
  table = ShortcutCode(menu, item) + stored + table;
  table.resize(ShortcutTableBytes);
}

void LayoutMenuBar() {
  MenuBarState& state = MenuBar();
  state.menuBarMap.assign(MenuBarMapBytes, '\0');
  int c = FirstBarColumn;
  for (int m = 1; m <= MenuCount; ++m) {
    MenuTitleRecord& title = Title(m);
    auto& items = state.items[m];
    for (MenuItemRecord& entry : items) entry.positionMap = 0;
    const std::string t = Trimmed(title.text);
    const int length = static_cast<int>(t.size());
    if (title.state == -1 || t.empty()) {
      title.titleLeftCol = title.titleRightCol = title.dropLeftCol = title.dropRightCol = 0;
      title.longestItem = 0;
      title.state = -1;
      continue;
    }
    title.titleLeftCol = c;
    title.titleRightCol = c + length + 1;
    title.dropLeftCol = c - 1;
    if (title.titleRightCol > platform::ScreenCols) {
      platform::Beep();
      platform::ClearScreen();
      MenuBarTooLong failure;
      platform::PrintText(failure.what());
      platform::FlushScreen();
      throw failure;
    }
    for (int col = c; col <= title.titleRightCol; ++col) {
      state.menuBarMap[2 * (col - 1)] = static_cast<char>(m & 0xFF);
      state.menuBarMap[2 * (col - 1) + 1] = static_cast<char>((m >> 8) & 0xFF);
    }
    c += length + 2;
    title.longestItem = 0;
    int r = FirstItemRow;
    for (int i = 1; i <= MenuItemCount; ++i) {
      MenuItemRecord& entry = items[i];
      if (entry.state == -1) continue;
      items[r - 2].positionMap = i;
      entry.screenRow = r;
      ++r;
      title.longestItem = std::max(title.longestItem, static_cast<int>(Trimmed(entry.text).size()));
    }
    if (r > FirstItemRow) {
      title.dropRightCol = title.dropLeftCol + title.longestItem + 3;
      if (title.dropRightCol > LastDropDownColumn) {
        title.dropLeftCol -= title.dropRightCol - LastDropDownColumn;
        title.dropRightCol = LastDropDownColumn;
      }
    } else {
      title.state = 0;  // nothing to open: shown disabled
    }
    title.lowestRow = r + 1;
  }
}

void DrawMenuBar() {
  const MenuColorSet& colors = MenuColors();
  MouseHidden hidden;
  PrintAt(1, 1, std::string(platform::ScreenCols, ' '), colors.fore, colors.back);
  for (int m = 1; m <= MenuCount; ++m) {
    const MenuTitleRecord& title = Title(m);
    if (title.state != 0 && title.state != 1) continue;
    PrintAt(1, title.titleLeftCol + 1, Trimmed(title.text), title.state == 1 ? colors.fore : colors.disabled,
            colors.back);
  }
}

void EnableMenuBar() { MenuBar().menuOn = -1; }

std::string ReadKeyWithMenu() {
  const std::string key = NextKey();
  CheckShortcutKey(key);
  if (QueryMenuChoice(2) != 0) return "menu";
  PollMenuActivation();
  if (QueryMenuChoice(2) != 0) return "menu";
  return key;
}

int QueryMenuChoice(int selector) {
  MenuBarState& state = MenuBar();
  switch (selector) {
    case 0: {
      const int menu = state.pendingChoice.menu;
      state.lastChoice = state.pendingChoice;
      state.pendingChoice = {};
      return menu;
    }
    case 1:
      return state.lastChoice.item;
    case 2:
      return (state.pendingChoice.menu != 0 && state.pendingChoice.item != 0) ? -1 : 0;
    default:
      return 0;
  }
}

void CheckShortcutKey(std::string_view key) {
  MenuBarState& state = MenuBar();
  if (state.menuOn == 0) return;
  const std::string wanted = NormalisedKey(key);
  if (wanted.empty()) return;
  const std::string& table = state.shortcutTable;
  for (std::size_t at = 0; at + ShortcutEntryBytes <= table.size(); at += ShortcutEntryBytes) {
    if (table.compare(at, ShortcutEntryBytes, std::string(ShortcutEntryBytes, '\0')) == 0) return;
    if (table.compare(at + 2, 2, wanted) != 0) continue;
    const int item = static_cast<std::uint8_t>(table[at]);
    const int menu = static_cast<std::uint8_t>(table[at + 1]);
    if (MenuTitleTable::Contains(menu) && MenuItemRow::Contains(item) && Item(menu, item).state > 0) {
      state.pendingChoice = {menu, item};
    }
    return;
  }
}

void PollMenuActivation() {
  MenuBarState& state = MenuBar();
  if (IsShiftKeyDown(AltBit) != 0) {
    if (state.altWasUp != 0) {
      RunMenu();
      // Alt may have been released inside the menu: a poll would have seen it
      // up before the next press, however quickly that press comes.
      state.altWasUp = IsShiftKeyDown(AltBit) != 0 ? 0 : -1;
    }
  } else {
    state.altWasUp = -1;
  }
  const MouseReading mouse = ReadMenuMouse();
  if (mouse.left && mouse.row == 1) RunMenuFrom(mouse);
}

void RunMenu() { RunMenuFrom(ReadMenuMouse()); }

}  // namespace toolkit
