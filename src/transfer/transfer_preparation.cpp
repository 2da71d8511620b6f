/*
 * Guards a transfer to the radio: one pass over the shared data looks for blank or empty entries,
 * a separate test compares the image's size with the radio's memories, and a last alert gives the
 * user the switch-on steps. The results travel by different routes. The data check returns nothing
 * and reports through DataCheckFailed and the current system and group, while the other two return
 * their answer directly.
 */
#include "transfer/transfer_preparation.h"

#include <algorithm>
#include <string>

#include "main/commands.h"
#include "main/message_boxes.h"
#include "main/number_text.h"
#include "main/shared_data.h"
#include "platform/speaker.h"
#include "toolkit/alert_box.h"
#include "toolkit/windows.h"
#include "transfer/radio_image.h"

namespace mz {
namespace {

bool AnyChannel(const SystemRecord& system, int last) {
  for (int c = 1; c <= last; ++c) {
    if (system.SystemChannels[c] > 0) return true;
  }
  return false;
}

// A group's owner as a system number the table has, for a group record that
// a damaged file may have left pointing nowhere.
int OwnerOf(const GroupRecord& group) {
  // The result 0 means no usable owner; callers must test for it before indexing Systems.
  return group.Owner >= 1 && group.Owner <= MaxSystems ? group.Owner : 0;
}

void Fail(const std::string& message, int row1, int col1, int row2, int col2) {
  ProgramState& state = State();
  state.Kbd = message;
  platform::Beep();
  toolkit::ShowAlertBox(toolkit::PrintModeCentred, state.Kbd, row1, col1, row2, col2, "OK", "", "");
}

}  // namespace

void CheckDataBeforeProgram() {
  ProgrammingData& data = Data();
  ProgramState& state = State();
  state.WaitLine1 = "...Checking data...";
  state.WaitLine2 = "";
  state.WaitLine3 = "Please Wait";
  OpenWaitBox(21);
  // Each way out after this has to call it once, or the wait box stays on the screen.
  auto closeWaitBox = [&] { toolkit::CloseWindow(state.WaitBoxHandle); };

  // The stored count is capped so that a damaged one can't take the loop past the table.
  const int systems = std::min(data.NumSystems, MaxSystems);
  for (int s = 1; s <= systems; ++s) {
    const SystemRecord& system = data.Systems[s];
    const bool motorola = system.SystemType == SystemTypeMotorola;
    const bool ltr = system.SystemType == SystemTypeLtr;
    // Other system types pass here; a conventional one has its channel checked group by group
    // below.
    if ((motorola && !AnyChannel(system, 10)) || (ltr && !AnyChannel(system, 20))) {
      DataCheckFailed = 1;
      data.CurrentSystem = s;
      Fail(std::string("Blank system is not allowed|") +
               (motorola ? "Please enter CTRL channel" : "Please enter Repeater channel"),
           12, 24, 16, 56);
      closeWaitBox();
      return;
    }
  }

  const int groups = std::min(data.NumGroups, MaxGroups);
  for (int g = 1; g <= groups; ++g) {
    const GroupRecord& group = data.Groups[g];
    const int owner = OwnerOf(group);
    // A group without a valid owner is judged by the LTR rule, so it is blank only when all three
    // Ids are 0.
    const int kind = owner > 0 ? data.Systems[owner].SystemType : SystemTypeLtr;
    bool blank = false;
    if (kind == SystemTypeConventional) {
      blank = group.FccChannel == 0;
    } else if (kind == SystemTypeMotorola) {
      blank = group.SizeCode == 0;
    } else {
      blank = group.Rx1Id() == 0 && group.Rx2Id == 0 && group.Rx3Id == 0;
    }
    if (blank) {
      DataCheckFailed = 1;
      // With no valid owner the current system stays as it was, as 0 is no table entry.
      data.CurrentSystem = owner > 0 ? owner : data.CurrentSystem;
      data.CurrentGroup = g;
      Fail("System" + NumberText(group.Owner) + " cannot contain blank group", 8, 20, 11, 60);
      closeWaitBox();
      return;
    }
  }

  for (int s = 1; s <= systems; ++s) {
    // Each system has two entries, ten apart: system 3 uses 3 and 13. A 0 in either counts as no
    // group.
    if (data.SystemGroupRange[s] == 0 || data.SystemGroupRange[s + 10] == 0) {
      data.CurrentSystem = s;
      Fail("System" + NumberText(s) + " does not have any group", 8, 21, 11, 58);
      DataCheckFailed = 1;
      break;
    }
  }
  closeWaitBox();
}

bool CheckMemoriesBeforeProgram() {
  // Blocks beyond the last memory would be lost: the radio gets none of it.
  if (ImageMemories(Data()) <= RadioMemories) return true;
  ShowMessageByCode(4, 0);
  return false;
}

int ShowTransferInstructions() {
  ProgramState& state = State();
  state.Kbd = "   1. Press the Monitor button down while|"
              "      turning the MZ410 radio on.|"
              "   2. Press Enter to continue.|";
  return toolkit::ShowAlertBox(toolkit::PrintModeCut, state.Kbd, 8, 15, 14, 65, "OK", "Cancel", "");
}

}  // namespace mz
