// The wait boxes of the disk operations reach the terminal before the disk is
// waited for: the headless console is asked what the screen holds at each
// presentation, and the box must be there before the operation has done its
// work.

#include <string>

#include "files_fixture.h"
#include "main/commands.h"

namespace mz::testing {
namespace {

class WaitBoxTest : public FilesTest {
 protected:
  WaitBoxTest() { State().CurrentPath = DirText(); }
};

TEST_F(WaitBoxTest, LoadShowsItsBoxBeforeTheFileIsRead) {
  WriteBytes(dir() / "radio.dat", GoldenBytes("three_kinds_b20.dat"));
  bool shownBeforeRead = false;
  console.OnPresent([&] { shownBeforeRead = shownBeforeRead || (ScreenHas("....Loading....") && Data().NumSystems == 0); });
  Type("RADIO");
  PressEnter();
  PressEnter();
  LoadDataFile();
  EXPECT_EQ(Data().NumSystems, 3);
  EXPECT_TRUE(shownBeforeRead);
}

TEST_F(WaitBoxTest, DeleteShowsItsBoxBeforeTheDirectoryIsListed) {
  WriteBytes(dir() / "gone.dat", "x");
  State().DefaultPath = DirText();
  bool shownBeforeList = false;
  console.OnPresent(
      [&] { shownBeforeList = shownBeforeList || (ScreenHas("....Loading file names....") && !ScreenHas("gone.dat")); });
  EXPECT_TRUE(RunUntilInputEnds([] { DeleteDataFile(); }));
  EXPECT_TRUE(ScreenHas("gone.dat"));
  EXPECT_TRUE(shownBeforeList);
}

}  // namespace
}  // namespace mz::testing
