#include "transfer/program_radio.h"

#include <string>

#include "main/message_boxes.h"
#include "main/shared_data.h"
#include "main/transfer_port.h"
#include "platform/dos_error.h"
#include "platform/speaker.h"
#include "toolkit/alert_box.h"
#include "toolkit/windows.h"
#include "transfer/radio_image.h"
#include "transfer/radio_line.h"
#include "transfer/read_protection.h"
#include "transfer/transfer_preparation.h"

namespace mz {
namespace {


enum class Pass {
  Ended,                 // the operation is over, whatever its outcome
  CommunicationFailure,  // ask whether to give up or start again
};

enum class Writing { Done, Escaped };

void ShowWrongModel() {
  platform::Beep();
  toolkit::ShowAlertBox(toolkit::PrintModeCentred, "This is not a MZ417T radio!|MZ417T software can not be used with this model.", 9, 16,
                        14, 66, "Cancel", "", "");
}

bool Failed() { return TransferStatus != TransferCode::Well; }

void SendBlock(ProgrammingData& data, const BlockPlace& place) {
  const std::string line =
      std::string(1, SOH) + "13" + Hex4(BlockAddress(place.Block)) + BlockDigits(EncodeBlock(data, place));
  SendBlockAndWait(line);
}

// The image, in the radio's order. A failed block stops the writing, with
// TransferStatus telling why; ESC between blocks aborts it.
Writing WriteImage(ProgrammingData& data) {
  SendCanAndWait();
  if (Failed()) return Writing::Done;
  TransferStatus = TransferCode::Well;

  for (const BlockPlace& place : HeadPlaces()) {
    toolkit::SetWindowCursor(4, 2);
    toolkit::PrintInWindow(toolkit::PrintModeCentred, std::string(47, ' '));
    SendBlock(data, place);
    // With no systems the radio only learns that its directory is empty.
    if (data.NumSystems == 0) return Writing::Done;
    if (Failed()) return Writing::Done;
    if (EscapePressed()) return Writing::Escaped;
  }
  for (const SystemPlaces& system : MemoryPlaces(data)) {
    for (const auto* run : {&system.Own, &system.Groups}) {
      for (const BlockPlace& place : *run) {
        SendBlock(data, place);
        if (Failed()) return Writing::Done;
        if (EscapePressed()) return Writing::Escaped;
      }
    }
  }
  // The Group Memory block, then the zero block whatever became of it.
  SendBlock(data, GroupMemoryPlace());
  SendBlock(data, ZeroPlace());
  return Writing::Done;
}

Pass ProgramPass(PassWaitBox& box) {
  ProgrammingData& data = Data();
  ProgramState& state = State();

  // Model check: the first byte below 80h (or unreadable), the second 2xh.
  if (ReadRadioByte("001F") > "7F") {
    ShowWrongModel();
    return Pass::Ended;
  }
  const std::string second = ReadRadioByte("0028");
  if (second.empty()) return Pass::CommunicationFailure;
  if (second[0] != '2') {
    ShowWrongModel();
    return Pass::Ended;
  }

  state.ProtectFlagHex = ReadRadioByte(ProtectionFlagAddress);
  if (state.ProtectFlagHex == ProtectionOn) {
    AskUpdatePasswordProtection();
  } else {
    AskPasswordProtection();
  }

  box.Open();
  const Writing writing = WriteImage(data);
  box.Close();
  if (writing == Writing::Escaped) {
    platform::Beep();
    return Pass::Ended;
  }
  if (Failed()) return Pass::CommunicationFailure;

  TransferPort().Close();
  platform::Beep();
  toolkit::ShowAlertBox(toolkit::PrintModeCentred, "MZ417T radio is programmed", 7, 25, 10, 55, "OK", "", "");
  return Pass::Ended;
}

const char* TrapMessage(platform::DosError error) {
  switch (error) {
    case platform::DosError::AlreadyOpen:
      return "File already open";
    case platform::DosError::DeviceUnavailable:
      return "Device unavailable";
    default:
      return "Cannot continue programming";
  }
}

}  // namespace

void ProgramRadio() {
  TransferStatus = TransferCode::Well;
  if (!CheckMemoriesBeforeProgram()) return;
  bool again = false;
  bool lineWentAway = false;
  for (;;) {
    PassWaitBox box("Programming MZ417T radio", 47);
    try {
      // A new pass must not take what the failed one left on the line for
      // its own answers.
      if (again) RestartRadioLine(lineWentAway);
      lineWentAway = false;
      if (ProgramPass(box) == Pass::Ended) return;
    } catch (const platform::DosException& failure) {
      TransferStatus = TransferCode::CommunicationFailure;
      if (failure.code() == platform::DosError::DeviceIoError) {
        lineWentAway = true;
      } else {
        TransferPort().Close();
        box.Close();
        platform::Beep();
        toolkit::ShowAlertBox(toolkit::PrintModeCentred, TrapMessage(failure.code()), 6, 35, 9, 59, "Cancel", "", "");
        return;
      }
    }
    box.Close();
    const int answer = toolkit::ShowAlertBox(toolkit::PrintModeCentred, "Communication failed|Abort programming process", 7, 25, 10, 55,
                                             "Yes", "No", "");
    if (answer != 2) return;
    TransferStatus = TransferCode::Well;
    again = true;
  }
}

}  // namespace mz
