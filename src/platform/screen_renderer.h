#pragma once
// Copies the PC's text screen to a terminal: each frame sends only the cells
// that changed since the last one, with the cursor moves and colour changes
// they need, then puts the terminal's cursor where the text cursor is.
//
// Colour (video mode 3): the 16 foreground and 8 background colours of the
// attribute byte, bit 7 as blink. Monochrome (mode 7): the attributes as the
// monochrome adapter shows them: normal, intense, underline (foreground 1),
// reverse (70h), invisible (foreground and background 0). The mouse pointer is
// the cell under it with its colours inverted, drawn here and never stored in
// video memory, and only once the terminal has reported the mouse.
// Characters are code page 437, sent as UTF-8.

#include <array>
#include <cstdint>
#include <string>

#include "platform/screen.h"

namespace platform {

struct Frame {
  std::array<Cell, ScreenRows * ScreenCols> cells{};
  VideoMode mode = VideoMode::Color;
  int cursorRow = 1;
  int cursorCol = 1;
  bool cursorVisible = true;
  bool pointerVisible = false;
  int pointerRow = 1;
  int pointerCol = 1;

  Cell& at(int row, int col) { return cells[static_cast<std::size_t>((row - 1) * ScreenCols + col - 1)]; }
  const Cell& at(int row, int col) const {
    return cells[static_cast<std::size_t>((row - 1) * ScreenCols + col - 1)];
  }
  // The screen, the text cursor and the mouse pointer as they are now.
  static Frame Capture();
};

struct RendererOptions {
  bool blink = true;  // send the blink attribute (terminals that can't blink ignore it)
};

class ScreenRenderer {
 public:
  explicit ScreenRenderer(RendererOptions options = {}) : options_(options) {}

  // The bytes that bring the terminal from the last frame to this one; empty
  // when nothing changed.
  std::string Render(const Frame& frame);
  // What the terminal shows is unknown (start, resume, a resize): the next
  // frame clears it and draws every cell.
  void Invalidate() { valid_ = false; }

 private:
  struct Shown {
    std::uint8_t glyph = ' ';
    std::uint8_t style = 0x07;  // the attribute as drawn (pointer applied)
    VideoMode mode = VideoMode::Color;
    friend bool operator==(const Shown&, const Shown&) = default;
  };
  Shown Display(const Frame& frame, int row, int col) const;
  std::string Sgr(const Shown& cell) const;
  void MoveTo(std::string& out, int row, int col);

  RendererOptions options_;
  bool valid_ = false;
  std::array<Shown, ScreenRows * ScreenCols> shown_{};
  std::string sgr_;         // the attributes the terminal has set now
  int row_ = 0, col_ = 0;   // the terminal's cursor; 0 when unknown
  bool cursorShown_ = false;
};

}  // namespace platform
