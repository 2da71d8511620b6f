// The CONVENTIONAL system editor.

#include <array>

#include "editors/advanced_features.h"
#include "editors/system_editor.h"
#include "editors/system_editor_screen.h"

namespace mz {
namespace {

// Describes the conventional system screen as a table of rows and a layout, and hands both to
// SystemEditor, which runs the screen. The two overrides carry the fields specific to this kind
// between a stored record and the work copy in State().SystemEdit; they are the same four fields
// that the toggle rows point at.
constexpr std::array<SystemRow, 9> ConvRows = {{
    SystemTypeRow(),
    SystemTagRow(),
    ToggleRow(3, 48, 7, &SystemRecord::TalkAroundKey),
    ToggleRow(4, 48, 7, &SystemRecord::BorderOffset),
    EditMarkRow(11, SystemSubScreen::TxTimeout),
    ToggleRow(6, 48, 7, &SystemRecord::EndOfTxTone),
    ToggleRow(7, 48, 7, &SystemRecord::BusyLockOut),
    EditMarkRow(10, SystemSubScreen::Groups),
    EditMarkRow(12, SystemSubScreen::Advanced),
}};

const SystemEditorLayout ConvLayout = {
    .page = FieldLabelPage::ConvSystem,
    .rows = ConvRows,
    .lastWindowRow = 19,
    .separatorRow = 12,
    .buttonRow = 13,
    .advanced = EditConvAdvanced,
    .channels = nullptr,
    .trunking = false,
    .typeUnderAdvanced = false,
};

class ConvSystemEditor final : public SystemEditor {
 public:
  ConvSystemEditor() : SystemEditor(ConvLayout) {}

 private:
  // Each field that StoreWorkCopy writes is loaded here first: the work copy is shared state, so
  // one left out could be stored with whatever it held before.
  void LoadWorkCopy(const SystemRecord& record) override {
    SystemRecord& w = State().SystemEdit;
    w.TalkAroundKey = record.TalkAroundKey;
    w.BorderOffset = record.BorderOffset;
    w.EndOfTxTone = record.EndOfTxTone;
    w.BusyLockOut = record.BusyLockOut;
  }
  void StoreWorkCopy(SystemRecord& record) override {
    const SystemRecord& w = State().SystemEdit;
    record.BorderOffset = w.BorderOffset;
    record.EndOfTxTone = w.EndOfTxTone;
    record.BusyLockOut = w.BusyLockOut;
    record.TalkAroundKey = w.TalkAroundKey;
  }
};

}  // namespace

void EditConvSystem() {
  ConvSystemEditor editor;
  editor.Edit();
}

}  // namespace mz
