/*
 * Runs the main program and its menu dispatcher on a scripted console and reads the outcome from
 * the screen, the colours, the menu states and the shared State() and Data(). One group of tests
 * starts MainProgram and lets it run to its end or until the pushed keys are used up. The other
 * draws the main screen once and then calls MenuDispatch or a single command without the main
 * loop. In both, the keys must be pushed before the call that reads them.
 */
#include "main/main_program.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "frame_fixture.h"
#include "main/exit_screen_settings.h"
#include "main/main_screen.h"
#include "main/transfer_port.h"

namespace mz::testing {
namespace {

namespace fs = std::filesystem;

constexpr char CtrlX[] = "\x18";

// Runs the program in a directory of its own, since it reads and writes its
// settings files in the current directory.
class MainProgramTest : public FrameTest {
 protected:
  // The process id in the name keeps test processes that run at the same time out of each other's
  // settings files.
  MainProgramTest() : home_(fs::temp_directory_path() / ("mz417t_frame_" + std::to_string(::getpid()))) {
    fs::create_directories(home_);
    // Has to be read before the change of directory, since the destructor returns to it.
    previous_ = fs::current_path();
    fs::current_path(home_);
  }
  ~MainProgramTest() override {
    // The process leaves the directory before it is removed, and the error_code form of remove_all
    // reports a failure without throwing from the destructor.
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(home_, ignored);
  }

  // Only queues the keys, Ctrl-X and then Enter for the question; MainProgram has to be called
  // afterwards.
  void Exit() {
    console.PushKey(CtrlX);
    PressEnter();
  }

  // The program up to the point where the script ends, for a look at the
  // screen; fails the test when the program ended instead.
  void RunUntilIdle() { ASSERT_TRUE(RunUntilInputEnds([] { MainProgram(); })); }

  // State 2 is an item with the mark, 1 an item without it. In menu 4, items 1 and 2 are the
  // colour and monochrome monitor, 3 and 4 are COM1 and COM2.
  static int MenuItemState(int menu, int item) { return toolkit::MenuItems()[menu][item].state; }

 private:
  fs::path home_;
  fs::path previous_;
};

TEST_F(MainProgramTest, StartsWithMenuBarStatusLineAndTitleBox) {
  RunUntilIdle();
  const std::string bar = Row(1);
  EXPECT_EQ(bar.substr(0, 34), "  File   Data   Transfer   SetUp  ");
  EXPECT_NE(bar.find("    Alt= Menu"), std::string::npos);
  EXPECT_NE(bar.find("** (MZ417T)"), std::string::npos);
  EXPECT_NE(bar.find("Version 1.7  **"), std::string::npos);
  EXPECT_EQ(Row(2),
            " Number Of System(s): 0        Number Of Group(s): 0          Free Memory: 110  ");
  EXPECT_EQ(Text(19, 23, 33), std::string(33, ' '));
  EXPECT_EQ(Text(20, 23, 33), "  VELMORE TWO-WAY RADIO COMPANY  ");
  EXPECT_EQ(Text(21, 23, 33), "      (MZ417T) : Version 1.7     ");
  // Without display.cfg the monitor is monochrome and the port COM1.
  EXPECT_EQ(Attribute(10, 5), 0x0F);
  // An attribute holds the background in its high digit and the foreground in its low one: 0x0F is
  // bright white on black, 0x70 black on light grey.
  EXPECT_EQ(Attribute(2, 5), 0x0F);
  EXPECT_EQ(Attribute(20, 30), 0x70);
  EXPECT_EQ(MenuItemState(4, 2), 2);
  EXPECT_EQ(MenuItemState(4, 1), 1);
  EXPECT_EQ(MenuItemState(4, 3), 2);
  EXPECT_EQ(MenuItemState(4, 4), 1);
}

TEST_F(MainProgramTest, ExitAsksAndEndsWithTheExitScreen) {
  // Two rounds of the exit question: Esc turns the first one down, and Enter accepts the second.
  // MainProgram is called without RunUntilInputEnds here because it has to return by itself.
  console.PushKey(CtrlX);
  PressEsc();  // not yet: back to the main loop
  Exit();
  MainProgram();

  EXPECT_EQ(State().ContextCode, 100);  // display.cfg is written on the way out
  EXPECT_EQ(Text(5, 15, 30), "For more information, contact:");
  EXPECT_EQ(Attribute(5, 15), 0x02);
  EXPECT_EQ(Text(7, 15, 33), "VRC VELMORE TWO-WAY RADIO COMPANY");
  EXPECT_EQ(Text(8, 22, 15), "Product Support");
  EXPECT_EQ(Attribute(8, 22), 0x0F);
  EXPECT_EQ(Text(13, 18, 6), "Phone:");
  EXPECT_EQ(Text(14, 18, 6), "Fax  :");
  // The contact lines are compared with the program's own defaults, so this test fixes their
  // places on the screen and not their wording.
  const ContactTexts contact = DefaultContactTexts();
  EXPECT_EQ(Text(9, 21, static_cast<int>(contact.addressLine1.size())), contact.addressLine1);
  EXPECT_EQ(Text(13, 26, static_cast<int>(contact.phone.size())), contact.phone);
  EXPECT_EQ(Text(17, 17, static_cast<int>(contact.slogan.size())), contact.slogan);
  EXPECT_EQ(Row(1), std::string(80, ' '));
  EXPECT_EQ(platform::CursorRow(), 20);
  EXPECT_EQ(platform::CursorCol(), 1);
}

TEST_F(MainProgramTest, ExitQuestionIsAskedInItsBox) {
  // The question gets no answer, so its box is still open when the keys run out.
  console.PushKey(CtrlX);
  RunUntilIdle();
  EXPECT_NE(Row(8).find("Do you really want to go back to DOS ?"), std::string::npos);
  EXPECT_NE(Row(11).find("< OK >"), std::string::npos);
}

TEST_F(MainProgramTest, F1ShowsTheMainMenuHelp) {
  PressExtended(platform::scan::F1);
  RunUntilIdle();
  EXPECT_TRUE(ScreenHas(" File       : Load    - Loads a programming data file from disk"));
  EXPECT_TRUE(ScreenHas(" MOUSE      : Only use the left mouse button"));
}

TEST_F(MainProgramTest, AltDOpensTheDataMenu) {
  console.PushAltKey('D');
  RunUntilIdle();
  EXPECT_NE(Row(3).find("Radio Configuration"), std::string::npos);
  EXPECT_NE(Row(6).find("Clear          F3"), std::string::npos);
}

TEST_F(MainProgramTest, AltTapThenArrowsOpenTheDataMenu) {
  // The tap puts the keyboard on the menu bar at File, Right moves on to Data and Down opens it.
  // The result has to be the same menu that Alt-D opens directly.
  console.PushAltTap();  // F10 on a terminal
  PressExtended(platform::scan::Right);
  PressExtended(platform::scan::Down);
  RunUntilIdle();
  EXPECT_NE(Row(3).find("Radio Configuration"), std::string::npos);
}

TEST_F(MainProgramTest, SetUpSwitchesTheMonitorScheme) {
  console.PushAltKey('S');
  console.PushKey("c");  // Color Monitor
  RunUntilIdle();
  // -1 stands for the colour monitor and 0 for the monochrome one.
  EXPECT_EQ(State().ColorMonitor, -1);
  EXPECT_EQ(MenuItemState(4, 1), 2);
  EXPECT_EQ(MenuItemState(4, 2), 1);
  EXPECT_EQ(Attribute(10, 5), 0x1F);
  EXPECT_EQ(Attribute(2, 5), 0x4F);
  EXPECT_EQ(Attribute(2, 23), 0x4F);
  EXPECT_EQ(Attribute(20, 30), 0x4F);
  EXPECT_EQ(toolkit::MenuColors().highlight, 4);
  EXPECT_EQ(Row(2).substr(0, 21), " Number Of System(s):");

  console.SetPatience(40);
  console.PushAltKey('S');
  console.PushKey("m");  // Monochrome Monitor
  // Continues from the state the first run left, without starting MainProgram again. The inner
  // loop dispatches until no choice is pending; the outer one has no exit, and RunUntilInputEnds
  // leaves it when the keys are used up.
  ASSERT_TRUE(RunUntilInputEnds([] {
    while (true) {
      toolkit::ReadKeyWithMenu();
      while (toolkit::QueryMenuChoice(2) != 0) MenuDispatch();
    }
  }));
  EXPECT_EQ(State().ColorMonitor, 0);
  EXPECT_EQ(MenuItemState(4, 2), 2);
  EXPECT_EQ(MenuItemState(4, 1), 1);
  EXPECT_EQ(Attribute(10, 5), 0x0F);
  EXPECT_EQ(Attribute(2, 5), 0x0F);
  EXPECT_EQ(Attribute(20, 30), 0x70);
  EXPECT_EQ(Text(20, 23, 33), "  VELMORE TWO-WAY RADIO COMPANY  ");
  EXPECT_EQ(toolkit::MenuColors().highlight, 15);
}

TEST_F(MainProgramTest, SetUpMovesTheComPortMark) {
  // Key 2 in the SetUp menu picks COM2, and the mark has to leave COM1 so that one port item
  // carries it.
  console.PushAltKey('S');
  console.PushKey("2");
  RunUntilIdle();
  EXPECT_EQ(State().ComPort, 2);
  EXPECT_EQ(MenuItemState(4, 4), 2);
  EXPECT_EQ(MenuItemState(4, 3), 1);
}

// The dispatcher on its own, with the menu bar defined.
class DispatchTest : public FrameTest {
 protected:
  DispatchTest() { RedrawMainScreen(); }
  static void Shortcut(std::uint8_t scan) {
    toolkit::CheckShortcutKey(platform::ExtendedKey(scan));
    // Makes sure the key was found in the shortcut table before the dispatcher runs. The query
    // leaves the choice pending, so MenuDispatch still finds it.
    ASSERT_NE(toolkit::QueryMenuChoice(2), 0);
    MenuDispatch();
  }
  static void Choose(int menu, int item) {
    // Through the shortcut table: a one-off entry for the item.
    toolkit::SetShortcutKey(menu, item, "\x01");
    toolkit::CheckShortcutKey("\x01");
    MenuDispatch();
  }
};

TEST_F(DispatchTest, MenuColoursFollowOnlyTheColourMonitorValue) {
  struct MonitorCase {
    int colorMonitor;
    int highlight;   // 4 in the colour menu, 15 in the monochrome one
    int colorMark;   // state of "Color Monitor"
  };
  // The value 1 separates the two rules: the highlight is 4 for -1 alone, while "Color Monitor" is
  // marked for 1 as well as for -1.
  for (const MonitorCase& c : {MonitorCase{-1, 4, 2}, MonitorCase{0, 15, 1}, MonitorCase{1, 15, 2}}) {
    SCOPED_TRACE(c.colorMonitor);
    State().ColorMonitor = c.colorMonitor;
    DefineMenuBar();
    EXPECT_EQ(toolkit::MenuColors().highlight, c.highlight);
    EXPECT_EQ(toolkit::MenuItems()[4][1].state, c.colorMark);
    // The two states are 1 and 2, so 3 minus one of them gives the other: exactly one monitor item
    // is marked.
    EXPECT_EQ(toolkit::MenuItems()[4][2].state, 3 - c.colorMark);
  }
}

TEST_F(DispatchTest, F3AndOkClears) {
  Data().NumSystems = 1;
  Data().NumGroups = 1;
  Data().FreeMemory = 107;
  // The answer to the clear question is queued first, because the dispatcher asks it before it
  // returns.
  PressEnter();
  Shortcut(platform::scan::F3);
  EXPECT_EQ(Data().NumSystems, 0);
  EXPECT_EQ(Data().FreeMemory, 110);
  EXPECT_EQ(Text(2, 75, 4), " 110");
}

TEST_F(DispatchTest, ExitOnlySetsTheEndFlag) {
  // The flag is global, so it is reset in case an earlier test in the same process has set it. No
  // key is queued: the dispatcher must not ask the exit question, which belongs to the main loop.
  Finished = false;
  toolkit::CheckShortcutKey(CtrlX);
  MenuDispatch();
  EXPECT_TRUE(Finished);
}

TEST_F(DispatchTest, MenusWithoutCommandsDoNothing) {
  const auto screen = platform::ScreenText();
  Choose(1, 5);  // the separator
  Choose(5, 1);
  EXPECT_EQ(platform::ScreenText(), screen);
}

TEST_F(DispatchTest, ProgramAndReadWithoutPortShowOnlyTheMessage) {
  // 0 means that no port is available.
  State().ComPort = 0;
  for (std::uint8_t key : {platform::scan::F6, platform::scan::F7}) {
    SCOPED_TRACE(static_cast<int>(key));
    // Drops the message box that the previous pass left open when its input ended.
    toolkit::InitWindows();
    EXPECT_TRUE(RunUntilInputEnds([key] { Shortcut(key); }));
    EXPECT_TRUE(ScreenHas("COM port is unavailable"));
  }
  // With the message confirmed, the command has to return without asking for another key.
  PressEnter();
  Shortcut(platform::scan::F6);  // and then nothing more
}

TEST_F(DispatchTest, ProgramWithoutSystemsOffersToClearTheRadio) {
  EXPECT_TRUE(RunUntilInputEnds([] { ProgramCommand(); }));
  EXPECT_TRUE(ScreenHas("No system available"));
  EXPECT_TRUE(ScreenHas("Clear data in the MZ417T ?"));
  EXPECT_EQ(console.bells(), 1);

  toolkit::InitWindows();
  const auto screen = platform::ScreenText();
  // The screen was copied after InitWindows, so an equal screen means that the cancelled question
  // has left nothing behind.
  PressEsc();  // Cancel: nothing else is shown
  ProgramCommand();
  EXPECT_EQ(platform::ScreenText(), screen);
}

TEST_F(DispatchTest, APortThatWontOpenIsReportedAndNothingIsSent) {
  ::setenv("RADIO_COM1", "/nonexistent/mz417t-com1", 1);
  PressEnter();  // clear the radio: OK
  PressEnter();  // the instructions: OK
  // The two Enter keys answer the first two boxes. The message about the port gets none and is
  // still open when the input ends.
  EXPECT_TRUE(RunUntilInputEnds([] { ProgramCommand(); }));
  ::unsetenv("RADIO_COM1");
  EXPECT_TRUE(ScreenHas("Device unavailable"));
  EXPECT_FALSE(TransferPort().IsOpen());
}

struct HomeCase {
  const char* name;
  int numSystems, homeSystem, homeGroup;
  int first2, last2;  // groups of system 2
  const char* message;
};

TEST_F(DispatchTest, ProgramRefusesAnInvalidHomeSystemOrGroup) {
  // Groups are counted within the home system: system 2 owns groups 5 to 7, so 7 - 5 + 1 = 3 gives
  // the range [1..3] and 4 is refused. System 3 has no entries, and 0 - 0 + 1 gives [1..1]: group
  // 2 fails there before the system is looked at, while group 1 passes and the system number is
  // reported.
  const HomeCase cases[] = {
      {"group above the home system's groups", 2, 2, 4, 5, 7, "Home Group must be in the range [1..3]"},
      {"no home group", 2, 2, 0, 5, 7, "Home Group must be in the range [1..3]"},
      {"home system beyond the last", 2, 3, 1, 5, 7, "Home System must be in the range [1..2]"},
      {"group checked before system", 2, 3, 2, 5, 7, "Home Group must be in the range [1..1]"},
      {"home system outside the table", 2, 11, 1, 5, 7, "Home System must be in the range [1..2]"},
  };
  for (const HomeCase& c : cases) {
    SCOPED_TRACE(c.name);
    toolkit::InitWindows();
    ProgrammingData& d = Data();
    d.NumSystems = c.numSystems;
    // The first group of system s is at index s and its last at s + 10, so system 1 owns groups 1
    // to 4.
    d.SystemGroupRange[1] = 1;
    d.SystemGroupRange[11] = 4;
    d.SystemGroupRange[2] = c.first2;
    d.SystemGroupRange[12] = c.last2;
    d.CommonData.HomeSystem = c.homeSystem;
    d.CommonData.HomeGroup = c.homeGroup;
    EXPECT_TRUE(RunUntilInputEnds([] { ProgramCommand(); }));
    EXPECT_TRUE(ScreenHas(c.message));
  }
}

TEST_F(DispatchTest, SystemDataStartsOnTheFirstSystem) {
  Data().CurrentSystem = 4;
  // A first group of 0 means that system 1 has no groups yet. The current group then becomes the
  // one after the last in use, 6 + 1 = 7.
  Data().SystemGroupRange[1] = 0;
  Data().NumGroups = 6;
  Data().Systems[1].SystemTag = "FIRST";
  RunUntilInputEnds([] { Choose(2, 3); });  // the editor may wait for keys
  EXPECT_EQ(Data().CurrentSystem, 1);
  EXPECT_EQ(Data().CurrentGroup, 7);
  // The undo copies were taken before the editor ran.
  EXPECT_EQ(State().SystemScratch, Data().Systems[1]);
}

TEST_F(DispatchTest, TitleBoxCentresTheRadioMessage) {
  struct MessageCase {
    std::string message;
    int col;
  };
  // The box covers columns 23 to 55, so the exact start is 39.5 minus half the length: 36 for 7
  // characters, 28 for 23. An even length falls on a half and goes to the even column: 35.5
  // becomes 36 for 8 characters, 38.5 becomes 38 for 2.
  for (const MessageCase& c : {MessageCase{"SEVEN77", 36}, MessageCase{"EIGHT888", 36},
                               MessageCase{"TWENTY-THREE CHARACTERS", 28}, MessageCase{"AB", 38}}) {
    SCOPED_TRACE(c.message);
    RedrawMainScreen();
    // The trailing blanks must not count as length, or the message would move to the left.
    Data().RadioMessage = c.message + "   ";
    DrawTitleBox();
    EXPECT_EQ(Text(23, c.col, static_cast<int>(c.message.size())), c.message);
    EXPECT_EQ(Text(23, c.col - 1, 1), " ");
  }
}

TEST_F(DispatchTest, TitleBoxShowsTheSerialNumberOnItsLastRow) {
  Data().SerialNumber = "1234567";
  State().ColorMonitor = -1;
  DrawTitleBox();
  // The text has 12 + 7 = 19 characters, which leaves 14 of the 33 columns, 7 on each side.
  EXPECT_EQ(Text(22, 23, 33), std::string(7, ' ') + "Serial No.: 1234567" + std::string(7, ' '));
  // Without a radio message this row is blank, but it still has the colour of the box.
  EXPECT_EQ(Text(23, 23, 33), std::string(33, ' '));
  EXPECT_EQ(Attribute(23, 23), 0x4F);
}

}  // namespace
}  // namespace mz::testing
