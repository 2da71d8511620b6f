#pragma once
// The lowest layer of the toolkit: rectangles of the text screen saved to and
// restored from screen blocks, attribute fills for shadows, boxes drawn from a
// nine-character frame description, scrolling through the BIOS, and the two
// keyboard questions about Alt. Rows and columns are numbered from 1.
//
// A screen block is a string used as a byte buffer: byte 0 is the width less
// one, byte 1 the height less one, then the rows top to bottom, each cell the
// character and the attribute as video memory holds them.

#include <string>
#include <string_view>

namespace toolkit {

// Code page 437 frame characters.
inline constexpr char BoxTopLeft = '\xDA', BoxHorizontal = '\xC4', BoxTopRight = '\xBF',
                      BoxVertical = '\xB3', BoxBottomLeft = '\xC0', BoxBottomRight = '\xD9',
                      BoxLeftJoint = '\xC3', BoxRightJoint = '\xB4';
// "┌─┐│ │└─┘"
inline const std::string SingleFrame = "\xDA\xC4\xBF\xB3 \xB3\xC0\xC4\xD9";

// Sets the video segment from the BIOS video mode (B000h in mode 7).
void SelectVideoSegment();
int CellOffset(int row0, int col0);

// No range checks: their callers below check.
void CopyScreenToBuffer(int row1, int col1, int row2, int col2, std::string& buffer);
void CopyBufferToScreen(int row, int col, const std::string& buffer);
void FillAttribute(int row1, int col1, int row2, int col2, int attribute);

void SaveScreenBlock(int row1, int col1, int row2, int col2, std::string& buffer);
void RestoreScreenBlock(int row, int col, const std::string& buffer);
void DrawFrame(int row1, int col1, int row2, int col2, int fore, int back, std::string_view frameChars,
               int fill);
void ScrollScreenArea(int row1, int col1, int row2, int col2, int lines, int attribute);

// -1 while bit `bit` (0-7) of the BIOS shift state is set, else 0.
int IsShiftKeyDown(int bit);
// The character an Alt combination stands for ("A" for the codes 0, 30), or "".
std::string AltKeyToChar(std::string_view key);

}  // namespace toolkit
