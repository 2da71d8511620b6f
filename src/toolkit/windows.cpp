/*
 * Keeps up to ten overlapping text windows on one screen by saving and restoring blocks of cells.
 * Opening a window saves the cells under its frame, draws it and pushes its handle on the stack;
 * closing lifts it to the top first, so that its saved cells can go straight back. Printing,
 * titles, scrolling and shadows take their geometry from the current window, so that handle must
 * be set before they are called. There is one shadow slot for all windows, so the old shadow has
 * to come off before another window becomes current.
 */
#include "toolkit/windows.h"

#include <algorithm>
#include <cstdlib>

#include "platform/screen.h"
#include "toolkit/controls.h"
#include "toolkit/mouse.h"
#include "toolkit/screen_blocks.h"

namespace toolkit {
namespace {

constexpr char DragBarChar = '\xB0';  // ░

struct WindowModule {
  WindowTable windows{};
  WindowStackState stack{};
  ScreenBufferTable buffers{};
};

// Built on first use, with the stack entries at -1. The records, the stack and the saved blocks
// live here together, and InitWindows resets them together.
WindowModule& Module() {
  static WindowModule module = [] {
    WindowModule m;
    m.stack.WindowStack.Fill(-1);
    return m;
  }();
  return module;
}

// The range test comes first because the handle is then used as an index. A free record holds -1,
// which matches no handle.
bool IsOpen(int handle) {
  return handle >= 1 && handle <= MaxWindows && Windows()[handle].Handle == handle;
}

// Every string from GetFrameString carries 'S' at position 12, so at present every window has a
// shadow.
bool HasShadow(const WindowRecord& w) { return GetFrameString(w.Kind)[12] == 'S'; }

int Width(const WindowRecord& w) { return w.Col2 - w.Col1 + 1; }
int Height(const WindowRecord& w) { return w.Row2 - w.Row1 + 1; }

void PrintAt(int row, int col, std::string_view text) {
  platform::Locate(row, col);
  platform::PrintText(text);
}

std::string TrimRight(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

// Prints a piece of text at the window's inner position (r, c) in its text
// colours.
void PrintInside(const WindowRecord& w, int r, int c, std::string_view text) {
  if (text.empty()) return;
  MouseHidden hidden;
  platform::SetColor(w.TextFore, w.TextBack);
  PrintAt(w.Row1 + r - 1, w.Col1 + c - 1, text);
}

// Down one row to column 1; past the last row the window scrolls up.
void NextLine(WindowRecord& w) {
  ++w.CursorRow;
  w.CursorCol = 1;
  if (w.CursorRow > Height(w)) {
    // ScrollWindow acts on the current window, so w must be that window's record.
    ScrollWindow(1);
    w.CursorRow = Height(w);
  }
}

// Unlike NextLine, keeps the column: a text begun in column 5 that fits its row leaves the cursor
// in column 5 of the next one.
void DownOneRow(WindowRecord& w) {
  ++w.CursorRow;
  if (w.CursorRow > Height(w)) {
    ScrollWindow(1);
    w.CursorRow = Height(w);
  }
}

int Room(const WindowRecord& w) { return std::max(0, Width(w) - w.CursorCol + 1); }

// Stops one past the right edge, where Room gives 0. At column 15 of a 20-column window, a length
// of 10 would reach 25 and is stored as 21.
void AdvanceColumn(WindowRecord& w, std::size_t length) {
  const int width = Width(w);
  const long col = static_cast<long>(w.CursorCol) + static_cast<long>(length);
  w.CursorCol = col > width ? width + 1 : static_cast<int>(col);
}

// Modes 2 and 3 (and their negatives): the text runs on over as many rows as
// it needs; mode 3 breaks after the last blank that fits.
void PrintWrapped(WindowRecord& w, int mode, std::string_view text) {
  const bool atBlank = std::abs(mode) == 3;
  std::string_view rest = text;
  while (!rest.empty()) {
    const int room = Room(w);
    if (rest.size() > static_cast<std::size_t>(room)) {
      // With no room left the cut is 0: nothing is printed, but NextLine returns to column 1, so
      // the loop still gets ahead. A word with no blank before the edge is broken at the edge.
      std::size_t cut = static_cast<std::size_t>(room);
      if (atBlank && room > 0) {
        const auto blank = rest.substr(0, cut).find_last_of(' ');
        if (blank != std::string_view::npos) cut = blank + 1;
      }
      PrintInside(w, w.CursorRow, w.CursorCol, rest.substr(0, cut));
      rest.remove_prefix(cut);
      if (atBlank) {
        // Drops the blanks the break fell on. In a window 5 wide, "hello world" is cut after
        // "hello", and the second row then starts with "world", not with a blank.
        const auto first = rest.find_first_not_of(' ');
        rest.remove_prefix(first == std::string_view::npos ? rest.size() : first);
      }
      NextLine(w);
    } else {
      PrintInside(w, w.CursorRow, w.CursorCol, rest);
      // Only the last piece looks at the sign; the breaks before it go to a new row in either
      // case. An empty text never gets here and leaves the cursor where it was.
      if (mode < 0) {
        AdvanceColumn(w, rest.size());
      } else {
        DownOneRow(w);
      }
      rest = {};
    }
  }
}

void PrintCentred(WindowRecord& w, std::string_view text) {
  const int width = Width(w);
  // Capped before the narrowing to int; no window is as wide as 1000, so the comparison with the
  // width comes out the same.
  const int n = static_cast<int>(std::min<std::size_t>(text.size(), 1000));
  if (n < width) {
    // Twice the column, so that a half can go to the even column.
    const int twice = 2 * (w.Col1 - 1 + (width + 1) / 2) - n;
    // With inner columns 10-29, a text of 5 gives twice = 33 and column 16, which is even and
    // stays. A text of 7 gives 31 and column 15, which is raised to 16.
    int col = twice / 2;
    if (twice % 2 != 0 && col % 2 != 0) ++col;
    MouseHidden hidden;
    platform::SetColor(w.TextFore, w.TextBack);
    PrintAt(w.Row1 + w.CursorRow - 1, col, text);
  } else {
    PrintInside(w, w.CursorRow, 1, text.substr(0, static_cast<std::size_t>(width)));
  }
  NextLine(w);
}

std::string& Buffer(int slot, int kind) { return ScreenBuffers()[slot][kind]; }

}  // namespace

WindowTable& Windows() { return Module().windows; }
WindowStackState& WindowState() { return Module().stack; }
ScreenBufferTable& ScreenBuffers() { return Module().buffers; }

WindowRecord* CurrentWindowRecord() {
  const int current = WindowState().CurrentWindow;
  return IsOpen(current) ? &Windows()[current] : nullptr;
}

// Forgets open windows without putting the screen back. CloseWindow(0) does restore it, and has to
// run before this, while the saved blocks still exist.
void InitWindows() {
  WindowModule& m = Module();
  m.windows.Fill(WindowRecord{});
  m.stack = WindowStackState{};
  m.stack.WindowStack.Fill(-1);
  for (auto& slot : m.buffers) slot.Fill(std::string());
  ClearControlTables();
}

int GetFreeWindowHandle() {
  for (int h = 1; h <= MaxWindows; ++h)
    if (Windows()[h].Handle == -1) return h;
  return 0;
}

// The sign, which marks a modal window, is dropped, and the rest is read as bits. Kind 13 is 8 + 4
// + 1: a single-line frame with a drag bar along the top and '+' in the lower right corner. Kind
// 99 is out of range and keeps the twelve blanks.
std::string GetFrameString(int kind) {
  kind = std::abs(kind);
  std::string frame(12, ' ');
  if (kind >= 1 && kind <= 23) {
    if (kind & 8) frame = "\xDA\xC4\xBF\xB3 \xB3\xC0\xC4\xD9\xC3\xC4\xB4";        // ┌─┐│ │└─┘├─┤
    if (kind & 16) frame = "\xC9\xCD\xBB\xBA \xBA\xC8\xCD\xBC\xCC\xCD\xB9";       // ╔═╗║ ║╚═╝╠═╣
    if (kind & 1) frame[1] = DragBarChar;
    if (kind & 2) frame[0] = '=';
    if (kind & 4) frame[8] = '+';
  }
  return frame + "ST";
}

void OpenWindow(int handle, int row1, int col1, int row2, int col2, int textFore, int textBack, int frameFore,
                int frameBack, int highlight, int dragBar, int cornerBox, int resizable, int modal, int border,
                std::string_view title) {
  if (handle < 1 || handle > MaxWindows) return;  // 0 names no window
  if (row1 > row2) std::swap(row1, row2);
  if (col1 > col2) std::swap(col1, col2);
  if (!(row1 >= 3 && col1 >= 2 && row2 <= 24 && col2 <= 79)) return;
  MouseHidden hidden;
  // A handle already in use is closed first, so its saved cells go back before its record is
  // overwritten.
  CloseWindow(handle);

  // A drag bar, a resizable corner and a double border make 1 + 4 + 16 = 21, stored as -21 when
  // modal.
  int kind = (dragBar != 0 ? 1 : 0) + (cornerBox != 0 ? 2 : 0) + (resizable != 0 ? 4 : 0) +
             (border == 1 ? 8 : border == 2 ? 16 : 0);
  // Zero has no sign to carry the modal mark, so a window without features gets 99.
  if (kind == 0) kind = 99;
  if (modal != 0) kind = -kind;
  const std::string frame = GetFrameString(kind);

  // The old shadow must go while its window is still current, and before the cells under the new
  // window are saved, or darkened cells would be saved with them.
  if (const WindowRecord* current = CurrentWindowRecord(); current != nullptr && HasShadow(*current)) RemoveShadow();

  WindowRecord& w = Windows()[handle];
  w.Handle = handle;
  w.Row1 = row1, w.Col1 = col1, w.Row2 = row2, w.Col2 = col2;
  w.CursorRow = 1, w.CursorCol = 1;
  w.TextFore = textFore, w.TextBack = textBack;
  w.FrameFore = frameFore, w.FrameBack = frameBack;
  w.Highlight = highlight;
  w.Kind = kind;
  w.Title = std::string(title.substr(0, TitleLength));
  w.Title.resize(TitleLength, ' ');

  // Must come before the frame is drawn, or the window would save itself as its own background.
  SaveUnderWindow(handle);
  DrawFrame(row1 - 1, col1 - 1, row2 + 1, col2 + 1, frameFore, frameBack, frame, 1);

  WindowStackState& s = WindowState();
  s.CurrentWindow = handle;
  ++s.OpenCount;
  s.WindowStack[s.OpenCount] = handle;

  // The title and the shadow are drawn for the current window, so both wait until the new handle
  // has been made current.
  DrawWindowTitle();
  if (frame[12] == 'S') DrawShadow();
}

void CloseWindow(int handle) {
  WindowStackState& s = WindowState();
  if (handle == 0) {
    while (s.OpenCount > 0) CloseWindow(s.WindowStack[s.OpenCount]);
    return;
  }
  if (!IsOpen(handle)) return;
  MouseHidden hidden;
  // Makes the window current and the top of the stack. The steps below rely on both: the shadow is
  // found through the current window, and the stack entry dropped is the last one.
  BringWindowToFront(handle);
  if (HasShadow(Windows()[handle])) RemoveShadow();
  CloseEditField(0);
  CloseButton(0);
  // Has to run before the handle is set to -1, since a handle that is not open is ignored there.
  RestoreUnderWindow(handle);
  Buffer(handle, 1).clear();
  Buffer(handle, 2).clear();
  Windows()[handle].Handle = -1;

  s.WindowStack[s.OpenCount] = -1;
  --s.OpenCount;
  if (s.OpenCount > 0) {
    // The window below becomes current before its shadow is drawn, because DrawShadow reads the
    // current record.
    s.CurrentWindow = s.WindowStack[s.OpenCount];
    if (HasShadow(Windows()[s.CurrentWindow])) DrawShadow();
  } else {
    s.CurrentWindow = 0;
  }
}

int GetCurrentWindow() { return WindowState().CurrentWindow; }

// The position is stored as given. Printing limits the text by the column, but takes the row as it
// stands.
void SetWindowCursor(int row, int col) {
  if (WindowRecord* w = CurrentWindowRecord()) {
    w->CursorRow = row;
    w->CursorCol = col;
  }
}

void SetWindowTextColor(int fore, int back) {
  if (WindowRecord* w = CurrentWindowRecord()) {
    w->TextFore = fore;
    w->TextBack = back;
  }
}

void PrintInWindow(int mode, std::string_view text) {
  WindowRecord* w = CurrentWindowRecord();
  if (w == nullptr) return;
  switch (mode) {
    case 1:
    case -1: {
      const auto room = static_cast<std::size_t>(Room(*w));
      PrintInside(*w, w->CursorRow, w->CursorCol, text.substr(0, std::min(room, text.size())));
      if (mode == 1) {
        NextLine(*w);
      } else {
        // Counts the whole text, not just the part shown, so a text that was cut leaves the cursor
        // past the edge and further text on that row prints nothing.
        AdvanceColumn(*w, text.size());
      }
      break;
    }
    case 2:
    case -2:
    case 3:
    case -3:
      PrintWrapped(*w, mode, text);
      break;
    case 4:
      PrintCentred(*w, text);
      break;
    default:
      break;
  }
}

void DrawWindowSeparator(int row) {
  const WindowRecord* w = CurrentWindowRecord();
  if (w == nullptr || row < 1 || row > Height(*w)) return;
  const std::string frame = GetFrameString(w->Kind);
  const auto width = static_cast<std::size_t>(Width(*w));
  std::string line;
  // A window without a border has blanks for its joints, so it gets a plain line. Either way the
  // line is two cells wider than the inner area and covers the frame's sides.
  if (frame[10] != ' ') {
    line = frame[9] + std::string(width, frame[10]) + frame[11];
  } else {
    line = std::string(width + 2, BoxHorizontal);
  }
  MouseHidden hidden;
  platform::SetColor(w->FrameFore, w->FrameBack);
  PrintAt(w->Row1 + row - 1, w->Col1 - 1, line);
}

// The corners are inner positions. DrawFrame checks them against the screen, not against the
// window, and with fill 0 leaves the contents alone.
void DrawBoxInWindow(int row1, int col1, int row2, int col2) {
  const WindowRecord* w = CurrentWindowRecord();
  if (w == nullptr) return;
  DrawFrame(w->Row1 + row1 - 1, w->Col1 + col1 - 1, w->Row1 + row2 - 1, w->Col1 + col2 - 1, w->FrameFore,
            w->FrameBack, SingleFrame, 0);
}

int GetWindowWidth(int handle) { return IsOpen(handle) ? Width(Windows()[handle]) : 0; }
int GetWindowHeight(int handle) { return IsOpen(handle) ? Height(Windows()[handle]) : 0; }

int FindWindowAt(int row, int col) {
  const WindowStackState& s = WindowState();
  // Searched from the top down, so where windows overlap the visible one is found. The frame
  // counts as part of the window, the shadow does not.
  for (int i = s.OpenCount; i >= 1; --i) {
    const int h = s.WindowStack[i];
    if (!IsOpen(h)) continue;
    const WindowRecord& w = Windows()[h];
    if (row >= w.Row1 - 1 && row <= w.Row2 + 1 && col >= w.Col1 - 1 && col <= w.Col2 + 1) return h;
  }
  return 0;
}

void DrawWindowTitle() {
  const WindowRecord* w = CurrentWindowRecord();
  if (w == nullptr || GetFrameString(w->Kind)[13] != 'T') return;
  const std::string title = TrimRight(w->Title);
  if (title.empty()) return;
  const int width = Width(*w);
  const int n = static_cast<int>(title.size());
  const std::string shown = " " + title + " ";
  MouseHidden hidden;
  platform::SetColor(w->Highlight, w->FrameBack);
  // For inner columns 10-29 and a title of 5 characters, printing starts at 9 + 7 = 16 with the
  // leading blank. A title that leaves no spare cell starts at the first inner column and is cut
  // to the inner width, which spares the corners.
  if (n + 2 < width) {
    PrintAt(w->Row1 - 1, w->Col1 - 1 + (width - n) / 2, shown);
  } else {
    PrintAt(w->Row1 - 1, w->Col1, shown.substr(0, static_cast<std::size_t>(width)));
  }
}

void DrawShadow() {
  const WindowRecord* w = CurrentWindowRecord();
  if (w == nullptr) return;
  // The right strip is two columns wide, one at the screen's right edge, none
  // when the frame stands in column 80.
  const int d = w->Col2 < 78 ? 1 : w->Col2 == 78 ? 0 : -1;
  MouseHidden hidden;
  // Each strip is saved before it is darkened. Inner rows 5-10 and columns 10-30 give a right
  // strip on rows 5-11, columns 32-33, and a bottom strip on row 12, columns 11-33.
  if (w->Col2 <= 78) {
    SaveScreenBlock(w->Row1, w->Col2 + 2, w->Row2 + 1, w->Col2 + 2 + d, Buffer(ShadowSlot, 1));
    FillAttribute(w->Row1, w->Col2 + 2, w->Row2 + 1, w->Col2 + 2 + d, 8);
  }
  if (w->Row2 <= 23) {
    SaveScreenBlock(w->Row2 + 2, w->Col1 + 1, w->Row2 + 2, w->Col2 + 2 + d, Buffer(ShadowSlot, 2));
    FillAttribute(w->Row2 + 2, w->Col1 + 1, w->Row2 + 2, w->Col2 + 2 + d, 8);
  }
}

// Finds the strips from the current window's record, so it must run before another window becomes
// current or the record changes.
void RemoveShadow() {
  const WindowRecord* w = CurrentWindowRecord();
  if (w == nullptr) return;
  MouseHidden hidden;
  // The strips are emptied once put back, so that a second removal cannot
  // paint stale cells over the screen.
  if (w->Col2 <= 78) RestoreScreenBlock(w->Row1, w->Col2 + 2, Buffer(ShadowSlot, 1));
  if (w->Row2 <= 23) RestoreScreenBlock(w->Row2 + 2, w->Col1 + 1, Buffer(ShadowSlot, 2));
  Buffer(ShadowSlot, 1).clear();
  Buffer(ShadowSlot, 2).clear();
}

void ScrollWindow(int lines) {
  const WindowRecord* w = CurrentWindowRecord();
  if (w == nullptr) return;
  MouseHidden hidden;
  ScrollScreenArea(w->Row1, w->Col1, w->Row2, w->Col2, lines, w->FrameBack);
}

// Lifting 5 in a stack of 3, 5, 7 takes off 7 and then 5, puts 7 back in the second place and 5 on
// top, which leaves 3, 7, 5. A handle that is not open, or is already current, changes nothing.
void BringWindowToFront(int handle) {
  WindowStackState& s = WindowState();
  if (!IsOpen(handle) || handle == s.CurrentWindow) return;
  int at = 0;
  for (int i = 1; i <= s.OpenCount; ++i)
    if (s.WindowStack[i] == handle) at = i;
  if (at == 0) return;
  MouseHidden hidden;
  if (const WindowRecord* current = CurrentWindowRecord(); current != nullptr && HasShadow(*current)) RemoveShadow();
  // Peel the windows above it off, top first, then the window itself...
  for (int i = s.OpenCount; i >= at; --i) {
    // The image is taken before the cells beneath go back over it. Top first matters, because the
    // cells saved under a window can show parts of those below it.
    SaveWindowImage(s.WindowStack[i]);
    RestoreUnderWindow(s.WindowStack[i]);
  }
  // ...and lay the others back on, each one entry lower in the stack.
  for (int i = at + 1; i <= s.OpenCount; ++i) {
    const int w = s.WindowStack[i];
    // The cells beneath have changed now that the lifted window is gone from there, so they are
    // saved afresh before the image goes on.
    SaveUnderWindow(w);
    RestoreWindowImage(w);
    Buffer(w, 2).clear();
    s.WindowStack[i - 1] = w;
  }
  SaveUnderWindow(handle);
  RestoreWindowImage(handle);
  Buffer(handle, 2).clear();
  s.WindowStack[s.OpenCount] = handle;
  s.CurrentWindow = handle;
  if (HasShadow(Windows()[handle])) DrawShadow();
}

namespace {
template <typename Copy>
void WithFrameRect(int handle, Copy copy) {
  // A closed handle's record still holds its old corners, so it is turned away here.
  if (!IsOpen(handle)) return;
  const WindowRecord& w = Windows()[handle];
  copy(w.Row1 - 1, w.Col1 - 1, w.Row2 + 1, w.Col2 + 1);
}
}  // namespace

// Does not hide the pointer itself; opening and lifting keep it hidden around the call.
void SaveUnderWindow(int handle) {
  WithFrameRect(handle, [&](int r1, int c1, int r2, int c2) { SaveScreenBlock(r1, c1, r2, c2, Buffer(handle, 1)); });
}

void RestoreUnderWindow(int handle) {
  // The block holds its own size, so the top left corner is enough.
  WithFrameRect(handle, [&](int r1, int c1, int, int) {
    MouseHidden hidden;
    RestoreScreenBlock(r1, c1, Buffer(handle, 1));
  });
}

void SaveWindowImage(int handle) {
  WithFrameRect(handle, [&](int r1, int c1, int r2, int c2) { SaveScreenBlock(r1, c1, r2, c2, Buffer(handle, 2)); });
}

void RestoreWindowImage(int handle) {
  WithFrameRect(handle, [&](int r1, int c1, int, int) {
    MouseHidden hidden;
    RestoreScreenBlock(r1, c1, Buffer(handle, 2));
  });
}

}  // namespace toolkit
