// The MOTOROLA group editor. The size code decides how many of the fleet
// and unit bits the radio's ID has room for, so each size code bounds the
// hexadecimal digits of the fleet number, the unit number and the subfleet.
// A field that breaks its rule says so when it is left, but the focus moves
// on; nothing is stored until every field passes.

#include "editors/motorola_group_editor.h"

#include <string>

#include "editors/group_editor.h"
#include "main/number_text.h"
#include "toolkit/controls.h"
#include "toolkit/dialog.h"
#include "transfer/radio_image.h"

namespace mz {
namespace {

using toolkit::DialogEventCode;

enum Field : int {
  Tag = 1,
  FleetNumber = 2,
  SizeCode = 3,
  UnitNumber = 4,
  Subfleet = 5,
  Failsoft = 6,
};

constexpr int ValueCol = 53;
constexpr int LastSizeCode = 14, LastBasicSizeCode = 4;
constexpr int SizeM = 12, SizeO = 13;
constexpr int NoRule = -1;

// The largest value of each digit under a size code; NoRule where there is
// none. Size codes M and O limit the first fleet digit to a set instead.
struct SizeRule {
  std::array<int, 3> fleet;
  std::array<int, 3> unit;
  int subfleet;
};
constexpr platform::Table<SizeRule, LastSizeCode> SizeRules = [] {
  constexpr int F = 15, X = NoRule;
  platform::Table<SizeRule, LastSizeCode> t;
  t[1] = {{7, 7, F}, {0, 0, F}, 3};   // A
  t[2] = {{7, 0, F}, {0, 3, F}, 7};   // B
  t[3] = {{7, 0, 7}, {0, 7, F}, 7};   // C
  t[4] = {{7, 0, 0}, {1, F, F}, X};   // D
  t[5] = {{7, 3, F}, {0, 1, F}, 3};   // E
  t[6] = {{7, 1, F}, {0, 1, F}, 7};   // F
  t[7] = {{7, 1, F}, {0, 3, F}, 3};   // G
  t[8] = {{7, 0, F}, {0, 7, F}, 3};   // H
  t[9] = {{7, 0, 7}, {0, F, F}, 3};   // I
  t[10] = {{7, 0, 3}, {0, F, F}, 7};  // J
  t[11] = {{7, 0, 1}, {0, F, F}, X};  // K
  t[12] = {{6, 0, 0}, {3, F, F}, X};  // M: first digit 0, 2, 4 or 6
  t[13] = {{4, 0, 0}, {7, F, F}, X};  // O: first digit 0 or 4
  t[14] = {{0, 0, 0}, {X, X, X}, X};  // Q
  return t;
}();

bool HasRule(int sizeCode) { return sizeCode >= 1 && sizeCode <= LastSizeCode; }

bool DigitsWithin(const std::array<int, 3>& digits, const std::array<int, 3>& maxima) {
  for (std::size_t i = 0; i < 3; ++i) {
    if (maxima[i] != NoRule && digits[i] > maxima[i]) return false;
  }
  return true;
}

char HexDigit(int value) { return "0123456789ABCDEF"[value & 0x0F]; }

std::string LetterCode(int sizeCode) { return HasRule(sizeCode) ? LetterCodeTexts[sizeCode].str() : std::string(); }

// "-7" after a digit's lowest value 0, or two blanks when 0 is all it may be.
std::string RangeEnd(int maximum) { return maximum > 0 ? std::string("-") + HexDigit(maximum) : std::string("  "); }

std::string DigitRulesText(int sizeCode, const char* what, const std::array<int, 3>& maxima) {
  const std::string w(what);
  return "In Motorola Group, with fleet type" + LetterCode(sizeCode) + ":|    1st " + w + " number must be 0" +
         RangeEnd(maxima[0]) + "|" + "    2nd " + w + " number must be 0" + RangeEnd(maxima[1]) + "|" + "    3rd " +
         w + " number must be 0" + RangeEnd(maxima[2]);
}

std::string FleetAlertText(int sizeCode) {
  if (sizeCode == SizeM) {
    return "In Motorola Group, with fleet type M:|"
           " 1st fleet number must be 0, 2, 4 or 6|"
           " 2nd fleet number must be 0           |"
           " 3rd fleet number must be 0           ";
  }
  if (sizeCode == SizeO) {
    return "In Motorola Group, with fleet type O:|"
           " 1st fleet number must be 0 or 4|"
           " 2nd fleet number must be 0     |"
           " 3rd fleet number must be 0     ";
  }
  return DigitRulesText(sizeCode, "fleet", SizeRules[sizeCode].fleet);
}

class MotorolaGroupEditor final : public GroupEditorScreen {
 public:
  MotorolaGroupEditor() : GroupEditorScreen(6, FieldLabelPage::MotorolaGroup, help_topic::MotorolaLtrGroups, 12) {}

 private:
  int OpenFrame() override {
    const int window = OpenGroupWindow(7, 2, 20, 78, 11);
    if (window == 0) return 0;
    for (int f = Tag; f <= Failsoft; ++f) DrawFieldLabel(DisplayNormal, page_, f);
    PrintAt(3, 30, "[8-char: A-Z,0-9,*] :");
    PrintAt(4, 36, "[3-digit-Hex] :");
    PrintAt(5, 44, "[+/-] :");
    PrintAt(6, 36, "[3-digit-Hex] :");
    PrintAt(7, 36, "[1-digit-Hex] :");
    PrintAt(8, 41, "[1..602] :");
    PrintF4Hint(10, 15);
    return window;
  }

  void LoadKindFields(int n) override {
    const ProgrammingData& data = Data();
    GroupRecord& edit = State().GroupEdit;
    const int slot = data.CurrentGroup;
    // The failsoft channel carries over from the group before whenever this
    // one has none, whether or not the group is new.
    if (TypedNumber(TrimBlanks(edit.Failsoft.view())) == 0 && slot > 1 &&
        data.Groups[slot - 1].Owner == data.CurrentSystem) {
      edit.Failsoft = data.Groups[slot - 1].Failsoft;
    }
    if (edit.SizeCode == 0 && n > 1) {
      const GroupRecord& previous = data.Groups[slot - 1];
      edit.FleetNumber = previous.FleetNumber;
      edit.SizeCode = previous.SizeCode;
      edit.UnitNumber = previous.UnitNumber;
    }
    extendedSizeCodes_ = edit.SizeCode >= 5;
  }

  void OpenFields() override {
    const GroupRecord& edit = State().GroupEdit;
    OpenTypedField(Tag, edit.GroupTag.str(), 3, ValueCol, 8);
    OpenTypedField(FleetNumber, FieldText(edit.FleetNumber.view()), 4, ValueCol, 3);
    OpenHolderField(SizeCode, 5, 52, 3);
    OpenTypedField(UnitNumber, FieldText(edit.UnitNumber.view()), 6, ValueCol, 3);
    OpenTypedField(Subfleet, FieldText(edit.Subfleet.view()), 7, ValueCol, 1);
    OpenTypedField(Failsoft, FieldText(edit.Failsoft.view()), 8, ValueCol, 3);
    for (int f = Tag; f <= Failsoft; ++f) PrintRow(DisplayNormal, f);
  }

  int RowInputKind(int field) override {
    switch (field) {
      case Tag: return static_cast<int>(toolkit::InputKind::Name);
      case SizeCode: return static_cast<int>(toolkit::InputKind::FocusOnly);
      case Failsoft: return static_cast<int>(toolkit::InputKind::Digits);
      default: return static_cast<int>(toolkit::InputKind::Hex);
    }
  }

  void PrintRow(int mode, int field) override {
    if (field < Tag || field > Failsoft) return;
    DrawFieldLabel(mode, page_, field);
    if (field == SizeCode) {
      DrawFieldValue(mode, FieldValueKind::LetterCode, 5, 52, 1, State().GroupEdit.SizeCode);
    } else if (mode == DisplayNormal) {
      ShowFieldValue(field, field + 2, ValueCol);
    }
  }

  // Leaving a field: the field shows normal and loses the focus whether or
  // not its check passes; the store check catches what is left wrong.
  bool LeaveField() override {
    if (focusField_ == 0) return true;
    PrintRow(DisplayNormal, focusField_);
    CheckRow(focusField_);
    return true;
  }

  bool CheckRow(int field) override {
    GroupRecord& g = State().GroupEdit;
    if (field == SizeCode || field < Tag || field > Failsoft) return true;
    const std::string text = TypedFieldText(field);
    switch (field) {
      case Tag:
        g.GroupTag = text;
        return true;
      case FleetNumber: {
        g.FleetNumber = text;
        const std::array<int, 3> digits = MotorolaDigits(text);
        if (!FleetRulePasses(g.SizeCode, digits)) {
          RefuseWithBox(FleetAlertText(g.SizeCode), 12, 36, 19, 76);
          return false;
        }
        if (!text.empty() && g.SizeCode == 0) {
          // A fleet number typed into an empty group picks the smallest
          // size code whose fleet range holds its first digit.
          g.SizeCode = digits[0] < 2 ? 1 : digits[0] < 4 ? 2 : digits[0] < 6 ? 3 : 4;
          PrintRow(DisplayNormal, SizeCode);
        }
        return true;
      }
      case UnitNumber:
        g.UnitNumber = text;
        if (UnitRulePasses(g.SizeCode, MotorolaDigits(text))) return true;
        RefuseWithBox(DigitRulesText(g.SizeCode, "unit", SizeRules[g.SizeCode].unit), 12, 36, 19, 76);
        return false;
      case Subfleet:
        g.Subfleet = text;
        if (SubfleetRulePasses(g.SizeCode, MotorolaDigits(text)[2])) return true;
        RefuseWithBox("In Motorola Group, with fleet type" + LetterCode(g.SizeCode) +
                          "|subfleet must be within range [0-" + HexDigit(SizeRules[g.SizeCode].subfleet) + "]",
                      12, 36, 17, 76);
        return false;
      case Failsoft:
        g.Failsoft = text;
        if (text.empty() || FccCodeIsValid(TypedNumber(text))) return true;
        RefuseWithBox("Invalid Failsoft Code|Range of failsoft is : 1-602|or extended 604-830", 17, 38, 21, 76);
        return false;
      default:
        return true;
    }
  }

  void KindEvent(int event) override {
    GroupRecord& g = State().GroupEdit;
    switch (static_cast<DialogEventCode>(event)) {
      case DialogEventCode::Plus:
      case DialogEventCode::Minus:
        if (focusField_ != SizeCode) break;
        StepFieldValue(event, g.SizeCode, 1, extendedSizeCodes_ ? LastSizeCode : LastBasicSizeCode, 1);
        PrintRow(DisplayHighlighted, SizeCode);
        break;
      case DialogEventCode::CtrlS:
        extendedSizeCodes_ = true;
        break;
      case DialogEventCode::F4:
        CheckFccCodeInto(Failsoft, 8, ValueCol, ValueCol);
        break;
      default:
        break;
    }
  }

  bool StoreCheck() override {
    // Every field is checked as if it were left, the first failure ending
    // the check; the focus is where it was afterwards.
    for (int f = Tag; f <= Failsoft; ++f) {
      if (!CheckRow(f)) return false;
    }
    const GroupRecord& g = State().GroupEdit;
    if (g.SizeCode == 0) {
      RefuseWithBox("Blank group is not allowed|", 12, 25, 15, 55);
      return false;
    }
    if (g.FleetNumber.Trimmed().empty()) {
      RefuseWithBox("Please enter Fleet number", 12, 25, 15, 54);
      return false;
    }
    if (g.UnitNumber.Trimmed().empty()) {
      RefuseWithBox("Please enter Unit number", 12, 26, 15, 54);
      return false;
    }
    if (g.Subfleet.Trimmed().empty()) {
      RefuseWithBox("Please enter Subfleet", 12, 27, 15, 53);
      return false;
    }
    return true;
  }

  void StoreKindFields(GroupRecord& group) override {
    const GroupRecord& g = State().GroupEdit;
    group.FleetNumber = g.FleetNumber;
    group.SizeCode = g.SizeCode;
    group.UnitNumber = g.UnitNumber;
    group.Subfleet = g.Subfleet;
    group.Failsoft = g.Failsoft;
  }

  bool extendedSizeCodes_ = false;
};

}  // namespace

void EditMotorolaGroups() { MotorolaGroupEditor().Edit(); }

// The three digits of a fleet, unit or subfleet text, as the radio image
// splits them.
std::array<int, 3> MotorolaDigits(std::string_view text) { return SplitHexDigits(text); }

bool FleetRulePasses(int sizeCode, const std::array<int, 3>& digits) {
  if (!HasRule(sizeCode)) return true;
  if (sizeCode == SizeM || sizeCode == SizeO) {
    const int step = sizeCode == SizeM ? 2 : 4;
    if (digits[0] % step != 0 || digits[0] > SizeRules[sizeCode].fleet[0]) return false;
    return digits[1] == 0 && digits[2] == 0;
  }
  return DigitsWithin(digits, SizeRules[sizeCode].fleet);
}

bool UnitRulePasses(int sizeCode, const std::array<int, 3>& digits) {
  return !HasRule(sizeCode) || DigitsWithin(digits, SizeRules[sizeCode].unit);
}

bool SubfleetRulePasses(int sizeCode, int digit) {
  if (!HasRule(sizeCode)) return true;
  const int maximum = SizeRules[sizeCode].subfleet;
  return maximum == NoRule || digit <= maximum;
}

}  // namespace mz
