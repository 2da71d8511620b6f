// The TX time-out timer screen: the timer on or off, its time while it is
// on, and TX Inhibit.

#include "editors/tx_timeout_editor.h"

#include <string>

#include "editors/offset_editor_screen.h"
#include "main/message_boxes.h"
#include "main/shared_data.h"
#include "toolkit/controls.h"
#include "toolkit/dialog.h"
#include "toolkit/windows.h"

namespace mz {
namespace {

using toolkit::DialogEventCode;

constexpr int TimerField = 1;
constexpr int InhibitField = 2;
constexpr int TimeField = 3;
// The fields are numbered above those of the system editor underneath,
// which stay open.
constexpr int HandleOffset = 15;

// Works on a copy: Edit() fills the scratch from the current system's record, StepRow() changes
// the scratch, and Store() is the one method here that writes the record. The Time row exists only
// while the timer is on, so Edit() and HandleEvent() ask TimerOn() before drawing it or moving to
// it.
class TxTimeoutScreen final : public OffsetEditorScreen {
 public:
  TxTimeoutScreen() : OffsetEditorScreen(State().FocusOnButton, State().FocusIndex, 3, 3, HandleOffset) {}

  void Edit();

 private:
  // The scratch is program-wide state, not a member. Three of its fields are used here; the others
  // are left as they are.
  SystemRecord& Scratch() { return State().SystemEdit; }
  bool TimerOn() { return Scratch().TxTimeoutTimer > 0; }

  void PrintRow(int mode, int field) override;
  void StepRow(int field, int event) override;
  void Store() override;
  int HelpTopic() override { return help_topic::TxTimeout; }
  void HandleEvent(int event) override;

  void ShowTimeRow();
  void Move(int field);
};

void TxTimeoutScreen::Edit() {
  ProgrammingData& d = Data();
  const SystemRecord& record = d.Systems[d.CurrentSystem];
  // All three values are refilled on each call, so changes left in the scratch by an earlier,
  // cancelled edit don't come back.
  Scratch().TxTimeoutTimer = record.TxTimeoutTimer;
  Scratch().TxTimeoutTime = record.TxTimeoutTime;
  Scratch().TxInhibit = record.TxInhibit;

  const int handle = toolkit::GetFreeWindowHandle();
  // Without a free handle the screen never opens. Only the scratch has changed by now, not the
  // record.
  if (handle == 0) return;
  toolkit::OpenWindow(handle, 13, 4, 21, 78, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "");
  toolkit::DrawWindowSeparator(8);
  PrintAt(2, 31, "TX TIME-OUT TIMER");
  PrintAt(4, 3, "TX Time-out Timer");
  PrintAt(4, 23, "[space] :");
  PrintAt(5, 3, "TX Inhibit");
  PrintAt(5, 23, "[space] :");
  OpenHolderField(Handle(TimerField), 4, 33, 7);
  OpenHolderField(Handle(InhibitField), 5, 33, 7);
  if (TimerOn()) ShowTimeRow();
  PrintRow(DisplayNormal, TimerField);
  PrintRow(DisplayNormal, InhibitField);
  if (TimerOn()) PrintRow(DisplayNormal, TimeField);
  PlaceEditorButtons(9, 16, 32, 52);
  // The two focus members work as a pair: the one that is 0 doesn't have the focus. Enter on TX
  // Inhibit later turns them into 1 and 0.
  focusButton_ = 0;
  focusField_ = TimerField;
  PrintRow(DisplayHighlighted, TimerField);
  Loop();
  toolkit::CloseWindow(handle);
}

// Draws the label and opens the field but not the value, which both callers print right after. The
// 25 characters of the label take columns 48 to 72; the value starts at 62, between the colon at
// 60 and "min." at 69.
void TxTimeoutScreen::ShowTimeRow() {
  PrintAt(4, 48, "Time  [+/-] :        min.");
  OpenHolderField(Handle(TimeField), 4, 62, 4);
}

void TxTimeoutScreen::PrintRow(int mode, int field) {
  DrawFieldLabel(mode, FieldLabelPage::TxTimeout, field);
  switch (field) {
    case TimerField:
      DrawFieldValue(mode, FieldValueKind::EnableDisable, 4, 33, 7, Scratch().TxTimeoutTimer);
      break;
    case InhibitField:
      DrawFieldValue(mode, FieldValueKind::EnableDisable, 5, 33, 7, Scratch().TxInhibit);
      break;
    case TimeField:
      DrawFieldValue(mode, FieldValueKind::HalfSeconds, 4, 62, 5, Scratch().TxTimeoutTime);
      break;
    default:
      break;
  }
}

void TxTimeoutScreen::Move(int field) {
  // focusField_ still names the row being left, so its highlight goes before FocusRow() gets the
  // new one.
  PrintRow(DisplayNormal, focusField_);
  FocusRow(field);
}

void TxTimeoutScreen::StepRow(int field, int event) {
  SystemRecord& s = Scratch();
  if (event == toolkit::EventNumber(DialogEventCode::Space)) {
    if (field == TimerField) {
      if (s.TxTimeoutTimer == 0) {
        // Turned on again, the timer shows the time it had.
        s.TxTimeoutTimer = 1;
        ShowTimeRow();
        PrintRow(DisplayNormal, TimeField);
      } else {
        s.TxTimeoutTimer = 0;
        toolkit::CloseEditField(Handle(TimeField));
        // The 29 blanks wipe columns 45 to 73, which covers the whole label at 48 to 72.
        PrintAt(4, 45, std::string(29, ' '));
      }
    } else if (field == InhibitField) {
      s.TxInhibit = s.TxInhibit == 0 ? 1 : 0;
    } else {
      return;
    }
    PrintRow(DisplayHighlighted, field);
    return;
  }
  if (field == TimeField) {
    StepFieldValue(event, s.TxTimeoutTime, 1, 255, 1);
    PrintRow(DisplayHighlighted, field);
  }
}

// A case that returns has used up the key; one that breaks hands it to the base class, as do keys
// without a case, such as Space.
void TxTimeoutScreen::HandleEvent(int event) {
  const int f = focusField_;
  switch (static_cast<DialogEventCode>(event)) {
    case DialogEventCode::Enter:
      if (f == 0) break;
      // Enter goes from the timer, or from Time, to TX Inhibit and from there to button 1. It
      // passes over Time, which Right reaches.
      if (f == InhibitField) {
        PrintRow(DisplayNormal, f);
        FindPressedButton(3);
        toolkit::SetButtonState(1, toolkit::ButtonDefault);
        focusButton_ = 1;
        focusField_ = 0;
      } else {
        Move(InhibitField);
      }
      return;
    case DialogEventCode::Up:
    case DialogEventCode::Down:
      if (f == 0) return;
      if (f == TimeField) {
        Move(InhibitField);
      } else {
        int next = f;
        // The range 1 to 2 keeps the step on the timer and TX Inhibit rows; TimeField, 3, can't
        // come out of it.
        StepFieldValue(event, next, 1, 2, 1);
        Move(next);
      }
      return;
    case DialogEventCode::Left:
      if (f == TimeField) Move(TimerField);
      return;
    case DialogEventCode::Right:
      if (f == TimerField && TimerOn()) Move(TimeField);
      return;
    case DialogEventCode::Plus:
    case DialogEventCode::Minus:
      if (f == TimeField) StepRow(f, event);
      return;
    default:
      break;
  }
  OffsetEditorScreen::HandleEvent(event);
}

void TxTimeoutScreen::Store() {
  ProgrammingData& d = Data();
  SystemRecord& record = d.Systems[d.CurrentSystem];
  // The time is stored even with the timer off, so it is still there when the timer is turned on
  // again.
  record.TxTimeoutTimer = Scratch().TxTimeoutTimer;
  record.TxTimeoutTime = Scratch().TxTimeoutTime;
  record.TxInhibit = Scratch().TxInhibit;
}

}  // namespace

void EditTxTimeOut() {
  TxTimeoutScreen screen;
  screen.Edit();
}

}  // namespace mz
