#pragma once
// The programming data of one radio, held once for the whole run, and the
// program state that every subsystem shares. Data() is the configuration that
// the data files, the print-outs, the transfer and the editors read and
// write; State() holds the settings, work texts, focus pairs and editor work
// copies around it. Both are plain structs, so a caller may also work on a
// copy (a Read decodes into one and keeps it only when the Read succeeds).
//
// All arrays are numbered from 1 like the radio's systems and groups; the
// fixed-length texts keep their width by type (FixedText<N>).

#include <string>
#include <string_view>

#include "main/fcc_code.h"
#include "main/fixed_text.h"
#include "platform/one_based.h"

namespace mz {

inline constexpr int MaxSystems = 10;     // systems 1..10
inline constexpr int MaxGroups = 109;     // group slots 1..109
inline constexpr int RadioMemories = 110; // memories shared by systems and groups

// SystemType values.
inline constexpr int SystemTypeConventional = 0;
inline constexpr int SystemTypeMotorola = 1;
inline constexpr int SystemTypeLtr = 2;

// Memories a system of this type costs: CONVENTIONAL 1, MOTOROLA 2, LTR 4,
// any other type 0.
int SystemCost(int systemType);

// One radio system. The member defaults are the new-system values that
// ResetSystemRecord gives.
struct SystemRecord {
  int SystemType = 1;                  // 0 CONVENTIONAL, 1 Trunking MOTOROLA, 2 Trunking LTR
  FixedText<8> SystemTag;              // system tag, blanks when not set
  int GroupMemory = 1;                 // group memory setting, 0 off, > 0 on
  int BorderOffset = 0;                // 0 off, 1 on
  int TxTimeoutTimer = 0;              // TX time-out timer 0 off, 1 on
  int TxTimeoutTime = 2;               // TX time-out time, 1-255 half minutes
  int Spare7 = 0;                      // kept in records and data files only
  int Spare8 = 1;                      // kept in records and data files only
  int TxInhibit = 0;                   // 0/1; programmed, not read back
  int EndOfTxTone = 0;                 // 0/1
  int BusyLockOut = 0;                 // 0/1
  int BusyCallBack = 0;                // LTR, 0/1
  int BusyScanHold = 0;                // MOTOROLA, 0/1
  int MotorolaStoredMark = 0;          // 1 once the MOTOROLA system editor stored the system
  int TalkAroundKey = 0;               // 0/1
  int TalkPermit = 0;                  // 0/1
  int PhoneInterconnect = 0;           // MOTOROLA, 0/1
  int ConnectTone = 4;                 // MOTOROLA connect tone 0-7 (ToneSubsetTexts(value + 1))
  FixedText<14> SystemId;              // MOTOROLA System ID (4 hex digits); LTR Interconnect ID
                                       // (1-250 as text); CONVENTIONAL Phone Connect DTMF digits
  FixedText<1> DisconnectCode{"#"};    // one DTMF digit 0-9, "*", "#"
  int Area = 0;                        // LTR area, 0/1
  int FloatingSystem = 0;              // 0 none, else 1-10
  int FloatingGroup = 0;               // 1-15, 0 when no floating system
  platform::Table<int, 20> SystemChannels;      // MOTOROLA control channels (1-10) or LTR
                                                // repeater channels (1-20), FCC codes, 0 blank
  platform::Table<int, 20> SystemChannelFlags;  // LTR per channel: 1 set + 2 Interconnect + 4 Network
  int AutoTxOnFloatingSystem = 0;      // LTR, 0/1
  int Monitor = 0;                     // CONVENTIONAL Monitor; LTR Block Decode Time 0-60 s
  int DataRate = 21;                   // LTR 1-41, shown as value - 21
  int FiveChannelRestriction = 0;      // MOTOROLA, 0/1
  int QuickAccess = 0;                 // MOTOROLA, 0/1
  int ScanTiming = 5;                  // trunking scan timing 1-255
  int OldFormatMark = 0;               // 1 after conversion from an older-family data file

  // The other names of the shared fields, by system kind.
  FixedText<14>& InterconnectId() { return SystemId; }
  const FixedText<14>& InterconnectId() const { return SystemId; }
  FixedText<14>& PhoneConnect() { return SystemId; }
  const FixedText<14>& PhoneConnect() const { return SystemId; }
  int& BlockDecodeTime() { return Monitor; }
  int BlockDecodeTime() const { return Monitor; }

  friend bool operator==(const SystemRecord&, const SystemRecord&) = default;
};

// One group memory. The member defaults are the values ClearGroupRecord
// gives (a free slot). Fields 3-21 mean different things by the kind of the
// owning system; a field the kind does not use keeps its value.
struct GroupRecord {
  int Owner = 0;                       // owning system 1-10; 0 = free slot
  FixedText<8> GroupTag;               // group tag, blanks when not set
  int FccChannel = 0;                  // CONVENTIONAL FCC Channel Number (0 blank); LTR RX 1 ID
  int Rx2Id = 0;                       // LTR RX 2 ID 1-250, 0 none
  int Rx3Id = 0;                       // LTR RX 3 ID 1-250, 0 none
  int Simplex = 0;                     // CONVENTIONAL Simplex 0/1; LTR Home Channel 1-20, 0 none
  int TxId = 0;                        // LTR TX ID 1-250, 0 none
  int RxToneKind = 0;                  // CONVENTIONAL 0 none, 1 CTCSS, 2 DCS, 3 DCS invert;
                                       // LTR Group Type, 0 Dispatch, other Network
  int TxToneKind = 0;                  // CONVENTIONAL TX tone kind, as RxToneKind
  int RxTone = 1;                      // entry of CtcssToneTexts (kind 1) or DcsCodeTexts (2, 3)
  int TxTone = 1;                      // as RxTone, for the TX tone kind
  int ToneLockOut = 0;                 // CONVENTIONAL, 0/1
  int SquelchTailElimination = 0;      // CONVENTIONAL, 0/1 (CTCSS only)
  int AniTransmitSequence = 0;         // 0-3 (AniModeTexts(value + 1))
  int StartBlockDecodeId = 0;          // LTR 1-250, 0 none
  int EndBlockDecodeId = 0;            // LTR 1-250, 0 none
  FixedText<3> FleetNumber;            // MOTOROLA, three hex digits
  int SizeCode = 0;                    // MOTOROLA 1-14 (LetterCodeTexts), 0 blank
  FixedText<3> UnitNumber;             // MOTOROLA, three hex digits
  FixedText<1> Subfleet;               // MOTOROLA, one hex digit
  FixedText<3> Failsoft;               // MOTOROLA failsoft FCC code as digits, blank none
  int Spare = 0;                       // never written to files or the radio

  // The other names of the shared fields, by system kind.
  int& Rx1Id() { return FccChannel; }
  int Rx1Id() const { return FccChannel; }
  int& HomeChannel() { return Simplex; }
  int HomeChannel() const { return Simplex; }
  int& GroupType() { return RxToneKind; }
  int GroupType() const { return RxToneKind; }

  friend bool operator==(const GroupRecord&, const GroupRecord&) = default;
};

// The radio-wide integers of the common data, in the order of the data file.
// The defaults are the start-up values used when no default.def is found.
struct CommonDataRecord {
  int HomeSystem = 0;          // 0 none, else 1-10
  int HomeGroup = 0;           // 0 none, else the group's number within the home system
  int SystemTagTimer = 0;      // 0-15; 0 shown "CONTINUOUS"
  int AlertTone = 1;           // 0/1
  int Interconnect = 0;        // 0/1
  int FailsoftAlert = 0;       // 0/1 (MOTOROLA)
  int AutoInterconnect = 1;    // 0/1
  int PhoneTimeoutTimer = 0;   // kept and transferred; no screen edits it
  int ScanFunction = 0;        // 0/1
  int RxScanResumeDelay = 7;   // 0-255 half seconds, 0 disabled
  int TxScanResumeDelay = 10;  // 0-255 half seconds, 0 disabled
  int TxScanRevert = 0;        // 0 BUSY, 1 HOME
  int ScanRevert = 0;          // 0 BUSY, 1 HOME
  int ScanIntervalTimer = 6;   // 0-6, ScanIntervalValues(value + 1) seconds
  int FirstDigitDelay = 1;     // 0-255 half seconds, 0 disabled
  int PttHoldTime = 0;         // kept and transferred; no screen edits it
  int AniTiming = 2;           // 0-8, AniTimingTexts(value + 1)

  friend bool operator==(const CommonDataRecord&, const CommonDataRecord&) = default;
};

// The configuration of one radio and the values that travel with it. A
// default-constructed ProgrammingData is the state after InitDataAndTables
// with the built-in common data.
struct ProgrammingData {
  platform::Table<SystemRecord, MaxSystems> Systems;   // system s is Systems[s]
  platform::Table<GroupRecord, MaxGroups> Groups;      // the group memories of all systems
  platform::Table<GroupRecord, MaxGroups> GroupsBackup;  // copy taken before a system editor
                                                         // or Radio Configuration changes groups
  platform::Table<int, 20> SystemGroupRange;  // [s] first, [s + 10] last group slot of system s;
                                              // 0 = no groups
  platform::Table<int, 20> SystemReadFlags;   // [s] = 1 once a Read decoded LTR system s's fourth
                                              // block or the LTR editor stored it
  CommonDataRecord CommonData;                // the radio-wide integers
  platform::Table<FixedText<16>, 10> DtmfMemories;  // the ten DTMF memories
  FixedText<16> AniCode;                      // 0-9, "*", "#", "P", blank
  platform::Table<int, 3> OldFormatPairA;     // value pairs of an older-family data file
  platform::Table<int, 3> OldFormatPairB;
  int NumSystems = 0;                         // systems in use: 1..NumSystems
  int NumGroups = 0;                          // used group slots; NumGroups + 1 is the first free
  int FreeMemory = RadioMemories;             // 110 - system costs - used groups
  int CurrentSystem = 1;                      // system being edited or checked, 1-10
  int CurrentGroup = 1;                       // group slot being edited, 1-109
  std::string SerialNumber;                   // the radio's serial number from the last Read
  std::string RadioPassword;                  // read-protection password, up to 8 characters
  std::string RadioMessage;                   // the radio's user message, up to 23 characters
};

// Everything else the subsystems share: settings, outcome codes, work texts,
// focus pairs and the editors' work copies.
struct ProgramState {
  int ErrorFlag = 0;           // outcome of the last file or printer operation, 0 = no failure
  int ContextCode = 0;         // help topic; save target 0 data file, 100 display.cfg, 200 default.def
  int ComPort = 1;             // 1 COM1, 2 COM2, 0 none
  int ColorMonitor = 0;        // -1 colour monitor, 0 monochrome
  int WaitBoxHandle = 0;       // window handle of the open wait box
  int GroupFrom = 0;           // group numbers of the copy and go-to dialogs
  int GroupTo = 0;
  int EditAgain = 0;           // 1 = run the system editor again
  int KeepScratch = 0;         // 1 = next system editor run keeps SystemScratch and GroupsBackup
  int SysFocusOnButton = 0;    // focus pair of the common-data and system editors: button
  int SysFocusIndex = 0;       //   number (0 when a row has it) and row number (0 for a button)
  int FocusOnButton = 0;       // focus pair of all other dialogs, same meaning
  int FocusIndex = 0;
  int PasswordLockout = 0;     // 1 after three wrong passwords at a Read
  int CommonDataSet = 0;       // 1 once the COMMON DATA screen was left with OK
  SystemRecord SystemScratch;  // copy of Systems[CurrentSystem] before a system editor runs
  SystemRecord SystemEdit;     // work copy of the system being edited
  GroupRecord GroupEdit;       // work copy of the group being edited
  CommonDataRecord CommonDataEdit;       // work copies of the common-data integers
  FixedText<16> AniCodeEdit;             // work copy of AniCode
  platform::Table<int, 20> RadioConfigTable;  // Radio Configuration: [s] type of system s,
                                              // [s + 10] its number of groups
  std::string Kbd;             // general work text: last key, alert texts, results between screens
  std::string WaitLine1;       // the three lines of the wait box
  std::string WaitLine2;
  std::string WaitLine3;
  std::string DefaultPath;     // the default data directory
  std::string CurrentPath;     // the data directory in use
  std::string DataFileName;    // the chosen data file, path and name
  std::string ProtectFlagHex = " ";  // two hex digits of the radio's protection flag ("AA" on)
  std::string TypedPassword = " ";   // the trimmed password last typed

  // Names the editors use for single fields of the work copies.
  int& EditSystemType() { return SystemEdit.SystemType; }
  FixedText<8>& EditSystemTag() { return SystemEdit.SystemTag; }
  int& BorderOffsetFlag() { return SystemEdit.BorderOffset; }
  int& RxToneKind() { return GroupEdit.RxToneKind; }
  int& TxToneKind() { return GroupEdit.TxToneKind; }
};

// The one instance of each, for the whole run.
ProgrammingData& Data();
ProgramState& State();

// Value tables. The entry number is what the records store and what the
// radio receives, so the order is part of the data format.
extern const platform::Table<FixedText<8>, 58> CtcssToneTexts;   // " 67.0 " ... (5: 77.0, 6: 76.6)
extern const platform::Table<FixedText<5>, 104> DcsCodeTexts;    // " 23 " ... " 754 "
extern const platform::Table<FixedText<3>, 14> LetterCodeTexts;  // " A " ... " Q " (no L, N, P)
extern const platform::Table<FixedText<12>, 4> AniModeTexts;     // " ANI OFF " ... " PTT ON/OFF "
extern const platform::Table<FixedText<6>, 20> ChannelLabels;    // "CH01: " ... "CH20: "
extern const platform::Table<FixedText<16>, 3> SystemTypeNames;  // by SystemType + 1
extern const platform::Table<FixedText<8>, 8> ToneSubsetTexts;   // MOTOROLA connect tones
extern const platform::Table<FixedText<9>, 9> AniTimingTexts;    // " 50/50 " ... " 600/600 "
extern const platform::Table<int, 7> ScanIntervalValues;         // 0, 10, ..., 60 seconds
// FccCodeBase and FccIndexBase: main/fcc_code.h.

// Start-up: sets the counters, ranges, read flags, all ten systems and all
// 109 groups of Data() and the start values of State() the way the program
// starts (not the common data, which the settings files set).
void InitDataAndTables();

// Gives system s the new-system values; its group slots (when it has a
// range) are cleared but stay owned by s. Ranges and counters do not change.
void ResetSystemRecord(ProgrammingData& data, int s);
void ResetSystemRecord(int s);  // on Data()

// Gives group slot g the free-slot values (owner 0).
void ClearGroupRecord(ProgrammingData& data, int g);
void ClearGroupRecord(int g);  // on Data()

// Prints NumSystems, NumGroups and FreeMemory on the status line (row 2).
void ShowStatusNumbers();

}  // namespace mz
