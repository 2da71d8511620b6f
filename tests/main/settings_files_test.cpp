// display.cfg, default.def and the default data path dialog.

#include "main/settings_files.h"

#include <sys/stat.h>

#include <string>

#include "files_fixture.h"
#include "main/commands.h"

namespace mz::testing {
namespace {

using SettingsFilesTest = FilesTest;

// The context code picks the file that SaveFiles writes: 100 gives display.cfg and 200 gives
// default.def. A test that wants both calls this twice.
void SaveWith(int contextCode) {
  State().ContextCode = contextCode;
  SaveFiles();
}

TEST_F(SettingsFilesTest, WithoutFilesTheBuiltInValuesApply) {
  // Values unlike the built-in ones are planted first; otherwise a ReadSettingsFiles that did
  // nothing for an absent file would pass too.
  State().ColorMonitor = -1;
  State().ComPort = 2;
  Data().CommonData = {3, 4, 5, 0, 1, 1, 0, 9, 1, 1, 1, 1, 1, 0, 0, 9, 0};
  Data().DtmfMemories[2] = "123";
  ReadSettingsFiles();
  EXPECT_EQ(State().ColorMonitor, 0);
  EXPECT_EQ(State().ComPort, 1);
  EXPECT_EQ(State().DefaultPath, "");
  EXPECT_EQ(State().CurrentPath, "");
  EXPECT_EQ(Data().CommonData, CommonDataRecord{});
  EXPECT_EQ(Data().CommonData.ScanIntervalTimer, 6);
  EXPECT_EQ(Data().CommonData.FirstDigitDelay, 1);
  EXPECT_EQ(Data().CommonData.AniTiming, 2);
  EXPECT_TRUE(Data().DtmfMemories[2].IsBlank());
}

TEST_F(SettingsFilesTest, ReadsBothFilesAtStartUp) {
  WriteBytes(dir() / "display.cfg", GoldenBytes("display_colour_com2.cfg"));
  WriteBytes(dir() / "DEFAULT.DEF", GoldenBytes("sample_default.def"));  // names match by case
  // HomeSystem is planted because default.def doesn't carry it. A file that can be read leaves
  // such a field alone, while an absent one sends the whole record back to CommonDataRecord{}.
  Data().CommonData.HomeSystem = 2;
  ReadSettingsFiles();
  EXPECT_EQ(State().ColorMonitor, -1);
  EXPECT_EQ(State().ComPort, 2);
  EXPECT_EQ(State().DefaultPath, "/srv/radio data");
  EXPECT_EQ(State().CurrentPath, "/srv/radio data");
  const CommonDataRecord& c = Data().CommonData;
  EXPECT_EQ(c.HomeSystem, 2);  // not in default.def
  EXPECT_EQ(c.SystemTagTimer, 3);
  EXPECT_EQ(c.AlertTone, 0);
  EXPECT_EQ(c.Interconnect, 1);
  EXPECT_EQ(c.FailsoftAlert, 1);
  EXPECT_EQ(c.AutoInterconnect, 0);
  EXPECT_EQ(c.PhoneTimeoutTimer, 0);
  EXPECT_EQ(c.ScanFunction, 1);
  EXPECT_EQ(c.RxScanResumeDelay, 5);
  EXPECT_EQ(c.TxScanResumeDelay, 6);
  EXPECT_EQ(c.TxScanRevert, 1);
  EXPECT_EQ(c.ScanRevert, 0);
  EXPECT_EQ(c.ScanIntervalTimer, 4);
  // DTMF memories have a fixed width of 16 characters: these 7 digits are followed by 9 blanks,
  // and memory 10 below fills the width.
  EXPECT_EQ(Data().DtmfMemories[1].view(), "5551234         ");
  EXPECT_TRUE(Data().DtmfMemories[2].IsBlank());
  EXPECT_EQ(Data().DtmfMemories[10].view(), "*#0123456789*#01");
  EXPECT_EQ(c.FirstDigitDelay, 2);
  EXPECT_EQ(c.PttHoldTime, 0);
  EXPECT_EQ(c.AniTiming, 8);
  EXPECT_EQ(Data().AniCode.view(), "P12#            ");
}

TEST_F(SettingsFilesTest, WritesBothFilesByteForByte) {
  WriteBytes(dir() / "display.cfg", GoldenBytes("display_colour_com2.cfg"));
  WriteBytes(dir() / "default.def", GoldenBytes("sample_default.def"));
  ReadSettingsFiles();
  // The files just read already hold the expected bytes, so they must go first; what is compared
  // below can then only come from SaveWith.
  fs::remove(dir() / "display.cfg");
  fs::remove(dir() / "default.def");
  SaveWith(100);
  SaveWith(200);
  EXPECT_EQ(ReadBytes(dir() / "display.cfg"), GoldenBytes("display_colour_com2.cfg"));
  EXPECT_EQ(ReadBytes(dir() / "default.def"), GoldenBytes("sample_default.def"));

  // The path line has to be written even when the path is empty, since a display.cfg that ends
  // after the two numbers counts as absent when it is read.
  State().ColorMonitor = 0;
  State().ComPort = 1;
  State().DefaultPath = "";
  SaveWith(100);
  EXPECT_EQ(ReadBytes(dir() / "display.cfg"), GoldenBytes("display_empty_path.cfg"));
}

TEST_F(SettingsFilesTest, DefaultsSavedComeBackLeftAligned) {
  Data().DtmfMemories[3] = "  42";
  SaveWith(200);
  // Emptied between save and read so that the result has to come from the file. The two leading
  // blanks are lost on the way: "  42" comes back as "42" and 14 blanks.
  Data().DtmfMemories[3] = "";
  ReadSettingsFiles();
  EXPECT_EQ(Data().DtmfMemories[3].view(), "42              ");
  EXPECT_TRUE(Data().DtmfMemories[4].IsBlank());
}

TEST_F(SettingsFilesTest, AnEmptyPathLineGivesEmptyPaths) {
  WriteBytes(dir() / "display.cfg", GoldenBytes("display_empty_path.cfg"));
  State().CurrentPath = "/elsewhere";
  ReadSettingsFiles();
  EXPECT_EQ(State().DefaultPath, "");
  EXPECT_EQ(State().CurrentPath, "");
}

TEST_F(SettingsFilesTest, DamagedSettingsFilesCountAsAbsent) {
  // Each pair is a display.cfg and a default.def. A damaged file is dropped as a whole, even where
  // parts of it are good: in the second pair the port 2 and the path /x can be read, yet port 1
  // and an empty path are expected.
  const std::string cases[][2] = {
      {"-1 \r\n 2 \r\n", " 3 \r\n 0 \r\n"},      // cut short
      {"COLOUR\r\n 2 \r\n/x\r\n", "x\r\n"},     // no number where one belongs
      {"", ""},
  };
  for (const auto& c : cases) {
    WriteBytes(dir() / "display.cfg", c[0]);
    WriteBytes(dir() / "default.def", c[1]);
    State().ComPort = 2;
    Data().CommonData.AlertTone = 0;
    ReadSettingsFiles();
    EXPECT_EQ(State().ComPort, 1);
    EXPECT_EQ(State().DefaultPath, "");
    EXPECT_EQ(Data().CommonData.AlertTone, 1);
  }
  // A directory of that name is no settings file either.
  fs::remove(dir() / "display.cfg");
  fs::create_directories(dir() / "display.cfg");
  ReadSettingsFiles();
  EXPECT_EQ(State().ComPort, 1);
}

// The monitor and the port are what the SetUp menu can set (and the port
// may be none); any other value takes the built-in one, the rest of the
// file is used, and Exit writes back what the program used.
TEST_F(SettingsFilesTest, DisplaySettingsOutOfRangeTakeTheBuiltInValues) {
  // A number out of range doesn't drop the file, as text in its place would. With 99 and -5 the
  // monitor becomes 0 and the port 1, but /data is kept.
  const struct {
    const char* file;
    int colorMonitor, comPort;
  } cases[] = {
      {"-1 \r\n 2 \r\n/data\r\n", -1, 2},
      {" 0 \r\n 1 \r\n/data\r\n", 0, 1},
      {" 0 \r\n 0 \r\n/data\r\n", 0, 0},
      {" 99 \r\n-5 \r\n/data\r\n", 0, 1},
      {" 1 \r\n 3 \r\n/data\r\n", 0, 1},
      {"-2 \r\n 2 \r\n/data\r\n", 0, 2},
      {"-1 \r\n-1 \r\n/data\r\n", -1, 1},
      {" 32767 \r\n-32768 \r\n/data\r\n", 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    WriteBytes(dir() / "display.cfg", c.file);
    ReadSettingsFiles();
    EXPECT_EQ(State().ColorMonitor, c.colorMonitor);
    EXPECT_EQ(State().ComPort, c.comPort);
    EXPECT_EQ(State().DefaultPath, "/data");
    SaveWith(100);
    EXPECT_EQ(ReadBytes(dir() / "display.cfg"),
              DisplayConfigContents({c.colorMonitor, c.comPort, "/data"}));
  }
}

TEST_F(SettingsFilesTest, AFailedSettingsSaveKeepsTheOldFile) {
  WriteBytes(dir() / "default.def", GoldenBytes("sample_default.def"));
  platform::InjectFileFault(platform::DosError::DiskFull);
  // The error box waits for a key and none is queued, so the save runs under RunUntilInputEnds and
  // the screen is checked with the box still up.
  ASSERT_TRUE(RunUntilInputEnds([] { SaveWith(200); }));
  EXPECT_TRUE(ScreenHas("Disk is full"));
  EXPECT_EQ(State().ErrorFlag, 1);
  EXPECT_EQ(ReadBytes(dir() / "default.def"), GoldenBytes("sample_default.def"));
}

TEST_F(SettingsFilesTest, ASettingsFileThatIsAFifoIsNotReplaced) {
  // Opening a FIFO for writing normally blocks until a reader turns up, and here there is none.
  // The save has to notice the kind of file and report it, leaving the FIFO in place.
  ASSERT_EQ(::mkfifo((dir() / "display.cfg").c_str(), 0600), 0);
  ASSERT_TRUE(RunUntilInputEnds([] { SaveWith(100); }));
  EXPECT_TRUE(ScreenHas("File display.cfg"));
  EXPECT_TRUE(ScreenHas("is a FIFO."));
  EXPECT_EQ(State().ErrorFlag, 1);
  EXPECT_EQ(fs::status(dir() / "display.cfg").type(), fs::file_type::fifo);
}

// Keys are queued before the dialog is called, and SetDefaultDataPath then works through them
// until OK, Cancel or Esc ends it. A test that leaves the dialog or a box waiting for more must
// use RunUntilInputEnds.
class DataPathTest : public FilesTest {
 protected:
  // Types the entry into the empty field; Enter moves to "OK", Enter runs it.
  void Enter(const std::string& entry) {
    Type(entry);
    PressEnter();
    PressEnter();
  }
};

TEST_F(DataPathTest, ShowsTheDialogWithTheCurrentDefault) {
  State().DefaultPath = "/srv/radio";
  ASSERT_TRUE(RunUntilInputEnds([] { SetDefaultDataPath(); }));
  EXPECT_EQ(Text(4, 31, 12), "DEFAULT PATH");
  EXPECT_EQ(Text(6, 9, 37), "Please enter the path for data files:");
  EXPECT_EQ(Text(8, 9, 15), "Default Path  :");
  EXPECT_EQ(Text(8, 26, 10), "/srv/radio");
  EXPECT_EQ(Text(9, 9, 15), "New Path      :");
  EXPECT_EQ(Text(12, 27, 6), "< OK >");
  EXPECT_EQ(Text(12, 45, 10), "< Cancel >");
}

TEST_F(DataPathTest, MissingDirectoriesAreCreatedOneBoxEach) {
  Enter(TypedDir() + "\\NEW\\SUB");
  PressEnter();  // "Path is not found" for NEW
  PressEnter();  // and for SUB
  SetDefaultDataPath();
  EXPECT_TRUE(fs::is_directory(dir() / "NEW" / "SUB"));
  EXPECT_EQ(State().DefaultPath, TypedDir() + "\\NEW\\SUB");
  EXPECT_EQ(State().CurrentPath, State().DefaultPath);
  EXPECT_EQ(console.bells(), 2);
  for (const auto& entry : fs::recursive_directory_iterator(dir())) {
    EXPECT_TRUE(entry.is_directory()) << entry.path();  // no probe file is left behind
  }
}

TEST_F(DataPathTest, ExistingPathsTakeNoBoxAndKeepTheirForm) {
  // The root, then a directory without and with a closing backslash, which is neither added nor
  // removed.
  const std::string cases[] = {"\\", TypedDir(), TypedDir() + "\\"};
  for (const std::string& entry : cases) {
    SCOPED_TRACE(entry);
    Enter(entry);
    SetDefaultDataPath();
    EXPECT_EQ(State().DefaultPath, entry);
    EXPECT_EQ(State().CurrentPath, entry);
  }
  EXPECT_EQ(console.bells(), 0);
}

TEST_F(DataPathTest, ThePathIsShownAndStoredAsTyped) {
  Enter(TypedDir());
  SetDefaultDataPath();
  ASSERT_TRUE(RunUntilInputEnds([] { SetDefaultDataPath(); }));
  EXPECT_EQ(Text(8, 26, static_cast<int>(TypedDir().size())), TypedDir());
  State().ColorMonitor = -1;
  State().ComPort = 2;
  SaveWith(100);
  // Numbers are written with a trailing blank, and one that isn't negative has a blank in the
  // place of the sign: -1 gives "-1 " and 2 gives " 2 ".
  EXPECT_EQ(ReadBytes(dir() / "display.cfg"), "-1 \r\n 2 \r\n" + TypedDir() + "\r\n");
  State().DefaultPath = "";
  ReadSettingsFiles();
  EXPECT_EQ(State().DefaultPath, TypedDir());
}

TEST_F(DataPathTest, ARelativePathIsRefusedAndTheDialogStays) {
  State().DefaultPath = "/before";
  for (const std::string entry : {"DATA", "C:\\DATA", "*\\DATA"}) {
    SCOPED_TRACE(entry);
    // Each round gets its own screen and input queue, so an "Invalid path" left from the round
    // before can't satisfy the check.
    platform::HeadlessConsole fresh;
    fresh.SetPatience(40);
    toolkit::InitWindows();
    fresh.PushText(entry);
    fresh.PushKey("\r");
    fresh.PushKey("\r");
    if (entry.front() == '*') fresh.PushKey("\r");  // past the asterisk notice
    ASSERT_TRUE(RunUntilInputEnds([] { SetDefaultDataPath(); }));
    EXPECT_TRUE(ScreenHas("Invalid path"));
    EXPECT_TRUE(ScreenHas("DEFAULT PATH"));
    EXPECT_EQ(State().DefaultPath, "/before");
  }
}

TEST_F(DataPathTest, AfterARefusalTheFocusIsBackInTheField) {
  Enter("DATA");
  PressEnter();  // "Invalid path"
  PressEsc();
  SetDefaultDataPath();
  // The focus had moved to the OK button to run it; the refusal must bring it back to the entry
  // field, which is index 1 with no button focused.
  EXPECT_EQ(State().FocusOnButton, 0);
  EXPECT_EQ(State().FocusIndex, 1);
}

TEST_F(DataPathTest, BlankEntryCancelAndEscChangeNothing) {
  State().DefaultPath = "/before";
  State().CurrentPath = "/current";
  PressEnter();
  PressEnter();
  SetDefaultDataPath();
  PressEsc();
  SetDefaultDataPath();
  // Two Tabs lead from the field past OK to Cancel, which Enter then runs.
  PressTab();
  PressTab();
  PressEnter();
  SetDefaultDataPath();
  EXPECT_EQ(State().DefaultPath, "/before");
  EXPECT_EQ(State().CurrentPath, "/current");
}

TEST_F(DataPathTest, ProbeFailuresAreShownAndThePathIsTakenAllTheSame) {
  platform::InjectFileFault(platform::DosError::WriteProtected);
  Enter(TypedDir() + "\\RO");
  ASSERT_TRUE(RunUntilInputEnds([] { SetDefaultDataPath(); }));
  EXPECT_TRUE(ScreenHas("Disk is write-protected"));

  // One box for each directory on the way.
  toolkit::InitWindows();
  Enter(TypedDir() + "\\RO");
  const std::string path = DirText() + "/RO";
  // One Enter is queued for each slash, as each level of the path brings its own box. With a
  // DirText() of /tmp/x the path is /tmp/x/RO and three boxes have to be closed.
  for (char c : path) {
    if (c == '/') PressEnter();
  }
  SetDefaultDataPath();
  EXPECT_EQ(State().DefaultPath, TypedDir() + "\\RO");
}

}  // namespace
}  // namespace mz::testing
