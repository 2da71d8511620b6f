/*
 * Runs the data check on small configurations and looks at which failure it reports, where it
 * leaves the current system and group, and whether systems and groups stay as they were. Each
 * setup fills the shared mz::Data(), which the fixture has just reset. A failing case runs the
 * check twice: first without a key, so that the alert stays readable on the screen, then with
 * Enter queued, so that the call returns and its result can be compared. Two further tests drive
 * the transfer instructions with scripted keys.
 */
#include "transfer/transfer_preparation.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "main/commands.h"
#include "main/shared_data.h"
#include "transfer/transfer_fixture.h"

namespace transfer_test {
namespace {

using mz::Data;

// Adds a system of the given type with groups of its own at the end.
int AddSystem(int type, int groups) {
  // Groups are numbered across the whole configuration; a system's first and last group stand at s
  // and s + 10 of SystemGroupRange. Two groups added after a one-group system give s = 2, entry 2
  // = 2 and entry 12 = 3. Channel and size code are filled in so that a case need only blank the
  // field it is about.
  mz::ProgrammingData& d = Data();
  const int s = ++d.NumSystems;
  d.Systems[s].SystemType = type;
  if (groups > 0) {
    d.SystemGroupRange[s] = d.NumGroups + 1;
    for (int i = 0; i < groups; ++i) {
      mz::GroupRecord& g = d.Groups[++d.NumGroups];
      g.Owner = s;
      g.FccChannel = 100;
      g.SizeCode = 3;
    }
    d.SystemGroupRange[s + 10] = d.NumGroups;
  }
  return s;
}

struct CheckCase {
  const char* name;
  std::function<void()> setup;
  // A '|' parts the lines of the alert; only the first line is looked for on the screen.
  std::string message;  // "" when the check passes
  int system;
  int group;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
  // raw bytes.
  friend void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }
};

class CheckDataTest : public TransferTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckDataTest, ReportsTheFirstFailure) {
  const CheckCase& c = GetParam();
  c.setup();
  Data().CurrentSystem = 1;
  Data().CurrentGroup = 1;
  const mz::ProgrammingData before = Data();
  if (!c.message.empty()) {
    // Left at its alert, which names the failure.
    EXPECT_TRUE(RunUntilInputEnds([] { mz::CheckDataBeforeProgram(); }));
    std::string line = c.message.substr(0, c.message.find('|'));
    EXPECT_TRUE(ScreenHas(line)) << ScreenDump();
    // The exception left the alert open, so the windows are reset before the second run; otherwise
    // OpenCount could not come back to 0.
    toolkit::InitWindows();
    PressEnter();
  }
  // Cleared so that the value compared below comes from the run that returned.
  mz::DataCheckFailed = 0;
  EXPECT_FALSE(RunUntilInputEnds([] { mz::CheckDataBeforeProgram(); }));
  EXPECT_EQ(mz::DataCheckFailed, c.message.empty() ? 0 : 1);
  EXPECT_EQ(Data().CurrentSystem, c.system);
  EXPECT_EQ(Data().CurrentGroup, c.group);
  EXPECT_EQ(toolkit::WindowState().OpenCount, 0);
  // Nothing else of the data changes.
  mz::ProgrammingData after = Data();
  after.CurrentSystem = before.CurrentSystem;
  after.CurrentGroup = before.CurrentGroup;
  EXPECT_TRUE(after.Systems == before.Systems && after.Groups == before.Groups);
}

INSTANTIATE_TEST_SUITE_P(
    Configurations, CheckDataTest,
    ::testing::Values(
        CheckCase{"NoSystems", [] {}, "", 1, 1},
        CheckCase{"SoundConfiguration",
                  [] {
                    AddSystem(mz::SystemTypeConventional, 2);
                    Data().Systems[AddSystem(mz::SystemTypeMotorola, 1)].SystemChannels[10] = 5;
                    Data().Systems[AddSystem(mz::SystemTypeLtr, 1)].SystemChannels[20] = 7;
                  },
                  "", 1, 1},
        CheckCase{"MotorolaLooksOnlyAtTheFirstTenChannels",
                  [] {
                    AddSystem(mz::SystemTypeConventional, 1);
                    // Channel 11 lies just past the ten that count, so the system is still blank;
                    // SoundConfiguration passes with channel 10.
                    Data().Systems[AddSystem(mz::SystemTypeMotorola, 1)].SystemChannels[11] = 5;
                  },
                  "Blank system is not allowed|Please enter CTRL channel", 2, 1},
        CheckCase{"LtrWithoutRepeaterChannels", [] { AddSystem(mz::SystemTypeLtr, 1); },
                  "Blank system is not allowed|Please enter Repeater channel", 1, 1},
        CheckCase{"ConventionalWithoutChannelsPasses", [] { AddSystem(mz::SystemTypeConventional, 1); }, "", 1, 1},
        CheckCase{"ConventionalGroupWithoutChannel",
                  [] {
                    AddSystem(mz::SystemTypeConventional, 1);
                    AddSystem(mz::SystemTypeConventional, 2);
                    // System 1 owns group 1, so group 3 is the second group of system 2; the
                    // expected group is this overall number, not the place within the system.
                    Data().Groups[3].FccChannel = 0;
                  },
                  "System 2 cannot contain blank group", 2, 3},
        CheckCase{"MotorolaGroupWithoutSizeCode",
                  [] {
                    Data().Systems[AddSystem(mz::SystemTypeMotorola, 2)].SystemChannels[1] = 5;
                    Data().Groups[2].SizeCode = 0;
                  },
                  "System 1 cannot contain blank group", 1, 2},
        CheckCase{"LtrGroupWithOnlyRx2Passes",
                  [] {
                    Data().Systems[AddSystem(mz::SystemTypeLtr, 1)].SystemChannels[1] = 5;
                    Data().Groups[1].Rx2Id = 9;
                  },
                  "", 1, 1},
        CheckCase{"LtrGroupWithoutIds",
                  [] {
                    Data().Systems[AddSystem(mz::SystemTypeLtr, 1)].SystemChannels[1] = 5;
                    Data().Groups[1].FccChannel = 0;
                  },
                  "System 1 cannot contain blank group", 1, 1},
        CheckCase{"SystemWithoutGroups",
                  [] {
                    AddSystem(mz::SystemTypeConventional, 1);
                    AddSystem(mz::SystemTypeConventional, 0);
                  },
                  "System 2 does not have any group", 2, 1},
        CheckCase{"SystemsAreCheckedBeforeGroups",
                  [] {
                    AddSystem(mz::SystemTypeConventional, 1);
                    // This blank group comes earlier in the data, yet the missing channel of
                    // system 2 is what gets reported.
                    Data().Groups[1].FccChannel = 0;
                    AddSystem(mz::SystemTypeLtr, 1);
                  },
                  "Blank system is not allowed|Please enter Repeater channel", 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransferTest, InstructionsAnswerOkOrCancel) {
  PressEnter();
  EXPECT_EQ(mz::ShowTransferInstructions(), 1);
  PressEsc();
  EXPECT_EQ(mz::ShowTransferInstructions(), 2);
  // Tab moves from OK to Cancel, which Enter then takes.
  console.PushText("\t\r");
  EXPECT_EQ(mz::ShowTransferInstructions(), 2);
}

TEST_F(TransferTest, InstructionsSayHowToSwitchTheRadioOn) {
  EXPECT_TRUE(RunUntilInputEnds([] { mz::ShowTransferInstructions(); }));
  EXPECT_TRUE(ScreenHas("   1. Press the Monitor button down while")) << ScreenDump();
  EXPECT_TRUE(ScreenHas("      turning the MZ410 radio on."));
  EXPECT_TRUE(ScreenHas("   2. Press Enter to continue."));
}

}  // namespace
}  // namespace transfer_test
