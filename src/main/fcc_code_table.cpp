/*
 * Builds the text of each table cell from a channel index and runs the window in which the user
 * browses those cells. ShowFccCodeTable creates an FccCodeBrowser, whose constructor opens the
 * window and draws the first page, and then calls Run, which handles events until one sets leave_
 * and closes the window. The indexes on screen follow from top_, row_ and column_ alone. The
 * result goes back to the caller through Kbd in the shared State().
 */
#include "main/fcc_code_table.h"

#include <algorithm>
#include <string>

#include "main/commands.h"
#include "main/fcc_code.h"
#include "main/message_boxes.h"
#include "main/number_text.h"
#include "main/shared_data.h"
#include "toolkit/controls.h"
#include "toolkit/dialog.h"
#include "toolkit/mouse.h"
#include "toolkit/windows.h"

namespace mz {

std::string FccCodeDigits(int code) {
  const std::string text = "00" + NumberTextTrimmed(code);
  return text.substr(text.size() - 3);
}

// Index 41 gives step 1 and place 1 within its MHz, so it reads 852.0125 and 807.0125; index 720
// gives step 17 and place 40, so 868.9875 and 823.9875.
std::string FccFrequencyText(int index) {
  // Forty channels of 25 kHz to each MHz, the first 12.5 kHz above it.
  const int step = (index - 1) / 40;
  const int inMegahertz = (index - 1) % 40 + 1;
  const std::string fraction = "000" + std::to_string(125 + 250 * (inMegahertz - 1));
  // The zeros in front matter only for the first four channels of each MHz, where 125 must read
  // "0125"; from 1125 up the last four characters are the number itself.
  const std::string decimals = fraction.substr(fraction.size() - 4);
  const int receive = 851 + step;
  return "  " + NumberText(receive) + "." + decimals + "  " + NumberText(receive - 45) + "." + decimals;
}

// The code must stay in front with its three digits: the OK button cuts them off the cell text as
// the result.
std::string FccCellText(int index) { return FccCodeDigits(RadioChannelToFcc(index)) + FccFrequencyText(index); }

namespace {

using toolkit::DialogEventCode;

constexpr int PushButton = static_cast<int>(toolkit::ControlKind::PushButton);
constexpr int ButtonCount = 5;
constexpr int RowsShown = 13;
constexpr int RightColumnOffset = 360;  // the right column shows the second half of the table
constexpr int LastTop = 347;            // top + 13 + 360 reaches index 720
constexpr int LeaveWithoutCode = 0;

class FccCodeBrowser {
 public:
  // The window has to be open before anything is printed, and DrawPage relies on the starting
  // values of top_, row_ and column_, which are set before this body runs.
  FccCodeBrowser() {
    handle_ = toolkit::GetFreeWindowHandle();
    toolkit::OpenWindow(handle_, 4, 2, 23, 78, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "");
    toolkit::DrawWindowSeparator(19);
    toolkit::OpenButton(1, toolkit::ButtonDefault, "OK", 20, 2, 0, 0, PushButton);
    toolkit::OpenButton(2, toolkit::ButtonNormal, "Home: 1st Pg", 20, 9, 0, 0, PushButton);
    toolkit::OpenButton(3, toolkit::ButtonNormal, "End: Last Pg", 20, 26, 0, 0, PushButton);
    toolkit::OpenButton(4, toolkit::ButtonNormal, "PgUp: Prev.Pg", 20, 43, 0, 0, PushButton);
    toolkit::OpenButton(5, toolkit::ButtonNormal, "PgDn: Next Pg", 20, 61, 0, 0, PushButton);
    toolkit::SetWindowCursor(0, 28);  // the title centred on the top frame line
    toolkit::PrintInWindow(1, "***** FCC Codes *****");
    toolkit::SetWindowCursor(2, 6);
    toolkit::PrintInWindow(1, "Code   RX Freq.   TX Freq.            Code   RX Freq.   TX Freq.");
    DrawPage();
  }

  // A copy would hold the same handle_, and Run on both would close one window twice.
  FccCodeBrowser(const FccCodeBrowser&) = delete;
  FccCodeBrowser& operator=(const FccCodeBrowser&) = delete;

  // Until OK or Esc; the window is closed then.
  void Run() {
    while (!leave_) {
      toolkit::RunDialog(0, 1, toolkit::InputKind::None, 0);
      switch (toolkit::TakeDialogEvent()) {
        case DialogEventCode::Escape:
          ButtonAction(LeaveWithoutCode);
          break;
        case DialogEventCode::Enter:
          ButtonAction(FindPressedButton(ButtonCount));
          break;
        case DialogEventCode::ControlChosen:
          FindPressedButton(ButtonCount);
          ButtonAction(toolkit::GetDialogEvent(toolkit::EventControl));
          break;
        // The four paging keys lead to the same action numbers as buttons 2 to 5, so a key and its
        // button can't drift apart. Renumbering the buttons means changing these cases and
        // ButtonAction together.
        case DialogEventCode::Home:
          FindPressedButton(ButtonCount);
          ButtonAction(2);
          break;
        case DialogEventCode::End:
          FindPressedButton(ButtonCount);
          ButtonAction(3);
          break;
        case DialogEventCode::PgUp:
          FindPressedButton(ButtonCount);
          ButtonAction(4);
          break;
        case DialogEventCode::PgDn:
          FindPressedButton(ButtonCount);
          ButtonAction(5);
          break;
        case DialogEventCode::Tab:
          FocusNextButton(fieldFocus_, buttonFocus_, ButtonCount, 1, 1);
          break;
        case DialogEventCode::Up:
          MoveRow(-1);
          break;
        case DialogEventCode::Down:
          MoveRow(1);
          break;
        case DialogEventCode::Left:
          // SwitchColumn only toggles, so without this test Left in the left column would jump to
          // the right one.
          if (column_ == 2) SwitchColumn();
          break;
        case DialogEventCode::Right:
          if (column_ == 1) SwitchColumn();
          break;
        default:
          break;
      }
    }
    toolkit::CloseWindow(handle_);
  }

 private:
  void DrawCell(int row, int column) {
    toolkit::SetWindowCursor(row + 3, column == 1 ? 7 : 45);
    // Row 5 of the right column with top_ at 13 shows index 5 + 13 + 360 = 378.
    lastCell_ = FccCellText(row + top_ + (column == 2 ? RightColumnOffset : 0));
    toolkit::PrintInWindow(1, lastCell_);
  }
  void DrawCell() { DrawCell(row_, column_); }

  // The current cell in inverse colours.
  void HighlightCell() {
    const toolkit::WindowRecord* window = toolkit::CurrentWindowRecord();
    const int fore = window->TextFore;
    const int back = window->TextBack;
    toolkit::SetWindowTextColor(back, fore);
    DrawCell();
    toolkit::SetWindowTextColor(fore, back);
  }

  void DrawPage() {
    toolkit::MouseHidden hidden;
    for (int row = 1; row <= RowsShown; ++row) {
      for (int column = 1; column <= 2; ++column) DrawCell(row, column);
    }
    // Comes last because the loop has drawn the current cell in plain colours, and because it
    // leaves that cell's text in lastCell_.
    HighlightCell();
  }

  // Moves the highlight inside the page, or scrolls by one index when it would leave the first or
  // last row. A scroll redraws the whole page; a move redraws two cells. At either end of the
  // table nothing changes and nothing is drawn.
  void MoveRow(int step) {
    const int oldRow = row_;
    const int oldTop = top_;
    int row = row_ + step;
    if (row < 1) {
      row = 1;
      if (top_ > 0) --top_;
    } else if (row > RowsShown) {
      row = RowsShown;
      if (top_ < LastTop) ++top_;
    }
    if (top_ != oldTop) {
      row_ = row;
      DrawPage();
    } else if (row != oldRow) {
      // Has to run while row_ still names the old row, to take the highlight off it.
      DrawCell();
      row_ = row;
      HighlightCell();
    }
  }

  void SwitchColumn() {
    DrawCell();
    // Swaps 1 and 2; the plain redraw above needs the old column.
    column_ = 3 - column_;
    HighlightCell();
  }

  void ToPage(int top) {
    top_ = top;
    row_ = 1;
    column_ = 1;
    DrawPage();
  }

  // Carries out a button's action for clicks, Enter and the paging keys alike. Paging goes through
  // ToPage, which also puts the highlight back on the top left cell.
  void ButtonAction(int button) {
    toolkit::SetButtonState(button, toolkit::ButtonDefault);
    switch (button) {
      case LeaveWithoutCode:
        State().Kbd = "";
        leave_ = true;
        break;
      case 1:
        State().Kbd = lastCell_.substr(0, 3);
        leave_ = true;
        break;
      case 2:
        ToPage(0);
        break;
      case 3:
        ToPage(LastTop);
        break;
      case 4:
        // Acts only from 13 up, so top_ can't fall below 0: 13 goes to 0.
        if (top_ > RowsShown - 1) ToPage(top_ - RowsShown);
        break;
      case 5:
        // Stops at LastTop so that the right column never passes index 720: from 338 the next page
        // would start at 351 and is held at 347.
        ToPage(std::min(top_ + RowsShown, LastTop));
        break;
      default:
        break;
    }
  }

  int handle_ = 0;
  int top_ = 0;     // the first index shown less one
  int row_ = 1;     // 1-13
  int column_ = 1;  // 1 left, 2 right
  // The text of the cell drawn last. Every path that draws ends with HighlightCell, so between
  // events this is the highlighted cell, which OK depends on.
  std::string lastCell_;
  bool leave_ = false;
  // The Tab walk along the buttons. The browser keeps it to itself, so the
  // focus pair that the other dialogs share is left as it was; OK opens
  // marked as the button Enter acts on, and Tab goes on from it.
  int fieldFocus_ = 0;
  int buttonFocus_ = 1;
};

}  // namespace

// The constructor doesn't check its handle, so the test for a free one must come before it. On
// that early return Kbd keeps the value it had.
void ShowFccCodeTable() {
  if (toolkit::GetFreeWindowHandle() == 0) return;  // every window in use: nothing to show it in
  FccCodeBrowser browser;
  browser.Run();
}

}  // namespace mz
