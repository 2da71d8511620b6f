#pragma once
// The two settings files in the program's current directory, and the
// default data path.
//
// display.cfg (3 lines): ColorMonitor, ComPort, DefaultPath. Read at
// start-up, written when the program ends (SaveFiles with ContextCode 100).
// default.def (26 lines): the common data without HomeSystem and HomeGroup.
// Read at start-up in place of the built-in common data, written by SetUp,
// "Save common data as default" (SaveFiles with ContextCode 200).
//
// ReadSettingsFiles and SetDefaultDataPath are declared in main/commands.h.
// A settings file that is cut short or holds no number where one belongs is
// taken as absent: the program starts with the built-in values for it. A
// monitor or port in display.cfg that the SetUp menu can't set (a port may
// also be 0, none) takes its built-in value.

#include <optional>
#include <string>
#include <string_view>

#include "main/shared_data.h"

namespace mz {

inline constexpr std::string_view DisplayConfigName = "display.cfg";
inline constexpr std::string_view DefaultDefinitionsName = "default.def";

struct DisplaySettings {
  int ColorMonitor = 0;     // -1 colour, 0 monochrome
  int ComPort = 1;          // 1 COM1, 2 COM2, 0 none
  std::string DefaultPath;  // may be empty

  friend bool operator==(const DisplaySettings&, const DisplaySettings&) = default;
};

// The common data that default.def carries.
struct CommonDefaults {
  CommonDataRecord CommonData;  // HomeSystem and HomeGroup are not part of it
  platform::Table<FixedText<16>, 10> DtmfMemories;
  FixedText<16> AniCode;

  friend bool operator==(const CommonDefaults&, const CommonDefaults&) = default;
};

// The bytes of each file, and the values of the bytes (nothing when the file
// is cut short or holds no number where one belongs). Reading leaves
// HomeSystem and HomeGroup of the common data at 0.
std::string DisplayConfigContents(const DisplaySettings& settings);
std::optional<DisplaySettings> ReadDisplayConfig(std::string_view bytes);
std::string DefaultDefinitionsContents(const CommonDefaults& defaults);
std::optional<CommonDefaults> ReadDefaultDefinitions(std::string_view bytes);

// The settings and defaults as the shared data holds them, and back.
DisplaySettings CurrentDisplaySettings();
CommonDefaults CurrentCommonDefaults();
// Sets the common data of Data() that default.def carries (all of it but
// HomeSystem and HomeGroup).
void ApplyCommonDefaults(const CommonDefaults& defaults);

// The writers behind SaveFiles: the file in the current directory, replaced
// only when the new one is complete; a failure goes through the save trap.
void WriteDisplayConfig();
void WriteDefaultDefinitions();

}  // namespace mz
