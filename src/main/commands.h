#pragma once
// The commands that the menu dispatcher hands work to. Each lives in the
// module that does the work (data files, settings, print-outs, the FCC code
// table, the radio transfer, the editors); the dispatcher knows only these
// declarations.

namespace mz {

// File menu, and the settings files around the program's run.
void LoadDataFile();         // File, Load (F4); the caller shows the status numbers afterwards
void SaveFiles();            // ContextCode 0 a data file, 100 display.cfg, 200 default.def
void DeleteDataFile();       // File, Delete
void ReadSettingsFiles();    // at start-up: display.cfg and default.def
void SetDefaultDataPath();   // SetUp, Default data path

// Print-outs: 1 the configuration, 2 the FCC code list.
void PrintConfiguration(int kind);

// Data, Display FCC code on monitor.
void ShowFccCodeTable();

// The transfer. Before Program the data check runs (its result in
// DataCheckFailed, with CurrentSystem and CurrentGroup on the faulty entry);
// both commands show the instructions, whose answer 1 (OK) lets the
// transfer start. ProgramRadio and ReadRadio find the port open as the
// program's file 3 (TransferPort(), transfer_port.h) with its input empty;
// ProgramRadio also finds ContextCode 0. Either may close the port itself.
void CheckDataBeforeProgram();
// The data check's result: the dispatcher sets it to 0 before the check; not
// 0 when a system or group failed (defined with the dispatcher).
extern int DataCheckFailed;
// Whether the radio's memories hold the data; "Out Of Memory" when not.
bool CheckMemoriesBeforeProgram();
int ShowTransferInstructions();
void ProgramRadio();
void ReadRadio();

// Editors.
void EditRadioConfiguration();  // Data, Radio Configuration
void EditCommonData();          // Data, Common Data (F9)
// The system editors, one per system kind; each edits Systems(CurrentSystem)
// and may set EditAgain (and KeepScratch) to be run again.
void EditConvSystem();
void EditMotorolaSystem();
void EditLtrSystem();

}  // namespace mz
