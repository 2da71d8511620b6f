// The FCC code checker dialog and the rule that turns a frequency into its
// channel code. The radio's 800 MHz channels lie on a 25 kHz raster from
// 851.0125 MHz (codes 1-602) and, above 866.05 MHz, on a 12.5 kHz raster
// whose codes skip one number after each of four block boundaries (codes
// 604-830 with 639, 677, 715 and 753). A frequency on the raster of
// 25 kHz steps from 851.0000 is a border-offset frequency: its channel is the
// one 12.5 kHz above it.

#include "editors/fcc_checker.h"

#include <array>
#include <cmath>
#include <string>

#include "editors/editor_framework.h"
#include "main/message_boxes.h"
#include "main/number_text.h"
#include "main/shared_data.h"
#include "platform/speaker.h"
#include "toolkit/alert_box.h"
#include "toolkit/controls.h"
#include "toolkit/dialog.h"
#include "toolkit/windows.h"

namespace mz {
namespace {

constexpr std::array<int, 8> BlockBoundaries = {638, 639, 676, 677, 714, 715, 752, 753};
constexpr std::string_view NoFrequency = "000.0000";

// Characters first..first + length - 1 (1-based) of text, as far as it has them.
std::string_view Mid(std::string_view text, std::size_t first, std::size_t length) {
  if (first - 1 >= text.size()) return {};
  return text.substr(first - 1, length);
}

}  // namespace

FccCheck CheckFrequencyText(std::string_view entry) {
  const std::string text = TrimBlanks(entry);
  int megahertz = TextValue(Mid(text, 1, 3));
  int fraction = TextValue(Mid(text, 5, 4));

  FccCheck check;
  // On the 25 kHz raster: the channel is 12.5 kHz higher.
  if (fraction % 250 == 0) {
    check.border = true;
    fraction += 125;
    if (fraction >= 10000) {
      megahertz += 1;
      fraction -= 10000;
    }
  }
  // Below the band's receive frequencies: a transmit frequency, whose
  // channel is known by the receive frequency 45 MHz higher.
  if (megahertz < 851) {
    megahertz += 45;
    check.transmit = true;
  }
  const float f = static_cast<float>(megahertz) + static_cast<float>(fraction) / 10000.0f;

  if (fraction % 125 != 0) return check;
  if (f > 851.0124f && f < 866.0376f) {
    check.code = static_cast<int>(std::floor((f - 851.0125f) / 0.025f + 1.499f));
  } else if (f > 866.0499f && f < 868.9876f) {
    int code = static_cast<int>(std::floor((f - 866.05f) / 0.0125f + 603.499f));
    for (const int boundary : BlockBoundaries) {
      if (boundary < code) {
        if (boundary + 1 == code) return check;
        code -= 1;
      }
    }
    check.code = code;
  } else {
    return check;
  }
  check.invalid = false;
  return check;
}

void CheckFccCode() {
  ProgramState& state = State();
  const int handle = toolkit::GetFreeWindowHandle();
  if (handle == 0) {
    state.Kbd.clear();
    return;
  }
  toolkit::OpenWindow(handle, 8, 25, 12, 75, 0, 7, 0, 7, 15, 0, 0, 0, 1, 1, "");
  toolkit::DrawWindowSeparator(4);
  PrintAt(0, 20, "Checking FCC code", 2);
  PrintAt(2, 3, "Enter frequency :", 2);
  toolkit::OpenButton(1, toolkit::ButtonDefault, "Check Code", 5, 10, 0, 0, 1);
  toolkit::OpenButton(2, toolkit::ButtonNormal, "ESC: Exit", 5, 31, 0, 0, 1);
  state.Kbd = NoFrequency;
  toolkit::OpenEditField(1, state.Kbd, 2, 21, 0, 0, 8, 8);

  int button = 0;
  int field = 1;
  bool leave = false;
  bool lastBorder = false;

  const auto act = [&](int pressed) {
    if (pressed < 1 || pressed > 2) return;
    toolkit::SetButtonState(pressed, toolkit::ButtonDefault);
    if (pressed == 2) {
      if (state.Kbd == NoFrequency || lastBorder) state.Kbd.clear();
      leave = true;
      return;
    }
    const FccCheck check = CheckFrequencyText(toolkit::GetEditFieldText(1));
    lastBorder = check.border;
    if (check.invalid) {
      platform::Beep();
      state.Kbd = NoFrequency;
      toolkit::ShowAlertBox(1, "Invalid Frequency", 10, 40, 13, 61, "Cancel", "", "");
      PrintAt(2, 33, std::string(16, ' '), 2);
      return;
    }
    PrintAt(2, 33, check.transmit ? "TX. Code =      " : "RX. Code =      ", 2);
    state.Kbd = NumberTextTrimmed(check.code);
    PrintAt(2, 44, state.Kbd, 2);
    if (check.border && state.BorderOffsetFlag() == 0) {
      platform::Beep();
      toolkit::ShowAlertBox(4, "Border Offset must be enabled", 11, 16, 14, 49, "OK", "", "");
    }
  };

  while (!leave) {
    if (field != 0) {
      toolkit::RunDialog(button, field, toolkit::InputKind::FixedPoint, 4);
    } else {
      toolkit::RunDialog(button, field, 0, 0);
    }
    switch (toolkit::TakeDialogEvent()) {
      case toolkit::DialogEventCode::EditFieldClicked:
        button = 0;
        field = 1;
        break;
      case toolkit::DialogEventCode::Escape:
        act(2);
        break;
      case toolkit::DialogEventCode::Enter:
        act(FindPressedButton(2));
        break;
      case toolkit::DialogEventCode::ControlChosen: {
        const int clicked = toolkit::GetDialogEvent(toolkit::EventControl);
        FindPressedButton(2);
        act(clicked);
        break;
      }
      case toolkit::DialogEventCode::Tab:
        FocusNextButton(field, button, 2, 1, 1);
        break;
      default:
        break;
    }
  }
  toolkit::CloseWindow(handle);
}

}  // namespace mz
