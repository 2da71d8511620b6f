// File, Save and File, Load through the dialog, with the disk's failures.

#include "main/data_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <utility>

#include "files_fixture.h"
#include "main/commands.h"
#include "main/data_file_format.h"
#include "support/file_permissions.h"
#include "support/special_files.h"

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

// A file the user may not read: the refused read is a path or file access
// error ("Path is not found"), not write protection, in the dialog's probe
// of the file and in the load itself.
TEST_F(DataFilesTest, AFileThatMayNotBeReadIsAFileAccessError) {
  WriteBytes(dir() / "locked.dat", GoldenBytes("two_systems_v16.dat"));
  fs::permissions(dir() / "locked.dat", fs::perms::none);
  testsupport::FilePermissionsApply asAnyUser;
  ASSERT_EQ(platform::ReadWholeFile((dir() / "locked.dat").string()).error, platform::DosError::PermissionDenied);
  ChooseName("LOCKED");
  ASSERT_TRUE(RunUntilInputEnds([] { LoadDataFile(); }));
  EXPECT_TRUE(ScreenHas("Path is not found"));
  EXPECT_FALSE(ScreenHas("Disk is write-protected"));
  EXPECT_EQ(Data().NumSystems, 0);

  toolkit::InitWindows();
  ASSERT_TRUE(RunUntilInputEnds([] { LoadTrap(platform::DosError::PermissionDenied); }));
  EXPECT_TRUE(ScreenHas("Path is not found"));
  EXPECT_EQ(State().ErrorFlag, 1);
}

// A data directory that is there but may not be searched may hold data
// files: listing it is a path or file access error ("Path is not found"),
// not an empty directory, for File, Delete and for Load without a name.
TEST_F(DataFilesTest, ADataDirectoryThatMayNotBeReadIsAFileAccessError) {
  const fs::path locked = dir() / "locked";
  fs::create_directory(locked);
  WriteBytes(locked / "kept.dat", GoldenBytes("two_systems_v16.dat"));
  const struct {
    const char* what;
    std::function<void()> command;
    int enters;  // for the load's dialog: the file name left empty, then OK
  } cases[] = {
      {"File, Delete", [] { DeleteDataFile(); }, 0},
      {"Load without a name", [] { LoadDataFile(); }, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::HeadlessConsole fresh;
    fresh.SetPatience(40);
    toolkit::InitWindows();
    State().DefaultPath = locked.string();
    State().CurrentPath = locked.string();
    for (int i = 0; i < c.enters; ++i) fresh.PushKey("\r");
    fs::permissions(locked, fs::perms::owner_exec);  // names can be looked up, not listed
    {
      testsupport::FilePermissionsApply asAnyUser;
      ASSERT_TRUE(RunUntilInputEnds(c.command));
    }
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_TRUE(ScreenHas("Path is not found"));
    EXPECT_FALSE(ScreenHas("No data file exist"));
    EXPECT_EQ(fresh.bells(), 1);
    EXPECT_TRUE(fs::exists(locked / "kept.dat"));
    EXPECT_EQ(Data().NumSystems, 0);
  }
}

TEST_F(DataFilesTest, ForeignAndDamagedFilesAreRefusedWithTheirBox) {
  std::string damaged = GoldenBytes("two_systems_v16.dat");
  damaged.resize(damaged.size() / 2);
  WriteBytes(dir() / "foreign.dat", GoldenBytes("foreign_lowercase.dat"));
  WriteBytes(dir() / "damaged.dat", damaged);
  // A complete file whose first system's first group lies above its last.
  std::string inverted = GoldenBytes("three_kinds_b20.dat");
  const std::size_t line5 = inverted.find("\r\n 1 \r\n", inverted.find("\r\n 101 \r\n") + 2);
  ASSERT_NE(line5, std::string::npos);
  inverted.replace(line5, 7, "\r\n 5 \r\n");
  WriteBytes(dir() / "inverted.dat", inverted);
  // Larger than any data file: no data file of the program either.
  WriteBytes(dir() / "big.dat", GoldenBytes("two_systems_v16.dat"));
  fs::resize_file(dir() / "big.dat", 64u * 1024 * 1024 + 1);
  const std::string foreign = "This is not a data file of MZ417T V1.6";
  for (const auto& [name, box] : {std::pair<std::string, std::string>{"FOREIGN", foreign},
                                  {"BIG", foreign},
                                  {"DAMAGED", "This data file is damaged or incomplete"},
                                  {"INVERTED", "This data file is damaged or incomplete"}}) {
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
    EXPECT_FALSE(ScreenHas("You have entered"));
    if (box != foreign) {
      EXPECT_TRUE(ScreenHas("No data was loaded"));
    }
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

// A save replaces only a plain file. The device is one of the test's own
// (or /dev/null where /dev can't be written to), so that a save that went
// wrong harms nothing outside the test's directory.
TEST_F(DataFilesTest, SaveOverAFifoOrALinkToADeviceIsRefusedAndLeavesThem) {
  const std::string device = testsupport::HarmlessCharacterDevice(DirText());
  if (device.empty()) GTEST_SKIP() << "no character device that a failing save couldn't harm";
  ASSERT_EQ(::mkfifo((dir() / "FIFO.dat").c_str(), 0600), 0);
  fs::create_symlink(device, dir() / "DEV.dat");
  // Save under the name with that many Enters: true when the keys ran out
  // with the program waiting for more.
  const auto saveAs = [](const std::string& name, int enters) {
    platform::HeadlessConsole fresh;
    fresh.SetPatience(SavePatience);
    toolkit::InitWindows();
    fresh.PushText(name);
    for (int i = 0; i < enters; ++i) fresh.PushKey("\r");
    State().ContextCode = 0;
    return RunUntilInputEnds([] { SaveFiles(); });
  };
  for (const auto& [name, kind] : {std::pair<std::string, std::string>{"FIFO", "a FIFO"}, {"DEV", "a link to a device"}}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(saveAs(name, 2));
    EXPECT_TRUE(ScreenHas("File " + DirText() + "/" + name + ".dat "));
    EXPECT_TRUE(ScreenHas(" is " + kind + ". "));
    EXPECT_TRUE(ScreenHas("SAVE DATA FILE"));  // the dialog stays for another name
    saveAs(name, 3);  // past the box; the dialog then waits for another name
  }
  struct stat st {};
  ASSERT_EQ(::lstat((dir() / "FIFO.dat").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_TRUE(fs::is_symlink(dir() / "DEV.dat"));
  EXPECT_EQ(fs::read_symlink(dir() / "DEV.dat"), device);
  EXPECT_TRUE(testsupport::IsCharacterDevice(device));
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
