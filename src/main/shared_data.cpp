/*
 * Holds the program's one data record and one state record, builds the fixed text and number
 * tables, and resets or shows parts of the shared data. Data() and State() hand out the same two
 * objects to every caller, so a change made through one reference is seen through the next.
 * InitDataAndTables puts both into their starting condition, using the system and group resets
 * that can also be called alone. The tables are computed at compile time from plain lists and need
 * no start-up call. ShowStatusNumbers reads the counts from the data and writes them to row 2 of
 * the screen.
 */
#include "main/shared_data.h"

#include <array>
#include <string_view>

#include "main/number_text.h"
#include "platform/screen.h"

namespace mz {

namespace {

// A value table whose entries are the given texts, each padded to the width.
template <int Width, int Last, std::size_t Count>
constexpr platform::Table<FixedText<Width>, Last> TextTable(const std::array<std::string_view, Count>& texts) {
  static_assert(Count == static_cast<std::size_t>(Last), "one text per entry");
  platform::Table<FixedText<Width>, Last> table;
  // The tables count from 1 and the array from 0, so entry 1 takes texts[0].
  for (int i = 1; i <= Last; ++i) table[i] = FixedText<Width>(texts[static_cast<std::size_t>(i - 1)]);
  return table;
}

// A value table of numbers written with one blank before them ("67.0" is
// held as " 67.0 " and the rest of the width in blanks).
template <int Width, int Last, std::size_t Count>
constexpr platform::Table<FixedText<Width>, Last> BlankLedTable(const std::array<std::string_view, Count>& values) {
  static_assert(Count == static_cast<std::size_t>(Last), "one value per entry");
  platform::Table<FixedText<Width>, Last> table;
  for (int i = 1; i <= Last; ++i) {
    std::array<char, Width> chars{};
    chars.fill(' ');
    const std::string_view value = values[static_cast<std::size_t>(i - 1)];
    // Copying starts at place 1 to keep the leading blank, and stops at the width: with width 5,
    // "114" becomes " 114 ", and a value longer than four characters would lose its end.
    for (std::size_t c = 0; c < value.size() && c + 1 < chars.size(); ++c) chars[c + 1] = value[c];
    table[i] = FixedText<Width>(std::string_view(chars.data(), chars.size()));
  }
  return table;
}

// A tone's place in this list is its table index, so inserting one shifts the index of every later
// tone. The declared size must match the number of texts, since a shorter list still compiles and
// leaves blank entries at the end.
constexpr std::array<std::string_view, 58> CtcssTones{
    "67.0",  "69.4",  "71.9",  "74.4",  "77.0",   "76.6",  "79.7",  "82.5",  "83.72", "85.4",
    "88.5",  "90.0",  "91.5",  "94.8",  "97.3",   "97.4",  "100.0", "103.5", "105.88", "107.2",
    "110.9", "114.8", "116.13", "118.8", "123.0", "127.3", "128.57", "131.8", "136.5", "138.46",
    "141.3", "146.2", "151.4", "156.7", "159.8",  "162.2", "165.5", "167.9", "171.3", "173.8",
    "177.3", "179.9", "183.5", "186.2", "189.9",  "192.8", "196.8", "199.5", "203.5", "206.5",
    "210.7", "218.1", "225.7", "229.1", "233.6",  "241.8", "250.3", "254.1"};

constexpr std::array<std::string_view, 104> DcsCodes{
    "23",  "25",  "26",  "31",  "32",  "36",  "43",  "47",  "51",  "53",  "54",  "65",  "71",
    "72",  "73",  "74",  "114", "115", "116", "122", "125", "131", "132", "134", "143", "145",
    "152", "155", "156", "162", "165", "172", "174", "205", "212", "223", "225", "226", "243",
    "244", "245", "246", "251", "252", "255", "261", "263", "265", "266", "271", "274", "306",
    "311", "315", "325", "331", "332", "343", "346", "351", "356", "364", "365", "371", "411",
    "412", "413", "423", "431", "432", "445", "446", "452", "454", "455", "462", "464", "465",
    "466", "503", "506", "516", "523", "526", "532", "546", "565", "606", "612", "624", "627",
    "631", "632", "654", "662", "664", "703", "712", "723", "731", "732", "734", "743", "754"};

constexpr platform::Table<FixedText<6>, 20> MakeChannelLabels() {
  platform::Table<FixedText<6>, 20> table;
  for (int i = 1; i <= 20; ++i) {
    // Tens and units are made separately so that each label has two digits: 7 gives "CH07: " and
    // 20 gives "CH20: ".
    const std::array<char, 6> chars{'C', 'H', static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10), ':',
                                    ' '};
    table[i] = FixedText<6>(std::string_view(chars.data(), chars.size()));
  }
  return table;
}

}  // namespace

constexpr platform::Table<FixedText<8>, 58> CtcssToneTexts = BlankLedTable<8, 58>(CtcssTones);
constexpr platform::Table<FixedText<5>, 104> DcsCodeTexts = BlankLedTable<5, 104>(DcsCodes);
// The letters run without a gap only up to K, entry 11; M, O and Q follow as 12 to 14, so an index
// can't be worked out from the letter alone.
constexpr platform::Table<FixedText<3>, 14> LetterCodeTexts = TextTable<3, 14>(std::array<std::string_view, 14>{
    " A ", " B ", " C ", " D ", " E ", " F ", " G ", " H ", " I ", " J ", " K ", " M ", " O ", " Q "});
constexpr platform::Table<FixedText<12>, 4> AniModeTexts =
    TextTable<12, 4>(std::array<std::string_view, 4>{" ANI OFF ", " PTT ON ", " PTT OFF ", " PTT ON/OFF "});
constexpr platform::Table<FixedText<6>, 20> ChannelLabels = MakeChannelLabels();
constexpr platform::Table<FixedText<16>, 3> SystemTypeNames =
    TextTable<16, 3>(std::array<std::string_view, 3>{" CONVENTIONAL ", " MOTOROLA TRUNK.", " LTR TRUNK. "});
// These tones also stand in CtcssToneTexts, but under other indexes: " 76.6 " is entry 1 here and
// entry 6 there.
constexpr platform::Table<FixedText<8>, 8> ToneSubsetTexts = TextTable<8, 8>(std::array<std::string_view, 8>{
    " 76.6 ", " 83.72 ", " 90.0 ", " 97.3 ", " 105.88 ", " 116.13 ", " 128.57 ", " 138.46 "});
constexpr platform::Table<FixedText<9>, 9> AniTimingTexts = TextTable<9, 9>(std::array<std::string_view, 9>{
    " 50/50 ", " 80/40 ", " 80/80 ", " 160/80 ", " 160/160 ", " 300/160 ", " 300/300 ", " 600/300 ", " 600/600 "});
constexpr platform::Table<int, 7> ScanIntervalValues = [] {
  platform::Table<int, 7> table;
  // Entry 1 is 0 and entry 7 is 60, in steps of 10.
  for (int i = 1; i <= 7; ++i) table[i] = 10 * (i - 1);
  return table;
}();

// The memories one system takes: two conventional systems and one LTR system need 1 + 1 + 4 = 6.
int SystemCost(int systemType) {
  // A type outside the three (a damaged record) takes no memory, the same
  // count the Radio Configuration recount makes, so FreeMemory agrees
  // whichever of the two counted it.
  switch (systemType) {
    case SystemTypeConventional: return 1;
    case SystemTypeMotorola: return 2;
    case SystemTypeLtr: return 4;
    default: return 0;
  }
}

ProgrammingData& Data() {
  // Built on the first call and kept until the program ends, so references to it stay valid.
  static ProgrammingData data;
  return data;
}

ProgramState& State() {
  static ProgramState state;
  return state;
}

// Must run before ReadSettingsFiles, which sets ColorMonitor from the settings; a later call here
// would put it back to 0.
void InitDataAndTables() {
  ProgrammingData& data = Data();
  ProgramState& state = State();
  state.CommonDataSet = 0;
  state.ProtectFlagHex = " ";
  state.TypedPassword = " ";
  data.RadioMessage = "";
  data.RadioPassword = "";
  state.PasswordLockout = 0;
  state.EditAgain = 0;
  data.CurrentSystem = 1;
  data.CurrentGroup = 1;
  state.ColorMonitor = 0;
  data.FreeMemory = RadioMemories;
  data.NumSystems = 0;
  data.NumGroups = 0;
  // With every range at 0, the system resets below skip their group part; the loop over all groups
  // then clears the slots, owned or not.
  data.SystemGroupRange.Fill(0);
  for (int s = 1; s <= MaxSystems; ++s) ResetSystemRecord(data, s);
  data.SystemReadFlags.Fill(0);
  for (int g = 1; g <= MaxGroups; ++g) ClearGroupRecord(data, g);
  // The value tables are constants, filled before the program runs.
}

// Clears system s and the groups in its range, which remain its own. The range itself and the
// counts NumSystems, NumGroups and FreeMemory stay as they were, so a caller that removes a system
// has to adjust them.
void ResetSystemRecord(ProgrammingData& data, int s) {
  data.Systems[s] = SystemRecord{};
  // The first slot is held at s and the last at s + MaxSystems; a 0 in either means that no groups
  // are touched.
  const int first = data.SystemGroupRange[s];
  const int last = data.SystemGroupRange[s + MaxSystems];
  if (first > 0 && last > 0) {
    // A range written by hand or read from a file may be out of order or
    // reach past the last slot; only real slots are touched.
    for (int g = first; g <= last && g <= MaxGroups; ++g) {
      ClearGroupRecord(data, g);
      // Set after the clearing, which replaces the whole record and its Owner with it. For system
      // 2 with range 4 to 6, slots 4, 5 and 6 end up empty with Owner 2.
      data.Groups[g].Owner = s;
    }
  }
}

void ResetSystemRecord(int s) { ResetSystemRecord(Data(), s); }

void ClearGroupRecord(ProgrammingData& data, int g) { data.Groups[g] = GroupRecord{}; }

void ClearGroupRecord(int g) { ClearGroupRecord(Data(), g); }

void ShowStatusNumbers() {
  const ProgrammingData& data = Data();
  // The background is 4 on a colour monitor and 0 otherwise.
  platform::SetColor(15, State().ColorMonitor != 0 ? 4 : 0);
  platform::Locate(2, 23);
  // The old digits are blanked first, because a shorter number would leave the end of a longer one
  // standing.
  platform::PrintText("  ");
  platform::Locate(2, 52);
  platform::PrintText("   ");
  platform::Locate(2, 76);
  platform::PrintText("   ");
  platform::Locate(2, 22);
  platform::PrintText(NumberText(data.NumSystems) + " ");
  platform::Locate(2, 51);
  platform::PrintText(NumberText(data.NumGroups) + " ");
  platform::Locate(2, 75);
  platform::PrintText(NumberText(data.FreeMemory) + " ");
  // Later text gets 15 on 0, whatever was set before the call; the cursor isn't put back either.
  platform::SetColor(15, 0);
}

}  // namespace mz
