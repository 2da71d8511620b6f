#include "platform/screen_renderer.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/mouse_driver.h"

namespace platform {
namespace {

// The PC's colour numbers (blue 1, green 2, red 4) in ANSI order (red 1,
// green 2, blue 4).
constexpr int AnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The text-mode pointer of the mouse driver: the cell's colours inverted.
constexpr std::uint8_t PointerMask = 0x77;

// Rewriting a few unchanged cells costs less than a cursor move.
constexpr int MaxGapFill = 3;

}  // namespace

Frame Frame::Capture() {
  Frame frame;
  const auto memory = VideoMemory();
  for (std::size_t i = 0; i < frame.cells.size(); ++i) {
    frame.cells[i] = {memory[i * 2], memory[i * 2 + 1]};
  }
  frame.mode = GetVideoMode();
  frame.cursorRow = CursorRow();
  frame.cursorCol = CursorCol();
  frame.cursorVisible = CursorVisible();
  frame.pointerVisible = MousePointerVisible() && MouseReported();
  frame.pointerRow = MousePointerRow();
  frame.pointerCol = MousePointerCol();
  return frame;
}

ScreenRenderer::Shown ScreenRenderer::Display(const Frame& frame, int row, int col) const {
  const Cell& cell = frame.at(row, col);
  Shown shown{cell.character, cell.attribute, frame.mode};
  if (frame.pointerVisible && frame.pointerRow == row && frame.pointerCol == col) shown.style ^= PointerMask;
  if (frame.mode == VideoMode::Mono && (shown.style & 0x77) == 0) {
    shown.glyph = ' ';  // invisible: the monochrome adapter shows nothing
    shown.style = 0x07;
  }
  if (shown.glyph == 0) shown.glyph = ' ';
  return shown;
}

std::string ScreenRenderer::Sgr(const Shown& cell) const {
  const std::uint8_t a = cell.style;
  std::string sgr = "0";
  if (cell.mode == VideoMode::Mono) {
    if ((a & 0x77) == 0x70) {
      sgr += ";7";
    } else {
      if ((a & 0x07) == 0x01) sgr += ";4";
      if (a & 0x08) sgr += ";1";
    }
  } else {
    const int fore = a & 0x0F;
    const int back = (a >> 4) & 0x07;
    sgr += ";" + std::to_string((fore & 8 ? 90 : 30) + AnsiColour[fore & 7]);
    sgr += ";" + std::to_string(40 + AnsiColour[back]);
  }
  if ((a & 0x80) && options_.blink) sgr += ";5";
  return sgr;
}

void ScreenRenderer::MoveTo(std::string& out, int row, int col) {
  if (row_ == row && col_ == col) return;
  out += "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
  row_ = row;
  col_ = col;
}

std::string ScreenRenderer::Render(const Frame& frame) {
  std::string out;
  const bool full = !valid_;
  if (full) {
    // Autowrap off, attributes off, the whole terminal cleared.
    out += "\x1b[?7l\x1b[0m\x1b[H\x1b[2J";
    sgr_ = "0";
    row_ = 1;
    col_ = 1;
    cursorShown_ = true;  // unknown: hidden while drawing below
    valid_ = true;
  }

  bool drawn = false;
  auto put = [&](int row, int col, const Shown& cell) {
    if (!drawn) {
      if (cursorShown_) out += "\x1b[?25l";  // no cursor jumping about while drawing
      cursorShown_ = false;
      drawn = true;
    }
    const std::string sgr = Sgr(cell);
    if (sgr != sgr_) {
      out += "\x1b[" + sgr + "m";
      sgr_ = sgr;
    }
    out += Cp437ToUtf8(cell.glyph);
    shown_[static_cast<std::size_t>((row - 1) * ScreenCols + col - 1)] = cell;
    col_ = col < ScreenCols ? col + 1 : 0;  // at the right margin the position is the terminal's guess
    if (col_ == 0) row_ = 0;
  };

  for (int row = 1; row <= ScreenRows; ++row) {
    for (int col = 1; col <= ScreenCols; ++col) {
      const Shown cell = Display(frame, row, col);
      if (!full && cell == shown_[static_cast<std::size_t>((row - 1) * ScreenCols + col - 1)]) continue;
      if (row_ == row && col_ > 0 && col > col_ && col - col_ <= MaxGapFill) {
        // A short run of unchanged cells in the current attributes is
        // cheaper to send again than to jump over.
        bool same = true;
        for (int c = col_; c < col && same; ++c) same = Sgr(Display(frame, row, c)) == sgr_;
        if (same) {
          for (int c = col_; c < col; ++c) put(row, c, Display(frame, row, c));
        }
      }
      MoveTo(out, row, col);
      put(row, col, cell);
    }
  }

  if (frame.cursorVisible) {
    const int row = std::clamp(frame.cursorRow, 1, ScreenRows);
    const int col = std::clamp(frame.cursorCol, 1, ScreenCols);
    MoveTo(out, row, col);
    if (!cursorShown_) out += "\x1b[?25h";
    cursorShown_ = true;
  } else if (cursorShown_) {
    out += "\x1b[?25l";
    cursorShown_ = false;
  }
  return out;
}

}  // namespace platform
