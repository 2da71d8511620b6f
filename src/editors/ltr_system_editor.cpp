// The Trunking LTR system editor.

#include <array>
#include <string>

#include "editors/advanced_features.h"
#include "editors/system_channels.h"
#include "editors/system_editor.h"
#include "editors/system_editor_screen.h"
#include "main/fixed_text.h"
#include "main/number_text.h"

namespace mz {
namespace {

// Must equal the handle of the typed row in LtrRows, because CheckTypedRow picks out the
// Interconnect ID by it.
constexpr int InterconnectField = 4;
// This mark and the next are separate bits of a channel's flags, so one channel can carry both (2
// + 4 = 6).
constexpr int InterconnectMark = 2;
constexpr int NetworkMark = 4;

constexpr std::array<SystemRow, 12> LtrRows = {{
    SystemTypeRow(),
    SystemTagRow(),
    {.kind = SystemRowKind::Toggle, .handle = 3, .fieldCol = 49, .fieldLength = 8, .hint = "[space] :",
     .hintCol = 38, .valueKind = 1, .valueCol = 48, .valueWidth = 1, .value = &SystemRecord::Area},
    {.kind = SystemRowKind::Typed, .handle = 4, .fieldCol = 49, .fieldLength = 3, .hint = "[1..250] :",
     .hintCol = 37, .inputKind = 1},
    EditMarkRow(15, SystemSubScreen::Channels),
    ToggleRow(6, 49, 8, &SystemRecord::BorderOffset),
    EditMarkRow(16, SystemSubScreen::TxTimeout),
    ToggleRow(8, 49, 8, &SystemRecord::EndOfTxTone),
    ToggleRow(9, 49, 8, &SystemRecord::TalkPermit),
    ScanTimingRow(),
    EditMarkRow(14, SystemSubScreen::Groups),
    EditMarkRow(17, SystemSubScreen::Advanced),
}};

const SystemEditorLayout LtrLayout = {
    .page = FieldLabelPage::LtrSystem,
    .rows = LtrRows,
    .lastWindowRow = 22,
    .separatorRow = 15,
    .buttonRow = 16,
    .advanced = EditLtrAdvanced,
    .channels = EditRepeaterChannels,
    .trunking = true,
    .typeUnderAdvanced = false,
};

// Whether the system's groups use more than one Home Channel.
bool SeveralHomeChannels(int first, int last) {
  const ProgrammingData& d = Data();
  // A range that starts at 0 or runs past the table counts as having no differing channels.
  if (first < 1 || last > MaxGroups) return false;
  // Comparing neighbours is enough, since a range without a differing pair is all one channel: 3,
  // 3, 5 is found at the second pair. The loop stops before last because it reads slot j + 1, so a
  // single group gives false.
  for (int j = first; j < last; ++j) {
    if (d.Groups[j].HomeChannel() != d.Groups[j + 1].HomeChannel()) return true;
  }
  return false;
}

// A Home Channel that names a repeater channel with a code.
bool ProgrammedChannel(const SystemRecord& system, int channel) {
  // The range test comes first, so a channel of 0 or above 20 is never used as an index.
  return platform::Table<int, 20>::Contains(channel) && system.SystemChannels[channel] != 0;
}

class LtrSystemEditor final : public SystemEditor {
 public:
  LtrSystemEditor() : SystemEditor(LtrLayout) {}

 private:
  void LoadWorkCopy(const SystemRecord& record) override {
    const ProgrammingData& d = Data();
    SystemRecord& w = State().SystemEdit;
    w.Area = record.Area;
    w.InterconnectId() = record.InterconnectId();
    w.BorderOffset = record.BorderOffset;
    w.EndOfTxTone = record.EndOfTxTone;
    w.TalkPermit = record.TalkPermit;
    // A system never stored here nor read from the radio holds no scan
    // timing of its own yet.
    w.ScanTiming = d.SystemReadFlags[d.CurrentSystem] == 1 ? record.ScanTiming : 5;
  }

  void StoreWorkCopy(SystemRecord& record) override {
    ProgrammingData& d = Data();
    const SystemRecord& w = State().SystemEdit;
    record.Area = w.Area;
    record.InterconnectId() = w.InterconnectId();
    record.BorderOffset = w.BorderOffset;
    record.EndOfTxTone = w.EndOfTxTone;
    record.TalkPermit = w.TalkPermit;
    record.ScanTiming = w.ScanTiming;
    // LoadWorkCopy takes the record's scan timing only while this flag is 1; without it the next
    // load would show 5 instead of the value just stored.
    d.SystemReadFlags[d.CurrentSystem] = 1;
  }

  std::string TypedRowText(int /*field*/) override {
    std::string text = State().SystemEdit.InterconnectId().Trimmed();
    // CheckTypedRow takes exactly one blank to mean no ID, so an empty text is turned into that
    // here.
    return text.empty() ? " " : text;
  }

  bool CheckTypedRow(int field, const std::string& text) override {
    if (field != InterconnectField) return true;
    const ProgrammingData& d = Data();
    // Written before the rules run, so a refused text also stays in the work copy.
    State().SystemEdit.InterconnectId() = text;
    if (text == " ") return true;
    const int s = d.CurrentSystem;
    // Entry s holds the system's first group slot and entry s + 10 its last: system 3 uses entries
    // 3 and 13. First below last means at least two groups, the fewest that can differ.
    if (d.SystemGroupRange[s] < d.SystemGroupRange[s + 10] &&
        SeveralHomeChannels(d.SystemGroupRange[s], d.SystemGroupRange[s + 10])) {
      RefuseWithBox("Interconnect is not available when|multiple Home Channels are used in a system", 15, 29, 19, 76);
      return false;
    }
    // A blank has already returned, so a typed 0 is refused like 251.
    const int id = TypedNumber(text);
    if (id >= 1 && id <= 250) return true;
    RefuseWithBox("Invalid interconnect ID|Range of interconnect ID is [1-250]", 17, 39, 21, 76);
    return false;
  }

  bool KindOkRules() override {
    const ProgrammingData& d = Data();
    const int s = d.CurrentSystem;
    // Channels, marks and groups are read from the stored data, while the Interconnect ID comes
    // from the work copy; the rules below compare the two.
    const SystemRecord& system = d.Systems[s];
    const int first = d.SystemGroupRange[s];
    const int last = d.SystemGroupRange[s + 10];
    bool interconnect = false, network = false, programmed = false;
    // One pass over the twenty channels gathers the three facts that the rules below need.
    for (int j = 1; j <= 20; ++j) {
      interconnect = interconnect || (system.SystemChannelFlags[j] & InterconnectMark) != 0;
      network = network || (system.SystemChannelFlags[j] & NetworkMark) != 0;
      programmed = programmed || system.SystemChannels[j] > 0;
    }
    const bool idBlank = State().SystemEdit.InterconnectId().IsBlank();
    // Mark and ID are accepted only as a pair: this rule refuses an ID without a marked channel,
    // the next a marked channel without an ID.
    if (!interconnect && !idBlank) {
      RefuseWithBox("Please mark the interconnect channel in this|system since Interconnect ID is specified", 17, 17,
                    21, 63);
      return false;
    }
    if (interconnect && idBlank) {
      RefuseWithBox("Please specify the Interconnect ID", 17, 38, 20, 76);
      return false;
    }
    if (!programmed) {
      RefuseWithBox("Blank system is not allowed|Please enter Repeater channel", 12, 24, 16, 56);
      return false;
    }
    // Either end at 0 means no stored groups, and both group loops below are then skipped. A
    // system with a network mark but no groups is therefore refused.
    const bool groups = first > 0 && last > 0;
    if (network) {
      bool networkGroup = false;
      for (int g = first; groups && g <= last && g <= MaxGroups; ++g) {
        // A group type above 0 counts as Network; one such group in the range is enough.
        networkGroup = networkGroup || d.Groups[g].GroupType() > 0;
      }
      if (!networkGroup) {
        RefuseWithBox("At least 1 group must be Network", 17, 42, 21, 76);
        return false;
      }
    }
    // An unprogrammed Home Channel still lets the next rule show its box.
    bool homeProgrammed = true;
    for (int g = first; groups && g <= last && g <= MaxGroups; ++g) {
      // A home channel of 7 is refused when SystemChannels[7] is 0. The loop ends at the first
      // such group, so the box appears once however many groups are affected.
      if (d.Groups[g].HomeChannel() == 0 || !ProgrammedChannel(system, d.Groups[g].HomeChannel())) {
        RefuseWithBox("Home Channel of LTR group must be|a programmed Repeater Channel", 12, 25, 16, 60);
        homeProgrammed = false;
        break;
      }
    }
    // The function passed in says when two groups count as alike, here by home channel alone.
    if (FirstTenGroupsDiffer(first, last, [](const GroupRecord& a, const GroupRecord& b) {
          return a.HomeChannel() == b.HomeChannel();
        })) {
      RefuseWithBox("Home Channel of first 10 groups|must be the same in a LTR system", 15, 29, 19, 76);
      return false;
    }
    // Still false after an unprogrammed home channel, so OK is refused even when the last rule
    // passes.
    return homeProgrammed;
  }
};

}  // namespace

void EditLtrSystem() {
  LtrSystemEditor editor;
  editor.Edit();
}

}  // namespace mz
