#pragma once
// An editor screen whose edit fields are numbered apart from its rows: the
// field of row f has the handle f + offset. The system editors' sub-screens
// open over a window whose fields may still be open, so some of them number
// their fields above the parent's.

#include "editors/editor_framework.h"

namespace mz {

class OffsetEditorScreen : public EditorScreen {
 public:
  OffsetEditorScreen(int& focusButton, int& focusField, int rows, int buttons, int offset)
      : EditorScreen(focusButton, focusField, rows, buttons), offset_(offset) {}

  // The dialog loop of EditorScreen::Run with the focused row's field handle
  // shifted by the offset.
  void Loop();

 protected:
  // A clicked field is taken back to its row; everything else as the
  // shared table has it.
  void HandleEvent(int event) override;

  int Handle(int field) const { return field + offset_; }

  int offset_;
};

}  // namespace mz
