// A radio read into the program, saved, cleared and loaded again: the files
// the program's own Read and Save write load back, with every system holding
// exactly the groups the radio gave it. And what the editors do with a
// system that a Read left without groups, and what Program does with data
// that needs more memories than the radio has.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "editors/radio_configuration.h"
#include "main/clear_command.h"
#include "main/data_file_format.h"
#include "main/group_layout.h"
#include "main/main_program.h"
#include "main/print_outs.h"
#include "main/shared_data.h"
#include "platform/keyboard.h"
#include "support/simulated_radio.h"
#include "transfer/flow_fixture.h"
#include "transfer/sample_configurations.h"

namespace transfer_test {
namespace {

using testsupport::SimulatedRadio;

// A radio holding systems of these types and group counts, laid out by hand.
mz::ProgrammingData RadioLayout(const std::vector<std::pair<int, int>>& systems) {
  mz::ProgrammingData d;
  for (const auto& [type, groups] : systems) AddSampleSystem(d, type, groups, "S" + std::to_string(d.NumSystems + 1));
  return d;
}

// The groups of system s as its stored range gives them, none when the
// range holds no slot.
std::vector<mz::GroupRecord> GroupsOf(const mz::ProgrammingData& d, int s) {
  std::vector<mz::GroupRecord> groups;
  const int first = d.SystemGroupRange[s];
  const int last = d.SystemGroupRange[s + 10];
  if (first < 1) return groups;
  for (int g = first; g <= last; ++g) groups.push_back(d.Groups[g]);
  return groups;
}

// Every used slot lies in its owner's range and every slot of a range is
// its system's: each system holds exactly the groups of its stored range.
void ExpectOwnersAreTheRanges(const mz::ProgrammingData& d) {
  for (int g = 1; g <= mz::MaxGroups; ++g) {
    const int owner = d.Groups[g].Owner;
    for (int s = 1; s <= mz::MaxSystems; ++s) {
      const bool inRange = d.SystemGroupRange[s] >= 1 && d.SystemGroupRange[s] <= g && g <= d.SystemGroupRange[s + 10];
      EXPECT_EQ(inRange, owner == s) << "slot " << g << " system " << s;
    }
  }
}

// The configuration print-out of d; the serial number, which a Read gives
// and a data file does not hold, left out.
std::vector<std::string> PrintOutOf(mz::ProgrammingData d) {
  d.SerialNumber.clear();
  return mz::ConfigurationPrintOut(d, " ");
}

class ReadSaveLoadTest : public FlowTest {
 public:
  // Reads a radio programmed with radioData over the data in memory.
  void ReadRadioHolding(const mz::ProgrammingData& radioData) {
    const SimulatedRadio::Memory memory = RadioHolding(radioData);
    StartRadio({}, &memory);
    PlainAnswers();
    Read();
    ASSERT_TRUE(op.SawText(ReadAlert)) << op.SeenList() << "\n" << op.Screen();
  }

 protected:
  // What F6 led to: the boxes the user answered, in order, and the memory
  // of the radio on COM1 afterwards, a radio that held nothing of data.
  struct ProgramOutcome {
    std::vector<std::string> seen;
    SimulatedRadio::Memory memory;
    std::size_t received;
  };
  ProgramOutcome ProgramWithF6() {
    StartRadio({});
    ::setenv("RADIO_COM1", radio->DevicePath().c_str(), 1);
    const std::size_t before = op.Seen().size();
    mz::ProgramCommand();
    ::unsetenv("RADIO_COM1");
    ProgramOutcome outcome{{op.Seen().begin() + static_cast<std::ptrdiff_t>(before), op.Seen().end()},
                           radio->ReadMemory(), radio->Stats().at("received")};
    return outcome;
  }
  // The user of F6: OK to the instructions, OK to every refusal and Cancel
  // in the editor it opens, NO to password protection, OK to the alerts.
  void F6Answers() {
    PlainAnswers();
    op.When("Press Enter to continue.", {Enter}, 10);
    op.When("Out Of Memory", {Enter}, 10);
    op.When("does not have any group", {Enter, Esc}, 10);
    op.When("Invalid Home Group", {Enter, Esc}, 10);
  }

  // Data, Clear, answered with OK.
  void Clear() {
    op.Type(Enter);
    mz::DeleteAllSystems();
  }

  // File, Save of the data in memory, Data, Clear, then File, Load of that
  // file; the systems must come back with the groups they had, and a save
  // of what was loaded must load back the same.
  void SaveClearLoadKeepsEverySystemsGroups() {
    const mz::ProgrammingData saved = mz::Data();
    const std::string file = *mz::DataFileContents(saved);
    Clear();
    ASSERT_EQ(mz::ReadDataFileContents(file, mz::Data()), mz::DataFileVerdict::Loaded);
    const mz::ProgrammingData loaded = mz::Data();
    EXPECT_EQ(loaded.NumSystems, saved.NumSystems);
    for (int s = 1; s <= mz::MaxSystems; ++s) {
      EXPECT_EQ(GroupsOf(loaded, s), GroupsOf(saved, s)) << "system " << s;
      EXPECT_EQ(loaded.Systems[s], saved.Systems[s]) << "system " << s;
    }
    ExpectOwnersAreTheRanges(loaded);
    mz::ProgrammingData counted = loaded;
    EXPECT_EQ(loaded.FreeMemory, mz::CountFreeMemory(counted));
    EXPECT_EQ(loaded.NumGroups, counted.NumGroups);

    const std::string again = *mz::DataFileContents(loaded);
    Clear();
    ASSERT_EQ(mz::ReadDataFileContents(again, mz::Data()), mz::DataFileVerdict::Loaded);
    EXPECT_TRUE(SameConfiguration(mz::Data(), loaded));
    EXPECT_EQ(*mz::DataFileContents(mz::Data()), again);
  }
};

TEST_F(ReadSaveLoadTest, ARadioWithAGrouplessSystemSavesToAFileThatLoads) {
  // CONVENTIONAL system 4 after three systems with six groups reads as 7..6.
  ReadRadioHolding(RadioLayout({{mz::SystemTypeConventional, 2},
                                {mz::SystemTypeMotorola, 2},
                                {mz::SystemTypeLtr, 2},
                                {mz::SystemTypeConventional, 0}}));
  ASSERT_EQ(mz::Data().SystemGroupRange[4], 7);
  ASSERT_EQ(mz::Data().SystemGroupRange[14], 6);
  SaveClearLoadKeepsEverySystemsGroups();
}

TEST_F(ReadSaveLoadTest, ARadioWhoseFirstSystemHasNoGroupsSavesToAFileThatLoads) {
  ReadRadioHolding(RadioLayout({{mz::SystemTypeConventional, 0}, {mz::SystemTypeMotorola, 2}}));
  ASSERT_EQ(mz::Data().SystemGroupRange[1], 1);
  ASSERT_EQ(mz::Data().SystemGroupRange[11], 0);
  SaveClearLoadKeepsEverySystemsGroups();
}

mz::ProgrammingData TenSystems() {
  return RadioLayout(std::vector<std::pair<int, int>>(10, {mz::SystemTypeConventional, 5}));
}

TEST_F(ReadSaveLoadTest, ASmallerRadioReadOverLoadedDataSavesToAFileThatLoads) {
  mz::Data() = TenSystems();
  ReadRadioHolding(SampleConfiguration());
  SaveClearLoadKeepsEverySystemsGroups();
  EXPECT_EQ(mz::Data().NumGroups, 6);
}

// The files of the same Reads as earlier versions of this program, and
// files from the field, hold them: the group records after the last group
// read keep their contents, owners included. A three-system radio read over
// ten systems:
void ReadSmallerRadioKeepingLeftovers(ReadSaveLoadTest& test) {
  const mz::ProgrammingData before = TenSystems();
  mz::Data() = before;
  test.ReadRadioHolding(SampleConfiguration());
  mz::ProgrammingData& d = mz::Data();
  for (int g = d.NumGroups + 1; g <= mz::MaxGroups; ++g) d.Groups[g] = before.Groups[g];
  ASSERT_EQ(d.Groups[7].Owner, 2);
}

TEST_F(ReadSaveLoadTest, ASmallerRadioReadWithItsLeftoverGroupsKeptLoadsWithoutThem) {
  ReadSmallerRadioKeepingLeftovers(*this);
  SaveClearLoadKeepsEverySystemsGroups();
  EXPECT_EQ(mz::Data().NumGroups, 6);
  EXPECT_EQ(mz::Data().Groups[7], mz::GroupRecord{});
}

TEST_F(ReadSaveLoadTest, AReadEndedByEscLoadsWithNoSystems) {
  ReadSmallerRadioKeepingLeftovers(*this);
  // Esc between blocks: no systems counted, the records as far as read.
  mz::ProgrammingData& d = mz::Data();
  d.NumSystems = 0;
  d.NumGroups = 0;
  d.FreeMemory = 110;
  d.SystemGroupRange.Fill(0);
  const std::string file = *mz::DataFileContents(d);
  Clear();
  ASSERT_EQ(mz::ReadDataFileContents(file, mz::Data()), mz::DataFileVerdict::Loaded);
  EXPECT_EQ(mz::Data().NumSystems, 0);
  EXPECT_EQ(mz::Data().NumGroups, 0);
  EXPECT_EQ(mz::Data().FreeMemory, 110);
  ExpectOwnersAreTheRanges(mz::Data());
}

// A Read gives a system without groups a first group one above its last;
// the load keeps that form where the system's first group would stand, so
// that F6, the print-out and the home-group check answer after Save, Clear
// and Load as they answered after the Read.
TEST_F(ReadSaveLoadTest, ARadioWithAGrouplessSystemIsProgrammedAndPrintedAlikeAfterSaveAndLoad) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> systems;
    int homeSystem, homeGroup;
    std::string outcome;  // the box F6 ends in
  };
  const Case cases[] = {
      {"in the middle", {{mz::SystemTypeConventional, 2}, {mz::SystemTypeConventional, 0}, {mz::SystemTypeLtr, 1}},
       0, 0, ProgrammedAlert},
      {"at the end", {{mz::SystemTypeConventional, 2}, {mz::SystemTypeLtr, 1}, {mz::SystemTypeConventional, 0}},
       0, 0, ProgrammedAlert},
      {"first", {{mz::SystemTypeConventional, 0}, {mz::SystemTypeMotorola, 2}}, 0, 0, "does not have any group"},
      {"in the middle, the home system", {{mz::SystemTypeConventional, 2}, {mz::SystemTypeConventional, 0},
                                          {mz::SystemTypeLtr, 1}},
       2, 1, "Invalid Home Group"},
  };
  F6Answers();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    mz::InitDataAndTables();
    mz::ProgrammingData radioData = RadioLayout(c.systems);
    radioData.CommonData.HomeSystem = c.homeSystem;
    radioData.CommonData.HomeGroup = c.homeGroup;
    ReadRadioHolding(radioData);
    // Saved as read; F6 may open an editor, whose Cancel rebuilds the ranges.
    const mz::ProgrammingData read = mz::Data();
    const std::string file = *mz::DataFileContents(read);
    const ProgramOutcome afterRead = ProgramWithF6();
    ASSERT_FALSE(afterRead.seen.empty());
    EXPECT_EQ(afterRead.seen.back(), c.outcome);

    Clear();
    ASSERT_EQ(mz::ReadDataFileContents(file, mz::Data()), mz::DataFileVerdict::Loaded);
    EXPECT_EQ(mz::Data().SystemGroupRange, read.SystemGroupRange);
    EXPECT_EQ(PrintOutOf(mz::Data()), PrintOutOf(read));
    const ProgramOutcome afterLoad = ProgramWithF6();
    EXPECT_EQ(afterLoad.seen, afterRead.seen);
    EXPECT_EQ(afterLoad.received, afterRead.received);
    EXPECT_TRUE(afterLoad.memory == afterRead.memory);
  }
}

// ---- The editors on a system that a Read left without groups ----

TEST_F(ReadSaveLoadTest, GroupInformationOnAGrouplessFirstSystemLeavesTheNextSystemItsGroups) {
  ReadRadioHolding(RadioLayout({{mz::SystemTypeConventional, 0}, {mz::SystemTypeMotorola, 2}}));
  const std::vector<mz::GroupRecord> second = GroupsOf(mz::Data(), 2);
  ASSERT_EQ(second.size(), 2u);
  // Group Information, a channel for the new first group, OK there and OK
  // in the system editor.
  const std::string down = platform::ExtendedKey(platform::scan::Down);
  const std::string del = platform::ExtendedKey(platform::scan::Delete);
  for (const std::string& key :
       {platform::ExtendedKey(platform::scan::Home), down, del, std::string("1"), std::string("0"), std::string("0"),
        Tab, Enter, Tab, Enter}) {
    op.Type(key);
  }
  // The dispatcher's way into system 1.
  mz::Data().CurrentSystem = 1;
  mz::Data().CurrentGroup = mz::Data().SystemGroupRange[1];
  mz::RunSystemEditorLoop();
  const mz::ProgrammingData& d = mz::Data();
  EXPECT_EQ(GroupsOf(d, 2), second);
  ASSERT_EQ(GroupsOf(d, 1).size(), 1u);
  EXPECT_EQ(GroupsOf(d, 1)[0].FccChannel, 100);
  EXPECT_EQ(d.NumGroups, 3);
  ExpectOwnersAreTheRanges(d);
}

TEST_F(ReadSaveLoadTest, DeleteSystemAndAddGroupWorkOnAGrouplessSystem) {
  const mz::ProgrammingData radioData =
      RadioLayout({{mz::SystemTypeConventional, 2}, {mz::SystemTypeConventional, 0}, {mz::SystemTypeLtr, 2}});
  ReadRadioHolding(radioData);
  ASSERT_EQ(mz::Data().SystemGroupRange[2], 3);
  ASSERT_EQ(mz::Data().SystemGroupRange[12], 2);
  const mz::ProgrammingData read = mz::Data();

  const int bells = op.bells();
  EXPECT_TRUE(mz::DeleteSystem(2));
  EXPECT_EQ(op.bells(), bells);
  EXPECT_EQ(mz::Data().NumSystems, 2);
  EXPECT_EQ(mz::Data().Systems[2], read.Systems[3]);
  EXPECT_EQ(GroupsOf(mz::Data(), 1), GroupsOf(read, 1));
  std::vector<mz::GroupRecord> third = GroupsOf(read, 3);
  for (auto& g : third) g.Owner = 2;
  EXPECT_EQ(GroupsOf(mz::Data(), 2), third);
  ExpectOwnersAreTheRanges(mz::Data());

  // Add Group on the groupless system 2: its first group comes behind
  // system 1's groups, before system 3's.
  mz::Data() = read;
  mz::Data().CurrentSystem = 2;
  EXPECT_EQ(mz::AddGroup(), 1);
  EXPECT_EQ(mz::Data().CurrentGroup, 3);
  EXPECT_EQ(GroupsOf(mz::Data(), 1), GroupsOf(read, 1));
  EXPECT_EQ(GroupsOf(mz::Data(), 2).size(), 1u);
  EXPECT_EQ(GroupsOf(mz::Data(), 3), GroupsOf(read, 3));
  ExpectOwnersAreTheRanges(mz::Data());
}

// ---- Program and the radio's 110 memories ----

// Two CONVENTIONAL systems with 108 + 1 groups: 111 memories.
mz::ProgrammingData BeyondTheRadiosMemories() {
  mz::ProgrammingData d;
  d.NumSystems = 2;
  d.Systems[1].SystemType = mz::SystemTypeConventional;
  d.Systems[2].SystemType = mz::SystemTypeConventional;
  for (int g = 1; g <= 109; ++g) {
    d.Groups[g].Owner = g <= 108 ? 1 : 2;
    d.Groups[g].FccChannel = 1;
  }
  d.SystemGroupRange[1] = 1;
  d.SystemGroupRange[11] = 108;
  d.SystemGroupRange[2] = 109;
  d.SystemGroupRange[12] = 109;
  d.FreeMemory = 0;
  return d;
}

TEST_F(ReadSaveLoadTest, DataBeyondTheRadiosMemoriesEndsProgramBeforeAnythingIsSent) {
  mz::Data() = BeyondTheRadiosMemories();
  StartRadio({});
  PlainAnswers();
  op.When("Out Of Memory", {Enter});
  Program();
  EXPECT_TRUE(op.SawText("Out Of Memory")) << op.SeenList() << "\n" << op.Screen();
  EXPECT_FALSE(op.SawText(ProgrammedAlert));
  EXPECT_EQ(radio->Stats().at("received"), 0u);
}

// F6 says so with the other checks of the data, before the instructions
// for switching the radio on; nothing reaches the radio.
TEST_F(ReadSaveLoadTest, F6OnDataBeyondTheRadiosMemoriesSaysOutOfMemoryBeforeTheInstructions) {
  mz::Data() = BeyondTheRadiosMemories();
  F6Answers();
  const ProgramOutcome outcome = ProgramWithF6();
  EXPECT_EQ(outcome.seen, std::vector<std::string>{"Out Of Memory"}) << op.SeenList();
  EXPECT_EQ(outcome.received, 0u);
}

}  // namespace
}  // namespace transfer_test
