// The LTR group editor. IDs are typed as numbers 1-250 (blank for none);
// the Home Channel names one of the system's twenty repeater channels.

#include "editors/ltr_group_editor.h"

#include <string>

#include "editors/group_editor.h"
#include "main/group_layout.h"
#include "main/message_boxes.h"
#include "main/number_text.h"
#include "toolkit/controls.h"
#include "toolkit/dialog.h"

namespace mz {
namespace {

using toolkit::DialogEventCode;

// Each number serves as label number and edit field handle and also gives the window row, which is
// the number plus 2: TxId (3) is on row 5, GroupType (9) on row 11. The ID fields must stay
// consecutive, because loops run from TxId to EndBlockId.
enum Field : int {
  Tag = 1,
  HomeChannel = 2,
  TxId = 3,
  Rx1Id = 4,
  Rx2Id = 5,
  Rx3Id = 6,
  StartBlockId = 7,
  EndBlockId = 8,
  GroupType = 9,
};

constexpr int ValueCol = 53;

// The work value behind an ID field (3-8).
int& IdValue(GroupRecord& g, int field) {
  // EndBlockId is the default case, so callers must pass only 3 to 8; CheckRow filters out other
  // fields first.
  switch (field) {
    case TxId: return g.TxId;
    case Rx1Id: return g.Rx1Id();
    case Rx2Id: return g.Rx2Id;
    case Rx3Id: return g.Rx3Id;
    case StartBlockId: return g.StartBlockDecodeId;
    default: return g.EndBlockDecodeId;
  }
}

class LtrGroupEditor final : public GroupEditorScreen {
 public:
  LtrGroupEditor()
      : GroupEditorScreen(9, FieldLabelPage::LtrGroup, help_topic::MotorolaLtrGroups, 14),
        // An Interconnect ID ties all groups of the system to one Home
        // Channel; it is read once, as the system editor holds it now.
        interconnect_(!State().SystemEdit.InterconnectId().Trimmed().empty()) {}

 private:
  int OpenFrame() override {
    const int window = OpenGroupWindow(7, 2, 22, 78, 13);
    if (window == 0) return 0;
    for (int f = Tag; f <= GroupType; ++f) DrawFieldLabel(DisplayNormal, page_, f);
    PrintAt(3, 30, "[8-char: A-Z,0-9,*] :");
    PrintAt(4, 44, "[+/-] :");
    for (int f = TxId; f <= EndBlockId; ++f) PrintAt(f + 2, 41, "[1..250] :");
    PrintAt(11, 42, "[space] :");
    return window;
  }

  // Only the four TX and RX IDs count; a group with just a home channel, block range or type still
  // passes as empty and takes defaults.
  static bool IsEmpty(const GroupRecord& g) { return g.TxId == 0 && g.Rx1Id() == 0 && g.Rx2Id == 0 && g.Rx3Id == 0; }

  void LoadKindFields(int n) override {
    const ProgrammingData& data = Data();
    GroupRecord& edit = State().GroupEdit;
    // With n above 1 the slot before belongs to the same system. For a first group it would be
    // another system's slot or lie before the table.
    if (!IsEmpty(edit) || n <= 1) return;
    const GroupRecord& previous = data.Groups[data.CurrentGroup - 1];
    edit.HomeChannel() = previous.HomeChannel();
    edit.TxId = previous.TxId;
    edit.Rx1Id() = previous.Rx1Id();
    edit.Rx2Id = previous.Rx2Id;
    edit.Rx3Id = previous.Rx3Id;
    edit.StartBlockDecodeId = previous.StartBlockDecodeId;
    edit.EndBlockDecodeId = previous.EndBlockDecodeId;
    edit.GroupType() = previous.GroupType();
  }

  void OpenFields() override {
    GroupRecord& edit = State().GroupEdit;
    OpenTypedField(Tag, edit.GroupTag.str(), 3, ValueCol, 8);
    // Holder fields carry no typed text: their values live in GroupEdit and are drawn by
    // DrawFieldValue.
    OpenHolderField(HomeChannel, 4, ValueCol, 8);
    for (int f = TxId; f <= EndBlockId; ++f) OpenTypedField(f, NumberFieldText(IdValue(edit, f)), f + 2, ValueCol, 3);
    OpenHolderField(GroupType, 11, ValueCol, 7);
    for (int f = Tag; f <= EndBlockId; ++f) PrintRow(DisplayNormal, f);
    DrawFieldLabel(DisplayNormal, page_, GroupType);
    // Wider than on later prints, to clear whatever the last group showed.
    DrawFieldValue(DisplayNormal, FieldValueKind::DispatchNetwork, 11, 52, 10, edit.GroupType());
  }

  int RowInputKind(int field) override {
    if (field == Tag) return static_cast<int>(toolkit::InputKind::Name);
    if (field == HomeChannel || field == GroupType) return static_cast<int>(toolkit::InputKind::FocusOnly);
    return static_cast<int>(toolkit::InputKind::Digits);
  }

  void PrintRow(int mode, int field) override {
    const GroupRecord& g = State().GroupEdit;
    if (field < Tag || field > GroupType) return;
    DrawFieldLabel(mode, page_, field);
    if (field == HomeChannel) {
      const int home = g.HomeChannel();
      DrawFieldValue(mode, home == 0 ? FieldValueKind::None : FieldValueKind::Number, 4, 52, 4, home);
    } else if (field == GroupType) {
      // Typed rows print their value only in normal mode; highlighting one redraws just its label.
      DrawFieldValue(mode, FieldValueKind::DispatchNetwork, 11, 52, 8, g.GroupType());
    } else if (mode == DisplayNormal) {
      ShowFieldValue(field, field + 2, ValueCol);
    }
  }

  bool CheckRow(int field) override {
    ProgrammingData& data = Data();
    GroupRecord& g = State().GroupEdit;
    if (field == HomeChannel) {
      const int first = StoredGroupRange(data, data.CurrentSystem).FirstSlot();
      // Compared with the system's first group: if that uses channel 5, choosing 7 in group 3 is
      // refused. The first group itself is exempt, as it sets the channel.
      if (GroupNumber() > 1 && interconnect_ && first != 0 && g.HomeChannel() != data.Groups[first].HomeChannel()) {
        RefuseWithBox("Multiple Home Channels are not available in a|system when an Interconnect ID is programmed",
                      15, 27, 19, 76);
        return false;
      }
      return true;
    }
    if (field == Tag) {
      const std::string text = TypedFieldText(Tag);
      // A tag left blank is kept as one blank, which LoadGroup replaces with a numbered one when
      // the group is next loaded.
      g.GroupTag = text.empty() ? std::string(" ") : text;
      return true;
    }
    if (field < TxId || field > EndBlockId) return true;
    const std::string text = TypedFieldText(field);
    int& value = IdValue(g, field);
    // A blank field means no ID and gives 0, whereas a typed 0 or 251 is refused. The number is
    // written before the test, but a refused field keeps the focus and StoreCheck tests it again.
    value = text.empty() ? 0 : TypedNumber(text);
    if (!text.empty() && (value < 1 || value > 250)) {
      RefuseWithBox("Invalid ID Code|ID Code must be within the|range  [1-250]", 16, 36, 21, 72);
      return false;
    }
    // Blanks count as 0 here, so a start of 20 with a blank end is refused, while two blanks pass.
    if (field == EndBlockId && g.EndBlockDecodeId < g.StartBlockDecodeId) {
      RefuseWithBox("Invalid ID Code|Start ID Code must less than|End ID Code ", 16, 36, 21, 72);
      return false;
    }
    return true;
  }

  void KindEvent(int event) override {
    GroupRecord& g = State().GroupEdit;
    const int f = focusField_;
    switch (static_cast<DialogEventCode>(event)) {
      case DialogEventCode::Plus:
      case DialogEventCode::Minus:
        if (f != HomeChannel) break;
        // Steps the work value directly within 0 to 20, where 0 stands for no home channel; there
        // is no text to read back.
        StepFieldValue(event, g.HomeChannel(), 0, 20, 1);
        PrintRow(DisplayHighlighted, f);
        break;
      case DialogEventCode::Space:
        if (f != GroupType) break;
        StepFieldValue(event, g.GroupType(), 0, 1, 1);
        PrintRow(DisplayHighlighted, f);
        break;
      default:
        break;
    }
  }

  bool StoreCheck() override {
    // Checking the focused field is enough, since LeaveField does not let the focus leave a field
    // that fails.
    if (focusField_ != 0 && !CheckRow(focusField_)) return false;
    const GroupRecord& g = State().GroupEdit;
    // One RX ID is required; a TX ID alone does not make a group that can be stored.
    if (g.Rx1Id() != 0 || g.Rx2Id != 0 || g.Rx3Id != 0) return true;
    ShowMessageByCode(9, 0);
    return false;
  }

  void StoreKindFields(GroupRecord& group) override {
    // A field added to this kind needs a line here, or its edits are lost when the group is
    // stored.
    const GroupRecord& g = State().GroupEdit;
    group.HomeChannel() = g.HomeChannel();
    group.Rx1Id() = g.Rx1Id();
    group.Rx2Id = g.Rx2Id;
    group.Rx3Id = g.Rx3Id;
    group.TxId = g.TxId;
    group.StartBlockDecodeId = g.StartBlockDecodeId;
    group.EndBlockDecodeId = g.EndBlockDecodeId;
    group.GroupType() = g.GroupType();
  }

  bool interconnect_;
};

}  // namespace

// A new editor object for each opening makes the constructor read the Interconnect ID afresh.
void EditLtrGroups() { LtrGroupEditor().Edit(); }

}  // namespace mz
