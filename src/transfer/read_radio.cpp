#include "transfer/read_radio.h"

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

namespace mz {
namespace {


// The serial block: bytes 1-3 are the radio's serial number.
constexpr int SerialBlockAddress = 0x0030;

enum class Pass {
  Ended,      // over, whatever the outcome
  StartOver,  // the user asked to try again
};

enum class Blocks { Read, EmptyRadio, Failed, Escaped };

bool Failed() { return TransferStatus != TransferCode::Well; }

void ShowSuccess() {
  platform::Beep();
  toolkit::ShowAlertBox(toolkit::PrintModeCentred, "Successfully read from|MZ417T Radio", 8, 25, 12, 55, "OK", "", "");
}

// Reads and decodes one block into the work copy.
Blocks ReadBlock(ProgrammingData& work, const BlockPlace& place) {
  const std::string digits = ReadRadioBlock(place.Block);
  if (Failed()) return Blocks::Failed;
  if (DecodeBlock(work, place, BlockFromDigits(digits)) == DecodeResult::EmptyRadio) return Blocks::EmptyRadio;
  return Blocks::Read;
}

// Blocks 1-12, the used memories as the directory gives them, and block 123.
Blocks ReadImage(ProgrammingData& work) {
  TransferStatus = TransferCode::Well;
  for (const BlockPlace& place : HeadPlaces()) {
    const Blocks read = ReadBlock(work, place);
    if (read != Blocks::Read) return read;
    if (EscapePressed()) return Blocks::Escaped;
  }
  for (const SystemPlaces& system : MemoryPlaces(work)) {
    for (const auto* run : {&system.Own, &system.Groups}) {
      for (const BlockPlace& place : *run) {
        if (ReadBlock(work, place) != Blocks::Read) return Blocks::Failed;
      }
      if (EscapePressed()) return Blocks::Escaped;
    }
  }
  // Without its Group Memory block the configuration is not whole: a Read
  // that can't get it has failed like any other block.
  if (ReadBlock(work, GroupMemoryPlace()) != Blocks::Read) return Blocks::Failed;
  return Blocks::Read;
}

Pass ReadPass(PassWaitBox& box, const std::string& model) {
  // Every pass decodes into a fresh copy of the data as it was before the
  // Read; only a whole Read replaces the shared data.
  ProgrammingData work = Data();
  box.Open();

  if (model > "7F") {
    // Another model: nothing is asked of it, the wait only lets ESC end it.
    TransferStatus = TransferCode::WrongModel;
  } else {
    SendRadioLine(std::string(1, SOH) + "14" + Hex4(SerialBlockAddress));
  }
  ReadReplyLine();

  if (!Failed()) {
    const std::string& answer = State().Kbd;
    // Only a whole block line carries a serial number; anything else leaves
    // the one known before, and reading goes on.
    if (IsBlockAnswer(answer)) work.SerialNumber = "U" + answer.substr(5, 2) + answer.substr(7, 4);
  } else {
    box.Close();
    platform::Beep();
    if (model.substr(0, 1) > "7") {
      toolkit::ShowAlertBox(toolkit::PrintModeCentred, "This is not a MZ417T radio!|MZ417T software can not be used with this model.", 9,
                            16, 14, 66, "Cancel", "", "");
      return Pass::Ended;
    }
    const int answer = TransferStatus == TransferCode::CommunicationFailure
                           ? toolkit::ShowAlertBox(toolkit::PrintModeCentred, "Communication failed", 6, 28, 9, 60, "Cancel", "Retry", "")
                           : toolkit::ShowAlertBox(toolkit::PrintModeCentred, "Abort saving process", 6, 25, 9, 55, "Yes", "No", "");
    return answer == 2 ? Pass::StartOver : Pass::Ended;
  }

  switch (ReadImage(work)) {
    case Blocks::Read:
    case Blocks::EmptyRadio:
      Data() = std::move(work);
      box.Close();
      ShowSuccess();
      return Pass::Ended;
    case Blocks::Escaped:
      // Aborted: nothing of the radio's configuration is taken.
      box.Close();
      platform::Beep();
      return Pass::Ended;
    case Blocks::Failed:
      break;
  }
  box.Close();
  platform::Beep();
  int answer = 0;
  if (TransferStatus == TransferCode::CommunicationFailure) {
    TransferStatus = TransferCode::Well;
    answer = toolkit::ShowAlertBox(toolkit::PrintModeCentred, "Communication failed", 6, 28, 9, 60, "Retry", "Cancel", "");
  } else {
    answer = toolkit::ShowAlertBox(toolkit::PrintModeCentred, "Abort saving process", 6, 25, 9, 55, "No", "Yes", "");
  }
  return answer == 1 ? Pass::StartOver : Pass::Ended;
}

const char* TrapMessage(platform::DosError error) {
  switch (error) {
    case platform::DosError::DeviceIoError:
      return "Device I/O error";
    case platform::DosError::DeviceUnavailable:
      return "Device unavailable";
    default:
      return "Cannot continue reading";
  }
}

}  // namespace

void ReadRadio() {
  ProgramState& state = State();
  if (state.PasswordLockout != 0) return;
  int helpMode = 0;
  if (RadioPasswordClearance(helpMode) == 1) return;
  TransferStatus = TransferCode::Well;
  const std::string model = ReadRadioByte("001F");

  for (bool again = false;; again = true) {
    PassWaitBox box("Reading data from MZ417T", 24);
    try {
      // A new pass must not take late answers of the failed one for its own.
      if (again) RestartRadioLine(false);
      if (ReadPass(box, model) == Pass::Ended) return;
    } catch (const platform::DosException& failure) {
      TransferStatus = TransferCode::CommunicationFailure;
      TransferPort().Close();
      box.Close();
      platform::Beep();
      toolkit::ShowAlertBox(toolkit::PrintModeCentred, TrapMessage(failure.code()), 6, 35, 9, 59, "Cancel", "", "");
      return;
    }
    TransferStatus = TransferCode::Well;
  }
}

}  // namespace mz
