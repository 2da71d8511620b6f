// The radio's memory layout: the Radio Configuration screen, which lays out
// all ten systems at once, and the one-at-a-time changes of the system and
// group editors. The rules they keep: systems 1..NumSystems are in use; the
// groups of system s fill the slots SystemGroupRange(s)..(s + 10) in system
// order; FreeMemory = 110 - the systems' costs - the used group slots.

#include "editors/radio_configuration.h"

#include <algorithm>
#include <string>

#include "editors/editor_framework.h"
#include "main/group_layout.h"
#include "main/message_boxes.h"
#include "main/number_text.h"
#include "main/shared_data.h"
#include "platform/speaker.h"
#include "toolkit/alert_box.h"
#include "toolkit/controls.h"
#include "toolkit/windows.h"

namespace mz {
namespace {

using toolkit::DialogEventCode;

constexpr int TypeField(int s) { return s; }
constexpr int CountField(int s) { return s + MaxSystems; }
constexpr int CountColumn = 45;

bool IsGroupSlot(int g) { return g >= 1 && g <= MaxGroups; }
bool IsSystem(int s) { return s >= 1 && s <= MaxSystems; }

// The number of groups a system has by its range, 0 when it has none.
int RangeCount(const ProgrammingData& data, int s) { return StoredGroupRange(data, s).Count(); }

// The record a system gets on this screen when its type changes or it goes
// out of use: the new-system values, except that the Disconnect Code is a
// blank and Monitor / Block Decode Time is 5; the Scan Timing and the
// old-format mark stay. The scan interval goes back to DISABLE with it.
void ResetForConfiguration(ProgrammingData& data, int s) {
  const SystemRecord& old = data.Systems[s];
  SystemRecord fresh;
  fresh.DisconnectCode = " ";
  fresh.Monitor = 5;
  fresh.ScanTiming = old.ScanTiming;
  fresh.OldFormatMark = old.OldFormatMark;
  data.Systems[s] = fresh;
  data.CommonData.ScanIntervalTimer = 0;
}

// The group layout from the chosen types and counts. Groups of a system
// whose type stays keep their contents, in order, as far as the new count
// reaches; new slots come empty; a system whose type changes starts afresh.
void RebuildFromTable(const platform::Table<int, 20>& table) {
  ProgrammingData& data = Data();
  for (int g = 1; g <= MaxGroups; ++g) {
    data.GroupsBackup[g] = data.Groups[g];
    ClearGroupRecord(data, g);
  }
  int next = 1;
  data.NumSystems = 0;
  for (int s = 1; s <= MaxSystems; ++s) {
    const int n = table[CountField(s)];
    const int type = table[TypeField(s)];
    if (n <= 0) {
      ResetForConfiguration(data, s);
      continue;
    }
    ++data.NumSystems;
    int kept = 0;
    if (type == data.Systems[s].SystemType) {
      const int old = RangeCount(data, s);
      const int first = data.SystemGroupRange[s];
      for (; kept < std::min(n, old); ++kept) {
        if (!IsGroupSlot(first + kept) || !IsGroupSlot(next)) break;
        data.Groups[next++] = data.GroupsBackup[first + kept];
      }
    } else {
      ResetForConfiguration(data, s);
      data.Systems[s].SystemType = type;
    }
    for (; kept < n && IsGroupSlot(next); ++kept) data.Groups[next++].Owner = s;
  }
  RebuildGroupRanges();
  ShowStatusNumbers();
}

class RadioConfigurationScreen : public EditorScreen {
 public:
  RadioConfigurationScreen() : EditorScreen(State().FocusOnButton, State().FocusIndex, 20, 2) {}

  void Open() {
    ProgrammingData& data = Data();
    auto& table = State().RadioConfigTable;
    for (int s = 1; s <= MaxSystems; ++s) {
      table[TypeField(s)] = data.Systems[s].SystemType;
      table[CountField(s)] = RangeCount(data, s);
    }
    handle_ = OpenEditorWindow(5, 10, 21, 70, 16, " Radio Configuration ", 19);
    if (handle_ == 0) return;
    PrintAt(2, 19, "System Type        Number Of Group(s)");
    PrintAt(3, 22, "[+/-]                [0-109]");
    for (int s = 1; s <= MaxSystems; ++s) {
      PrintAt(s + 4, 3, "System" + NumberText(s) + (s < 10 ? "  :" : " :"));
    }
    for (int s = 1; s <= MaxSystems; ++s) OpenHolderField(TypeField(s), s + 4, 17, 16);
    for (int s = 1; s <= MaxSystems; ++s) {
      OpenTypedField(CountField(s), NumberTextTrimmed(table[CountField(s)]), s + 4, CountColumn, 3);
    }
    toolkit::OpenButton(1, toolkit::ButtonDefault, "OK", 17, 16, 0, 0, 1);
    toolkit::OpenButton(2, toolkit::ButtonNormal, "Cancel", 17, 36, 0, 0, 1);
    for (int s = 1; s <= MaxSystems; ++s) PrintRow(DisplayNormal, TypeField(s));
    focusButton_ = 0;
    focusField_ = 1;
    PrintRow(DisplayHighlighted, 1);
  }
  bool IsOpen() const { return handle_ != 0; }
  void Close() { toolkit::CloseWindow(handle_); }

 protected:
  int RowInputKind(int field) override { return field > MaxSystems ? 1 : 6; }

  void PrintRow(int mode, int field) override {
    if (field < 1 || field > 2 * MaxSystems) return;
    DrawFieldLabel(mode, FieldLabelPage::RadioConfiguration, field);
    if (field <= MaxSystems) {
      DrawFieldValue(mode, FieldValueKind::SystemType, field + 4, 17, 16, State().RadioConfigTable[field]);
    } else if (mode == DisplayNormal) {
      PrintAt(field - 6, CountColumn, toolkit::GetEditFieldText(field), 2);
    }
  }

  // The count check of a count field: lowering a count asks first, since
  // the system's last groups go; a count outside 0-109 is refused.
  bool CheckRow(int field) override {
    if (field <= MaxSystems || field > 2 * MaxSystems) return true;
    int& entry = State().RadioConfigTable[field];
    std::string text = TypedFieldText(field);
    if (text.empty()) text = "0";
    const int n = TypedNumber(text);
    const int c = entry;
    if (n < c) {
      platform::Beep();
      const int answer = toolkit::ShowAlertBox(4,
                                               "The last" + NumberText(c - n) + " group(s) of this|" +
                                                   "system will be deleted",
                                               17, 42, 21, 73, "OK", "Cancel", "");
      if (answer != 1) {
        toolkit::CloseEditField(field);
        OpenTypedField(field, NumberTextTrimmed(c), field - 6, CountColumn, 3);
        return false;
      }
    }
    entry = n;
    if (n < 0 || n > MaxGroups) {
      RefuseWithBox("Number of groups in a system|is out of the range [0-109]", 17, 42, 21, 72);
      return false;
    }
    return true;
  }

  void StepRow(int field, int event) override {
    if (field > MaxSystems || event == static_cast<int>(DialogEventCode::Space)) return;
    auto& table = State().RadioConfigTable;
    if (table[CountField(field)] > 0) {
      platform::Beep();
      const int answer = toolkit::ShowAlertBox(
          4, "By changing this type, all of the|previous-programmed group data are lost", 10, 17, 14, 62, "OK",
          "Cancel", "");
      if (answer != 1) return;
    }
    StepFieldValue(event, table[TypeField(field)], 0, 2, 1);
    PrintRow(DisplayHighlighted, field);
  }

  bool OkRules() override {
    const auto& table = State().RadioConfigTable;
    int firstBlank = MaxSystems + 1, lastUsed = 0;
    for (int s = MaxSystems; s >= 1; --s) {
      if (table[CountField(s)] == 0) firstBlank = s;
    }
    for (int s = 1; s <= MaxSystems; ++s) {
      if (table[CountField(s)] > 0) lastUsed = s;
    }
    if (lastUsed > firstBlank) {
      RefuseWithBox("System" + NumberText(firstBlank) + " is not allowed to be blank", 14, 32, 17, 72);
      return false;
    }
    int total = 0;
    for (int s = 1; s <= MaxSystems; ++s) total += table[CountField(s)];
    if (total > MaxGroups) {
      RefuseWithBox("Total number of groups in all|systems must be less than 110", 17, 41, 21, 72);
      return false;
    }
    for (int s = 1; s <= MaxSystems; ++s) {
      if (table[CountField(s)] > 0) total += SystemCost(table[TypeField(s)]);
    }
    if (total > RadioMemories) {
      platform::Beep();
      const std::string text = std::string(15, ' ') + "Out Of Memory" + "|" +
                               " Only 110 memories are allocated for MZ417T||" +
                               " Each Conventional system occupies 1 memory|" +
                               " Each Motorola system occupies 2 memories|" + " Each LTR system occupies 4 memories|" +
                               " Each group occupies 1 memory||" + " This configuration requires" +
                               NumberText(total) + " memories";
      toolkit::ShowAlertBox(1, text, 11, 28, 22, 72, "OK", "", "");
      return false;
    }
    return true;
  }

  void Store() override { RebuildFromTable(State().RadioConfigTable); }

  void HandleEvent(int event) override {
    switch (static_cast<DialogEventCode>(event)) {
      case DialogEventCode::Tab:
        // Tab runs type 1, count 1, type 2 ... count 10, OK, Cancel.
        if (focusField_ != 0 && focusField_ < CountField(MaxSystems)) {
          if (!LeaveRow()) return;
          FocusRow(focusField_ > MaxSystems ? focusField_ - MaxSystems + 1 : focusField_ + MaxSystems);
          return;
        }
        break;
      case DialogEventCode::Right:
        if (focusField_ >= 1 && focusField_ <= MaxSystems) {
          DrawFieldValue(DisplayNormal, FieldValueKind::SystemType, focusField_ + 4, 17, 16,
                         State().RadioConfigTable[focusField_]);
          focusField_ += MaxSystems;
        }
        return;
      case DialogEventCode::F1:
        return;
      default:
        break;
    }
    EditorScreen::HandleEvent(event);
  }

 private:
  int handle_ = 0;
};

}  // namespace

void EditRadioConfiguration() {
  RadioConfigurationScreen screen;
  screen.Open();
  if (!screen.IsOpen()) return;
  screen.Run();
  screen.Close();
}

int CountFreeMemory() { return CountFreeMemory(Data()); }

int RebuildGroupRanges() { return RebuildGroupRanges(Data()); }

int AddSystem() {
  ProgrammingData& data = Data();
  ProgramState& state = State();
  if (data.NumSystems >= MaxSystems) {
    RefuseWithBox("Cannot add any system|Only 10 systems is allowed in MZ417T", 9, 20, 12, 60);
    return 0;
  }
  // The new system keeps the type its slot holds, and costs what that type
  // costs as soon as it is counted.
  const int added = std::max(data.NumSystems, 1) + 1;
  int available = data.FreeMemory;
  if (data.NumSystems < data.CurrentSystem) available -= SystemCost(state.EditSystemType());
  available -= SystemCost(data.Systems[added].SystemType);
  if (available < 0) {
    ShowMessageByCode(4, 0);
    return 0;
  }
  // The system being created counts as the first.
  data.NumSystems = added;
  data.CurrentSystem = data.NumSystems;
  data.Systems[data.CurrentSystem].SystemTag = "SYS" + NumberText(data.CurrentSystem);
  RebuildGroupRanges();
  ShowStatusNumbers();
  state.EditAgain = 1;
  return 1;
}

void OpenGroupSlot(int p) {
  ProgrammingData& data = Data();
  for (int g = MaxGroups - 1; g >= p; --g) data.Groups[g + 1] = data.Groups[g];
  ClearGroupRecord(data, p);
}

void CloseGroupSlot(int p) {
  ProgrammingData& data = Data();
  for (int g = p; g <= MaxGroups - 1; ++g) data.Groups[g] = data.Groups[g + 1];
  ClearGroupRecord(data, MaxGroups);
}

int AddGroup() {
  ProgrammingData& data = Data();
  ProgramState& state = State();
  const int system = data.CurrentSystem;
  const GroupRange range = StoredGroupRange(data, system);
  if (!IsSystem(system) || range.Form == RangeForm::Broken) {
    platform::Beep();
    return 0;
  }
  data.FreeMemory = CountFreeMemory();
  int available = data.FreeMemory;
  if (data.NumSystems < system) available -= SystemCost(state.EditSystemType());
  available -= 1;
  // Behind the system's last group; a system without groups gets its first
  // one in its place in system order.
  const int p = range.HasGroups() ? range.Last + 1 : FirstGroupSlotOf(data, system);
  // The groups from p on move up one slot, so the last slot must be free,
  // whatever the count says.
  if (available < 0 || p > MaxGroups || data.Groups[MaxGroups].Owner != 0) {
    ShowMessageByCode(4, 0);
    return 0;
  }
  OpenGroupSlot(p);
  data.Groups[p].Owner = system;
  data.Groups[p].GroupTag = "GRP" + NumberText(range.HasGroups() ? p - range.First + 1 : 1);
  data.CurrentGroup = p;
  RebuildGroupRanges();
  ShowStatusNumbers();
  return 1;
}

void DeleteGroup(int& group) {
  ProgrammingData& data = Data();
  const int system = data.CurrentSystem;
  const GroupRange range = StoredGroupRange(data, system);
  if (!IsSystem(system) || range.Form == RangeForm::Broken) {
    platform::Beep();
    group = std::clamp(group, 1, MaxGroups);
    State().FocusIndex = 1;
    data.CurrentGroup = group;
    return;
  }
  const int first = range.FirstSlot();
  const int last = range.LastSlot();
  if ((first == group && last == group) || !range.HasGroups()) {
    RefuseWithBox("The only group of a system cannot be deleted", 9, 17, 12, 63, "Cancel");
    // A system without a stored group keeps showing its own new group:
    // lowering the number would move the editor onto another system's slot.
    if (!range.HasGroups()) {
      State().FocusIndex = 1;
      return;
    }
  } else if (group < first || group > last) {
    // Not a group of this system: nothing of another system is deleted.
    platform::Beep();
    group = std::clamp(group, first, last);
  } else {
    CloseGroupSlot(group);
    RebuildGroupRanges();
    ShowStatusNumbers();
  }
  const int newLast = StoredGroupRange(data, system).LastSlot();
  if (newLast > 0) {
    group = std::min(group, newLast);
  } else {
    group = std::min(group, data.NumGroups);
  }
  if (group < 1) group = 1;
  State().FocusIndex = 1;
  data.CurrentGroup = group;
}

bool DeleteSystem(int system) {
  ProgrammingData& data = Data();
  if (!IsSystem(system) || StoredGroupRange(data, system).Form == RangeForm::Broken) {
    platform::Beep();
    return false;
  }
  for (int a = system; a <= MaxSystems - 1; ++a) data.Systems[a] = data.Systems[a + 1];
  if (data.NumSystems > 0) data.NumSystems -= 1;
  const SystemRecord& tenth = data.Systems[MaxSystems];
  SystemRecord fresh;
  fresh.FloatingGroup = tenth.FloatingGroup;
  fresh.OldFormatMark = tenth.OldFormatMark;
  data.Systems[MaxSystems] = fresh;

  // The system's groups go with it, wherever they stand (a system without
  // groups owns no slot); the groups behind each move down over it.
  for (int g = MaxGroups; g >= 1; --g) {
    if (data.Groups[g].Owner == system) CloseGroupSlot(g);
  }
  // The later systems moved down one number, and their groups go with them
  // wherever they stand; the groups of the earlier systems keep theirs.
  for (int g = 1; g <= MaxGroups; ++g) {
    if (data.Groups[g].Owner > system) data.Groups[g].Owner -= 1;
  }
  RebuildGroupRanges();
  ShowStatusNumbers();
  State().EditAgain = 1;
  return true;
}

}  // namespace mz
