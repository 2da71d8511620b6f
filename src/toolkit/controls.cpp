/*
 * Keeps the buttons, scroll bars, areas and edit fields of all windows in two tables and paints
 * them on the screen. Opening stores a record and draws it, a state change redraws it, and closing
 * wipes its cells before the record goes. Lookups match the handle and the current window
 * together, so the right window has to be current before a call; without one, opening, closing and
 * lookups do nothing. Records hold positions relative to their window, which are turned into
 * screen positions when drawing.
 */
#include "toolkit/controls.h"

#include <algorithm>

#include "platform/screen.h"
#include "toolkit/mouse.h"
#include "toolkit/windows.h"

namespace toolkit {
namespace {

constexpr std::string_view ButtonParameterError = "Error in Button Parameter";
constexpr std::string_view ResizableFieldError = "EditField cannot be opened on a window that can be re-sized!";

// Entries 1 to the count are in use, without holes. Slot 0 holds no entry, so the lookups can
// return 0 for "not found".
struct ControlState {
  ControlTable controls{};
  int controlCount = 0;
  EditFieldTable fields{};
  int fieldCount = 0;
};

ControlState& State() {
  static ControlState state;
  return state;
}

std::string TrimRight(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string Fixed(std::string_view text, std::size_t length) {
  std::string fixed(text.substr(0, std::min(text.size(), length)));
  fixed.resize(length, ' ');
  return fixed;
}

void PrintAt(int row, int col, std::string_view text) {
  platform::Locate(row, col);
  platform::PrintText(text);
}

bool WindowIsResizable(const WindowRecord& w) { return GetFrameString(w.Kind)[8] == '+'; }

// The scroll bar's number of thumb positions.
int BarLength(const ControlRecord& c) {
  // The two end cells are arrows: a bar on rows 2 to 13 has 13 - 2 - 1 = 10 positions.
  return c.Kind == static_cast<int>(ControlKind::VerticalScrollBar) ? c.Row2 - c.Row1 - 1 : c.Col2 - c.Col1 - 1;
}

bool IsScrollBar(int kind) {
  return kind == static_cast<int>(ControlKind::VerticalScrollBar) ||
         kind == static_cast<int>(ControlKind::HorizontalScrollBar);
}

int StateForKind(int kind, int state, const ControlRecord& c) {
  switch (kind) {
    case 1:
      return std::clamp(state, ButtonNormal, ButtonPressed);
    case 2:
    case 3:
      return std::clamp(state, 1, 2);
    case 6:
    case 7:
      // std::clamp would be undefined here for a bar too short to have a track, because its upper
      // bound would be below 1. This form then simply gives BarLength.
      return std::min(std::max(state, 1), BarLength(c));
    default:
      return state;
  }
}

void Draw(const ControlRecord& c, const WindowRecord& w) {
  // Window and control positions both count from 1, hence the - 1: row 2 in a window with Row1 4
  // is screen row 5.
  const int row = w.Row1 + c.Row1 - 1;
  const int col = w.Col1 + c.Col1 - 1;
  const std::string caption = TrimRight(c.Caption);
  MouseHidden hidden;
  switch (c.Kind) {
    case 1:
      // Each of the three looks takes the caption plus four cells, so a new state paints over the
      // old one without an erase.
      if (c.State == ButtonNormal || c.State == ButtonPressed) {
        if (c.State == ButtonNormal) {
          platform::SetColor(w.TextFore, w.TextBack);
        } else {
          platform::SetColor(w.TextBack, w.TextFore);
        }
        PrintAt(row, col, "< " + caption + " >");
      } else if (c.State == ButtonDefault) {
        platform::SetColor(w.Highlight, w.TextBack);
        PrintAt(row, col, "<");
        platform::SetColor(w.TextFore, w.TextBack);
        platform::PrintText(" " + caption + " ");
        platform::SetColor(w.Highlight, w.TextBack);
        platform::PrintText(">");
      }
      break;
    case 2:
      platform::SetColor(w.TextFore, w.TextBack);
      PrintAt(row, col, (c.State == 2 ? "[X] " : "[ ] ") + caption);
      break;
    case 3:
      platform::SetColor(w.TextFore, w.TextBack);
      PrintAt(row, col, (c.State == 2 ? std::string("(\x04) ") : std::string("( ) ")) + caption);
      break;
    case 6: {
      platform::SetColor(0, 7);
      PrintAt(row, col, "\x18");
      // The whole track is repainted, which also wipes the old thumb. State 1 is the cell just
      // below the up arrow.
      for (int r = c.Row1 + 1; r <= c.Row2 - 1; ++r) {
        PrintAt(w.Row1 + r - 1, col, r == c.Row1 + c.State ? "\xDB" : "\xB0");
      }
      PrintAt(w.Row1 + c.Row2 - 1, col, "\x19");
      break;
    }
    case 7: {
      platform::SetColor(0, 7);
      // The max keeps a negative length from becoming a huge size_t. The thumb is printed over the
      // finished track afterwards.
      PrintAt(row, col, "\x1B" + std::string(static_cast<std::size_t>(std::max(0, c.Col2 - c.Col1 - 1)), '\xB0') +
                            "\x1A");
      PrintAt(row, w.Col1 + c.Col1 + c.State - 1, "\xDB");
      break;
    }
    // Kinds 4 and 5 show nothing, and Erase passes over them in the same way.
    case 4:
    case 5:
      break;
    default:
      platform::SetColor(w.TextFore, w.TextBack);
      PrintAt(row, col, ButtonParameterError);
      break;
  }
}

void Erase(const ControlRecord& c, const WindowRecord& w) {
  const int row = w.Row1 + c.Row1 - 1;
  const int col = w.Col1 + c.Col1 - 1;
  MouseHidden hidden;
  platform::SetColor(w.FrameFore, w.FrameBack);
  switch (c.Kind) {
    case 1:
    case 2:
    case 3:
      // The same width as Draw used: the caption without its padding, plus four cells.
      PrintAt(row, col, std::string(TrimRight(c.Caption).size() + 4, ' '));
      break;
    case 6:
      for (int r = c.Row1; r <= c.Row2; ++r) PrintAt(w.Row1 + r - 1, col, " ");
      break;
    case 7:
      PrintAt(row, col, std::string(static_cast<std::size_t>(std::max(0, c.Col2 - c.Col1 + 1)), ' '));
      break;
    case 4:
    case 5:
      break;
    default:
      PrintAt(row, col, std::string(ButtonParameterError.size(), ' '));
      break;
  }
}

template <typename Record, int N>
void RemoveEntry(platform::Table<Record, N>& table, int& count, int slot) {
  // Moves the later entries down to close the hole: removing slot 2 of 4 moves entries 3 and 4
  // down, blanks entry 4 and leaves a count of 3. slot has to be within 1 to count, and slot
  // numbers found earlier may be out of date afterwards.
  for (int i = slot; i < count; ++i) table[i] = table[i + 1];
  table[count] = Record{};
  --count;
}

}  // namespace

// Hands out the live table, not a copy; a change made through it shows only at the next draw.
ControlTable& Controls() { return State().controls; }
int ControlCount() { return State().controlCount; }
EditFieldTable& EditFields() { return State().fields; }
int EditFieldCount() { return State().fieldCount; }
// Empties the records only; what is already on the screen stays there.
void ClearControlTables() { State() = ControlState{}; }

int FindButtonSlot(int handle) {
  const int window = GetCurrentWindow();
  if (CurrentWindowRecord() == nullptr) return 0;
  const ControlState& s = State();
  for (int i = 1; i <= s.controlCount; ++i)
    if (s.controls[i].Handle == handle && s.controls[i].Window == window) return i;
  return 0;
}

int FindEditFieldSlot(int handle) {
  const int window = GetCurrentWindow();
  if (CurrentWindowRecord() == nullptr) return 0;
  const ControlState& s = State();
  for (int i = 1; i <= s.fieldCount; ++i)
    if (s.fields[i].Handle == handle && s.fields[i].Window == window) return i;
  return 0;
}

void OpenButton(int handle, int state, std::string_view caption, int row1, int col1, int row2, int col2, int kind) {
  const WindowRecord* w = CurrentWindowRecord();
  if (w == nullptr) return;
  // A window that can be re-sized takes scroll bars but no other kind of control.
  if (WindowIsResizable(*w) && !IsScrollBar(kind)) return;
  ControlRecord c;
  c.Handle = handle;
  c.Window = w->Handle;
  c.Caption = Fixed(caption, CaptionLength);
  // Corners and kind are set before the state, because StateForKind measures a bar's track from
  // them.
  c.Row1 = row1, c.Col1 = col1, c.Row2 = row2, c.Col2 = col2;
  c.Kind = kind;
  // A state the kind cannot show is brought into its range.
  c.State = StateForKind(kind, state, c);
  // A control already open under this handle is wiped and replaced. Closing it before the count is
  // checked lets a full table still take the replacement; a new control beyond MaxControls is
  // dropped silently.
  CloseButton(handle);
  ControlState& s = State();
  if (s.controlCount >= MaxControls) return;
  s.controls[++s.controlCount] = c;
  Draw(c, *w);
}

void CloseButton(int handle) {
  const WindowRecord* w = CurrentWindowRecord();
  if (w == nullptr) return;
  ControlState& s = State();
  if (handle == 0) {
    // Runs backwards because RemoveEntry moves later entries down, and those have been looked at
    // already.
    for (int i = s.controlCount; i >= 1; --i) {
      if (s.controls[i].Window != w->Handle) continue;
      Erase(s.controls[i], *w);
      RemoveEntry(s.controls, s.controlCount, i);
    }
    return;
  }
  const int slot = FindButtonSlot(handle);
  if (slot == 0) return;
  // Erase needs the record's place and caption, so it has to come before the removal.
  Erase(s.controls[slot], *w);
  RemoveEntry(s.controls, s.controlCount, slot);
}

int GetButtonState(int handle) {
  const int slot = FindButtonSlot(handle);
  // 0 means no such control in the current window; kinds 1 to 3 have states from 1 up.
  return slot == 0 ? 0 : State().controls[slot].State;
}

void SetButtonState(int handle, int state) {
  const int slot = FindButtonSlot(handle);
  if (slot == 0) return;
  ControlRecord& c = State().controls[slot];
  switch (c.Kind) {
    case 1:
      // An out-of-range state leaves the old one in place here, whereas OpenButton brings it into
      // range.
      if (state >= 1 && state <= 3) c.State = state;
      break;
    case 2:
    case 3:
      if (state >= 1 && state <= 2) c.State = state;
      break;
    case 6:
    case 7:
      // The thumb stays on the track: a position beyond it would be drawn
      // over the arrows or outside the bar and never be wiped.
      c.State = StateForKind(c.Kind, state, c);
      break;
    default:
      break;
  }
  Draw(c, *CurrentWindowRecord());
}

void DrawButton(int handle) {
  const int slot = FindButtonSlot(handle);
  if (slot != 0) Draw(State().controls[slot], *CurrentWindowRecord());
}

void ToggleButton(int handle) {
  const int slot = FindButtonSlot(handle);
  if (slot == 0) return;
  ControlRecord& c = State().controls[slot];
  // Only states 1 and 2 change places; any other, such as a push button's 3, is kept and just
  // redrawn.
  if (c.State == 1) {
    c.State = 2;
  } else if (c.State == 2) {
    c.State = 1;
  }
  Draw(c, *CurrentWindowRecord());
}

void OpenEditField(int handle, std::string_view text, int row, int col, int fore, int back, int visibleLength,
                   int maxLength) {
  const WindowRecord* w = CurrentWindowRecord();
  if (w == nullptr) return;
  if (WindowIsResizable(*w)) {
    MouseHidden hidden;
    // The message goes wherever the cursor is, in the colours then set, and no field is opened.
    platform::PrintText(ResizableFieldError);
    return;
  }
  CloseEditField(handle);
  ControlState& s = State();
  if (s.fieldCount >= MaxEditFields) return;
  // Both colours 0 ask for the window's frame colours.
  if (fore == 0 && back == 0) {
    fore = w->FrameFore;
    back = w->FrameBack;
  }
  EditFieldRecord f;
  f.Handle = handle;
  f.Window = w->Handle;
  // A zero byte marks the end of the text ahead of the padding, so the text's own trailing spaces
  // survive. A text of EditTextLength or more loses the mark and fills the whole record.
  f.Text = Fixed(std::string(text) + '\0', EditTextLength);
  f.Fore = fore, f.Back = back;
  f.Row = row, f.Col = col;
  f.VisibleLength = std::clamp(visibleLength, 0, EditTextLength);
  f.MaxLength = maxLength;
  s.fields[++s.fieldCount] = f;

  const std::string value(text.substr(0, std::min(text.find('\0'), text.size())));
  MouseHidden hidden;
  platform::SetColor(fore, back);
  PrintAt(w->Row1 + row - 1, w->Col1 + col - 1, Fixed(value, static_cast<std::size_t>(f.VisibleLength)));
  // Printing left the cursor behind the field, so it is put back on the first cell before it is
  // shown.
  platform::Locate(w->Row1 + row - 1, w->Col1 + col - 1);
  platform::SetCursorVisible(true);
}

void CloseEditField(int handle) {
  const WindowRecord* w = CurrentWindowRecord();
  if (w == nullptr) return;
  ControlState& s = State();
  // f refers to the table entry itself, so the cells are wiped before RemoveEntry moves another
  // record into that slot.
  const auto erase = [&](int slot) {
    const EditFieldRecord& f = s.fields[slot];
    MouseHidden hidden;
    platform::SetColor(w->FrameFore, w->FrameBack);
    PrintAt(w->Row1 + f.Row - 1, w->Col1 + f.Col - 1, std::string(static_cast<std::size_t>(f.VisibleLength), ' '));
    RemoveEntry(s.fields, s.fieldCount, slot);
  };
  if (handle == 0) {
    // Backwards for the same reason as in CloseButton.
    for (int i = s.fieldCount; i >= 1; --i)
      if (s.fields[i].Window == w->Handle) erase(i);
    return;
  }
  if (const int slot = FindEditFieldSlot(handle); slot != 0) erase(slot);
}

std::string GetEditFieldText(int handle) {
  const int slot = FindEditFieldSlot(handle);
  if (slot == 0) return "";
  const std::string& text = State().fields[slot].Text;
  // Without a zero byte find returns npos, and the min turns that into the full length.
  return text.substr(0, std::min(text.find('\0'), text.size()));
}

}  // namespace toolkit
