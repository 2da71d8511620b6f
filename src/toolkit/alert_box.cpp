/*
 * Runs two modal dialogs on top of the window and control layers: a text with up to three buttons,
 * and a scrolling list with OK and Cancel. Both check their arguments, open a window with its
 * controls, loop on RunDialog and TakeDialogEvent until an event settles the result, and then
 * close the window. Controls are found by handle in the current window, so the dialog's own window
 * has to stay current while it runs. The alert box keeps its state in locals, the list in a
 * ListBox object that lives for one call.
 */
#include "toolkit/alert_box.h"

#include <algorithm>
#include <array>

#include "toolkit/controls.h"
#include "toolkit/dialog.h"
#include "toolkit/windows.h"

namespace toolkit {
namespace {

using Code = DialogEventCode;

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& ch : upper)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return upper;
}

// num / den to the nearest integer, a half going to the even one.
int RoundHalfEven(int num, int den) {
  // Expects num >= 0 and den > 0. 25 / 10 is a tie on the even 2 and stays 2; 35 / 10 is a tie on
  // 3 and becomes 4.
  const int q = num / den;
  const int twiceRest = 2 * (num % den);
  if (twiceRest > den || (twiceRest == den && q % 2 != 0)) return q + 1;
  return q;
}

int Length(std::string_view text) { return static_cast<int>(text.size()); }

}  // namespace

int ShowAlertBox(int printMode, std::string_view text, int row1, int col1, int row2, int col2,
                 std::string_view caption1, std::string_view caption2, std::string_view caption3) {
  if (!(row1 > 1 && row2 < 26 && col1 > 0 && col2 < 81)) return 0;
  std::array<std::string_view, 3> captions{caption1, caption2, caption3};
  if (captions[0].empty()) captions = {"OK", "", ""};
  // An empty second caption drops the third as well, so the buttons are numbered 1 to n without
  // holes.
  if (captions[1].empty()) captions[2] = "";
  const int n = captions[2].empty() ? (captions[1].empty() ? 1 : 2) : 3;

  const int handle = GetFreeWindowHandle();
  if (handle == 0) return 0;
  // total is what the buttons take up, each caption plus the four cells of its brackets and
  // spaces. needed is 3 * n + 3 more, so a width that passes the check below leaves a gap of at
  // least 3.
  int needed = 3, total = 4 * n;
  for (int i = 0; i < n; ++i) {
    needed += Length(captions[i]) + 7;
    total += Length(captions[i]);
  }
  const int width = col2 - col1 + 1;
  const int height = row2 - row1 + 1;
  // The last row holds the buttons and the one above it the separator, so three rows are the least
  // that leaves one for text.
  if (width < needed || height <= 2) return 0;

  OpenWindow(handle, row1, col1, row2, col2, 0, 7, 0, 7, 15, 0, 0, 0, 1, 1, "");
  // A box outside the window limits opens nothing; the window below must not
  // receive its text and buttons.
  if (GetCurrentWindow() != handle) return 0;
  DrawWindowSeparator(height - 1);

  std::string_view rest = text;
  while (true) {
    const auto bar = rest.find('|');
    PrintInWindow(printMode, rest.substr(0, bar));
    if (bar == std::string_view::npos) break;
    rest.remove_prefix(bar + 1);
  }

  // Spare width is shared out before, between and after the buttons. "Yes" and "No" in width 30
  // give total 13 and gap 17 / 3 = 5, so they start at columns 6 and 18; the remainder stays on
  // the right.
  const int gap = (width - total) / (n + 1);
  const std::array<int, 3> columns{gap + 1, 2 * gap + Length(captions[0]) + 5,
                                   3 * gap + Length(captions[0]) + Length(captions[1]) + 9};
  // Handles run from 1, so a handle is also the focus value and the number returned.
  for (int i = 0; i < n; ++i)
    OpenButton(i + 1, i == 0 ? ButtonDefault : ButtonNormal, captions[i], height, columns[i], 0, 0, 1);

  int focus = 1;
  int result = 0;
  for (bool done = false; !done;) {
    RunDialog(focus, 0, 0, 0);
    const Code event = TakeDialogEvent();
    switch (event) {
      case Code::ControlChosen:
        result = GetDialogEvent(EventControl);
        done = true;
        break;
      case Code::Enter:
        result = focus;
        done = true;
        break;
      case Code::Tab:
      case Code::ShiftTab: {
        const bool back = event == Code::ShiftTab;
        SetButtonState(focus, ButtonNormal);
        // Goes round in a ring: with n = 3, Tab from 3 gives 3 % 3 + 1 = 1, and Shift+Tab from 1
        // gives 2 % 3 + 1 = 3.
        focus = back ? (n + focus - 2) % n + 1 : focus % n + 1;
        SetButtonState(focus, ButtonDefault);
        break;
      }
      case Code::Escape:
        result = 0;
        // The caption matches in any letter case; if several match, the last one counts.
        for (int i = 0; i < n; ++i)
          if (Upper(captions[i]) == "CANCEL") result = i + 1;
        done = true;
        break;
      default:
        break;
    }
  }
  CloseWindow(handle);
  return result;
}

namespace {

constexpr int ShownLines = 12;
constexpr int ListControl = 1, OkButton = 2, CancelButton = 3, TopEdge = 4, ListArea = 5, BottomEdge = 6;
constexpr int ListFocus = 0;

// The selection is the first visible item top_ plus the highlighted line cur_, both counted from
// 1. Moves keep cur_ within 1 to ShownLines and Current() within 1 to count_, and a list that fits
// in the box keeps top_ at 1.
class ListBox {
 public:
  ListBox(std::span<const std::string> items, int count, int width) : items_(items), count_(count), width_(width) {}

  int Run() {
    const int col1 = 40 - (width_ + 14) / 2;
    OpenWindow(1, 4, col1, 20, col1 + width_ + 14, 0, 7, 0, 7, 15, 0, 0, 0, 1, 1, "");
    DrawBoxInWindow(1, 6, 14, width_ + 10);
    // Rows 2 to 13 less the two arrows leave 10 thumb positions, the 10 that SetThumb and Jump
    // reckon with.
    OpenButton(ListControl, 1, "", 2, width_ + 10, 13, width_ + 10, 6);
    OpenButton(OkButton, ButtonDefault, "OK", 16, 6, 0, 0, 1);
    OpenButton(CancelButton, ButtonNormal, "Cancel", 16, width_ + 1, 0, 0, 1);
    // These three areas have no picture of their own. A pick on the frame row above or below the
    // list moves one line; one inside the list selects that line.
    OpenButton(TopEdge, 1, "", 1, 8, 1, width_ + 8, 4);
    OpenButton(ListArea, 1, "", 2, 7, 13, width_ + 9, 4);
    OpenButton(BottomEdge, 1, "", 14, 8, 14, width_ + 8, 4);
    DrawList();
    SetThumb();

    int result = -1;
    while (result < 0) {
      RunDialog(focus_ == ListFocus ? 0 : focus_, 0, 0, 0);
      const int top = top_, cur = cur_;
      switch (TakeDialogEvent()) {
        case Code::ControlChosen:
          result = Chosen(GetDialogEvent(EventControl));
          break;
        case Code::Enter:
          result = focus_ == CancelButton ? 0 : Current();
          break;
        case Code::Tab:
          // The focus goes round list, OK, Cancel. OK already looks like the default button while
          // the list has the focus, so only steps to or from Cancel change the buttons.
          if (focus_ == ListFocus) {
            focus_ = OkButton;
          } else if (focus_ == OkButton) {
            SetButtons(ButtonNormal, ButtonDefault);
            focus_ = CancelButton;
          } else {
            SetButtons(ButtonDefault, ButtonNormal);
            focus_ = ListFocus;
          }
          break;
        case Code::ShiftTab:
          if (focus_ == ListFocus) {
            SetButtons(ButtonNormal, ButtonDefault);
            focus_ = CancelButton;
          } else if (focus_ == OkButton) {
            focus_ = ListFocus;
          } else {
            SetButtons(ButtonDefault, ButtonNormal);
            focus_ = OkButton;
          }
          break;
        case Code::Escape:
          result = 0;
          break;
        case Code::Up:
        case Code::Left:
          if (focus_ == ListFocus) LineUp();
          break;
        case Code::Down:
        case Code::Right:
          if (focus_ == ListFocus) LineDown();
          break;
        // Unlike the arrow keys, these four act wherever the focus is.
        case Code::Home: Jump(1); break;
        case Code::End: Jump(10); break;
        case Code::PgUp: PageUp(); break;
        case Code::PgDn: PageDown(); break;
        default: break;
      }
      if (result < 0 && (top != top_ || cur != cur_)) {
        DrawList();
        SetThumb();
      }
    }
    CloseWindow(0);
    return result;
  }

 private:
  int Current() const { return top_ + cur_ - 1; }

  // A mouse pick; -1 while the list goes on.
  int Chosen(int control) {
    switch (control) {
      case ListControl: {
        const int position = GetDialogEvent(EventScrollPosition);
        if (position == -1) {
          LineUp();
        } else if (position == -2) {
          LineDown();
        } else {
          Jump(position);
        }
        return -1;
      }
      case OkButton: return Current();
      case CancelButton: return 0;
      case TopEdge: LineUp(); return -1;
      case BottomEdge: LineDown(); return -1;
      case ListArea:
        // A pick below the last item of a short list selects that item. Comparing a line with
        // count_ is right because top_ is 1 in such a list.
        cur_ = std::min(std::clamp(GetDialogEvent(EventAreaRow), 1, ShownLines), count_);
        DrawList();
        SetThumb();
        return -1;
      default: return -1;
    }
  }

  // The buttons' states when the focus moves between them with ToggleButton.
  void SetButtons(int ok, int cancel) {
    // A toggle swaps the two states, so a button that already has the wanted one must be left
    // alone.
    if (GetButtonState(OkButton) != ok) ToggleButton(OkButton);
    if (GetButtonState(CancelButton) != cancel) ToggleButton(CancelButton);
  }

  void DrawList() {
    // One fixed length makes the highlight a full bar and lets a short text wipe a longer one on
    // scrolling.
    const auto length = static_cast<std::size_t>(width_ + 1);
    for (int i = top_; i <= top_ + ShownLines - 1 && i <= count_; ++i) {
      std::string line = items_[static_cast<std::size_t>(i - 1)].substr(0, length);
      line.resize(length, ' ');
      if (i == Current()) {
        SetWindowTextColor(7, 0);
      } else {
        SetWindowTextColor(0, 7);
      }
      SetWindowCursor(i - top_ + 2, 8);
      PrintInWindow(-1, line);
    }
    SetWindowTextColor(0, 7);
  }

  void SetThumb() {
    int position = 1;
    // The first item is a case of its own: in a list of one, 1 * 10 / 1 would put the thumb at the
    // bottom. Item 7 of 28 gives 2.5, so position 2.
    if (top_ != 1 || cur_ != 1) position = std::clamp(RoundHalfEven(Current() * 10, count_), 1, 10);
    SetButtonState(ListControl, position);
  }

  void LineUp() {
    if (--cur_ < 1) {
      cur_ = 1;
      top_ = std::max(1, top_ - 1);
    }
  }

  void LineDown() {
    if (count_ > ShownLines) {
      if (++cur_ > ShownLines) {
        cur_ = ShownLines;
        // Takes the scroll back when it would leave an empty last line: with 20 items top_ stops
        // at 9.
        if (++top_ + ShownLines - 1 > count_) --top_;
      }
    } else if (cur_ + 1 <= count_) {
      ++cur_;
    }
  }

  void PageUp() {
    top_ -= ShownLines;
    if (top_ < 1) {
      top_ = 1;
      cur_ = 1;
    }
  }

  void PageDown() {
    if (count_ > ShownLines) {
      top_ += ShownLines;
      if (top_ + ShownLines - 1 > count_) {
        // The last page is kept full: with 30 items top_ goes 1, 13, 19, and the highlight lands
        // on item 30.
        top_ = count_ - ShownLines + 1;
        cur_ = ShownLines;
      }
    } else {
      cur_ = count_;
    }
  }

  void Jump(int position) {
    // The end positions go to the very ends, which the proportion would miss: 30 * 1 / 10 is item
    // 3. A short list can round to 0, as 2 * 2 / 10 does, and the clamp lifts that to 1.
    int target = position == 1 ? 1 : position == 10 ? count_ : RoundHalfEven(count_ * position, 10);
    target = std::clamp(target, 1, count_);
    // Scrolls only if target is out of view. With 30 items and top_ 1, position 5 means item 15,
    // which gives top_ 4 and cur_ 12.
    cur_ = target - top_ + 1;
    if (cur_ <= 0) {
      top_ = target;
      cur_ = 1;
    } else if (cur_ > ShownLines) {
      cur_ = ShownLines;
      top_ = target - ShownLines + 1;
    }
  }

  // A view of the caller's strings, which have to outlive Run().
  std::span<const std::string> items_;
  int count_;
  int width_;
  int top_ = 1;
  int cur_ = 1;
  int focus_ = ListFocus;
};

}  // namespace

int ShowListBox(std::span<const std::string> items, int count, int width) {
  // An empty list has nothing to choose; a count beyond the items would read
  // past them.
  count = std::min(count, static_cast<int>(items.size()));
  if (count < 1) return 0;
  return ListBox(items, count, std::clamp(width, 14, 55)).Run();
}

}  // namespace toolkit
