// The CONVENTIONAL group editor. Its RX and TX tones are kept in step: a
// side left with no tone takes the other side's tone away, a CTCSS or DCS
// side gives the other side its kind (and tone) unless that side has a tone
// of the same family already.

#include "editors/conventional_group_editor.h"

#include <string>

#include "editors/group_editor.h"
#include "main/message_boxes.h"
#include "main/number_text.h"
#include "toolkit/controls.h"
#include "toolkit/dialog.h"

namespace mz {
namespace {

using toolkit::DialogEventCode;

// Edits one conventional group on top of GroupEditorScreen: the overrides fill State().GroupEdit,
// open and draw the fields, act on keys and copy the result into the group record. Field numbers
// double as edit-field handles and label numbers, and for 1 to 8 the screen row is the number plus
// two. The tone fields 9 and 10 stand beside the kinds 4 and 5 and are open only while that kind
// is not zero. CheckRow on a kind or tone field calls PairTones, which may change the other side
// too.
enum Field : int {
  Tag = 1,
  FccChannel = 2,
  Simplex = 3,
  RxToneKind = 4,
  TxToneKind = 5,
  ToneLockOut = 6,
  SquelchTail = 7,
  AniSequence = 8,
  RxTone = 9,
  TxTone = 10,
};

// Typed text starts here. Chosen values are drawn from column 38, because texts such as " ENABLE "
// bring a blank of their own, which puts the first letter at 39 too.
constexpr int ValueCol = 39;
constexpr int ToneHintCol = 53;
constexpr int ToneCol = 69;
// From column 53 these blanks reach column 76. That covers the 16-character hint and the eight
// cells that DrawFieldValue clears for a CTCSS tone at 69 (width 6 plus 2).
const std::string ToneHintBlanks(24, ' ');

// One side of the tone pair: its kind field, tone field and row.
struct ToneSide {
  int kindField;
  int toneField;
  int row;
  // Kind and tone are references into State().GroupEdit: assigning through a const ToneSide
  // changes the work copy, and a ToneSide made earlier shows the new value at once.
  int& kind;
  int& tone;
  const char* hint;  // the hint of a CTCSS tone on this side
};

ToneSide Side(bool rx) {
  GroupRecord& g = State().GroupEdit;
  if (rx) return {RxToneKind, RxTone, 6, g.RxToneKind, g.RxTone, "RX Tone  [+/-] :"};
  return {TxToneKind, TxTone, 7, g.TxToneKind, g.TxTone, "TX Tone  [+/-] :"};
}

class ConventionalGroupEditor final : public GroupEditorScreen {
 public:
  ConventionalGroupEditor() : GroupEditorScreen(10, FieldLabelPage::ConvGroup, help_topic::ConvGroups, 14) {}

 private:
  int OpenFrame() override {
    const int window = OpenGroupWindow(7, 2, 22, 77, 13);
    if (window == 0) return 0;
    for (int f = Tag; f <= AniSequence; ++f) {
      if (f != Simplex) DrawFieldLabel(DisplayNormal, page_, f);
    }
    PrintAt(3, 16, "[8-char: A-Z,0-9,*] :");
    PrintAt(4, 27, "[1..602] :");
    PrintAt(5, 2, "Simplex                   [space] :");
    PrintAt(6, 30, "[+/-] :");
    PrintAt(7, 30, "[+/-] :");
    PrintAt(8, 28, "[space] :");
    PrintAt(9, 28, "[space] :");
    PrintAt(10, 30, "[+/-] :");
    PrintF4Hint(12, 15);
    return window;
  }

  void LoadKindFields(int n) override {
    const ProgrammingData& data = Data();
    GroupRecord& edit = State().GroupEdit;
    // Channel 0 marks a group not filled in yet, as StoreCheck refuses to store one without a
    // channel. A group that has a channel keeps what it holds.
    if (edit.FccChannel != 0 || n <= 1) return;
    // A new group starts as a copy of the group before it.
    const GroupRecord& previous = data.Groups[data.CurrentGroup - 1];
    edit.FccChannel = previous.FccChannel;
    edit.Simplex = previous.Simplex;
    edit.RxToneKind = previous.RxToneKind;
    edit.TxToneKind = previous.TxToneKind;
    edit.RxTone = previous.RxTone;
    edit.TxTone = previous.TxTone;
    edit.ToneLockOut = previous.ToneLockOut;
    edit.SquelchTailElimination = previous.SquelchTailElimination;
    edit.AniTransmitSequence = previous.AniTransmitSequence;
  }

  void OpenFields() override {
    const GroupRecord& edit = State().GroupEdit;
    OpenTypedField(Tag, edit.GroupTag.str(), 3, ValueCol, 8);
    OpenTypedField(FccChannel, NumberFieldText(edit.FccChannel), 4, ValueCol, 3);
    for (int f = Simplex; f <= AniSequence; ++f) OpenHolderField(f, f + 2, ValueCol, 7);
    for (const bool rx : {true, false}) {
      const ToneSide side = Side(rx);
      PrintToneHint(side);
      if (side.kind != 0) {
        OpenHolderField(side.toneField, side.row, ToneCol, 5);
      } else {
        toolkit::CloseEditField(side.toneField);
      }
    }
    // Comes after the fields are open: ShowFieldValue reads the typed text back from its edit
    // field, and the chosen values are drawn over the blank of their holder fields.
    for (int f = Tag; f <= TxTone; ++f) PrintRow(DisplayNormal, f);
  }

  int RowInputKind(int field) override {
    if (field == Tag) return static_cast<int>(toolkit::InputKind::Name);
    if (field == FccChannel) return static_cast<int>(toolkit::InputKind::Digits);
    return static_cast<int>(toolkit::InputKind::FocusOnly);
  }

  void PrintRow(int mode, int field) override {
    const GroupRecord& g = State().GroupEdit;
    switch (field) {
      case Tag:
      case FccChannel:
        DrawFieldLabel(mode, page_, field);
        if (mode == DisplayNormal) ShowFieldValue(field, field + 2, ValueCol);
        break;
      case Simplex:
        DrawFieldLabel(mode, page_, field);
        DrawFieldValue(mode, FieldValueKind::EnableDisable, 5, 38, 8, g.Simplex);
        break;
      case RxToneKind:
      case TxToneKind:
        DrawFieldLabel(mode, page_, field);
        DrawFieldValue(mode, FieldValueKind::ToneType, field + 2, 38, 10,
                       field == RxToneKind ? g.RxToneKind : g.TxToneKind);
        break;
      case ToneLockOut:
        DrawFieldLabel(mode, page_, field);
        DrawFieldValue(mode, FieldValueKind::EnableDisable, 8, 38, 7, g.ToneLockOut);
        break;
      case SquelchTail:
        DrawFieldLabel(mode, page_, field);
        DrawFieldValue(mode, FieldValueKind::EnableDisable, 9, 38, 7, g.SquelchTailElimination);
        break;
      case AniSequence:
        DrawFieldLabel(mode, page_, field);
        DrawFieldValue(mode, FieldValueKind::AniMode, 10, 38, 10, g.AniTransmitSequence);
        break;
      case RxTone:
      case TxTone: {
        const ToneSide side = Side(field == RxTone);
        if (side.kind == 0) break;  // no tone field on this side
        DrawFieldLabel(mode, page_, field);
        PrintToneValue(mode, side);
        break;
      }
      default:
        break;
    }
  }

  static void PrintToneHint(const ToneSide& side) {
    if (side.kind == 0) {
      PrintAt(side.row, ToneHintCol, ToneHintBlanks);
    } else {
      PrintAt(side.row, ToneHintCol, side.kind == 1 ? side.hint : "DCS Code [+/-] :");
    }
  }

  static void PrintToneValue(int mode, const ToneSide& side) {
    if (side.kind == 1) {
      DrawFieldValue(mode, FieldValueKind::CtcssTone, side.row, ToneCol, 6, side.tone);
    } else if (side.kind != 0) {
      DrawFieldValue(mode, FieldValueKind::DcsCode, side.row, ToneCol, 3, side.tone);
    }
  }

  bool CheckRow(int field) override {
    GroupRecord& g = State().GroupEdit;
    switch (field) {
      case Tag:
        g.GroupTag = toolkit::GetEditFieldText(Tag);
        return true;
      case FccChannel: {
        const std::string text = TypedFieldText(FccChannel);
        // A blank channel becomes 0 and may be left for now; StoreCheck is the place that refuses
        // it. Only a number that was typed has to be a valid FCC code.
        g.FccChannel = text.empty() ? 0 : TypedNumber(text);
        if (text.empty() || FccCodeIsValid(g.FccChannel)) return true;
        ShowMessageByCode(8, 0);
        return false;
      }
      case RxToneKind:
      case TxToneKind:
      case RxTone:
      case TxTone:
        PairTones(field == RxToneKind || field == RxTone);
        // Squelch tail elimination goes with a CTCSS tone on RX. The test follows PairTones
        // because leaving the TX side can change the RX kind: with RX on CTCSS and TX just set to
        // DCS, RX becomes DCS as well and the option drops back to 0.
        if (g.RxToneKind != 1 && g.SquelchTailElimination != 0) {
          g.SquelchTailElimination = 0;
          PrintRow(DisplayNormal, SquelchTail);
        }
        return true;
      default:
        return true;
    }
  }

  // Leaving a tone field: the other side follows this side's kind where the
  // two would not make a pair.
  static void PairTones(bool rx) {
    const ToneSide self = Side(rx);
    const ToneSide other = Side(!rx);
    // Saved now, since other.kind is a reference and is overwritten below, while the choice to
    // open or close the field depends on the old kind.
    const bool otherHadTone = other.kind != 0;
    if (self.kind == 0) {
      if (!otherHadTone) return;
      other.kind = 0;
      other.tone = 1;
      toolkit::CloseEditField(other.toneField);
      PrintAt(other.row, ToneHintCol, ToneHintBlanks);
      DrawFieldValue(DisplayNormal, FieldValueKind::ToneType, other.row, 38, 10, other.kind);
      return;
    }
    const bool selfDcs = self.kind != 1;
    // DCS and DCS INVERT count as one family, so such a pair keeps its two codes. Otherwise kind
    // and tone are taken over together, which keeps the tone number in range: leaving RX at CTCSS
    // 12 with TX at DCS 80 gives TX CTCSS 12, where 80 would lie past the last CTCSS entry, 58.
    if (selfDcs ? (other.kind == 2 || other.kind == 3) : other.kind == 1) return;
    other.kind = self.kind;
    other.tone = self.tone;
    // The blanks reach over hint and value alike, so they go first; they also wipe the rest of a
    // longer old value.
    PrintAt(other.row, ToneHintCol, ToneHintBlanks);
    PrintToneHint(other);
    if (!otherHadTone) OpenHolderField(other.toneField, other.row, ToneCol, 5);
    PrintToneValue(DisplayNormal, other);
    DrawFieldValue(DisplayNormal, FieldValueKind::ToneType, other.row, 38, 10, other.kind);
  }

  // Enter walks down the kinds and options and passes over the tone fields. From a tone field it
  // goes to the row below: RX tone (9) to the TX kind (5), TX tone (10) to Tone Lock Out (6),
  // where f + 1 would give 10 and 11.
  int EnterTarget(int f) override {
    if (f == AniSequence) return 0;
    if (f == RxTone) return TxToneKind;
    if (f == TxTone) return ToneLockOut;
    return f + 1;
  }

  int UpDownTarget(int f, int event) override {
    const bool up = event == toolkit::EventNumber(DialogEventCode::Up);
    if (f == RxTone) return up ? Simplex : TxToneKind;
    if (f == TxTone) return up ? RxToneKind : ToneLockOut;
    StepFieldValue(event, f, 1, AniSequence, 1);
    return f;
  }

  void KindEvent(int event) override {
    GroupRecord& g = State().GroupEdit;
    const int f = focusField_;
    switch (static_cast<DialogEventCode>(event)) {
      case DialogEventCode::Left:
        // Left and Right move between a kind and its tone without CheckRow. Pairing can wait until
        // the side is left, because CheckRow treats both fields of a side alike.
        if (f != RxTone && f != TxTone) break;
        PrintRow(DisplayNormal, f);
        FocusRow(f == RxTone ? RxToneKind : TxToneKind);
        break;
      case DialogEventCode::Right:
        if ((f == RxToneKind && g.RxToneKind != 0) || (f == TxToneKind && g.TxToneKind != 0)) {
          PrintRow(DisplayNormal, f);
          FocusRow(f == RxToneKind ? RxTone : TxTone);
        }
        break;
      case DialogEventCode::Space:
        if (f == Simplex) {
          g.Simplex = g.Simplex == 0 ? 1 : 0;
        } else if (f == ToneLockOut) {
          if (g.RxToneKind != 0 && g.TxToneKind != 0) {
            g.ToneLockOut = g.ToneLockOut == 0 ? 1 : 0;
          } else {
            // One column wider on each side than the Squelch Tail box beside
            // it: the first line would otherwise cover the left frame.
            RefuseWithBox("Tone Lock Out cannot be ENABLE with|RX Tone and TX Tone with no Tone", 16, 36, 20, 73);
          }
        } else if (f == SquelchTail) {
          if (g.RxToneKind == 1) {
            g.SquelchTailElimination = g.SquelchTailElimination == 0 ? 1 : 0;
          } else {
            RefuseWithBox("Squelch Tail Elimination can only|be enabled with CTCSS tone", 16, 37, 20, 72);
          }
        } else {
          break;
        }
        PrintRow(DisplayHighlighted, f);
        break;
      case DialogEventCode::Plus:
      case DialogEventCode::Minus:
        if (f == RxToneKind || f == TxToneKind) {
          StepToneKind(Side(f == RxToneKind), event);
        } else if (f == AniSequence) {
          StepFieldValue(event, g.AniTransmitSequence, 0, 3, 1);
        } else if (f == RxTone || f == TxTone) {
          const ToneSide side = Side(f == RxTone);
          // The upper ends match the ranges FieldValueText accepts for the two tables; a tone
          // number beyond them would show as nothing. "+" on the last tone wraps to 1.
          StepFieldValue(event, side.tone, 1, side.kind == 1 ? 58 : 104, 1);
        } else {
          break;
        }
        PrintRow(DisplayHighlighted, f);
        break;
      case DialogEventCode::F4:
        CheckFccCodeInto(FccChannel, 4, ValueCol, ValueCol);
        break;
      default:
        break;
    }
  }

  // "+" or "-" on a tone kind: the side starts again from tone 1, and its
  // tone field comes and goes with the kind.
  static void StepToneKind(const ToneSide& side, int event) {
    const int before = side.kind;
    // CTCSS and DCS number their tones differently, so the old number means nothing under the new
    // kind: DCS 90 has no CTCSS entry at all. The other side is left alone until CheckRow.
    side.tone = 1;
    StepFieldValue(event, side.kind, 0, 3, 1);
    if (side.kind == 0) toolkit::CloseEditField(side.toneField);
    PrintToneHint(side);
    // Opened only on the way up from no tone; a step from CTCSS to DCS keeps the field that is
    // open already. It precedes the value, which is drawn over it.
    if (before == 0 && side.kind != 0) OpenHolderField(side.toneField, side.row, ToneCol, 5);
    PrintToneValue(DisplayNormal, side);
  }

  bool StoreCheck() override {
    // The row with the focus has not been through CheckRow yet, so a channel just typed is still
    // only in its edit field. Without this the test below would see the old number.
    if (focusField_ != 0 && !CheckRow(focusField_)) return false;
    if (State().GroupEdit.FccChannel != 0) return true;
    RefuseWithBox("Blank group is not allowed|Please enter FCC Channel Number", 12, 23, 16, 58);
    return false;
  }

  void StoreKindFields(GroupRecord& group) override {
    const GroupRecord& g = State().GroupEdit;
    group.FccChannel = g.FccChannel;
    group.Simplex = g.Simplex;
    group.RxToneKind = g.RxToneKind;
    group.RxTone = g.RxTone;
    group.TxToneKind = g.TxToneKind;
    group.TxTone = g.TxTone;
    group.ToneLockOut = g.ToneLockOut;
    group.SquelchTailElimination = g.SquelchTailElimination;
    group.AniTransmitSequence = g.AniTransmitSequence;
  }
};

}  // namespace

void EditConventionalGroups() { ConventionalGroupEditor().Edit(); }

}  // namespace mz
