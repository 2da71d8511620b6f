#pragma once
// The PC's text screen as the programs see it: an 80 x 25 page of video memory
// (a code page 437 character and an attribute byte per cell), the video mode,
// positioned text output in a selected colour, the text cursor and the BIOS
// scroll-up service. Whatever is written here reaches the terminal when the
// program next waits for input or for the serial line (see console.h).

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

inline constexpr int ScreenRows = 25;
inline constexpr int ScreenCols = 80;
inline constexpr int BytesPerRow = ScreenCols * 2;
inline constexpr int VideoBytes = ScreenRows * BytesPerRow;

enum class VideoMode : std::uint8_t { Color = 3, Mono = 7 };

// The segment a program would address for the current mode.
inline constexpr std::uint16_t ColorSegment = 0xB800;
inline constexpr std::uint16_t MonoSegment = 0xB000;

VideoMode GetVideoMode();  // BIOS video service 0Fh
void SetVideoMode(VideoMode mode);
std::uint16_t VideoSegment();  // B800h, or B000h in mode 7

// The text page, byte offset row0 * 160 + col0 * 2 (0-based), character then
// attribute. Writes through this span must be followed by MarkScreenChanged()
// so that the next frame looks at them (PutCell and the text output below do
// it themselves).
std::span<std::uint8_t, VideoBytes> VideoMemory();
void MarkScreenChanged();
std::uint64_t ScreenGeneration();  // bumped by every change, for the renderer

struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};
// 1-based row and column; out-of-range positions are ignored / read as blank.
Cell GetCell(int row, int col);
void PutCell(int row, int col, Cell cell);

// Positioned text output, as LOCATE, COLOR and PRINT did it.
void Locate(int row, int col);  // 1-based; clamped to the screen
int CursorRow();
int CursorCol();
void SetCursorVisible(bool visible);
bool CursorVisible();

// Foreground 0-15 (16-31: the same colour blinking), background 0-7; the
// attribute is background * 16 + foreground, bit 7 for blink.
void SetColor(int fore, int back);
std::uint8_t TextAttribute();
void SetTextAttribute(std::uint8_t attribute);

// Writes the code page 437 characters at the cursor in the selected attribute
// and moves the cursor past them. Text that would pass column 80 is cut there
// and the cursor stays in column 80 + 1 clamped to 80 (the programs never rely
// on the BIOS line wrap).
void PrintText(std::string_view text);
// Row 1-25 filled with blanks in the selected attribute, cursor to 1, 1.
void ClearScreen();

// BIOS scroll-up (interrupt 10h, function 06h) of a 0-based rectangle: lines 0
// blanks it; new rows are blanks in attribute.
void ScrollUp(int row0, int col0, int row1, int col1, int lines, std::uint8_t attribute);

// The whole page as text (code page 437 bytes), one string per row; and as
// attribute bytes. For tests and the renderer's diagnostics.
std::array<std::string, ScreenRows> ScreenText();
std::string ScreenRowText(int row);  // 1-based

}  // namespace platform
