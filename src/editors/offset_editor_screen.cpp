// The dialog loop of a screen whose field handles are shifted from its rows.

#include "editors/offset_editor_screen.h"

#include "toolkit/dialog.h"

namespace mz {

void OffsetEditorScreen::Loop() {
  leave_ = false;
  while (!leave_) {
    int kind = 0;
    int decimals = 0;
    int field = 0;
    if (focusField_ != 0) {
      kind = RowInputKind(focusField_);
      decimals = RowDecimalPos(focusField_);
      field = Handle(focusField_);
    }
    toolkit::RunDialog(focusButton_, field, kind, decimals);
    HandleEvent(toolkit::GetDialogEvent(toolkit::EventCodeSelector));
  }
}

void OffsetEditorScreen::HandleEvent(int event) {
  if (event != toolkit::EventNumber(toolkit::DialogEventCode::EditFieldClicked)) {
    EditorScreen::HandleEvent(event);
    return;
  }
  // Taken before the row's check, whose alert box would replace the event.
  const int clicked = toolkit::GetDialogEvent(toolkit::EventEditField) - offset_;
  if (clicked < 1 || clicked > rows_) return;
  if (!LeaveRow()) return;
  FocusRow(clicked);
}

}  // namespace mz
