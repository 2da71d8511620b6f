/*
 * Runs the program from start to exit and carries out the menu commands. MainProgram sets up data,
 * menus and windows, then RunMainLoop reads keys and hands each menu choice to MenuDispatch until
 * the user confirms the exit. Commands share their results through Data() and State() and through
 * two flags: Finished ends the key loop, DataCheckFailed stops a Program. Both transfers go
 * through RunTransfer, which owns the opening and closing of the port; their commands check the
 * port choice and show the instructions first.
 */
#include "main/main_program.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "main/clear_command.h"
#include "main/commands.h"
#include "main/exit_screen_settings.h"
#include "main/help_texts.h"
#include "main/main_screen.h"
#include "main/message_boxes.h"
#include "main/number_text.h"
#include "main/shared_data.h"
#include "main/transfer_port.h"
#include "platform/dos_error.h"
#include "platform/screen.h"
#include "platform/speaker.h"
#include "toolkit/alert_box.h"
#include "toolkit/menu_bar.h"
#include "toolkit/mouse.h"
#include "toolkit/windows.h"

namespace mz {

// Says that an exit was asked for, not that it was confirmed: RunMainLoop clears it again when the
// user cancels.
bool Finished = false;
// Not 0 after CheckDataBeforeProgram when the data may not be sent; ProgramCommand clears it
// before each check.
int DataCheckFailed = 0;

namespace {

constexpr int Centred = 4;
constexpr int Checked = 2;
constexpr int Unchecked = 1;
constexpr int InstructionsOk = 1;

enum class Transfer { Program, Read };

// The two entries are a pair of which one is marked, so setting one has to clear the other.
void Check(int menu, int item, int other) {
  toolkit::SetMenuEntryState(menu, item, Checked);
  toolkit::SetMenuEntryState(menu, other, Unchecked);
}

void SelectStatusLineColor() {
  const ColorPair c = CurrentScheme().statusLine;
  platform::SetColor(c.fore, c.back);
}

// The alert of the transfer's error trap, for a port that could not be
// opened (or a device failure that reached the dispatcher).
void ReportPortFailure(Transfer transfer, const platform::DosException& failure) {
  std::string message;
  // Only DeviceUnavailable reads the same for both transfers. AlreadyOpen has its own text for
  // Program and DeviceIoError for Read; the other transfer gets its general message.
  switch (failure.code()) {
    case platform::DosError::DeviceUnavailable:
      message = "Device unavailable";
      break;
    case platform::DosError::AlreadyOpen:
      message = transfer == Transfer::Program ? "File already open" : "Cannot continue reading";
      break;
    case platform::DosError::DeviceIoError:
      message = transfer == Transfer::Read ? "Device I/O error" : "Cannot continue programming";
      break;
    default:
      message = transfer == Transfer::Program ? "Cannot continue programming" : "Cannot continue reading";
      break;
  }
  platform::Beep();
  toolkit::ShowAlertBox(Centred, message, 6, 35, 9, 59, "Cancel", "", "");
}

// Opens the chosen COM port as file 3 around one transfer, with the mouse
// out of the way, and puts everything back afterwards.
void RunTransfer(Transfer transfer) {
  toolkit::HideMousePointer();
  platform::SerialPort& port = TransferPort();
  try {
    // Any ComPort but 1 opens port 2, so the callers turn away 0, no port chosen, beforehand.
    // Opening inside the try lets a failed Open end in the alert too.
    port.Open(State().ComPort == 1 ? 1 : 2);
    // Whatever the radio sent before it was asked belongs to no answer.
    if (port.Waiting() > 0) State().Kbd = port.ReadAll();
    if (transfer == Transfer::Program) {
      State().ContextCode = 0;
      ProgramRadio();
    } else {
      ReadRadio();
    }
  } catch (const platform::DosException& failure) {
    // The transfer's own error trap normally takes device failures; one that
    // gets out still ends in its alert, over a screen without its boxes.
    port.Close();
    toolkit::CloseWindow(0);
    ReportPortFailure(transfer, failure);
  }
  // Reached on both paths; after a failure the port is closed a second time here. The pointer
  // hidden at the start comes back in either case.
  port.Close();
  toolkit::ResetMouse();
  toolkit::ShowMousePointer();
}

// For "Group" and 5: "Invalid Home Group|Home Group must be in the range [1..5]", shown as two
// lines.
std::string HomeRangeMessage(std::string_view what, int last) {
  return "Invalid Home " + std::string(what) + "|Home " + std::string(what) + " must be in the range [1.." +
         NumberTextTrimmed(last) + "]";
}

// Starts with system 1. If it has no first group and NumGroups is 12, CurrentGroup becomes 13;
// with all 109 slots used it stays at 109.
void SystemDataCommand() {
  ProgrammingData& data = Data();
  data.CurrentSystem = 1;
  // The first free slot when system 1 has no groups (never past the last
  // slot, whatever a damaged data file left in the counter).
  data.CurrentGroup = data.SystemGroupRange[1] != 0 ? data.SystemGroupRange[1]
                                                     : std::clamp(data.NumGroups + 1, 1, MaxGroups);
  RunSystemEditorLoop();
}

// ColorMonitor is -1 for colour and 0 for monochrome, and is set before the redraw, which has to
// show the new choice.
void SelectMonitor(bool color) {
  if (color) {
    Check(4, 1, 2);
    State().ColorMonitor = -1;
  } else {
    Check(4, 2, 1);
    State().ColorMonitor = 0;
  }
  RedrawMainScreen();
  DrawTitleBox();
  if (!color) platform::SetColor(15, 0);
  DrawStatusLine();
}

void SelectComPort(int port) {
  // Port 2 marks entry 4 of menu 4 and clears entry 3.
  Check(4, port == 1 ? 3 : 4, port == 1 ? 4 : 3);
  State().ComPort = port;
}

void ExitProgram() {
  // Each SaveFiles call here has its own ContextCode set just before it: 0 from the File menu, 200
  // from SetUp, 100 on exit.
  State().ContextCode = 100;
  SaveFiles();
  toolkit::HideMousePointer();
  platform::SetColor(15, 0);
  platform::ClearScreen();
  DrawExitScreen();
}

void RunMainLoop() {
  for (;;) {
    SelectStatusLineColor();
    DrawStatusLine();
    DrawTitleBox();
    Finished = false;
    // Finished is tested only after QueryMenuChoice(2) has given 0, so a choice still waiting is
    // carried out before the exit question appears.
    while (!Finished) {
      State().Kbd = toolkit::ReadKeyWithMenu();
      while (toolkit::QueryMenuChoice(2) != 0) MenuDispatch();
    }
    // Any answer but the first button goes round the outer loop, which draws the lines again and
    // clears Finished.
    if (toolkit::ShowAlertBox(Centred, "Do you really want to go back to DOS ?", 8, 18, 11, 62, "OK", "Cancel",
                              "") == 1) {
      return;
    }
  }
}

}  // namespace

void MainProgram() {
  // ReadCommand redraws the title box only when this is no longer empty.
  Data().SerialNumber = "";
  State().ErrorFlag = 0;
  InitDataAndTables();
  toolkit::InitMenus();
  toolkit::InitWindows();
  toolkit::ShowMousePointer();
  ReadSettingsFiles();
  RedrawMainScreen();
  RunMainLoop();
  ExitProgram();
}

void MenuDispatch() {
  const int menu = toolkit::QueryMenuChoice(0);
  const int item = toolkit::QueryMenuChoice(1);
  // Menu 3, item 2 gives 32. The codes stay distinct only while item is below 10; a code without a
  // case, such as 15, does nothing.
  switch (menu * 10 + item) {
    case 11:
      LoadDataFile();
      ShowStatusNumbers();
      break;
    case 12:
      State().ContextCode = 0;
      SaveFiles();
      break;
    case 13:
      DeleteDataFile();
      break;
    case 14:
      PrintConfiguration(1);
      break;
    case 16:
      State().ContextCode = 1;
      ShowHelpFile();
      break;
    case 17:
      Finished = true;
      break;
    case 21:
      EditRadioConfiguration();
      break;
    case 22:
      EditCommonData();
      break;
    case 23:
      SystemDataCommand();
      break;
    case 24:
      DeleteAllSystems();
      break;
    case 25:
      ShowFccCodeTable();
      break;
    case 26:
      PrintConfiguration(2);
      break;
    case 31:
      ProgramCommand();
      break;
    case 32:
      ReadCommand();
      break;
    case 41:
      SelectMonitor(true);
      break;
    case 42:
      SelectMonitor(false);
      break;
    case 43:
      SelectComPort(1);
      break;
    case 44:
      SelectComPort(2);
      break;
    case 45:
      State().ContextCode = 200;
      SaveFiles();
      break;
    case 46:
      SetDefaultDataPath();
      break;
    default:
      break;
  }
}

// Runs the editor of CurrentSystem, again for as long as an editor sets EditAgain to 1. The flag
// is cleared before each pass, so an editor that leaves it alone ends the loop.
void RunSystemEditorLoop() {
  ProgrammingData& data = Data();
  ProgramState& state = State();
  state.EditAgain = 1;
  state.KeepScratch = 0;
  while (state.EditAgain == 1) {
    state.EditAgain = 0;
    // A fresh pass copies the system and the whole group table aside. An editor that sets
    // KeepScratch keeps both copies for one more pass, with the changes made so far; the flag is
    // then used up.
    if (state.KeepScratch == 0) {
      state.SystemScratch = data.Systems[data.CurrentSystem];
      data.GroupsBackup = data.Groups;
    } else {
      state.KeepScratch = 0;
    }
    // Read anew on each pass, since the editor before may have changed CurrentSystem.
    switch (data.Systems[data.CurrentSystem].SystemType) {
      case SystemTypeConventional:
        EditConvSystem();
        break;
      case SystemTypeMotorola:
        EditMotorolaSystem();
        break;
      default:
        EditLtrSystem();
        break;
    }
  }
}

// The checks run from port to systems, home group, home system, memories and data. The first that
// fails ends the command, so after mending the data the user has to choose Program again.
void ProgramCommand() {
  const ProgrammingData& data = Data();
  if (State().ComPort == 0) {
    ShowMessageByCode(2, 0);
    return;
  }
  if (data.NumSystems == 0) {
    // With nothing to program the radio can still be cleared: it receives an
    // empty configuration.
    platform::Beep();
    if (toolkit::ShowAlertBox(Centred, "No system available|Clear data in the MZ417T ?", 8, 25, 12, 55, "OK",
                              "Cancel", "") != 1) {
      return;
    }
    if (ShowTransferInstructions() != InstructionsOk) return;
    RunTransfer(Transfer::Program);
    return;
  }
  const int homeSystem = data.CommonData.HomeSystem;
  const int homeGroup = data.CommonData.HomeGroup;
  // A home system beyond the table can't have its groups counted; the home
  // system check below reports it.
  if (homeSystem >= 1 && homeSystem <= MaxSystems) {
    // Stored entries 5 and 12 give 12 - 5 + 1 = 8 groups; 6 and 5, the form a Read leaves for a
    // system without groups, give 0.
    const int groups = data.SystemGroupRange[homeSystem + 10] - data.SystemGroupRange[homeSystem] + 1;
    if (homeGroup == 0 || homeGroup > groups) {
      platform::Beep();
      toolkit::ShowAlertBox(Centred, HomeRangeMessage("Group", groups), 8, 18, 11, 62, "OK", "", "");
      EditCommonData();
      return;
    }
  }
  if (data.NumSystems < homeSystem) {
    platform::Beep();
    toolkit::ShowAlertBox(Centred, HomeRangeMessage("System", data.NumSystems), 8, 18, 11, 62, "OK", "", "");
    EditCommonData();
    return;
  }
  // Data the radio's memories can't hold is refused before any system of it
  // is looked at; nothing is sent.
  if (!CheckMemoriesBeforeProgram()) return;
  // The flag keeps its value between commands; without this an earlier failure would block data
  // that has since been mended.
  DataCheckFailed = 0;
  CheckDataBeforeProgram();
  if (DataCheckFailed != 0) {
    // Nothing is programmed: the user mends the faulty system first.
    RunSystemEditorLoop();
    return;
  }
  if (ShowTransferInstructions() != InstructionsOk) return;
  RunTransfer(Transfer::Program);
}

void ReadCommand() {
  if (State().ComPort == 0) {
    ShowMessageByCode(2, 0);
    return;
  }
  if (ShowTransferInstructions() != InstructionsOk) return;
  RunTransfer(Transfer::Read);
  // RunTransfer handles a port failure itself and reports nothing back, so this runs after a
  // failed Read as well.
  ShowStatusNumbers();
  if (!Data().SerialNumber.empty()) DrawTitleBox();
}

// Draws over what is there: ExitProgram clears the screen first.
void DrawExitScreen() {
  const ContactTexts contact = ReadContactTexts();
  auto print = [](int row, int col, int fore, std::string_view text) {
    platform::SetColor(fore, 0);
    platform::Locate(row, col);
    platform::PrintText(text);
  };
  print(5, 15, 2, "For more information, contact:");
  print(7, 15, 15, "VRC VELMORE TWO-WAY RADIO COMPANY");
  print(8, 22, 15, "Product Support");
  print(9, 21, 15, contact.addressLine1);
  print(10, 18, 15, contact.addressLine2);
  print(13, 18, 2, "Phone:");
  print(14, 18, 2, "Fax  :");
  print(13, 26, 15, contact.phone);
  print(14, 26, 15, contact.fax);
  print(17, 17, 15, contact.slogan);
  // Leaves the cursor below the text, so that later output does not overwrite it.
  platform::Locate(20, 1);
}

}  // namespace mz
