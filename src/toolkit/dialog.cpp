/*
 * Polls the mouse and the keyboard in turn for the current window until one of them sets an event
 * code, then returns so that the caller can decide. RunDialog builds a fresh DialogRun, which
 * turns the window's controls and edit fields into screen rectangles, sets the focus, loops and
 * finally stores the edited text. The event and the pace of a held mouse button outlive the run in
 * function-local statics. Presses and releases are matched against separate rectangle lists.
 * GetDialogEvent must be called with selector 0 first, because that moves the event's data to
 * where the other selectors read.
 */
#include "toolkit/dialog.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/speaker.h"
#include "toolkit/controls.h"
#include "toolkit/menu_bar.h"
#include "toolkit/mouse.h"
#include "toolkit/screen_blocks.h"
#include "toolkit/windows.h"

namespace toolkit {
namespace {

using Code = DialogEventCode;

// All zero means no data. Only the members that belong to the event are filled in, so which ones
// mean something depends on the event code.
struct EventData {
  int editField = 0;
  int cornerWindow = 0;
  int control = 0;
  int window = 0;
  int scrollPosition = 0;
  int areaRow = 0;
  int areaCol = 0;
};

// The data exist twice so that the caller can go on querying the taken set while new input fills
// the pending one. The code has no second copy: it stays readable until the next run clears it.
struct EventState {
  Code code = Code::None;
  EventData pending;
  EventData taken;
};

EventState& Events() {
  static EventState state;
  return state;
}

// Holding the button down on an arrow or a list repeats its event. The
// repeats are paced as a held key repeats, so that a list scrolls at a
// readable speed whatever the speed of the machine.
constexpr auto FirstRepeatDelay = std::chrono::milliseconds{400};
// When the caller returns at once, a held press gives events at about 0, 400, 480 and 560 ms.
constexpr auto RepeatInterval = std::chrono::milliseconds{80};

// Kept outside DialogRun because each repeat is an event and so ends a run: the next run has to
// know that the button was already down and how many repeats have gone by.
struct RepeatPace {
  bool held = false;  // the last press event came from a button still held
  int repeats = 0;
  platform::Clock::time_point last{};
};

RepeatPace& Pace() {
  static RepeatPace pace;
  return pace;
}

constexpr char DragBarChar = '\xB0';

enum class Spot { DragBar, ResizeCorner, Button, Area, ScrollBar, EditField, CornerBox, ReleaseArea };

// A screen rectangle that the mouse acts on, with the control or edit field
// it belongs to.
struct HotSpot {
  // Buttons stand in both the press and the release list, the corner box and release areas in the
  // release list alone, and the other kinds in the press list alone.
  Spot kind;
  int handle = 0;
  int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
  // Both edges are inclusive, so a rectangle whose col2 is less than col1, as for a field of
  // visible length 0, contains no cell.
  bool Contains(int row, int col) const { return row >= row1 && row <= row2 && col >= col1 && col <= col2; }
};

// Captions are kept padded with blanks, so the drawn width of a button has to be worked out from
// the trimmed text. Text of blanks alone gives an empty string.
std::string TrimRight(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

// Keys of the event table, whatever has the focus.
Code EventForKey(const std::string& key) {
  // Keys come as strings: one character for an ordinary key, code 0 plus a scan code for an
  // extended one, and the word "menu" for a menu choice.
  if (key == "menu") return Code::Menu;
  if (key.size() == 1) {
    switch (key[0]) {
      case '\r': return Code::Enter;
      case '\t': return Code::Tab;
      case '\x1B': return Code::Escape;
      case ' ': return Code::Space;
      case '+': return Code::Plus;
      case '-': return Code::Minus;
      case '\x10': return Code::CtrlP;
      case '\x13': return Code::CtrlS;
      default: return Code::None;
    }
  }
  if (key.size() == 2 && key[0] == '\0') {
    // Scan codes are compared as unsigned values, since a plain char may be negative from 128 up.
    const auto scan = static_cast<std::uint8_t>(key[1]);
    // F1 to F10 have consecutive scan codes and consecutive event numbers from 30, so the distance
    // from F1 carries over: F3 is 2 past F1 and gives 32. Both sequences must stay unbroken.
    if (scan >= platform::scan::F1 && scan <= platform::scan::F10)
      return static_cast<Code>(EventNumber(Code::F1) + scan - platform::scan::F1);
    switch (scan) {
      case platform::scan::ShiftTab: return Code::ShiftTab;
      case platform::scan::Up: return Code::Up;
      case platform::scan::Down: return Code::Down;
      case platform::scan::Left: return Code::Left;
      case platform::scan::Right: return Code::Right;
      case platform::scan::Home: return Code::Home;
      case platform::scan::End: return Code::End;
      case platform::scan::PgUp: return Code::PgUp;
      case platform::scan::PgDn: return Code::PgDn;
      case platform::scan::Insert: return Code::Insert;
      case 103: return Code::CtrlF10;
      default: return Code::None;
    }
  }
  return Code::None;
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool IsLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }
char Upper(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch; }

// Accept lets the character into the field, Silent drops it without a sound, and Beep drops it and
// sounds the speaker.
enum class Filter { Accept, Silent, Beep };

// What the field's input kind makes of a typed character; ch is upper-cased
// where the kind wants capitals.
Filter FilterChar(char& ch, int kind) {
  // The unsigned value puts characters from 128 up above 126, so they are dropped here with the
  // control codes and not taken for negative numbers.
  const auto code = static_cast<unsigned char>(ch);
  if (code < 32 || code > 126) return Filter::Silent;
  if (std::string_view("\"(),/;<=>?@").find(ch) != std::string_view::npos) return Filter::Silent;
  // Colon and backslash pass this point for the two text kinds only; elsewhere they are dropped
  // silently and never reach the beep below.
  if ((ch == ':' || ch == '\\') && kind != 4 && kind != 5) return Filter::Silent;
  switch (kind) {
    case 1:
    case 3:
      return IsDigit(ch) ? Filter::Accept : Filter::Beep;
    case 2:
      // Capitals are made before the test, so "b" is accepted as "B" while "g" becomes "G" and
      // beeps. The caller's character is changed through the reference, and that is the one
      // written to the field.
      ch = Upper(ch);
      return IsDigit(ch) || (ch >= 'A' && ch <= 'F') ? Filter::Accept : Filter::Beep;
    case 4:
    case 5:
      if (kind == 5 && ch == '.') return Filter::Beep;
      ch = Upper(ch);
      if (IsDigit(ch) || IsLetter(ch)) return Filter::Accept;
      return std::string_view(" +-.*:\\!#$%&'[]^_`{|}~").find(ch) != std::string_view::npos ? Filter::Accept
                                                                                               : Filter::Beep;
    case 7:
      ch = Upper(ch);
      return IsDigit(ch) || IsLetter(ch) || ch == ' ' || ch == '*' ? Filter::Accept : Filter::Beep;
    case 6:
      return Filter::Beep;
    default:
      return Filter::Silent;
  }
}

// One run of RunDialog: the window's hot spots, the focus and the field
// being edited.
class DialogRun {
 public:
  // A current window must exist, since its record is dereferenced at once; RunDialog checks this
  // beforehand. decimalPos counts from 1 and point_ from 0, so decimalPos 3 puts the point in cell
  // 2, as in "12.50".
  DialogRun(int startButton, int startEditField, int inputKind, int decimalPos)
      : window_(*CurrentWindowRecord()), kind_(inputKind), point_(decimalPos - 1) {
    BuildHotSpots();
    if (startEditField > 0) fieldSlot_ = FindEditFieldSlot(startEditField);
    // The button gets the focus only if no edit field was found, so an unknown field handle falls
    // back to startButton. If neither is found, both slots stay 0 and nothing has the focus.
    if (fieldSlot_ == 0 && startButton > 0) buttonSlot_ = FindButtonSlot(startButton);
    if (fieldSlot_ != 0) {
      const EditFieldRecord& f = EditFields()[fieldSlot_];
      if (kind_ != 6) {
        // The value ends at the first code 0; without one, find returns npos and the minimum takes
        // the whole string. The resize then cuts or pads it to exactly the visible cells, a length
        // the editing methods keep.
        text_ = f.Text.substr(0, std::min(f.Text.find('\0'), f.Text.size()));
        text_.resize(static_cast<std::size_t>(f.VisibleLength), ' ');
        DrawField(true);
      }
    }
    CursorToFocus();
  }

  void Run() {
    // The mouse step comes first. It also returns without an event when a key is waiting, so that
    // the keyboard step can read that key before the mouse is looked at again.
    while (Events().code == Code::None) {
      MouseStep();
      if (Events().code != Code::None) break;
      KeyboardStep();
    }
    Finish();
  }

 private:
  bool Modal() const { return window_.Kind < 0; }
  // True for input kind 6 as well, where the field has the focus but takes no typing. Code that
  // draws or changes text therefore tests kind_ too.
  bool Editing() const { return fieldSlot_ != 0; }
  EditFieldRecord& Field() { return EditFields()[fieldSlot_]; }
  int Width() { return static_cast<int>(text_.size()); }

  // Computes screen rectangles once per run. Moving or resizing the window makes them stale, which
  // is harmless because both end the run with an event and the next run builds new ones. Find
  // returns the first match, so the order here decides overlaps: frame parts, then controls in the
  // order of opening, then edit fields.
  void BuildHotSpots() {
    const WindowRecord& w = window_;
    const std::string frame = GetFrameString(w.Kind);
    // The frame string shows what the frame offers: its second character marks a top edge that
    // drags the window, its ninth a corner that resizes it, its first a corner box. The frame lies
    // one cell outside Row1 to Row2 and Col1 to Col2.
    if (frame[1] == DragBarChar) pressed_.push_back({Spot::DragBar, 0, w.Row1 - 1, w.Col1, w.Row1 - 1, w.Col2});
    if (frame[8] == '+') pressed_.push_back({Spot::ResizeCorner, 0, w.Row2 + 1, w.Col2 + 1, w.Row2 + 1, w.Col2 + 1});
    if (frame[0] == '=') released_.push_back({Spot::CornerBox, 0, w.Row1 - 1, w.Col1 - 1, w.Row1 - 1, w.Col1 - 1});
    // Turns window positions, which count from 1, into screen positions, hence the -1: row 1 of a
    // window whose Row1 is 5 is screen row 5.
    const auto screen = [&](const ControlRecord& c, Spot kind, int r1, int c1, int r2, int c2) {
      return HotSpot{kind, c.Handle, w.Row1 + r1 - 1, w.Col1 + c1 - 1, w.Row1 + r2 - 1, w.Col1 + c2 - 1};
    };
    for (int i = 1; i <= ControlCount(); ++i) {
      const ControlRecord& c = Controls()[i];
      // Handles are unique only within a window, so entries of other windows must be skipped or
      // their rectangles would answer with this window's handles.
      if (c.Window != w.Handle) continue;
      // A button covers its trimmed caption plus four cells: "OK" at column 5 ends at 5 + 2 + 3 =
      // 10, six cells in all.
      const int last = c.Col1 + static_cast<int>(TrimRight(c.Caption).size()) + 3;
      switch (c.Kind) {
        case 1:
        case 2:
        case 3:
          // The press shows the button pressed and the release chooses it, so the same rectangle
          // goes into both lists.
          pressed_.push_back(screen(c, Spot::Button, c.Row1, c.Col1, c.Row1, last));
          released_.push_back(screen(c, Spot::Button, c.Row1, c.Col1, c.Row1, last));
          break;
        case 4:
          pressed_.push_back(screen(c, Spot::Area, c.Row1, c.Col1, c.Row2, c.Col2));
          break;
        case 5:
          released_.push_back(screen(c, Spot::ReleaseArea, c.Row1, c.Col1, c.Row2, c.Col2));
          break;
        case 6:
          pressed_.push_back(screen(c, Spot::ScrollBar, c.Row1, c.Col1, c.Row2, c.Col1));
          break;
        case 7:
          pressed_.push_back(screen(c, Spot::ScrollBar, c.Row1, c.Col1, c.Row1, c.Col2));
          break;
        default:
          break;
      }
    }
    for (int i = 1; i <= EditFieldCount(); ++i) {
      const EditFieldRecord& f = EditFields()[i];
      if (f.Window != w.Handle) continue;
      // The right edge is the field's last visible cell: column 3 with 10 cells runs to window
      // column 12, which is w.Col1 + 11 on the screen.
      pressed_.push_back({Spot::EditField, f.Handle, w.Row1 + f.Row - 1, w.Col1 + f.Col - 1, w.Row1 + f.Row - 1,
                          w.Col1 + f.Col + f.VisibleLength - 2});
    }
  }

  static const HotSpot* Find(const std::vector<HotSpot>& spots, int row, int col) {
    for (const HotSpot& s : spots)
      if (s.Contains(row, col)) return &s;
    return nullptr;
  }

  void Event(Code code) { Events().code = code; }

  // The field in inverse colours while it is edited, in its own colours once
  // the focus leaves it.
  void DrawField(bool inverse) {
    const EditFieldRecord& f = EditFields()[fieldSlot_];
    MouseHidden hidden;
    if (inverse) {
      // Foreground and background change places for the inverse look.
      platform::SetColor(f.Back, f.Fore);
    } else {
      platform::SetColor(f.Fore, f.Back);
    }
    platform::Locate(window_.Row1 + f.Row - 1, window_.Col1 + f.Col - 1);
    platform::PrintText(text_);
  }

  void ShowCursorAt(int row, int col) {
    platform::Locate(row, col);
    platform::SetCursorVisible(true);
  }

  // Puts the cursor back on whatever has the focus, or hides it when nothing has or when the kind
  // is FocusOnly. Called after each edit and after a mouse release, since drawing and presses move
  // the cursor.
  void CursorToFocus() {
    if (kind_ == 6 || (fieldSlot_ == 0 && buttonSlot_ == 0)) {
      platform::SetCursorVisible(false);
    } else if (Editing()) {
      const EditFieldRecord& f = Field();
      ShowCursorAt(window_.Row1 + f.Row - 1, window_.Col1 + f.Col - 1 + edit_);
    } else {
      CursorToControl(Controls()[buttonSlot_]);
    }
  }

  void CursorToControl(const ControlRecord& c) {
    // Areas show the cursor in their first cell, other controls one cell further right: with the
    // window's Col1 at 10, a button at column 5 starts in screen column 14 and gets the cursor in
    // 15.
    const bool area = c.Kind == 4 || c.Kind == 5;
    ShowCursorAt(window_.Row1 + c.Row1 - 1, window_.Col1 + c.Col1 - (area ? 1 : 0));
  }

  // A push button held down shows pressed; it gets its own state back when
  // the button is released elsewhere, or on another button.
  void ShowPressed(int handle) {
    // Called over and over while the button is held. Without this test a second call would record
    // the pressed state as the former one, and the button would stay pressed for good.
    if (pressedHandle_ == handle) return;
    RestorePressed();
    pressedHandle_ = handle;
    formerState_ = GetButtonState(handle);
    SetButtonState(handle, ButtonPressed);
  }

  void RestorePressed() {
    if (pressedHandle_ == 0) return;
    // Runs before pressedHandle_ is cleared, because the handle says which button gets
    // formerState_ back. A handle of 0 means none is shown pressed, so extra calls do nothing.
    SetButtonState(pressedHandle_, formerState_);
    pressedHandle_ = 0;
  }

  // Waits a little for the mouse while its button is held, so that holding it
  // costs no CPU.
  static void WaitForMouse() {
    platform::FlushScreen();
    platform::WaitForKeyOrLine(std::chrono::milliseconds(10));
  }

  // A key typed while the button is held comes before the release in the
  // input; the keyboard step reads it first.
  static bool KeyWaiting() { return platform::PeekInput() == platform::NextInput::Key; }

  // Waits, without spinning, until the next repeat of a held press is due;
  // false when the button is let go first (row, col and left then say where).
  bool WaitForRepeat(int& row, int& col, int& left, int& right) {
    RepeatPace& pace = Pace();
    // Measured from the last event, so the time the caller spent handling it counts towards the
    // delay. If that time has already passed, the loop below is skipped and the press repeats at
    // once.
    const auto due = pace.last + (pace.repeats == 0 ? FirstRepeatDelay : RepeatInterval);
    while (platform::Clock::now() < due) {
      // Returns false with left still nonzero, which lets the caller tell a waiting key from a
      // release.
      if (KeyWaiting()) return false;
      WaitForMouse();
      ReadMouse(row, col, left, right);
      if (left == 0) return false;
    }
    ++pace.repeats;
    return true;
  }

  // Follows the button from press to release. While it is down, each pass acts on the rectangle
  // under the pointer; once it is up with no event set, the release list decides. Presses in row 1
  // are not handled here, as window frames begin at row 2.
  void MouseStep() {
    int row = 0, col = 0, left = 0, right = 0;
    ReadMouse(row, col, left, right);
    bool held = false;
    RepeatPace& pace = Pace();
    // A button seen up ends the series of repeats, so the next press acts at once and not after a
    // delay.
    if (left == 0) pace = RepeatPace{};
    while (left != 0 && row != 1 && Events().code == Code::None) {
      held = true;
      if (const HotSpot* spot = Find(pressed_, row, col)) {
        const bool repeats = spot->kind == Spot::Area || spot->kind == Spot::ScrollBar;
        // Only a press that continues from an earlier event waits. After a release the pace is
        // cleared and the code below the loop still sees the release; after a waiting key the step
        // ends with left nonzero.
        if (repeats && pace.held && !WaitForRepeat(row, col, left, right)) {
          if (left == 0) pace = RepeatPace{};
          break;
        }
        Press(*spot, row, col);
      }
      if (Events().code != Code::None) {
        // The first event of a press starts the count at 0, which selects the 400 ms delay. Later
        // events leave the count alone, so the 80 ms interval applies.
        if (!pace.held) pace.repeats = 0;
        pace.held = true;
        pace.last = platform::Clock::now();
        return;
      }
      const int lastRow = row, lastCol = col;
      ReadMouse(row, col, left, right);
      // Waits only while the pointer rests; when it moves, the next pass follows it at once.
      if (left != 0 && row == lastRow && col == lastCol) {
        if (KeyWaiting()) return;
        WaitForMouse();
      }
    }
    // A release counts only if this step also saw the button down. Otherwise every idle pass, with
    // the button up, would choose whatever lies under the pointer.
    if (!held || left != 0 || row == 1 || Events().code != Code::None) return;
    if (const HotSpot* spot = Find(released_, row, col)) {
      if (spot->kind == Spot::CornerBox) {
        Events().pending.cornerWindow = window_.Handle;
        Event(Code::CornerBox);
      } else {
        Events().pending.control = spot->handle;
        if (spot->kind == Spot::ReleaseArea) {
          // The cell within the area counts from 1, so its top left cell is 1, 1.
          Events().pending.areaRow = row - spot->row1 + 1;
          Events().pending.areaCol = col - spot->col1 + 1;
        }
        Event(Code::ControlChosen);
      }
    } else if (!Modal()) {
      // Reached only when no release rectangle was hit. A release on empty space in the window
      // itself, or where no window lies, gives no event.
      const int other = FindWindowAt(row, col);
      if (other != 0 && other != window_.Handle) {
        Events().pending.window = other;
        Event(Code::OtherWindow);
      }
    }
    RestorePressed();
    // A press on a button moved the cursor there, so it has to return to the focus.
    CursorToFocus();
  }

  void Press(const HotSpot& spot, int row, int col) {
    EventData& data = Events().pending;
    switch (spot.kind) {
      case Spot::Button: {
        const int slot = FindButtonSlot(spot.handle);
        // Only push buttons have a pressed state; for check boxes and option buttons State holds
        // off or on and must not be overwritten. The slot is looked up again because the rectangle
        // holds just the handle.
        if (slot != 0 && Controls()[slot].Kind == 1) ShowPressed(spot.handle);
        if (slot != 0) CursorToControl(Controls()[slot]);
        break;
      }
      case Spot::Area:
        data.control = spot.handle;
        data.areaRow = row - spot.row1 + 1;
        data.areaCol = col - spot.col1 + 1;
        Event(Code::ControlChosen);
        break;
      case Spot::ScrollBar: {
        // A bar one cell long counts as horizontal; its only cell has offset 0 and reports -1.
        const bool vertical = spot.col1 == spot.col2 && spot.row1 != spot.row2;
        const int offset = vertical ? row - spot.row1 : col - spot.col1;
        const int last = vertical ? spot.row2 - spot.row1 : spot.col2 - spot.col1;
        data.control = spot.handle;
        // The two end cells are arrows and give -1 and -2; cells between give their offset. On a
        // bar from row 5 to row 14, row 5 gives -1, row 14 gives -2 and row 8 gives 3.
        data.scrollPosition = offset == 0 ? -1 : offset == last ? -2 : offset;
        Event(Code::ControlChosen);
        break;
      }
      case Spot::EditField:
        // The focus is about to leave, so the field goes back to its own colours before the run
        // ends. Kind 6 never drew it inverse and has no text loaded.
        if (Editing() && kind_ != 6) DrawField(false);
        data.editField = spot.handle;
        Event(Code::EditFieldClicked);
        break;
      case Spot::DragBar:
        DragWindow(row, col);
        Event(Code::Moved);
        break;
      case Spot::ResizeCorner:
        DragResizeCorner();
        Event(Code::Resized);
        break;
      default:
        break;
    }
  }

  // Follows the pointer with the whole window, its image carried along, while
  // the button is held; the frame stays on rows 2-25 and columns 1-80.
  void DragWindow(int row, int col) {
    WindowRecord& w = Windows()[window_.Handle];
    // Limiting the pointer limits the window, which needs no clamping of its own. With the window
    // on rows 5 to 10 and the bar pressed in row 4, the pointer may go from 4 - 2 = 2 to 4 + 14 =
    // 18, which puts Row1 at 3 and Row2 at 24 at the extremes, the frame on rows 2 and 25.
    SetMouseArea(row - (w.Row1 - 3), col - (w.Col1 - 2), row + (24 - w.Row2), col + (79 - w.Col2));
    // The -1 only gets the loop started; the first ReadMouse replaces it.
    int left = -1, right = 0;
    while (left != 0) {
      int r = row, c = col;
      ReadMouse(r, c, left, right);
      if (r != row || c != col) {
        MouseHidden hidden;
        RemoveShadow();
        // The order matters: the window's image is saved before the background is put back over
        // it, and the background at the new place is saved before the image is drawn there.
        // Swapping either pair would save the wrong cells.
        SaveWindowImage(w.Handle);
        RestoreUnderWindow(w.Handle);
        w.Row1 += r - row, w.Row2 += r - row;
        w.Col1 += c - col, w.Col2 += c - col;
        SaveUnderWindow(w.Handle);
        RestoreWindowImage(w.Handle);
        ScreenBuffers()[w.Handle][2].clear();
        DrawShadow();
        row = r, col = c;
      } else if (left != 0) {
        if (KeyWaiting()) break;
        WaitForMouse();
      }
    }
    // Gives the pointer the whole 25 by 80 screen again, also when a waiting key ended the drag
    // early.
    SetMouseArea(1, 1, 25, 80);
  }

  // The bottom-right frame corner follows the pointer; the window is drawn
  // afresh at its new size (its owner redraws the inside on the event).
  void DragResizeCorner() {
    WindowRecord& w = Windows()[window_.Handle];
    // The corner lies one cell outside the inner area, so the smallest pointer position leaves an
    // inner area of one row and one column.
    SetMouseArea(w.Row1 + 1, w.Col1 + 1, 25, 80);
    int row = w.Row2 + 1, col = w.Col2 + 1, left = -1, right = 0;
    while (left != 0) {
      int r = row, c = col;
      ReadMouse(r, c, left, right);
      if (r != row || c != col) {
        MouseHidden hidden;
        RemoveShadow();
        // The old background goes back while Row2 and Col2 still hold the old size; only then do
        // they change, and the background for the new size is saved before the frame is drawn over
        // it.
        RestoreUnderWindow(w.Handle);
        w.Row2 = std::clamp(r - 1, w.Row1, 24);
        w.Col2 = std::clamp(c - 1, w.Col1, 79);
        SaveUnderWindow(w.Handle);
        DrawFrame(w.Row1 - 1, w.Col1 - 1, w.Row2 + 1, w.Col2 + 1, w.FrameFore, w.FrameBack, GetFrameString(w.Kind), 1);
        DrawWindowTitle();
        for (int i = 1; i <= ControlCount(); ++i)
          if (Controls()[i].Window == w.Handle) DrawButton(Controls()[i].Handle);
        DrawShadow();
        row = r, col = c;
      } else if (left != 0) {
        if (KeyWaiting()) break;
        WaitForMouse();
      }
    }
    SetMouseArea(1, 1, 25, 80);
  }

  // A mouse report waiting in the input is left to the mouse step, which
  // sees each report on its own: read by the keyboard, a press and its
  // release could reach the driver in one turn of the loop.
  static bool MouseReportNext() { return platform::PeekInput() == platform::NextInput::Mouse; }

  void KeyboardStep() {
    if (MouseReportNext()) return;
    // Only a window that is not modal reads keys through the menu, so a modal one gets no Menu
    // event.
    const std::string key = Modal() ? platform::ReadKey() : ReadKeyWithMenu();
    if (key.empty()) return;
    if (Editing()) {
      EditKey(key);
    } else {
      const Code code = EventForKey(key);
      // Without a focused edit field, the space bar is an event for kinds 1 and 6 only and is
      // dropped for the rest.
      if (code == Code::Space && kind_ != 1 && kind_ != 6) return;
      if (code != Code::None) Event(code);
    }
  }

  // Sorts keys in three steps: those that end the run as events, those that move the edit cursor,
  // and the rest, which edit the text. The same key can fall either way: "+" is an event for kind
  // 6 but a character for kind 4.
  void EditKey(const std::string& key) {
    const Code code = EventForKey(key);
    switch (code) {
      case Code::Enter:
      case Code::Escape:
      case Code::Insert:
      case Code::Home:
      case Code::End:
      case Code::PgUp:
      case Code::PgDn:
      case Code::Menu:
      case Code::CtrlF10:
      case Code::CtrlP:
      case Code::CtrlS:
        Event(code);
        return;
      case Code::Tab:
      case Code::ShiftTab:
      case Code::Up:
      case Code::Down:
        // These keys take the focus elsewhere, so the field loses its inverse colours first.
        // Enter, Escape and the others above leave it as it is.
        if (kind_ != 6) DrawField(false);
        Event(code);
        return;
      case Code::Left:
      case Code::Right:
        if (kind_ == 6) {
          Event(code);
        } else if (kind_ != 0) {
          Move(code == Code::Right ? 1 : -1);
        }
        return;
      case Code::Space:
      case Code::Plus:
      case Code::Minus:
        if (kind_ == 6 || (code == Code::Space && kind_ == 1)) {
          Event(code);
          return;
        }
        break;  // typed as a character
      default:
        // Relies on F1 to F10 being consecutive in the enumeration.
        if (code >= Code::F1 && code <= Code::F10) {
          Event(code);
          return;
        }
        break;
    }
    if (kind_ == 0 || kind_ == 6) {
      if (key.size() == 1 && key != "\b") {
        char ch = key[0];
        // The filter is asked only whether to sound the speaker: kind 6 beeps at a letter, while
        // kind 0 stays silent at everything. Nothing is written.
        if (FilterChar(ch, kind_) == Filter::Beep) platform::Beep();
      }
      return;
    }
    // EventForKey has no event for Delete, so the key gets this far and is recognised by its
    // extended code.
    if (key == platform::ExtendedKey(platform::scan::Delete)) {
      Delete();
    } else if (key == "\b") {
      Backspace();
    } else if (key.size() == 1) {
      Type(key[0]);
    }
  }

  // The cell after (step 1) or before (-1) the edit cursor; the fixed decimal
  // point is passed over. -1 when the move would leave the field.
  int Neighbour(int step) const {
    int target = edit_ + step;
    // In "12.50" the point is cell 2, so a step right from cell 1 lands on 3 and a step left from
    // 3 lands on 1. The range is tested after the skip, so a point in the last cell also ends the
    // movement.
    if (kind_ == 3 && target == point_) target += step;
    return target >= 0 && target < static_cast<int>(text_.size()) ? target : -1;
  }

  void Move(int step) {
    const int target = Neighbour(step);
    if (target < 0) {
      platform::Beep();
      return;
    }
    edit_ = target;
    CursorToFocus();
  }

  void Changed() {
    DrawField(true);
    CursorToFocus();
  }

  void Delete() {
    if (text_.empty() || edit_ >= Width()) {
      platform::Beep();
      return;
    }
    // A fixed point field blanks the cell in place, since closing the gap would shift the point.
    // Other kinds close up and add a blank to keep the length: "ABCD" with the cursor on B becomes
    // "ACD ".
    if (kind_ == 3) {
      if (edit_ != point_) text_[static_cast<std::size_t>(edit_)] = ' ';
    } else {
      text_.erase(static_cast<std::size_t>(edit_), 1);
      text_.push_back(' ');
    }
    Changed();
  }

  void Backspace() {
    if (edit_ <= 0 || Width() <= 1) {
      platform::Beep();
      return;
    }
    if (kind_ == 3) {
      // Steps over the point: in "12.50" with the cursor on 5, the 2 is blanked and the cursor
      // lands on its cell, giving "1 .50".
      const int target = Neighbour(-1);
      if (target < 0) {
        platform::Beep();
        return;
      }
      text_[static_cast<std::size_t>(target)] = ' ';
      edit_ = target;
    } else {
      text_.erase(static_cast<std::size_t>(edit_ - 1), 1);
      text_.push_back(' ');
      --edit_;
    }
    Changed();
  }

  void Type(char ch) {
    // The point is accepted only with the cursor on its cell. As the cursor's moves pass over that
    // cell, this happens only when editing starts there, with decimalPos 1.
    if (kind_ == 3 && ch == '.') {
      // A field of no cells has no point to write, even where decimalPos
      // names its first cell.
      if (edit_ != point_ || text_.empty()) {
        platform::Beep();
        return;
      }
      text_[static_cast<std::size_t>(edit_)] = '.';
      edit_ = std::min(edit_ + 1, Width() - 1);
      Changed();
      return;
    }
    const Filter filter = FilterChar(ch, kind_);
    if (filter == Filter::Silent) return;
    if (filter == Filter::Beep || text_.empty()) {
      platform::Beep();
      return;
    }
    const auto at = static_cast<std::size_t>(edit_);
    // Kinds 1 to 3 overwrite. Typing 7 on the 2 of "12.50" gives "17.50" with the cursor past the
    // point, on 5. In the last cell the cursor stays, so the next character replaces the one just
    // typed.
    if (kind_ <= 3) {
      text_[at] = ch;
      const int next = Neighbour(1);
      if (next >= 0) edit_ = next;
    } else if (edit_ == Width() - 1) {
      // The last cell takes the character; one that was there is lost, and
      // the speaker says so.
      const bool lost = text_[at] != ' ';
      text_[at] = ch;
      if (lost) platform::Beep();
    } else {
      // Inserting and dropping the last cell keeps the length: "x" typed on B of "AB  " gives "AXB
      // " with the cursor still on B.
      text_.insert(at, 1, ch);
      text_.pop_back();
      ++edit_;
    }
    Changed();
  }

  void Finish() {
    if (Editing()) {
      // The code 0 marks the end of the value, so trailing blanks within the visible length belong
      // to it. The rest is filled with blanks to the fixed 255 characters of the record.
      std::string stored = text_ + '\0';
      stored.resize(EditTextLength, ' ');
      Field().Text = stored;
    }
    platform::SetCursorVisible(false);
    // A button still shown pressed when the run ends must get its state back here, because
    // formerState_ is lost with this object.
    RestorePressed();
  }

  const WindowRecord& window_;
  int kind_;
  int point_;  // the fixed decimal point's cell, from 0 (input kind 3)
  std::vector<HotSpot> pressed_;
  std::vector<HotSpot> released_;
  int fieldSlot_ = 0;
  int buttonSlot_ = 0;
  // Every insertion is paired with a removal at the end and every removal with an added blank, so
  // the length never changes during a run.
  std::string text_;  // the field being edited, its visible length long
  int edit_ = 0;      // the edit cursor, from 0
  int pressedHandle_ = 0;
  int formerState_ = 0;
};

}  // namespace

void RunDialog(int startButton, int startEditField, int inputKind, int decimalPos) {
  if (CurrentWindowRecord() == nullptr) return;
  // Must come before the run: the code of the last event stays set even after it was taken, and
  // Run would return at once if it were not None.
  Events().code = Code::None;
  DialogRun run(startButton, startEditField, inputKind, decimalPos);
  run.Run();
}

int GetDialogEvent(int selector) {
  EventState& s = Events();
  switch (selector) {
    case EventCodeSelector:
      // The pending set is cleared after the copy, so data of this event cannot show up with a
      // later one. A second call with selector 0 returns the same code but replaces the taken data
      // with zeros.
      s.taken = s.pending;
      s.pending = EventData{};
      return EventNumber(s.code);
    case EventControl: return s.taken.control;
    case EventEditField: return s.taken.editField;
    case EventWindow: return s.taken.window;
    case EventAreaRow: return s.taken.areaRow;
    case EventAreaCol: return s.taken.areaCol;
    case EventScrollPosition: return s.taken.scrollPosition;
    default: return 0;
  }
}

}  // namespace toolkit
