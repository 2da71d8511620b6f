// The file dialog, the data file list and File, Delete on a headless console.

#include "main/file_dialog.h"

#include <string>
#include <vector>

#include "files_fixture.h"
#include "main/commands.h"

namespace mz::testing {
namespace {

class FileDialogTest : public FilesTest {
 protected:
  // The base constructors have already reset the shared state and made the directory, so the path
  // set here survives into the test.
  FileDialogTest() { State().CurrentPath = DirText(); }

  // Types a file name, Enter to "OK" and Enter to run it.
  void ChooseName(const std::string& name) {
    // These calls just queue keys; a dialog started later consumes them. With an empty name
    // nothing is typed, but the two Enters still lead to "OK" and run it.
    Type(name);
    PressEnter();
    PressEnter();
  }
};

TEST(FileNames, FullNameAndDirectoryKeepTheFormOfThePath) {
  // One backslash anywhere in the directory makes the joint a backslash, even after a leading "/".
  // A directory that already ends in a separator gets no second one, and a name with its own root
  // replaces the directory.
  EXPECT_EQ(FullFileName("\\SRV\\RADIO", "ABC.dat"), "\\SRV\\RADIO\\ABC.dat");
  EXPECT_EQ(FullFileName("\\SRV\\RADIO\\", "ABC.dat"), "\\SRV\\RADIO\\ABC.dat");
  EXPECT_EQ(FullFileName("\\", "ABC.dat"), "\\ABC.dat");
  EXPECT_EQ(FullFileName("/srv\\RADIO", "ABC.dat"), "/srv\\RADIO\\ABC.dat");
  EXPECT_EQ(FullFileName("\\SRV", "\\DATA\\ABC.dat"), "\\DATA\\ABC.dat");
  EXPECT_EQ(DirectoryOf("\\SRV\\RADIO\\ABC.dat"), "\\SRV\\RADIO");
  EXPECT_EQ(DirectoryOf("\\ABC.dat"), "\\");
  EXPECT_EQ(DirectoryOf("/srv\\ABC.dat"), "/srv");
}

// Without a backslash the joint is "/". A name that carries a directory part stands alone even
// when it is relative: "SUB/ABC.dat" is not put under "/srv".
TEST(FileNames, FullNameAndDirectoryFollowTheHostPaths) {
  EXPECT_EQ(FullFileName("/srv/radio", "ABC.dat"), "/srv/radio/ABC.dat");
  EXPECT_EQ(FullFileName("/srv/radio/", "ABC.dat"), "/srv/radio/ABC.dat");
  EXPECT_EQ(FullFileName("/", "ABC.dat"), "/ABC.dat");
  EXPECT_EQ(FullFileName("", "ABC.dat"), "ABC.dat");  // the start directory
  EXPECT_EQ(FullFileName("/srv", "/DATA/ABC.dat"), "/DATA/ABC.dat");
  EXPECT_EQ(FullFileName("/srv", "SUB/ABC.dat"), "SUB/ABC.dat");
  EXPECT_EQ(DirectoryOf("/srv/radio/ABC.dat"), "/srv/radio");
  EXPECT_EQ(DirectoryOf("/ABC.dat"), "/");
  EXPECT_EQ(DirectoryOf("SUB/ABC.dat"), "SUB");
  EXPECT_EQ(DirectoryOf("ABC.dat"), "");
}

TEST_F(FileDialogTest, ShowsTheDialogOfEachMode) {
  // Mode 1 saves and mode 0 loads. With no keys queued the dialog stops at its first wait, which
  // leaves the finished drawing on the screen to be read.
  ASSERT_TRUE(RunUntilInputEnds([] { FileDialog(1); }));
  // The window's inside is rows 5-12, columns 8-72; the title stands on
  // its top frame line.
  EXPECT_EQ(Text(4, 32, 14), "SAVE DATA FILE");
  EXPECT_EQ(Text(6, 9, 28), "Save the data file by using:");
  EXPECT_EQ(Text(8, 9, 15), "Subdirectory  :");
  EXPECT_EQ(Text(8, 26, static_cast<int>(DirText().size())), DirText());
  EXPECT_EQ(Text(9, 9, 15), "File name     :");
  EXPECT_EQ(Text(12, 21, 6), "< OK >");
  EXPECT_EQ(Text(12, 33, 10), "< Cancel >");
  EXPECT_EQ(Text(12, 49, 8), "< Help >");
}

TEST_F(FileDialogTest, SaveTakesANewNameInTheDirectory) {
  // The field turns the letters into capitals and the dialog adds ".dat", so "abc" comes back as
  // "ABC.dat".
  ChooseName("abc");
  EXPECT_EQ(FileDialog(1), 0);
  EXPECT_EQ(State().DataFileName, DirText() + "/ABC.dat");
  EXPECT_EQ(State().CurrentPath, DirText());
}

TEST_F(FileDialogTest, EscOrCancelLeavesOneBlankInTheFileName) {
  // The single blank tells a cancelled dialog from a load accepted without a name, which leaves
  // the file name empty.
  PressEsc();
  EXPECT_EQ(FileDialog(1), 1);
  EXPECT_EQ(State().DataFileName, " ");
  PressTab();  // from the name field to "OK", then to "Cancel"
  PressTab();
  PressEnter();
  EXPECT_EQ(FileDialog(0), 1);
  EXPECT_EQ(State().CurrentPath, DirText());
}

TEST_F(FileDialogTest, RefusalsShowTheirBoxAndKeepTheDialogOpen) {
  // This file makes "ABC" an overwrite in the save case, whereas "NOPE" has no match to load.
  WriteBytes(dir() / "abc.dat", "x");
  struct Case {
    int mode;
    std::string name;
    std::string box;
  };
  const std::vector<Case> cases = {
      {1, "ABCDEFGHI", "File name cannot contain more than 8 characters"},
      {0, "ABCDEFGHI", "File name cannot contain more than 8 characters"},
      {1, "", "Invalid file name"},
      {1, "ABC\\", "Invalid file name"},
      {0, "NOPE", "File is not found"},
      {1, "ABC", "Overwrite or Abandon ?"},
      {1, "AB*CD", "String starts from the asterisk will be ignored"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a console of its own, so its keys are pushed to it directly; the fixture's
    // helpers would queue them on the member console. The previous case ended with its dialog
    // open, hence the new window tables.
    platform::HeadlessConsole fresh;
    fresh.SetPatience(40);
    toolkit::InitWindows();
    fresh.PushText(c.name);
    fresh.PushKey("\r");
    fresh.PushKey("\r");
    ASSERT_TRUE(RunUntilInputEnds([&] { FileDialog(c.mode); }));
    EXPECT_TRUE(ScreenHas(c.box));
    EXPECT_TRUE(ScreenHas("DATA FILE"));  // the dialog is still behind the box
  }
}

TEST_F(FileDialogTest, NineCharacterNameShowsOneBoxAndTheFocusGoesToTheDirectory) {
  ChooseName("ABCDEFGHI");
  // The refusal returns to the dialog instead of ending it, so a further Esc is needed to get out
  // with 1. One bell in total shows that the name was refused once.
  PressEnter();  // "Retry"
  PressEsc();
  EXPECT_EQ(FileDialog(0), 1);
  EXPECT_EQ(console.bells(), 1);
  EXPECT_EQ(State().FocusOnButton, 0);
  EXPECT_EQ(State().FocusIndex, 1);
}

TEST_F(FileDialogTest, OverwriteIsAskedAndOnlyOverwriteAccepts) {
  WriteBytes(dir() / "abc.dat", "old");
  ChooseName("ABC");
  // The question opens on "Abandon", so a plain Enter keeps the old file and goes back to the
  // dialog; a Tab is needed to reach "Overwrite".
  PressEnter();  // "Abandon"
  PressEsc();
  EXPECT_EQ(FileDialog(1), 1);

  ChooseName("ABC");
  PressTab();
  PressEnter();  // "Overwrite"
  EXPECT_EQ(FileDialog(1), 0);
  EXPECT_EQ(State().DataFileName, DirText() + "/ABC.dat");
}

TEST_F(FileDialogTest, LoadFindsAFileWhateverTheCaseOfItsName) {
  WriteBytes(dir() / "abc.dat", "x");
  ChooseName("ABC");
  EXPECT_EQ(FileDialog(0), 0);
  // The name stays as typed though the disk holds "abc.dat"; the read below finds the file by
  // ignoring case.
  EXPECT_EQ(State().DataFileName, DirText() + "/ABC.dat");
  EXPECT_EQ(platform::ReadWholeFile(State().DataFileName).bytes, "x");
}

TEST_F(FileDialogTest, LoadWithoutANameAcceptsAnExistingDirectoryOnly) {
  // An empty name is a valid answer when loading: the result is 0 with no file name, and the
  // caller can list the directory in CurrentPath. In save mode the same input is refused.
  ChooseName("");
  EXPECT_EQ(FileDialog(0), 0);
  EXPECT_EQ(State().DataFileName, "");
  EXPECT_EQ(State().CurrentPath, DirText());

  State().CurrentPath = DirText() + "/missing";
  ChooseName("");
  ASSERT_TRUE(RunUntilInputEnds([] { FileDialog(0); }));
  EXPECT_TRUE(ScreenHas("Path is not found"));
}

TEST_F(FileDialogTest, NameWithItsOwnDirectoryIsTheFullName) {
  fs::create_directories(dir() / "sub");
  // The directory typed with the name wins over the directory field and becomes the new
  // CurrentPath.
  ChooseName(TypedDir() + "\\SUB\\ABC");
  EXPECT_EQ(FileDialog(1), 0);
  EXPECT_EQ(State().DataFileName, TypedDir() + "\\SUB\\ABC.dat");
  EXPECT_EQ(State().CurrentPath, TypedDir() + "\\SUB");
  // Typed in capitals, the directories are found by case.
  ASSERT_EQ(platform::SaveFileReplacing(platform::HostPath(State().DataFileName), "x"), platform::DosError::None);
  EXPECT_TRUE(fs::exists(dir() / "sub" / "ABC.dat"));
}

// Paths keep the "\\" they were typed with wherever they are shown: the
// dialog's directory field, the overwrite and delete questions. A path kept
// in the host's form (a display.cfg of that form) keeps that form.
TEST_F(FileDialogTest, PathsAreShownAsTyped) {
  WriteBytes(dir() / "abc.dat", "old");
  // An empty path leaves the directory field blank, so the typed text becomes its whole content.
  // The focus starts on the name field, hence the Up before typing.
  State().CurrentPath = "";
  const auto typeDirectoryAndName = [&] {
    console.PushExtended(platform::scan::Up);
    Type(TypedDir());
    PressEnter();
    ChooseName("ABC");
  };
  typeDirectoryAndName();
  ASSERT_TRUE(RunUntilInputEnds([] { FileDialog(1); }));
  EXPECT_TRUE(ScreenHas("File " + TypedDir() + "\\ABC.dat already exists."));

  // The run above was broken off by an exception at its wait for a key, so its windows are still
  // open and must be cleared before the next one.
  toolkit::InitWindows();
  typeDirectoryAndName();
  PressTab();
  PressEnter();  // Overwrite
  EXPECT_EQ(FileDialog(1), 0);
  EXPECT_EQ(State().DataFileName, TypedDir() + "\\ABC.dat");
  EXPECT_EQ(State().CurrentPath, TypedDir());
  ASSERT_TRUE(RunUntilInputEnds([] { FileDialog(0); }));
  // The extra column must be blank, which proves that no separator was added behind the typed
  // directory.
  EXPECT_EQ(Text(8, 26, static_cast<int>(TypedDir().size()) + 1), TypedDir() + " ");

  toolkit::InitWindows();
  State().DefaultPath = TypedDir();
  PressEnter();  // the list
  ASSERT_TRUE(RunUntilInputEnds([] { DeleteDataFile(); }));
  // Accepting the overwrite wrote nothing, so the old file is still listed, under the lower-case
  // name it has on disk.
  EXPECT_TRUE(ScreenHas(TypedDir() + "\\abc.dat ?"));
  toolkit::InitWindows();
  PressEnter();
  PressEnter();  // OK
  DeleteDataFile();
  EXPECT_FALSE(fs::exists(dir() / "abc.dat"));

  // Loading without a name lists the typed directory.
  WriteBytes(dir() / "xyz.dat", "x");
  ChooseName("");
  EXPECT_EQ(FileDialog(0), 0);
  EXPECT_EQ(State().CurrentPath, TypedDir());
  // DataFileName works both ways for the list: it holds the directory on entry and the full name
  // of the chosen file on return, so it must be set again before each call.
  State().DataFileName = State().CurrentPath;
  PressEnter();
  ListDataFiles();
  EXPECT_EQ(State().DataFileName, TypedDir() + "\\xyz.dat");
}

TEST_F(FileDialogTest, EnterAndTheArrowsMoveBetweenTheFields) {
  // Up from the name field to the directory, Enter back to the name, Enter
  // to "OK", Enter runs the check.
  console.PushExtended(platform::scan::Up);
  PressEnter();
  ChooseName("XY");
  EXPECT_EQ(FileDialog(1), 0);
  EXPECT_EQ(State().DataFileName, DirText() + "/XY.dat");
}

TEST_F(FileDialogTest, HelpShowsTheTextOfTheMode) {
  // The Tabs pass "OK" and "Cancel" to reach "Help".
  PressTab();
  PressTab();
  PressTab();
  PressEnter();
  ASSERT_TRUE(RunUntilInputEnds([] { FileDialog(1); }));
  EXPECT_TRUE(ScreenHas(" OK     : Save all data under chosen file name"));
  EXPECT_TRUE(ScreenHas("               will be saved under default path"));
}

TEST_F(FileDialogTest, ListShowsOnlyDataFilesAndGivesTheChosenOne) {
  WriteBytes(dir() / "alpha.dat", "");
  WriteBytes(dir() / "BETA.DAT", "");
  WriteBytes(dir() / "notes.txt", "");
  // A directory is left out of the list even when its name ends in ".dat".
  fs::create_directories(dir() / "folder.dat");
  // The blanks around the directory must not keep it from being found.
  State().DataFileName = "  " + DirText() + "  ";
  ASSERT_TRUE(RunUntilInputEnds([] { ListDataFiles(); }));
  EXPECT_TRUE(ScreenHas("alpha.dat"));
  EXPECT_TRUE(ScreenHas("BETA.DAT"));
  EXPECT_FALSE(ScreenHas("notes.txt"));
  EXPECT_FALSE(ScreenHas("folder.dat"));

  toolkit::InitWindows();
  // One Down reaches BETA.DAT, so alpha.dat stands first although a capital B has the lower byte
  // value.
  console.PushExtended(platform::scan::Down);
  PressEnter();
  State().DataFileName = DirText();
  ListDataFiles();
  EXPECT_EQ(State().DataFileName, DirText() + "/BETA.DAT");

  PressEsc();
  State().DataFileName = DirText();
  ListDataFiles();
  EXPECT_EQ(State().DataFileName, "");
}

TEST_F(FileDialogTest, ListMarksAnEmptyDirectoryAndOneWithTooManyFiles) {
  // No key is queued: an empty or missing directory returns its mark at once, without waiting.
  State().DataFileName = DirText();
  ListDataFiles();
  EXPECT_EQ(State().DataFileName, NoFileMark);
  State().DataFileName = DirText() + "/missing";
  ListDataFiles();
  EXPECT_EQ(State().DataFileName, NoFileMark);

  // The loop includes its limit, which makes one file more than the list takes.
  for (int i = 0; i <= MaxListedFiles; ++i) WriteBytes(dir() / ("f" + std::to_string(i) + ".dat"), "");
  PressEnter();
  State().DataFileName = DirText();
  ListDataFiles();
  EXPECT_EQ(State().DataFileName, TooManyMark);
  EXPECT_EQ(console.bells(), 0);
}

TEST_F(FileDialogTest, DeleteAsksAndDeletesOnlyOnOk) {
  WriteBytes(dir() / "gone.dat", "x");
  State().DefaultPath = DirText();
  PressEnter();  // the list
  ASSERT_TRUE(RunUntilInputEnds([] { DeleteDataFile(); }));
  EXPECT_TRUE(ScreenHas("Do you really want to delete"));
  EXPECT_TRUE(ScreenHas(DirText() + "/gone.dat ?"));

  toolkit::InitWindows();
  // The first key picks the file in the list and the second answers the question, so Esc here
  // cancels the deletion, not the choice.
  PressEnter();
  PressEsc();  // Cancel
  DeleteDataFile();
  EXPECT_TRUE(fs::exists(dir() / "gone.dat"));

  PressEnter();
  PressEnter();  // OK
  DeleteDataFile();
  EXPECT_FALSE(fs::exists(dir() / "gone.dat"));
}

TEST_F(FileDialogTest, DeleteReportsAnEmptyDirectoryAndAFailedDeletion) {
  State().DefaultPath = DirText();
  ASSERT_TRUE(RunUntilInputEnds([] { DeleteDataFile(); }));
  EXPECT_TRUE(ScreenHas("No data file exist"));

  toolkit::InitWindows();
  WriteBytes(dir() / "kept.dat", "x");
  // The fault makes the deletion fail while the file stays in place. The fixture's destructor
  // clears it, so it can't reach the next test.
  platform::InjectFileFault(platform::DosError::WriteProtected);
  PressEnter();
  PressEnter();
  ASSERT_TRUE(RunUntilInputEnds([] { DeleteDataFile(); }));
  EXPECT_TRUE(ScreenHas("Disk is write-protected"));
  EXPECT_TRUE(fs::exists(dir() / "kept.dat"));
}

}  // namespace
}  // namespace mz::testing
