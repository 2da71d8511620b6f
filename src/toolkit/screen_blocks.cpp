/*
 * Copies rectangles of character and attribute cells between video memory and string buffers, and
 * draws frames through the platform's print calls. SaveScreenBlock checks the rectangle and sizes
 * the buffer before CopyScreenToBuffer fills it; RestoreScreenBlock checks the corner, and
 * CopyBufferToScreen then takes the size from the block itself. Apart from CellOffset, which
 * counts from 0, rows and columns count from 1 and are lowered by one before video memory or the
 * scroll call is addressed.
 */
#include "toolkit/screen_blocks.h"

#include <algorithm>
#include <cstdint>

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "toolkit/mouse.h"

namespace toolkit {
namespace {

// The segment the block copies address; asked afresh before every copy so
// that a mode change between two copies is followed.
std::uint16_t videoSegment = platform::ColorSegment;

// A code and its character share one index in these two strings, so an entry added to one needs
// its partner at the same place in the other. The assertion checks the lengths, not the order.
constexpr std::string_view AltScanCodes =
    "\x78\x79\x7A\x7B\x7C\x7D\x7E\x7F\x80\x81"
    "\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19"
    "\x1E\x1F\x20\x21\x22\x23\x24\x25\x26"
    "\x2C\x2D\x2E\x2F\x30\x31\x32"
    "\x82\x83";
constexpr std::string_view AltCharacters = "1234567890QWERTYUIOPASDFGHJKLZXCVBNM-=";
static_assert(AltScanCodes.size() == 38 && AltCharacters.size() == 38);

void PrintAt(int row, int col, std::string_view text) {
  platform::Locate(row, col);
  platform::PrintText(text);
}

}  // namespace

void SelectVideoSegment() { videoSegment = platform::VideoSegment(); }

// A row is 80 cells of two bytes. Row 1, column 1, counted from 0, has its character at 162 and
// its attribute at 163.
int CellOffset(int row0, int col0) { return row0 * 160 + col0 * 2; }

void CopyScreenToBuffer(int row1, int col1, int row2, int col2, std::string& buffer) {
  --row1, --col1, --row2, --col2;
  SelectVideoSegment();
  const int width = col2 - col1 + 1;
  const int height = row2 - row1 + 1;
  if (width <= 0 || height <= 0) return;
  const std::size_t needed = 2 + 2 * static_cast<std::size_t>(width) * height;
  if (buffer.size() < needed) return;  // written in place only
  auto video = platform::VideoMemory();
  buffer[0] = static_cast<char>(width - 1);
  buffer[1] = static_cast<char>(height - 1);
  std::size_t at = 2;
  for (int r = row1; r <= row2; ++r) {
    const int offset = CellOffset(r, col1);
    for (int b = 0; b < 2 * width; ++b) buffer[at++] = static_cast<char>(video[offset + b]);
  }
}

void CopyBufferToScreen(int row, int col, const std::string& buffer) {
  if (buffer.size() < 2) return;
  --row, --col;
  SelectVideoSegment();
  // The unsigned cast keeps a stored byte above 127 from turning negative where char is signed. A
  // stored 79 means 80 columns.
  const int width = static_cast<std::uint8_t>(buffer[0]) + 1;
  const int height = static_cast<std::uint8_t>(buffer[1]) + 1;
  auto video = platform::VideoMemory();
  std::size_t at = 2;
  for (int r = row; r < row + height; ++r) {
    for (int c = col; c < col + width; ++c) {
      if (at + 1 >= buffer.size()) return;  // a short buffer ends the copy
      // Cells that would fall off the page are skipped: video memory ends
      // there, and the next row would otherwise be overwritten.
      if (r < platform::ScreenRows && c < platform::ScreenCols) {
        const int offset = CellOffset(r, c);
        video[offset] = static_cast<std::uint8_t>(buffer[at]);
        video[offset + 1] = static_cast<std::uint8_t>(buffer[at + 1]);
      }
      // Moves on for skipped cells too, so the next row still starts at its own data.
      at += 2;
    }
  }
  platform::MarkScreenChanged();
}

void FillAttribute(int row1, int col1, int row2, int col2, int attribute) {
  --row1, --col1, --row2, --col2;
  SelectVideoSegment();
  auto video = platform::VideoMemory();
  for (int r = std::max(row1, 0); r <= std::min(row2, platform::ScreenRows - 1); ++r) {
    for (int c = std::max(col1, 0); c <= std::min(col2, platform::ScreenCols - 1); ++c) {
      // Only the attribute byte is written; the characters stay.
      video[CellOffset(r, c) + 1] = static_cast<std::uint8_t>(attribute & 0xFF);
    }
  }
  platform::MarkScreenChanged();
}

// A rectangle off the page or with crossed corners leaves the buffer as it was. A block of 3
// columns by 2 rows gets 16 bytes, of which the copy fills the first 14.
void SaveScreenBlock(int row1, int col1, int row2, int col2, std::string& buffer) {
  if (row1 < 1 || row2 > 25 || col1 < 1 || col2 > 80) return;
  if (row1 > row2 || col1 > col2) return;
  const int width = col2 - col1 + 1;
  const int height = row2 - row1 + 1;
  buffer.assign(2 * static_cast<std::size_t>(width) * height + 4, ' ');
  CopyScreenToBuffer(row1, col1, row2, col2, buffer);
}

void RestoreScreenBlock(int row, int col, const std::string& buffer) {
  if (row < 1 || row > 25 || col < 1 || col > 80) return;
  CopyBufferToScreen(row, col, buffer);
}

// Draws nothing unless the frame is at least 3 by 3 cells and starts on row 2 or below. The nine
// characters are the top edge, then left side, filling and right side, then the bottom edge. With
// fill 0 only the border is printed, so the cells inside keep their contents.
void DrawFrame(int row1, int col1, int row2, int col2, int fore, int back, std::string_view frameChars,
               int fill) {
  const std::string_view chars = frameChars.size() >= 9 ? frameChars : std::string_view(SingleFrame);
  if (!(col2 - col1 >= 2 && row2 - row1 >= 2 && col1 >= 1 && row1 >= 2 && col2 <= 80 && row2 <= 25)) return;
  // Hidden only after the size check, so that the early return cannot leave the pointer hidden.
  HideMousePointer();
  const int width = col2 - col1 + 1;
  const int height = row2 - row1 + 1;
  platform::SetColor(fore, back);
  const auto line = [&](char left, char middle, char right) {
    std::string text(1, left);
    text.append(width - 2, middle);
    text.push_back(right);
    return text;
  };
  PrintAt(row1, col1, line(chars[0], chars[1], chars[2]));
  PrintAt(row2, col1, line(chars[6], chars[7], chars[8]));
  for (int r = row1 + 1; r <= row1 + height - 2; ++r) {
    PrintAt(r, col1, std::string(1, chars[3]));
    if (fill != 0) {
      std::string inside(width - 2, chars[4]);
      inside.push_back(chars[5]);
      platform::PrintText(inside);
    } else {
      PrintAt(r, col1 + width - 1, std::string(1, chars[5]));
    }
  }
  platform::Locate(row1 + 1, col1 + 1);
  ShowMousePointer();
}

void ScrollScreenArea(int row1, int col1, int row2, int col2, int lines, int attribute) {
  if (row1 > row2) std::swap(row1, row2);
  if (col1 > col2) std::swap(col1, col2);
  if (!(row1 >= 2 && row2 <= 25 && col1 >= 1 && col2 <= 80)) return;
  // The second remainder keeps negative attributes within 0-7: -1 gives 7, and 7 * 16 = 112 puts
  // that colour in the background bits.
  const int mod = ((attribute % 8) + 8) % 8;
  platform::ScrollUp(row1 - 1, col1 - 1, row2 - 1, col2 - 1, std::max(lines, 0),
                     static_cast<std::uint8_t>(mod * 16));
}

int IsShiftKeyDown(int bit) {
  if (bit < 0 || bit > 7) return 0;
  return (platform::ShiftState() & (1u << bit)) ? -1 : 0;
}

std::string AltKeyToChar(std::string_view key) {
  if (key.empty()) return "";
  // Only the last byte is looked up, so a two-byte key is found by its second byte. The length is
  // not tested.
  const auto at = AltScanCodes.find(key.back());
  if (at == std::string_view::npos) return "";
  return std::string(1, AltCharacters[at]);
}

}  // namespace toolkit
