/*
 * Shows the coded messages and the wait box, and moves the Tab focus through a dialog's buttons. A
 * message code selects both an entry of the box table and a case of the text switch, which
 * therefore have to stay in step. The wait box takes its lines from State and leaves its handle
 * there, so one box at a time can be tracked. The button helpers keep the focus in the caller's
 * variables and the matching marks in the toolkit's button states.
 */
#include "main/message_boxes.h"

#include <array>
#include <string>
#include <string_view>

#include "main/number_text.h"
#include "main/shared_data.h"
#include "platform/speaker.h"
#include "toolkit/alert_box.h"
#include "toolkit/controls.h"
#include "toolkit/windows.h"

namespace mz {
namespace {

constexpr int Centred = 4;
constexpr int LeftAligned = 1;

struct CodedMessage {
  int printMode;
  int row1, col1, row2, col2;
  std::string_view caption1, caption2;
};

// Codes 1-12; the texts of 3 and 7 carry a number and are built below.
constexpr std::array<CodedMessage, 12> Messages{{
    {Centred, 8, 28, 11, 52, "OK", ""},
    {Centred, 6, 22, 9, 58, "Cancel", ""},
    {Centred, 8, 20, 12, 60, "Cancel", ""},
    {Centred, 9, 32, 12, 49, "Cancel", ""},
    {Centred, 17, 30, 21, 72, "OK", ""},
    {Centred, 9, 25, 11, 55, "Yes", "No"},
    {Centred, 16, 36, 20, 72, "OK", ""},
    {Centred, 16, 36, 21, 72, "OK", ""},
    {LeftAligned, 12, 21, 17, 60, "OK", ""},
    {Centred, 9, 25, 11, 55, "Yes", "No"},
    {LeftAligned, 8, 18, 14, 63, "OK", "Cancel"},
    {Centred, 16, 46, 19, 72, "OK", ""},
}};

std::string MessageText(int code, int n) {
  switch (code) {
    case 1:
      return "No system available";
    case 2:
      return "COM port is unavailable";
    case 3:
      // Trimmed because the number follows the two dots directly: n = 20 ends the text with
      // [1..20].
      return "Invalid Group|Group must be within the range [1.." + NumberTextTrimmed(n) + "]";
    case 4:
      return "Out Of Memory";
    case 5:
      return "Invalid Disconnect Code|Code should only contain 0-9, *, #";
    case 6:
      return "Delete this system ???";
    case 7:
      // The leading blank of NumberText is the gap after the word: n = 5 gives "Only 5 systems".
      return "Invalid Floating System|Only" + NumberText(n) + " systems are now available";
    case 8:
      return "Invalid FCC Code|FCC Code must be within the|range  [1-602,604-830]";
    case 9:
      return "  At least one RX ID must be entered.|"
             "  For 'interconnect only', enter the|"
             "     interconnect ID as the RX ID|";
    case 10:
      return "Delete this group ???";
    case 11:
      return "  ***** Deactivate the K7700 programmer *****||"
             "   1. Turn Off the MZ410 radio.|"
             "   2. Turn On  the K7700 programmer.|";
    case 12:
      return "Invalid Floating Group";
    default:
      return "";
  }
}

}  // namespace

int ShowMessageByCode(int code, int n) {
  // The programmer's instructions (11) come up without the warning beep.
  if (code != 11) platform::Beep();
  // Must stand before the table access, as a code of 0 or 13 would index outside the array.
  if (code < 1 || code > 12) return 0;
  const CodedMessage& m = Messages[static_cast<std::size_t>(code - 1)];
  return toolkit::ShowAlertBox(m.printMode, MessageText(code, n), m.row1, m.col1, m.row2, m.col2, m.caption1,
                               m.caption2, "");
}

void OpenWaitBox(int width) {
  ProgramState& state = State();
  state.WaitBoxHandle = toolkit::GetFreeWindowHandle();
  // The two edges add up to 80, which keeps the box centred on column 40: width 16 gives columns
  // 29 to 51. The division drops a half, so width 17 gives the same box.
  const int c1 = 37 - width / 2;
  const int c2 = 80 - c1;
  toolkit::OpenWindow(state.WaitBoxHandle, 6, c1, 12, c2, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "");
  const std::array<const std::string*, 3> lines{&state.WaitLine1, &state.WaitLine2, &state.WaitLine3};
  int row = 2;
  for (const std::string* line : lines) {
    state.Kbd = *line;
    toolkit::SetWindowCursor(row, 2);
    // Trailing blanks would count in the centring and push the text to the left.
    toolkit::PrintInWindow(Centred, TrimRight(state.Kbd));
    row += 2;
  }
}

int FindPressedButton(int n) {
  for (int i = 1; i <= n; ++i) {
    if (toolkit::GetButtonState(i) == toolkit::ButtonDefault) {
      toolkit::SetButtonState(i, toolkit::ButtonNormal);
      return i;
    }
  }
  // With two buttons and no mark the result is 3, a number that belongs to no button, so callers
  // must be ready for it.
  return n < 1 ? 1 : n + 1;
}

void FocusNextButton(int& fieldFocus, int& buttonFocus, int n, int firstButton, int firstField) {
  // Called for its side effect: it takes the mark off the button that has it, so that only the
  // newly focused one is marked below.
  FindPressedButton(n);
  if (buttonFocus == 0) {
    toolkit::SetButtonState(firstButton, toolkit::ButtonDefault);
    fieldFocus = 0;
    buttonFocus = firstButton;
    return;
  }
  // Place in the row, counted from 1. With two buttons, first button 1 and field 1, the pair
  // (field, button) goes from (1, 0) to (0, 1), (0, 2) and back to (1, 0).
  const int place = buttonFocus - firstButton + 1;
  if (place >= 1 && place <= n - 1) {
    toolkit::SetButtonState(buttonFocus, toolkit::ButtonNormal);
    ++buttonFocus;
    toolkit::SetButtonState(buttonFocus, toolkit::ButtonDefault);
  } else if (place == n) {
    // Back to the fields; the first button is again the one Enter acts on.
    toolkit::SetButtonState(firstButton, toolkit::ButtonDefault);
    toolkit::SetButtonState(n, toolkit::ButtonNormal);
    fieldFocus = firstField;
    buttonFocus = 0;
  }
}

void PassWaitBox::Open() {
  ProgramState& state = State();
  // The lines must be set before OpenWaitBox, which reads them from State.
  state.WaitLine1 = line1_;
  state.WaitLine2 = "";
  state.WaitLine3 = "< ESC: Abort >";
  OpenWaitBox(width_);
  open_ = true;
}

void PassWaitBox::Close() {
  // The handle is read from State, so no other wait box may be opened between Open and Close.
  if (open_) toolkit::CloseWindow(State().WaitBoxHandle);
  open_ = false;
}

}  // namespace mz
