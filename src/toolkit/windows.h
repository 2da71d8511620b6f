#pragma once
// Framed text windows on numbered handles 1-10. A window saves what lies
// under it, draws its frame, title and drop shadow, keeps a print cursor of its
// own and puts the screen back when it closes. Windows are stacked; the top one
// is the current window, on which every print, control and edit-field
// operation works. Only the current window casts a shadow.
//
// Rows and columns are screen cells from 1. A window's corners are those of
// its inner area; the frame lies one cell outside it on every side. The inner
// area must lie in rows 3-24 and columns 2-79, so the frame never covers the
// menu bar on row 1.

#include <string>
#include <string_view>

#include "platform/one_based.h"

namespace toolkit {

inline constexpr int MaxWindows = 10;
// PrintInWindow's modes: cut at the edge, wrap at any character, wrap at a
// blank, centred (negative modes of the first three keep the row).
inline constexpr int PrintModeCut = 1, PrintModeWrap = 2, PrintModeWrapAtBlank = 3, PrintModeCentred = 4;
inline constexpr int TitleLength = 15;

struct WindowRecord {
  int Handle = -1;  // -1 while the entry is free, else the entry's own number
  int Row1 = 0, Col1 = 0, Row2 = 0, Col2 = 0;
  int CursorRow = 0, CursorCol = 0;  // relative to the inner area, from 1
  int Highlight = 0;                 // title and highlighted button brackets
  int TextFore = 0, TextBack = 0;
  int FrameFore = 0, FrameBack = 0;  // FrameBack is also the inner background
  int Kind = 0;                      // sum of features; 99 for none; negative when modal
  std::string Title = std::string(TitleLength, ' ');
};

// Entries 1-10 are the handles; entry 0 never holds a window (it stays free,
// so that indexing with "no window" reads a free record).
using WindowTable = platform::Table<WindowRecord, MaxWindows, 0>;
WindowTable& Windows();

// The window stack: entries 1..OpenCount hold the open handles from the
// bottom up; the top one is the current window.
struct WindowStackState {
  int CurrentWindow = -1;  // -1 before the first window opens, 0 when none is open
  int OpenCount = 0;
  platform::Table<int, MaxWindows> WindowStack{};
};
WindowStackState& WindowState();

// Saved screen blocks by (slot 0-11, kind 0-2): (h, 1) the screen under window
// h with its frame; (h, 2) window h's own image while it is being lifted to the
// top; (11, 1) and (11, 2) the cells under the current window's right and
// bottom shadow strips.
inline constexpr int ShadowSlot = 11;
using ScreenBufferTable = platform::Table<platform::Table<std::string, 2, 0>, 11, 0>;
ScreenBufferTable& ScreenBuffers();

// The current window's record, or nullptr when no window is open.
WindowRecord* CurrentWindowRecord();

void InitWindows();
int GetFreeWindowHandle();  // lowest free handle 1-10, 0 when all are in use

// dragBar, cornerBox, resizable and modal are flags (0 off); border 1 draws a
// single-line frame, 2 a double-line one, anything else none. Corners outside
// the allowed area open nothing. Handle 0 (or any outside 1-10) opens nothing.
void OpenWindow(int handle, int row1, int col1, int row2, int col2, int textFore, int textBack, int frameFore,
                int frameBack, int highlight, int dragBar, int cornerBox, int resizable, int modal, int border,
                std::string_view title);
// Handle 0 closes every open window, top first. A handle not open is ignored.
void CloseWindow(int handle);
int GetCurrentWindow();

// Inner coordinates of the current window, from 1.
void SetWindowCursor(int row, int col);
void SetWindowTextColor(int fore, int back);
// Modes: 1/-1 cut, 2/-2 wrap at any character, 3/-3 wrap at a blank, 4 centre.
// The positive modes end on the next line, the negative ones after the text.
void PrintInWindow(int mode, std::string_view text);
void DrawWindowSeparator(int row);
void DrawBoxInWindow(int row1, int col1, int row2, int col2);
int GetWindowWidth(int handle);   // 0 when not open
int GetWindowHeight(int handle);  // 0 when not open
// Topmost open window whose frame rectangle holds the cell; 0 if none.
int FindWindowAt(int row, int col);

// 14 characters: the nine frame characters, the separator's left joint, line
// and right joint, "S" for a shadow, "T" for a title.
std::string GetFrameString(int kind);

// The steps that opening, closing and lifting are made of (used by the dialog
// loop too); each works on the current window or on window h.
void DrawWindowTitle();
void DrawShadow();
void RemoveShadow();
void ScrollWindow(int lines);
void BringWindowToFront(int handle);
void SaveUnderWindow(int handle);
void RestoreUnderWindow(int handle);
void SaveWindowImage(int handle);
void RestoreWindowImage(int handle);

}  // namespace toolkit
