// The advanced features of the three system kinds: one table-driven screen,
// with the floating system and group cross-checks of the trunking kinds.

#include "editors/advanced_features.h"

#include <array>
#include <span>
#include <string>

#include "editors/common_data_editor.h"
#include "editors/offset_editor_screen.h"
#include "main/message_boxes.h"
#include "main/number_text.h"
#include "main/shared_data.h"
#include "platform/speaker.h"
#include "toolkit/controls.h"
#include "toolkit/dialog.h"
#include "toolkit/windows.h"

namespace mz {
namespace {

using toolkit::DialogEventCode;

bool Is(int event, DialogEventCode code) { return event == toolkit::EventNumber(code); }

enum class AdvancedKind { Conventional, Motorola, Ltr };

enum class RowKind {
  Toggle,          // Space toggles 0/1
  Stepped,         // "+" / "-" with wrap-around
  FloatingSystem,  // stepped 0-10, checked against the systems in use
  FloatingGroup,   // typed 1-15, blank for none
  DisconnectCode,  // typed DTMF digit
};

// Row f stands on window row f + 3: label at column 3, then hint, edit
// field and value.
struct AdvancedRow {
  RowKind kind;
  const char* hint;
  int hintCol;
  int fieldCol;
  int fieldLength;
  int valueKind = 0;  // DrawFieldValue kind of a Toggle or Stepped row
  int valueCol = 0;
  int valueWidth = 0;
  int SystemRecord::*value = nullptr;  // the work field in State().SystemEdit
  int min = 0, max = 1;
  const char* unit = nullptr;
  int unitCol = 0;
};

constexpr AdvancedRow Toggle(int hintCol, int fieldCol, int valueCol, int width, int SystemRecord::*value) {
  return {.kind = RowKind::Toggle,
          .hint = "[space] :",
          .hintCol = hintCol,
          .fieldCol = fieldCol,
          .fieldLength = 7,
          .valueKind = 5,
          .valueCol = valueCol,
          .valueWidth = width,
          .value = value};
}

constexpr const char* DtmfHint = "  [1-dg.: 0-9,*,#] :";

constexpr std::array<AdvancedRow, 3> ConvRows = {{
    Toggle(30, 40, 40, 7, &SystemRecord::GroupMemory),
    Toggle(30, 40, 40, 7, &SystemRecord::Monitor),
    {.kind = RowKind::DisconnectCode, .hint = DtmfHint, .hintCol = 19, .fieldCol = 41, .fieldLength = 1},
}};

constexpr std::array<AdvancedRow, 8> MotorolaRows = {{
    Toggle(30, 41, 40, 7, &SystemRecord::GroupMemory),
    Toggle(30, 41, 40, 7, &SystemRecord::BusyLockOut),
    Toggle(30, 41, 40, 12, &SystemRecord::FiveChannelRestriction),
    Toggle(30, 41, 40, 7, &SystemRecord::PhoneInterconnect),
    {.kind = RowKind::FloatingSystem,
     .hint = "[+/-] :",
     .hintCol = 32,
     .fieldCol = 41,
     .fieldLength = 7,
     .valueCol = 40,
     .valueWidth = 4,
     .value = &SystemRecord::FloatingSystem,
     .min = 0,
     .max = 10},
    {.kind = RowKind::FloatingGroup, .hint = "[1..15] :", .hintCol = 30, .fieldCol = 41, .fieldLength = 2},
    Toggle(30, 41, 40, 12, &SystemRecord::QuickAccess),
    Toggle(30, 41, 40, 7, &SystemRecord::BusyScanHold),
}};

constexpr int AutoTxRow = 7;
constexpr int DataRateRow = 9;

constexpr std::array<AdvancedRow, 9> LtrRows = {{
    Toggle(32, 43, 42, 7, &SystemRecord::GroupMemory),
    Toggle(32, 43, 42, 7, &SystemRecord::TalkAroundKey),
    {.kind = RowKind::DisconnectCode, .hint = DtmfHint, .hintCol = 21, .fieldCol = 43, .fieldLength = 1},
    {.kind = RowKind::FloatingSystem,
     .hint = "[+/-] :",
     .hintCol = 34,
     .fieldCol = 43,
     .fieldLength = 7,
     .valueCol = 42,
     .valueWidth = 4,
     .value = &SystemRecord::FloatingSystem,
     .min = 0,
     .max = 10},
    {.kind = RowKind::FloatingGroup, .hint = "[1..15] :", .hintCol = 32, .fieldCol = 43, .fieldLength = 2},
    Toggle(32, 43, 42, 7, &SystemRecord::BusyCallBack),
    Toggle(32, 43, 42, 12, &SystemRecord::AutoTxOnFloatingSystem),
    {.kind = RowKind::Stepped,
     .hint = "[+/-] :",
     .hintCol = 34,
     .fieldCol = 43,
     .fieldLength = 7,
     .valueKind = 1,
     .valueCol = 42,
     .valueWidth = 2,
     .value = &SystemRecord::Monitor,
     .min = 0,
     .max = 60,
     .unit = "sec.",
     .unitCol = 51},
    {.kind = RowKind::Stepped,
     .hint = "[+/-] :",
     .hintCol = 34,
     .fieldCol = 43,
     .fieldLength = 7,
     .valueKind = 15,
     .valueCol = 42,
     .valueWidth = 5,
     .value = &SystemRecord::DataRate,
     .min = 1,
     .max = 41},
}};

struct AdvancedLayout {
  AdvancedKind kind;
  FieldLabelPage page;
  std::span<const AdvancedRow> rows;
  int shownRows;  // rows shown when the screen opens
  int row1, col1, row2, col2;
  int separatorRow;
  const char* title;
  int titleCol;
  int buttonRow;
  int helpTopic;
  int handleOffset;  // edit field of row f: f + handleOffset
};

const AdvancedLayout ConvLayout = {
    .kind = AdvancedKind::Conventional,
    .page = FieldLabelPage::ConvAdvanced,
    .rows = ConvRows,
    .shownRows = 3,
    .row1 = 13, .col1 = 22, .row2 = 21, .col2 = 78,
    .separatorRow = 8,
    .title = "CONV. SYSTEM'S ADVANCED FEATURES",
    .titleCol = 12,
    .buttonRow = 9,
    .helpTopic = help_topic::ConvLtrAdvanced,
    .handleOffset = 13,
};
const AdvancedLayout MotorolaLayout = {
    .kind = AdvancedKind::Motorola,
    .page = FieldLabelPage::MotorolaAdvanced,
    .rows = MotorolaRows,
    .shownRows = 8,
    .row1 = 7, .col1 = 23, .row2 = 20, .col2 = 76,
    .separatorRow = 13,
    .title = "MOTOROLA SYSTEM'S ADVANCED FEATURES",
    .titleCol = 11,
    .buttonRow = 14,
    .helpTopic = help_topic::MotorolaAdvanced,
    .handleOffset = 0,
};
const AdvancedLayout LtrLayout = {
    .kind = AdvancedKind::Ltr,
    .page = FieldLabelPage::LtrAdvanced,
    .rows = LtrRows,
    .shownRows = 8,
    .row1 = 7, .col1 = 23, .row2 = 21, .col2 = 78,
    .separatorRow = 14,
    .title = "LTR SYSTEM'S ADVANCED FEATURES",
    .titleCol = 13,
    .buttonRow = 15,
    .helpTopic = help_topic::ConvLtrAdvanced,
    .handleOffset = 0,
};

class AdvancedScreen final : public OffsetEditorScreen {
 public:
  explicit AdvancedScreen(const AdvancedLayout& layout)
      : OffsetEditorScreen(State().FocusOnButton, State().FocusIndex, layout.shownRows, 3, layout.handleOffset),
        layout_(layout) {}

  void Edit();

 private:
  const AdvancedRow& RowOf(int field) const { return layout_.rows[static_cast<std::size_t>(field - 1)]; }
  bool Shown(int field) const { return field >= 1 && field <= rows_; }
  int FieldOfKind(RowKind kind) const;

  int RowInputKind(int field) override;
  void PrintRow(int mode, int field) override;
  bool CheckRow(int field) override;
  void StepRow(int field, int event) override;
  void Store() override;
  int HelpTopic() override { return layout_.helpTopic; }
  void HandleEvent(int event) override;

  void ShowRowTexts(int field);
  void OpenRowField(int field, const std::string& text);
  void ReopenFloatingGroup(int group);
  bool CheckDisconnectCode(const std::string& text);
  bool CheckFloatingSystem();
  bool CheckFloatingGroup(int field);

  const AdvancedLayout& layout_;
};

// The values the screen corrects in the record before it copies them.
void CorrectRecord(AdvancedKind kind, SystemRecord& record) {
  if (kind == AdvancedKind::Conventional && record.Monitor > 1) record.Monitor = 1;
  if (kind == AdvancedKind::Ltr && (record.DataRate < 1 || record.DataRate > 41)) record.DataRate = 21;
}

void LoadWorkCopy(AdvancedKind kind, const SystemRecord& r) {
  SystemRecord& w = State().SystemEdit;
  w.GroupMemory = r.GroupMemory;
  switch (kind) {
    case AdvancedKind::Conventional:
      w.Monitor = r.Monitor;
      w.PhoneInterconnect = r.PhoneInterconnect;
      w.PhoneConnect() = r.PhoneConnect();
      w.DisconnectCode = r.DisconnectCode;
      break;
    case AdvancedKind::Motorola:
      w.BusyLockOut = r.BusyLockOut;
      w.FiveChannelRestriction = r.FiveChannelRestriction;
      w.PhoneInterconnect = r.PhoneInterconnect;
      w.FloatingSystem = r.FloatingSystem;
      w.FloatingGroup = r.FloatingGroup;
      w.QuickAccess = r.QuickAccess;
      w.BusyScanHold = r.BusyScanHold;
      break;
    case AdvancedKind::Ltr:
      w.TalkAroundKey = r.TalkAroundKey;
      w.DisconnectCode = r.DisconnectCode;
      w.FloatingSystem = r.FloatingSystem;
      w.FloatingGroup = r.FloatingGroup;
      w.BusyCallBack = r.BusyCallBack;
      w.AutoTxOnFloatingSystem = r.AutoTxOnFloatingSystem;
      w.BlockDecodeTime() = r.BlockDecodeTime();
      w.DataRate = r.DataRate;
      break;
  }
}

std::string FloatingGroupText(int group) { return group == 0 ? " " : NumberTextTrimmed(group); }

int AdvancedScreen::FieldOfKind(RowKind kind) const {
  for (int f = 1; f <= static_cast<int>(layout_.rows.size()); ++f) {
    if (RowOf(f).kind == kind) return f;
  }
  return 0;
}

void AdvancedScreen::Edit() {
  ProgrammingData& d = Data();
  SystemRecord& record = d.Systems[d.CurrentSystem];
  CorrectRecord(layout_.kind, record);
  LoadWorkCopy(layout_.kind, record);

  const int handle = toolkit::GetFreeWindowHandle();
  if (handle == 0) return;
  toolkit::OpenWindow(handle, layout_.row1, layout_.col1, layout_.row2, layout_.col2, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1,
                      "");
  toolkit::DrawWindowSeparator(layout_.separatorRow);
  PrintAt(2, layout_.titleCol, layout_.title);
  const SystemRecord& w = State().SystemEdit;
  for (int f = 1; f <= rows_; ++f) {
    ShowRowTexts(f);
    switch (RowOf(f).kind) {
      case RowKind::FloatingGroup:
        OpenRowField(f, FloatingGroupText(w.FloatingGroup));
        break;
      case RowKind::DisconnectCode: {
        std::string code = w.DisconnectCode.str();
        if (layout_.kind == AdvancedKind::Ltr && w.DisconnectCode.IsBlank()) code = "#";
        OpenRowField(f, code);
        break;
      }
      default:
        OpenRowField(f, " ");
        break;
    }
  }
  PlaceEditorButtons(layout_.buttonRow, 8, 22, 40);
  for (int f = 1; f <= rows_; ++f) PrintRow(DisplayNormal, f);
  focusButton_ = 0;
  focusField_ = 1;
  PrintRow(DisplayHighlighted, 1);
  Loop();
  toolkit::CloseWindow(handle);
}

void AdvancedScreen::ShowRowTexts(int field) {
  const AdvancedRow& row = RowOf(field);
  DrawFieldLabel(DisplayNormal, layout_.page, field);
  PrintAt(field + 3, row.hintCol, row.hint);
  if (row.unit != nullptr) PrintAt(field + 3, row.unitCol, row.unit);
}

void AdvancedScreen::OpenRowField(int field, const std::string& text) {
  const AdvancedRow& row = RowOf(field);
  OpenTypedField(Handle(field), text, field + 3, row.fieldCol, row.fieldLength);
}

void AdvancedScreen::ReopenFloatingGroup(int group) {
  const int field = FieldOfKind(RowKind::FloatingGroup);
  if (field != 0) OpenRowField(field, FloatingGroupText(group));
}

int AdvancedScreen::RowInputKind(int field) {
  if (!Shown(field)) return 6;
  switch (RowOf(field).kind) {
    case RowKind::DisconnectCode:
      return 4;
    case RowKind::FloatingGroup:
      return 1;
    default:
      return 6;
  }
}

void AdvancedScreen::PrintRow(int mode, int field) {
  if (!Shown(field)) return;
  const AdvancedRow& row = RowOf(field);
  DrawFieldLabel(mode, layout_.page, field);
  const SystemRecord& w = State().SystemEdit;
  switch (row.kind) {
    case RowKind::Toggle:
    case RowKind::Stepped:
      DrawFieldValue(mode, row.valueKind, field + 3, row.valueCol, row.valueWidth, w.*row.value);
      break;
    case RowKind::FloatingSystem: {
      const int value = w.*row.value;
      DrawFieldValue(mode, value == 0 ? FieldValueKind::None : FieldValueKind::Number, field + 3, row.valueCol,
                     row.valueWidth, value);
      break;
    }
    case RowKind::FloatingGroup:
    case RowKind::DisconnectCode:
      if (mode == DisplayNormal) ShowFieldValue(Handle(field), field + 3, row.fieldCol);
      break;
  }
}

bool AdvancedScreen::CheckRow(int field) {
  if (!Shown(field)) return true;
  switch (RowOf(field).kind) {
    case RowKind::DisconnectCode:
      return CheckDisconnectCode(TypedFieldText(Handle(field)));
    case RowKind::FloatingSystem:
      return CheckFloatingSystem();
    case RowKind::FloatingGroup:
      return CheckFloatingGroup(field);
    default:
      return true;
  }
}

bool AdvancedScreen::CheckDisconnectCode(const std::string& text) {
  ProgramState& st = State();
  SystemRecord& w = st.SystemEdit;
  if (layout_.kind == AdvancedKind::Ltr) {
    w.DisconnectCode = text.empty() ? std::string(" ") : text;
    st.Kbd = text;
    if (IsInvalidDtmfString() == 1) {
      ShowMessageByCode(5, 0);
      return false;
    }
    return true;
  }
  // The CONVENTIONAL screen refuses without a word; the Phone Connect
  // digits follow the code, with the pause "P" in front of a single digit.
  st.Kbd = text;
  if (IsInvalidDtmfString() != 0) return false;
  w.DisconnectCode = text;
  w.PhoneConnect() = text.size() == 1 && text != "P" ? "P" + text : text;
  return true;
}

bool AdvancedScreen::CheckFloatingSystem() {
  const ProgrammingData& d = Data();
  SystemRecord& w = State().SystemEdit;
  const int available = d.NumSystems == 0 ? 1 : d.NumSystems;
  if (w.FloatingSystem > available) {
    ShowMessageByCode(7, available);
    return false;
  }
  if (w.FloatingSystem == 0 && w.FloatingGroup > 0) {
    w.FloatingGroup = 0;
    ReopenFloatingGroup(0);
  } else if (w.FloatingSystem > 0 && w.FloatingGroup == 0) {
    w.FloatingGroup = 1;
    ReopenFloatingGroup(1);
  }
  return true;
}

bool AdvancedScreen::CheckFloatingGroup(int field) {
  const ProgrammingData& d = Data();
  SystemRecord& w = State().SystemEdit;
  const std::string text = TypedFieldText(Handle(field));
  if (text.empty()) {
    w.FloatingGroup = 0;
    return true;
  }
  w.FloatingGroup = TypedNumber(text);
  const int fs = w.FloatingSystem;
  if (fs < 1 || fs > MaxSystems || w.FloatingGroup < 1 || w.FloatingGroup > 15) {
    ShowMessageByCode(12, 0);
    return false;
  }
  const int groups = d.SystemGroupRange[fs + 10] - d.SystemGroupRange[fs] + 1;
  if (w.FloatingGroup > groups) {
    RefuseWithBox("Float Group cannot have more groups|than actual indicated groups in|System " + NumberText(fs) + "|",
                  17, 28, 21, 72);
    return false;
  }
  return true;
}

void AdvancedScreen::StepRow(int field, int event) {
  if (!Shown(field)) return;
  const AdvancedRow& row = RowOf(field);
  SystemRecord& w = State().SystemEdit;
  const bool plusMinus = Is(event, DialogEventCode::Plus) || Is(event, DialogEventCode::Minus);
  switch (row.kind) {
    case RowKind::Toggle:
      if (!Is(event, DialogEventCode::Space)) return;
      if (layout_.kind == AdvancedKind::Ltr && field == AutoTxRow && w.FloatingSystem == 0) {
        // Wide enough for the first line, around the same centre column.
        RefuseWithBox("Auto TX on Floating system cannot be ENABLE with|RX Tone and TX Tone with no Tone", 16, 30, 20,
                      79);
        return;
      }
      StepFieldValue(DialogEventCode::Space, w.*row.value, 0, 1, 1);
      break;
    case RowKind::Stepped:
    case RowKind::FloatingSystem:
      if (!plusMinus) return;
      StepFieldValue(event, w.*row.value, row.min, row.max, 1);
      break;
    default:
      return;
  }
  PrintRow(DisplayHighlighted, field);
}

void AdvancedScreen::HandleEvent(int event) {
  if (layout_.kind == AdvancedKind::Ltr && Is(event, DialogEventCode::CtrlF10)) {
    // The Data Rate is the dealer's setting: its row shows only on request.
    rows_ = DataRateRow;
    ShowRowTexts(DataRateRow);
    OpenRowField(DataRateRow, " ");
    PrintRow(DisplayNormal, DataRateRow);
    return;
  }
  OffsetEditorScreen::HandleEvent(event);
}

void AdvancedScreen::Store() {
  ProgrammingData& d = Data();
  SystemRecord& r = d.Systems[d.CurrentSystem];
  const SystemRecord& w = State().SystemEdit;
  r.GroupMemory = w.GroupMemory;
  switch (layout_.kind) {
    case AdvancedKind::Conventional:
      r.Monitor = w.Monitor;
      r.PhoneInterconnect = w.PhoneInterconnect;
      r.PhoneConnect() = w.PhoneConnect();
      r.DisconnectCode = w.DisconnectCode;
      break;
    case AdvancedKind::Motorola:
      r.BusyLockOut = w.BusyLockOut;
      r.FiveChannelRestriction = w.FiveChannelRestriction;
      r.PhoneInterconnect = w.PhoneInterconnect;
      r.FloatingSystem = w.FloatingSystem;
      r.FloatingGroup = w.FloatingGroup;
      r.QuickAccess = w.QuickAccess;
      r.BusyScanHold = w.BusyScanHold;
      break;
    case AdvancedKind::Ltr:
      r.TalkAroundKey = w.TalkAroundKey;
      r.DisconnectCode = w.DisconnectCode;
      r.FloatingSystem = w.FloatingSystem;
      r.FloatingGroup = w.FloatingGroup;
      r.BusyCallBack = w.BusyCallBack;
      r.AutoTxOnFloatingSystem = w.AutoTxOnFloatingSystem;
      r.BlockDecodeTime() = w.BlockDecodeTime();
      r.DataRate = w.DataRate;
      break;
  }
}

void RunAdvanced(const AdvancedLayout& layout) {
  AdvancedScreen screen(layout);
  screen.Edit();
}

}  // namespace

void EditConvAdvanced() { RunAdvanced(ConvLayout); }
void EditMotorolaAdvanced() { RunAdvanced(MotorolaLayout); }
void EditLtrAdvanced() { RunAdvanced(LtrLayout); }

}  // namespace mz
