// The Trunking MOTOROLA system editor.

#include <array>
#include <string>

#include "editors/advanced_features.h"
#include "editors/system_channels.h"
#include "editors/system_editor.h"
#include "editors/system_editor_screen.h"
#include "main/fixed_text.h"

namespace mz {
namespace {

// Must stay equal to the handle of the typed row below, because CheckTypedRow uses it to pick out
// the System ID.
constexpr int SystemIdField = 3;

// The handles and toggle numbers written out here (3, 5, 6, 8, 9) match each row's place in the
// list counted from 1, so a row inserted in front of them means renumbering those behind it.
constexpr std::array<SystemRow, 12> MotorolaRows = {{
    SystemTypeRow(),
    SystemTagRow(),
    {.kind = SystemRowKind::Typed,
     .handle = 3,
     .fieldCol = 49,
     .fieldLength = 4,
     .hint = "[HEX number] :",
     .hintCol = 33,
     .inputKind = 2},
    EditMarkRow(14, SystemSubScreen::Channels),
    {.kind = SystemRowKind::Stepped,
     .handle = 5,
     .fieldCol = 49,
     .fieldLength = 7,
     .hint = "[+/-] :",
     .hintCol = 40,
     .valueKind = 3,
     .valueCol = 48,
     .valueWidth = 6,
     .value = &SystemRecord::ConnectTone,
     .min = 0,
     .max = 7},
    ToggleRow(6, 49, 7, &SystemRecord::BorderOffset),
    EditMarkRow(15, SystemSubScreen::TxTimeout),
    ToggleRow(8, 49, 7, &SystemRecord::EndOfTxTone),
    ToggleRow(9, 49, 7, &SystemRecord::TalkPermit),
    ScanTimingRow(),
    EditMarkRow(13, SystemSubScreen::Groups),
    EditMarkRow(16, SystemSubScreen::Advanced),
}};

const SystemEditorLayout MotorolaLayout = {
    .page = FieldLabelPage::MotorolaSystem,
    .rows = MotorolaRows,
    .lastWindowRow = 22,
    .separatorRow = 15,
    .buttonRow = 16,
    .advanced = EditMotorolaAdvanced,
    .channels = EditControlChannels,
    .trunking = true,
    .typeUnderAdvanced = true,
};

// The System ID as four hexadecimal digits: zeros in front of a shorter one.
std::string FourDigits(std::string_view id) {
  // The four zeros in front guarantee at least four characters, so the subtraction in the next
  // line cannot go below zero. "1F" becomes "00001F" and comes back as "001F"; of a text longer
  // than four characters the last four remain.
  const std::string text = "0000" + TrimBlanks(id);
  return text.substr(text.size() - 4);
}

// The fields are edited in State().SystemEdit, not in the system's record: LoadWorkCopy fills it,
// the typed row reads and writes it, and StoreWorkCopy copies it back. KindOkRules looks at Data()
// instead, at the channels and groups of the current system.
class MotorolaSystemEditor final : public SystemEditor {
 public:
  MotorolaSystemEditor() : SystemEditor(MotorolaLayout) {}

 private:
  // Keep this list in step with StoreWorkCopy: a field stored but not loaded would overwrite the
  // record with whatever the shared work copy last held.
  void LoadWorkCopy(const SystemRecord& record) override {
    SystemRecord& w = State().SystemEdit;
    w.SystemId = record.SystemId;
    w.ConnectTone = record.ConnectTone;
    w.BorderOffset = record.BorderOffset;
    w.EndOfTxTone = record.EndOfTxTone;
    w.TalkPermit = record.TalkPermit;
    w.ScanTiming = record.ScanTiming;
  }

  void StoreWorkCopy(SystemRecord& record) override {
    const SystemRecord& w = State().SystemEdit;
    record.SystemId = w.SystemId;
    record.ConnectTone = w.ConnectTone;
    record.BorderOffset = w.BorderOffset;
    record.EndOfTxTone = w.EndOfTxTone;
    record.TalkPermit = w.TalkPermit;
    // Not an edited value, so LoadWorkCopy has no counterpart; every store sets it.
    record.MotorolaStoredMark = 1;
    record.ScanTiming = w.ScanTiming;
  }

  std::string TypedRowText(int /*field*/) override { return FourDigits(State().SystemEdit.SystemId.view()); }

  // The radio takes the third of the four digits as two bits: 0-3 only.
  // A shorter ID counts with the zeros it is shown with.
  bool CheckTypedRow(int field, const std::string& text) override {
    if (field != SystemIdField) return true;
    // The text enters the work copy before it is judged, so a refused ID is still what
    // TypedRowText shows. A single blank is accepted and kept as a blank.
    State().SystemEdit.SystemId = text;
    if (text == " ") return true;
    // Typed "3F" is judged as "003F", whose third digit 3 passes; "40" becomes "0040" and is
    // refused for its 4.
    const char third = FourDigits(text)[2];
    if (third >= '0' && third <= '3') return true;
    RefuseWithBox("Invalid System ID|2-last-digit must be in the range [00..3F]", 17, 28, 21, 72);
    return false;
  }

  bool KindOkRules() override {
    const ProgrammingData& d = Data();
    const int s = d.CurrentSystem;
    const int first = d.SystemGroupRange[s];
    // The range table keeps first slots at s and last slots at s + 10, so system 2 reads entries 2
    // and 12.
    const int last = d.SystemGroupRange[s + 10];
    bool controlChannel = false;
    // One channel entry above 0 among the ten is enough.
    for (int k = 1; k <= 10; ++k) controlChannel = controlChannel || d.Systems[s].SystemChannels[k] > 0;
    // A blank system still has its groups checked, so both boxes can show.
    if (!controlChannel) {
      RefuseWithBox("Blank system is not allowed|Please enter CTRL channel", 12, 25, 16, 55);
    }
    if (FirstTenGroupsDiffer(
            first, last, [](const GroupRecord& a, const GroupRecord& b) { return a.FleetNumber == b.FleetNumber; })) {
      RefuseWithBox("Fleet Number of first 10 groups|must be the same in a MOT system", 15, 29, 19, 76);
      return false;
    }
    // The missing control channel refuses the OK only here, after the fleet check; size codes and
    // unit numbers are compared only once a channel exists.
    if (!controlChannel) return false;
    if (FirstTenGroupsDiffer(first, last,
                             [](const GroupRecord& a, const GroupRecord& b) { return a.SizeCode == b.SizeCode; })) {
      RefuseWithBox("Size Code of first 10 groups|must be the same in a MOT system", 15, 29, 19, 76);
      return false;
    }
    if (FirstTenGroupsDiffer(first, last,
                             [](const GroupRecord& a, const GroupRecord& b) { return a.UnitNumber == b.UnitNumber; })) {
      RefuseWithBox("Unit Number of first 10 groups|must be the same in a MOT system", 15, 29, 19, 76);
      return false;
    }
    return true;
  }
};

}  // namespace

void EditMotorolaSystem() {
  MotorolaSystemEditor editor;
  editor.Edit();
}

}  // namespace mz
