#pragma once
// The password and message entry lines are drawn and read outside the
// toolkit, at fixed places of the screen: these are their two tools.

#include <initializer_list>
#include <string>
#include <string_view>

namespace mz {

// The entry dialogs' shared layout: the entry line on screen row 8 (the
// window's row 4) from column 28, and the button row OK, Cancel, F1: Help.
inline constexpr int EntryRow = 8;
inline constexpr int EntryCol = 28;
inline constexpr int EntryButtonCount = 3;
inline constexpr int EntryOkButton = 1, EntryCancelButton = 2, EntryHelpButton = 3;

// text at a screen cell (from 1) in fore on back, with the mouse pointer out
// of the way while it is written.
void PrintAt(int row, int col, int fore, int back, std::string_view text);

// The text cursor, shown, at a screen cell.
void ShowCursorAt(int row, int col);

// The next key, waiting for it (without echo).
std::string WaitForKey();

// The pieces of a help text joined so that each piece is a line of its box.
std::string HelpLines(std::initializer_list<std::string_view> pieces);

}  // namespace mz
