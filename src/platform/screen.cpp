/*
 * Holds the text page, cursor, colour and mode in one static state that the functions here read
 * and change. Text goes from PrintText through PutCell into the page, at the cursor and in the
 * attribute chosen beforehand with Locate and SetColor. Changes to what is shown raise a
 * generation number, by which a reader can tell that the page needs another look. A new colour
 * alone does not raise it, since it affects only later output.
 */
#include "platform/screen.h"

#include <algorithm>

namespace platform {
namespace {

struct ScreenState {
  std::array<std::uint8_t, VideoBytes> memory{};
  VideoMode mode = VideoMode::Color;
  int cursorRow = 1;
  int cursorCol = 1;
  bool cursorVisible = true;
  std::uint8_t attribute = 0x07;
  std::uint64_t generation = 1;

  ScreenState() { Blank(); }
  void Blank() {
    for (int i = 0; i < VideoBytes; i += 2) {
      memory[i] = ' ';
      memory[i + 1] = 0x07;
    }
  }
};

ScreenState& State() {
  static ScreenState state;
  return state;
}

bool OnScreen(int row, int col) { return row >= 1 && row <= ScreenRows && col >= 1 && col <= ScreenCols; }

// Row 2, column 3 gives 160 + 4 = 164. Nothing is checked here, so callers test OnScreen first.
int Offset(int row, int col) { return (row - 1) * BytesPerRow + (col - 1) * 2; }

}  // namespace

void ResetScreenState() {
  ScreenState& s = State();
  s.Blank();
  s.mode = VideoMode::Color;
  s.cursorRow = 1;
  s.cursorCol = 1;
  s.cursorVisible = true;
  s.attribute = 0x07;
  // The generation counts on instead of restarting, so a reset page can't be mistaken for one seen
  // earlier.
  ++s.generation;
}

VideoMode GetVideoMode() { return State().mode; }

void SetVideoMode(VideoMode mode) {
  State().mode = mode;
  MarkScreenChanged();
}

std::uint16_t VideoSegment() { return State().mode == VideoMode::Mono ? MonoSegment : ColorSegment; }

// The span refers to the static page itself, not to a copy, so writes through it take effect
// directly.
std::span<std::uint8_t, VideoBytes> VideoMemory() { return State().memory; }

void MarkScreenChanged() { ++State().generation; }

std::uint64_t ScreenGeneration() { return State().generation; }

Cell GetCell(int row, int col) {
  if (!OnScreen(row, col)) return {};
  const auto& m = State().memory;
  const int at = Offset(row, col);
  return {m[at], m[at + 1]};
}

void PutCell(int row, int col, Cell cell) {
  if (!OnScreen(row, col)) return;
  auto& m = State().memory;
  const int at = Offset(row, col);
  // Rewriting a cell with the same contents leaves the generation alone, so it causes no new
  // frame.
  if (m[at] == cell.character && m[at + 1] == cell.attribute) return;
  m[at] = cell.character;
  m[at + 1] = cell.attribute;
  MarkScreenChanged();
}

void Locate(int row, int col) {
  ScreenState& s = State();
  // The clamp keeps the stored cursor on the page, which PrintText relies on for its row and
  // starting column.
  s.cursorRow = std::clamp(row, 1, ScreenRows);
  s.cursorCol = std::clamp(col, 1, ScreenCols);
  MarkScreenChanged();
}

int CursorRow() { return State().cursorRow; }
int CursorCol() { return State().cursorCol; }

void SetCursorVisible(bool visible) {
  if (State().cursorVisible == visible) return;
  State().cursorVisible = visible;
  MarkScreenChanged();
}

bool CursorVisible() { return State().cursorVisible; }

void SetColor(int fore, int back) {
  // SetColor(20, 1) gives blink 0x80, background 0x10 and foreground 4, together 0x94. The masks
  // keep a background above 7 out of the blink bit.
  const int blink = (fore & 16) ? 0x80 : 0;
  State().attribute = static_cast<std::uint8_t>(blink | ((back & 7) << 4) | (fore & 15));
}

std::uint8_t TextAttribute() { return State().attribute; }
void SetTextAttribute(std::uint8_t attribute) { State().attribute = attribute; }

void PrintText(std::string_view text) {
  ScreenState& s = State();
  int col = s.cursorCol;
  for (char ch : text) {
    if (col > ScreenCols) break;
    PutCell(s.cursorRow, col, {static_cast<std::uint8_t>(ch), s.attribute});
    ++col;
  }
  // Five characters from column 78 fill 78 to 80 and leave col at 81, so the cursor is stored as
  // 80 and the next text overwrites that last cell.
  s.cursorCol = std::min(col, ScreenCols);
  // Needed even when no cell changed, because the cursor may have moved.
  MarkScreenChanged();
}

void ClearScreen() {
  ScreenState& s = State();
  for (int i = 0; i < VideoBytes; i += 2) {
    s.memory[i] = ' ';
    s.memory[i + 1] = s.attribute;
  }
  s.cursorRow = 1;
  s.cursorCol = 1;
  MarkScreenChanged();
}

void ScrollUp(int row0, int col0, int row1, int col1, int lines, std::uint8_t attribute) {
  row0 = std::clamp(row0, 0, ScreenRows - 1);
  row1 = std::clamp(row1, 0, ScreenRows - 1);
  col0 = std::clamp(col0, 0, ScreenCols - 1);
  col1 = std::clamp(col1, 0, ScreenCols - 1);
  if (row0 > row1 || col0 > col1) return;
  const int height = row1 - row0 + 1;
  if (lines <= 0 || lines >= height) lines = height;  // 0 (or too many) blanks the area
  auto& m = State().memory;
  for (int r = row0; r <= row1; ++r) {
    const int from = r + lines;
    for (int c = col0; c <= col1; ++c) {
      const int at = r * BytesPerRow + c * 2;
      if (from <= row1) {
        const int src = from * BytesPerRow + c * 2;
        m[at] = m[src];
        m[at + 1] = m[src + 1];
      } else {
        m[at] = ' ';
        m[at + 1] = attribute;
      }
    }
  }
  MarkScreenChanged();
}

// Attributes are skipped; a valid row gives exactly 80 bytes, trailing blanks included, and any
// other row an empty string.
std::string ScreenRowText(int row) {
  std::string text;
  if (row < 1 || row > ScreenRows) return text;
  const auto& m = State().memory;
  for (int c = 0; c < ScreenCols; ++c) text.push_back(static_cast<char>(m[(row - 1) * BytesPerRow + c * 2]));
  return text;
}

std::array<std::string, ScreenRows> ScreenText() {
  std::array<std::string, ScreenRows> rows;
  for (int r = 1; r <= ScreenRows; ++r) rows[r - 1] = ScreenRowText(r);
  return rows;
}

}  // namespace platform
