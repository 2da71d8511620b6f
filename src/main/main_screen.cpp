/*
 * Draws the parts of the main screen from a colour scheme and a table of menu entries.
 * DefineMenuBar hands the table, the check marks and the colours to the toolkit, and
 * RedrawMainScreen builds on it to clear the screen and show the bar. The status line and the
 * title box have calls of their own, which must follow a redraw because clearing the screen wipes
 * them. The settings come from State, the serial number and the message from Data, and they are
 * read anew on each call.
 */
#include "main/main_screen.h"

#include <cmath>
#include <string>
#include <string_view>

#include "main/fixed_text.h"
#include "main/shared_data.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "toolkit/menu_bar.h"
#include "toolkit/mouse.h"

namespace mz {
namespace {

constexpr int Enabled = 1;
constexpr int Checked = 2;

constexpr int TitleBoxColumn = 23;
constexpr int TitleBoxWidth = 33;
// As wide as the two text lines of the box, so printing it also wipes whatever stood on that row
// of the box.
const std::string TitleBoxBlanks(TitleBoxWidth, ' ');
constexpr std::string_view TitleBoxMaker = "  VELMORE TWO-WAY RADIO COMPANY  ";
constexpr std::string_view TitleBoxProgram = "      (MZ417T) : Version 1.7     ";

void PrintAt(int row, int col, std::string_view text) {
  platform::Locate(row, col);
  platform::PrintText(text);
}

void SelectColor(ColorPair pair) { platform::SetColor(pair.fore, pair.back); }

// Rows 19 to 22 of the title box in its scheme colour, which stays selected.
void DrawTitleBoxLines() {
  SelectColor(CurrentScheme().titleBox);
  PrintAt(19, TitleBoxColumn, TitleBoxBlanks);
  PrintAt(20, TitleBoxColumn, TitleBoxMaker);
  PrintAt(21, TitleBoxColumn, TitleBoxProgram);
  PrintAt(22, TitleBoxColumn, TitleBoxBlanks);
}

struct MenuEntry {
  int menu;
  int item;
  std::string_view text;
  int accessKey;
  int shortcutScan;  // 0: none
};

constexpr int CtrlX = -1;  // the shortcut that is one character, not an extended key

// The item numbers of menu 4 are used again in DefineMenuBar for the check marks, so moving those
// entries means changing both places.
constexpr MenuEntry MenuEntries[] = {
    {1, 0, "File", 1, 0},
    {1, 1, "Load      F4", 1, platform::scan::F4},
    {1, 2, "Save      F2", 1, platform::scan::F2},
    {1, 3, "Delete      ", 1, 0},
    {1, 4, "Print     F5", 1, platform::scan::F5},
    {1, 5, "-", 1, 0},
    {1, 6, "Help      F1", 1, platform::scan::F1},
    {1, 7, "Exit      Ctrl-X", 2, CtrlX},
    {2, 0, " Data", 2, 0},
    {2, 1, "Radio Configuration", 1, 0},
    {2, 2, "Common Data    F9", 3, platform::scan::F9},
    {2, 3, "System Data    F8", 1, platform::scan::F8},
    {2, 4, "Clear          F3", 1, platform::scan::F3},
    {2, 5, "Display FCC code on monitor", 1, 0},
    {2, 6, "Print FCC code on printer", 1, 0},
    {3, 0, " Transfer", 2, 0},
    {3, 1, "Program      F6", 1, platform::scan::F6},
    {3, 2, "Read         F7", 1, platform::scan::F7},
    {4, 0, " SetUp", 2, 0},
    {4, 1, " Color Monitor      ", 2, 0},
    {4, 2, " Monochrome Monitor ", 2, 0},
    {4, 3, " COM1               ", 5, 0},
    {4, 4, " COM2               ", 5, 0},
    {4, 5, " Save common data as default", 2, 0},
    {4, 6, " Default data path", 2, 0},
    // Titles without items: only text on the bar.
    {5, 0, "    ", 1, 0},
    {6, 0, "    Alt= Menu", 1, 0},
    {7, 0, "** (MZ417T) ", 1, 0},
    {8, 0, "Version 1.7  **", 1, 0},
};

}  // namespace

const ScreenScheme& CurrentScheme() { return State().ColorMonitor != 0 ? ColorScheme : MonochromeScheme; }

void DefineMenuBar() {
  for (const MenuEntry& e : MenuEntries) {
    toolkit::SetMenuEntry(e.menu, e.item, Enabled, std::string(e.text), e.accessKey);
    if (e.shortcutScan == CtrlX) {
      // Ctrl-X arrives as the single character 18 hex, so it can't go through ExtendedKey, which
      // takes a scan code.
      toolkit::SetShortcutKey(e.menu, e.item, std::string(1, '\x18'));
    } else if (e.shortcutScan != 0) {
      toolkit::SetShortcutKey(e.menu, e.item, platform::ExtendedKey(static_cast<std::uint8_t>(e.shortcutScan)));
    }
  }
  // The loop has just set every entry back to Enabled, so a mark from an earlier choice is gone.
  // Any ComPort other than 1 marks COM2.
  toolkit::SetMenuEntryState(4, State().ComPort == 1 ? 3 : 4, Checked);
  toolkit::SetMenuEntryState(4, State().ColorMonitor != 0 ? 1 : 2, Checked);
  toolkit::EnableMenuBar();
  // The menu takes the colour scheme only for the colour monitor's own value
  // (-1); any other value that display.cfg may hold gets the monochrome menu,
  // though the check mark above goes to "Color Monitor" for every value but 0.
  const auto& c = (State().ColorMonitor == -1 ? ColorScheme : MonochromeScheme).menu;
  toolkit::SetMenuColors(c[0], c[1], c[2], c[3], c[4], c[5], c[6]);
  toolkit::LayoutMenuBar();
}

void RedrawMainScreen() {
  toolkit::HideMousePointer();
  DefineMenuBar();
  // The colour must be selected before the clear, which fills the screen with the background then
  // in force.
  SelectColor(CurrentScheme().screen);
  platform::ClearScreen();
  toolkit::DrawMenuBar();
  toolkit::ShowMousePointer();
}

void DrawStatusLine() {
  toolkit::MouseHidden hidden;
  // Blanks the full 80 columns first, so that no digits of longer old numbers stay behind.
  PrintAt(2, 1, std::string(80, ' '));
  PrintAt(2, 2, "Number Of System(s):");
  PrintAt(2, 32, "Number Of Group(s):");
  PrintAt(2, 63, "Free Memory:");
  ShowStatusNumbers();
}

void DrawTitleBox() {
  toolkit::MouseHidden hidden;
  DrawTitleBoxLines();
  const std::string& serial = Data().SerialNumber;
  if (!serial.empty()) {
    // Printed over the blank row 22, in the colour that DrawTitleBoxLines left selected.
    PrintAt(22, 29, " Serial No.:");
    PrintAt(22, 42, serial);
    PrintAt(23, TitleBoxColumn, TitleBoxBlanks);
  }
  const std::string& message = Data().RadioMessage;
  if (!message.empty()) {
    const std::string shown = TrimRight(message);
    const int length = static_cast<int>(shown.size());
    if (length == 0) {
      // The message is nothing but blanks, so it is printed untrimmed from the box's left edge.
      PrintAt(23, TitleBoxColumn, message);
    } else {
      // Centred on column 39; a half place goes to the even neighbour.
      const int offset = static_cast<int>(std::nearbyint((23 - length) / 2.0));
      // With 11 characters the offset is 6 and the text starts in column 34; with 10 it is 6.5,
      // which rounds to 6 and gives the same column. With 33 characters the offset is -5, so the
      // text starts in column 23 and fills the box exactly.
      PrintAt(23, 28 + offset, shown);
    }
  }
}

void DrawEmptyTitleBox() {
  toolkit::MouseHidden hidden;
  DrawTitleBoxLines();
  PrintAt(23, TitleBoxColumn, TitleBoxBlanks);
}

}  // namespace mz
