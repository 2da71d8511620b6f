#pragma once
// What the three system editors share: the screen, its rows as a table,
// the dialog loop with its sub-screens and buttons, the type change, and
// the undo on Cancel. Each kind (conv_system_editor.cpp,
// motorola_system_editor.cpp, ltr_system_editor.cpp) gives its rows, the
// fields it copies and stores, the checks of its typed rows and its OK
// rules.
//
// Every row f stands on window row f + 1: label at column 8, hint, edit
// field and value on the same row. Focus pair: State().SysFocusOnButton /
// State().SysFocusIndex.

#include <algorithm>
#include <span>
#include <string>

#include "editors/editor_framework.h"
#include "main/shared_data.h"

namespace mz {

enum class SystemRowKind {
  Type,       // System Type: "+" / "-" change the kind of the system
  Tag,        // System Tag, typed
  Toggle,     // Space toggles 0/1
  Stepped,    // "+" / "-" step with wrap-around
  Typed,      // the kind's own typed row (System ID, Interconnect ID)
  SubScreen,  // an "EDIT" field that opens a sub-screen or the group editor
};

enum class SystemSubScreen { None, TxTimeout, Groups, Advanced, Channels };

struct SystemRow {
  SystemRowKind kind;
  int handle;       // edit field handle
  int fieldCol;     // edit field column
  int fieldLength;  // visible and maximum length
  const char* hint = nullptr;
  int hintCol = 0;
  int valueKind = 0;  // DrawFieldValue kind of a Type, Toggle or Stepped row
  int valueCol = 0;
  int valueWidth = 0;
  int SystemRecord::*value = nullptr;  // the work field in State().SystemEdit
  int min = 0, max = 1;                // range of a Stepped row
  SystemSubScreen sub = SystemSubScreen::None;
  int inputKind = 6;  // RunDialog input kind while the row has the focus
  const char* unit = nullptr;
  int unitCol = 0;
};

struct SystemEditorLayout {
  FieldLabelPage page;
  std::span<const SystemRow> rows;
  int lastWindowRow;  // inner bottom row of the window
  int separatorRow;
  int buttonRow;
  void (*advanced)();  // the kind's advanced features
  void (*channels)();  // control or repeater channels; nullptr when none
  // Trunking kinds: OK rules before storing; the advanced features and
  // channel screens close the editor's fields and are opened only when the
  // focused row's check passes. CONVENTIONAL: no rules, the advanced
  // features open over the open fields.
  bool trunking;
  // The MOTOROLA advanced features leave the type and tag printed under them.
  bool typeUnderAdvanced;
};

// The rows every kind has, by their table entries.
constexpr SystemRow SystemTypeRow() {
  return {.kind = SystemRowKind::Type, .handle = 1, .fieldCol = 49, .fieldLength = 12, .hint = "[+/-] :",
          .hintCol = 40, .valueKind = 8, .valueCol = 48, .valueWidth = 16, .value = &SystemRecord::SystemType};
}
constexpr SystemRow SystemTagRow() {
  return {.kind = SystemRowKind::Tag, .handle = 2, .fieldCol = 49, .fieldLength = 8,
          .hint = "[8-char: A-Z,0-9,*] :", .hintCol = 26, .inputKind = 7};
}
constexpr SystemRow ToggleRow(int handle, int fieldCol, int fieldLength, int SystemRecord::*value) {
  return {.kind = SystemRowKind::Toggle, .handle = handle, .fieldCol = fieldCol, .fieldLength = fieldLength,
          .hint = "[space] :", .hintCol = 38, .valueKind = 5, .valueCol = 48, .valueWidth = 7, .value = value};
}
constexpr SystemRow ScanTimingRow() {
  return {.kind = SystemRowKind::Stepped, .handle = 10, .fieldCol = 49, .fieldLength = 3, .hint = "[+/-] :",
          .hintCol = 40, .valueKind = 1, .valueCol = 48, .valueWidth = 3, .value = &SystemRecord::ScanTiming,
          .min = 1, .max = 255, .unit = "Data words", .unitCol = 58};
}
constexpr SystemRow EditMarkRow(int handle, SystemSubScreen sub) {
  return {.kind = SystemRowKind::SubScreen, .handle = handle, .fieldCol = 49, .fieldLength = 6, .sub = sub};
}

class SystemEditor : public EditorScreen {
 public:
  explicit SystemEditor(const SystemEditorLayout& layout);

  // Opens the screen on Data().Systems[CurrentSystem], runs it until one of
  // its ways out and closes it.
  void Edit();

 protected:
  // The kind's shown fields from the record into State().SystemEdit, and
  // back.
  virtual void LoadWorkCopy(const SystemRecord& record) = 0;
  virtual void StoreWorkCopy(SystemRecord& record) = 0;
  // The text a Typed row's field opens with, from the work copy.
  virtual std::string TypedRowText(int /*field*/) { return " "; }
  // The leave check of a Typed row on its trimmed text (one blank when
  // empty); a refusal has beeped and shown its box.
  virtual bool CheckTypedRow(int /*field*/, const std::string& /*text*/) { return true; }
  // The OK rules after the focused row's check (trunking kinds).
  virtual bool KindOkRules() { return true; }

  // The System Tag row's text into EditSystemTag.
  void TakeTag();

  const SystemRow& RowOf(int field) const { return layout_.rows[static_cast<std::size_t>(field - 1)]; }

 private:
  int RowInputKind(int field) override;
  void PrintRow(int mode, int field) override;
  bool CheckRow(int field) override;
  void StepRow(int field, int event) override;
  bool ButtonAction(int button) override;
  void HandleEvent(int event) override;

  void PrintValue(int mode, int field);
  void OpenRows();
  // The row whose "EDIT" field has this handle; 0 when none.
  int RowOfEditHandle(int handle) const;
  void OpenSubScreen(SystemSubScreen sub);
  bool OkRules();
  void Store();
  void ChangeType(int event);

  const SystemEditorLayout& layout_;
};

// The walk of the trunking kinds' OK rules: whether two neighbouring groups
// of the run first..last, among group slots 1-10 only, differ by same().
// A system without groups, or with one, has nothing to compare.
template <typename Same>
bool FirstTenGroupsDiffer(int first, int last, Same same) {
  if (first < 1 || first >= last) return false;
  const ProgrammingData& d = Data();
  for (int j = first; j <= std::min(last - 1, 9); ++j) {
    if (!same(d.Groups[j], d.Groups[j + 1])) return true;
  }
  return false;
}

}  // namespace mz
