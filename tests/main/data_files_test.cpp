// File, Save and File, Load through the dialog, with the disk's failures.

#include "main/data_files.h"

#include <string>

#include "files_fixture.h"
#include "main/commands.h"
#include "main/data_file_format.h"

namespace mz::testing {
namespace {

class DataFilesTest : public FilesTest {
 protected:
  // A save asks the keyboard for Esc between its records, 120 polls.
  static constexpr int SavePatience = 400;

  DataFilesTest() {
    State().CurrentPath = DirText();
    console.SetPatience(SavePatience);
  }

  void ChooseName(const std::string& name) {
    Type(name);
    PressEnter();
    PressEnter();
  }
  void Save() {
    State().ContextCode = 0;
    SaveFiles();
  }
  // The shared data as the golden file holds them.
  static void LoadGolden(const std::string& name) {
    ASSERT_EQ(ReadDataFileContents(GoldenBytes(name), Data()), DataFileVerdict::Loaded);
  }
  static std::string Saved() { return *DataFileContents(Data()); }
};

TEST_F(DataFilesTest, SaveWritesTheDataFileByteForByte) {
  LoadGolden("two_systems_v16.dat");
  ChooseName("CUSTOMER");
  Save();
  EXPECT_EQ(State().ErrorFlag, 0);
  EXPECT_EQ(ReadBytes(dir() / "CUSTOMER.dat"), GoldenBytes("two_systems_v16.dat"));
  EXPECT_EQ(State().DataFileName, DirText() + "/CUSTOMER.dat");
}

TEST_F(DataFilesTest, LoadReplacesTheDataAndKeepsWhatTheFileDoesNotHold) {
  WriteBytes(dir() / "radio.dat", GoldenBytes("three_kinds_b20.dat"));
  Data().SerialNumber = "123456";
  ChooseName("RADIO");
  LoadDataFile();
  EXPECT_EQ(State().ErrorFlag, 0);
  EXPECT_EQ(Data().NumSystems, 3);
  EXPECT_EQ(Data().Systems[3].ScanTiming, 10);
  EXPECT_EQ(Data().SerialNumber, "123456");
  // Saving it again writes the current version.
  EXPECT_EQ(Saved().substr(0, 11), "MZ417TV16\r\n");
}

TEST_F(DataFilesTest, LoadWithoutANameListsTheDirectory) {
  WriteBytes(dir() / "only.dat", GoldenBytes("two_systems_v16.dat"));
  ChooseName("");
  PressEnter();  // the list's first file
  LoadDataFile();
  EXPECT_EQ(State().DataFileName, DirText() + "/only.dat");
  EXPECT_EQ(Data().NumSystems, 2);
}

TEST_F(DataFilesTest, LoadWithoutANameInAnEmptyDirectorySaysSo) {
  ChooseName("");
  ASSERT_TRUE(RunUntilInputEnds([] { LoadDataFile(); }));
  EXPECT_TRUE(ScreenHas("No data file exist"));
}

TEST_F(DataFilesTest, ForeignAndDamagedFilesAreRefusedWithTheirBox) {
  std::string damaged = GoldenBytes("two_systems_v16.dat");
  damaged.resize(damaged.size() / 2);
  WriteBytes(dir() / "foreign.dat", GoldenBytes("foreign_lowercase.dat"));
  WriteBytes(dir() / "damaged.dat", damaged);
  for (const auto& [name, box] : {std::pair<std::string, std::string>{"FOREIGN", "This is not a data file of MZ417T V1.6"},
                                  {"DAMAGED", "This data file is damaged or incomplete"}}) {
    SCOPED_TRACE(name);
    platform::HeadlessConsole fresh;
    fresh.SetPatience(40);
    toolkit::InitWindows();
    Data() = ProgrammingData{};
    InitDataAndTables();
    Data().NumSystems = 4;
    const std::string before = Saved();
    fresh.PushText(name);
    fresh.PushKey("\r");
    fresh.PushKey("\r");
    ASSERT_TRUE(RunUntilInputEnds([] { LoadDataFile(); }));
    EXPECT_TRUE(ScreenHas(box));
    EXPECT_FALSE(ScreenHas("Loading"));  // the wait box closed before the box
    EXPECT_EQ(fresh.bells(), 1);
    EXPECT_EQ(Saved(), before);
  }
}

// A save that fails keeps the file that was there, whatever the failure.
TEST_F(DataFilesTest, FailedSaveShowsItsBoxAndKeepsTheOldFile) {
  struct Case {
    platform::DosError fault;
    std::string box;
    int flag;
  };
  const Case cases[] = {
      {platform::DosError::DiskFull, "Disk is full", 1},
      {platform::DosError::WriteProtected, "Disk is write-protected", 1},
      {platform::DosError::NotReady, "Disk is not ready", 1},
      {platform::DosError::PathNotFound, "Path is not found", 1},
      {platform::DosError::Other, "Unexpected error", 9},
  };
  WriteBytes(dir() / "keep.dat", "the user's file");
  LoadGolden("two_systems_v16.dat");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    platform::HeadlessConsole fresh;
    fresh.SetPatience(SavePatience);
    toolkit::InitWindows();
    platform::InjectFileFault(c.fault);
    fresh.PushText("KEEP");
    fresh.PushKey("\r");
    fresh.PushKey("\r");
    fresh.PushKey("\t");
    fresh.PushKey("\r");  // Overwrite
    State().ContextCode = 0;
    ASSERT_TRUE(RunUntilInputEnds([] { SaveFiles(); }));
    EXPECT_TRUE(ScreenHas(c.box));
    EXPECT_EQ(State().ErrorFlag, c.flag);
    EXPECT_EQ(ReadBytes(dir() / "keep.dat"), "the user's file");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir())) ++files;
    EXPECT_EQ(files, 1);  // no temporary file is left behind
  }
}

TEST_F(DataFilesTest, EscDuringTheSaveWritesNothingAndKeepsTheOldFile) {
  LoadGolden("two_systems_v16.dat");
  ChooseName("NEW");
  PressEsc();
  Save();
  EXPECT_FALSE(fs::exists(dir() / "NEW.dat"));

  WriteBytes(dir() / "old.dat", "the user's file");
  ChooseName("OLD");
  PressTab();
  PressEnter();  // Overwrite
  PressEsc();
  Save();
  EXPECT_EQ(ReadBytes(dir() / "old.dat"), "the user's file");
  EXPECT_FALSE(ScreenHas("Saving"));
}

TEST_F(DataFilesTest, OtherKeysDuringTheSaveAreDropped) {
  ChooseName("KEYS");
  Type("xy");
  Save();
  EXPECT_EQ(ReadBytes(dir() / "KEYS.dat"), GoldenBytes("empty_v16.dat"));
  EXPECT_EQ(platform::ReadKey(), "");
}

// The Esc check between records looks at the keyboard without waiting for
// a key, so a save takes no idle time per record.
TEST_F(DataFilesTest, TheEscCheckNeverWaitsForAKey) {
  ChooseName("FAST");
  const int patience = console.patience();
  Save();
  EXPECT_TRUE(fs::exists(dir() / "FAST.dat"));
  EXPECT_EQ(console.patience(), patience);
}

TEST_F(DataFilesTest, SaveLoadSaveKeepsEveryField) {
  LoadGolden("two_systems_v16.dat");
  const std::string first = Saved();
  ChooseName("ROUND");
  Save();
  Data() = ProgrammingData{};
  ChooseName("ROUND");
  LoadDataFile();
  EXPECT_EQ(Saved(), first);
}

}  // namespace
}  // namespace mz::testing
