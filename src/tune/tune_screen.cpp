/*
 * Places text on the screen and turns raw key reads into a single choice or an edited line.
 * WaitForKey filters what ReadUpperKey delivers, while ShowErrorPrompt goes through AnswerPrompt
 * to InputLine. Cursor and colour live in the platform layer, so one call's position and colours
 * carry over to the next.
 */
#include "tune/tune_screen.h"

#include <cctype>

#include "platform/keyboard.h"
#include "platform/console.h"
#include "platform/screen.h"

namespace tune {

std::string ModelLine() { return "MZ410T  VER " + std::string(VersionText); }

Colors Colors::ForMonitor(bool color) { return color ? Colors{7, 1, 3} : Colors{7, 0, 15}; }

void PrintAt(int row, int col, std::string_view text) {
  platform::Locate(row, col);
  platform::PrintText(text);
}

void PrintAt(int row, int col, std::string_view text, int fore, int back) {
  platform::SetColor(fore, back);
  PrintAt(row, col, text);
}

void ShowBanner(int makerRow) {
  PrintAt(makerRow, 25, MakerLine);
  PrintAt(makerRow + 1, 32, ModelLine());
}

std::string ReadUpperKey() {
  std::string key = platform::ReadKey();
  // The cast matters because toupper is undefined for negative values, which a signed char above
  // 127 would give.
  if (key.size() == 1) key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
  return key;
}

char WaitForKey(std::string_view accepted) {
  for (;;) {
    const std::string key = ReadUpperKey();
    if (key.size() == 1 && accepted.find(key[0]) != std::string_view::npos) return key[0];
  }
}

std::string InputLine(std::string_view prompt) {
  platform::PrintText(prompt);
  const bool wasVisible = platform::CursorVisible();
  platform::SetCursorVisible(true);
  const int row = platform::CursorRow();
  const int startCol = platform::CursorCol();
  std::string line;
  for (;;) {
    const std::string key = platform::ReadKey();
    // Passes over the empty string and key codes longer than one character, neither of which can
    // be edited into the line.
    if (key.size() != 1) continue;
    const char ch = key[0];
    if (ch == '\r') break;
    if (ch == '\b' || ch == '\x7f') {
      if (!line.empty()) {
        line.pop_back();
        // The character is removed first, so the column is that of the deleted one: with "AB"
        // begun at column 20, B is blanked at column 21 and the cursor put back there.
        PrintAt(row, startCol + static_cast<int>(line.size()), " ");
        platform::Locate(row, startCol + static_cast<int>(line.size()));
      }
    } else if (static_cast<unsigned char>(ch) >= ' ' && startCol + static_cast<int>(line.size()) < platform::ScreenCols) {
      // Echo stops one column short of ScreenCols, so typing never fills the last column.
      line += ch;
      platform::PrintText(std::string_view(&ch, 1));
    }
  }
  platform::SetCursorVisible(wasVisible);
  return line;
}

std::string AnswerPrompt(std::string_view prompt) {
  platform::PrintText(prompt);
  // Keys typed before the prompt was there don't answer it, and it is on
  // the terminal before the wait for its answer begins.
  platform::DropTypedAhead();
  platform::FlushScreen();
  return InputLine("");
}

void ShowErrorPrompt(int row, int col, std::string_view text) {
  platform::Locate(row, col);
  AnswerPrompt(std::string(text) + "   (RETURN)");
}

}  // namespace tune
