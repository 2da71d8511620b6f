/*
 * Puts the shared programming data back to an empty configuration once the user has confirmed.
 * Counters and common data are set first, then the system and group records are reset, and the
 * status numbers and title box are redrawn from the emptied state. Nothing on disk is touched.
 */
#include "main/clear_command.h"

#include "main/main_screen.h"
#include "main/shared_data.h"
#include "toolkit/alert_box.h"

namespace mz {

void DeleteAllSystems() {
  if (toolkit::ShowAlertBox(4, "Delete all systems ?", 11, 25, 14, 55, "OK", "Cancel", "") != 1) return;

  ProgrammingData& data = Data();
  data.CurrentSystem = 1;
  data.CurrentGroup = 1;
  data.FreeMemory = RadioMemories;
  data.NumSystems = 0;
  data.NumGroups = 0;
  data.SystemGroupRange.Fill(0);

  // The common data at its Clear values (not quite the start-up values:
  // first digit delay and ANI timing go to 0, the scan interval stays).
  CommonDataRecord& common = data.CommonData;
  common.HomeSystem = 0;
  common.HomeGroup = 0;
  common.SystemTagTimer = 0;
  common.AlertTone = 1;
  common.Interconnect = 0;
  common.FailsoftAlert = 0;
  common.AutoInterconnect = 1;
  common.PhoneTimeoutTimer = 0;
  common.ScanFunction = 0;
  common.RxScanResumeDelay = 7;
  common.TxScanResumeDelay = 10;
  common.TxScanRevert = 0;
  common.ScanRevert = 0;
  common.FirstDigitDelay = 0;
  common.PttHoldTime = 0;
  common.AniTiming = 0;
  data.OldFormatPairA.Fill(5);
  data.OldFormatPairB.Fill(5);
  data.DtmfMemories.Fill(FixedText<16>{});
  data.AniCode = FixedText<16>{};

  // Both loops run over the whole tables, not just the entries that were in use, because a data
  // file holds every record and would otherwise carry old values along.
  for (int s = 1; s <= MaxSystems; ++s) ResetSystemRecord(s);
  for (int g = 1; g <= MaxGroups; ++g) ClearGroupRecord(g);
  ShowStatusNumbers();

  data.RadioMessage.clear();
  data.RadioPassword.clear();
  data.SerialNumber.clear();
  DrawEmptyTitleBox();
}

}  // namespace mz
