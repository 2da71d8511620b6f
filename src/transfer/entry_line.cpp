/*
 * Small helpers for keyboard entry: text printed with the mouse pointer hidden, a visible cursor,
 * a wait for a key and help text joined with bars.
 */
#include "transfer/entry_line.h"

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "toolkit/mouse.h"

namespace mz {

void PrintAt(int row, int col, int fore, int back, std::string_view text) {
  toolkit::MouseHidden hidden;
  platform::SetColor(fore, back);
  platform::Locate(row, col);
  platform::PrintText(text);
}

void ShowCursorAt(int row, int col) {
  platform::Locate(row, col);
  platform::SetCursorVisible(true);
}

std::string WaitForKey() {
  for (;;) {
    std::string key = platform::ReadKey();
    if (!key.empty()) return key;
  }
}

std::string HelpLines(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (std::string_view piece : pieces) {
    // A piece already ending in a bar gets no second one: "a", "b|", "c" give "a|b|c".
    if (!text.empty() && text.back() != '|') text.push_back('|');
    text += piece;
  }
  return text;
}

}  // namespace mz
