// The FCC code table: its cell texts and the browser, driven by scripted
// keys and a mouse click.

#include "main/fcc_code_table.h"

#include <string>
#include <vector>

#include "frame_fixture.h"

namespace mz::testing {
namespace {

TEST(FccCellTextTest, CodesAndFrequenciesOfChannelIndexes) {
  struct CellCase {
    int index;
    std::string text;
  };
  const std::vector<CellCase> cases = {
      {1, "001   851.0125   806.0125"},   {4, "004   851.0875   806.0875"},
      {40, "040   851.9875   806.9875"},  {41, "041   852.0125   807.0125"},
      {601, "601   866.0125   821.0125"}, {603, "604   866.0625   821.0625"},
      {621, "639   866.5125   821.5125"}, {720, "830   868.9875   823.9875"},
  };
  for (const CellCase& c : cases) EXPECT_EQ(FccCellText(c.index), c.text) << c.index;
  EXPECT_EQ(FccCodeDigits(5), "005");
}

class FccCodeTableTest : public FrameTest {
 protected:
  // Window row r of the browser is screen row 3 + r; cell row k of the
  // left column starts at screen column 8, of the right one at column 46.
  static std::string Cell(int row, int column) { return Text(6 + row, column == 1 ? 8 : 46, 25); }
  static bool Highlighted(int row, int column) { return Attribute(6 + row, column == 1 ? 8 : 46) == 0x07; }

  // Runs the browser on the keys, leaving it open to be read.
  void Browse(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) console.PushKey(key);
    ASSERT_TRUE(RunUntilInputEnds([] { ShowFccCodeTable(); }));
  }
  static constexpr const char* ClickOk = "click OK";
  static std::string Key(std::uint8_t scan) { return platform::ExtendedKey(scan); }
  static std::vector<std::string> Repeat(const std::string& key, int times) {
    return std::vector<std::string>(static_cast<std::size_t>(times), key);
  }
  static std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
};

TEST_F(FccCodeTableTest, OpensOnTheFirstPageWithTheFirstCellHighlighted) {
  Browse({});
  EXPECT_EQ(Text(3, 29, 21), "***** FCC Codes *****");
  EXPECT_EQ(Text(5, 7, 64), "Code   RX Freq.   TX Freq.            Code   RX Freq.   TX Freq.");
  EXPECT_EQ(Cell(1, 1), "001   851.0125   806.0125");
  EXPECT_EQ(Cell(13, 1), "013   851.3125   806.3125");
  EXPECT_EQ(Cell(1, 2), "361   860.0125   815.0125");
  EXPECT_TRUE(Highlighted(1, 1));
  EXPECT_FALSE(Highlighted(2, 1));
  EXPECT_FALSE(Highlighted(1, 2));
  for (const char* caption : {"OK", "Home: 1st Pg", "End: Last Pg", "PgUp: Prev.Pg", "PgDn: Next Pg"}) {
    EXPECT_NE(Row(23).find(caption), std::string::npos) << caption;
  }
}

TEST_F(FccCodeTableTest, PagesStopAtBothEndsOfTheTable) {
  struct PageCase {
    std::string name;
    std::vector<std::string> keys;
    int firstIndex;  // of the left column's first row
    int row;         // highlighted row of the left column
  };
  const std::string up = Key(platform::scan::Up), down = Key(platform::scan::Down);
  const std::string pgUp = Key(platform::scan::PgUp), pgDn = Key(platform::scan::PgDn);
  const std::vector<PageCase> cases = {
      {"up at the top", {up}, 1, 1},
      {"down scrolls past row 13", Repeat(down, 13), 2, 13},
      {"pgup below top 13 does nothing", Join(Repeat(down, 14), {pgUp}), 3, 13},
      {"pgdn then pgup", {pgDn, pgDn, pgUp}, 14, 1},
      {"end shows the last page", {Key(platform::scan::End)}, 348, 1},
      {"down at the very end", Join({Key(platform::scan::End)}, Repeat(down, 14)), 348, 13},
      {"pgdn from 340 stops at 347", Join(Join(Repeat(pgDn, 26), Repeat(down, 14)), {pgDn}), 348, 1},
      {"home goes back", {pgDn, down, Key(platform::scan::Home)}, 1, 1},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    toolkit::InitWindows();
    Browse(c.keys);
    EXPECT_EQ(Cell(1, 1), FccCellText(c.firstIndex));
    EXPECT_TRUE(Highlighted(c.row, 1));
    if (c.firstIndex == 348) {
      // The last page's right column ends with index 720.
      EXPECT_EQ(Cell(1, 2), FccCellText(708));
      EXPECT_EQ(Cell(13, 2), "830   868.9875   823.9875");
    }
  }
}

TEST_F(FccCodeTableTest, LeavesWithTheHighlightedCodeOrNothing) {
  struct LeaveCase {
    std::vector<std::string> keys;
    std::string kbd;
  };
  const std::string right = Key(platform::scan::Right), left = Key(platform::scan::Left);
  const std::string down = Key(platform::scan::Down);
  const std::vector<LeaveCase> cases = {
      {{"\r"}, "001"},  // OK opens pressed
      {{"\x1b"}, ""},
      {{right, down, "\r"}, "362"},
      {{right, right, left, "\r"}, "001"},
      // End leaves its own button marked for Enter; a click on OK leaves.
      {Join(Join({Key(platform::scan::End), right}, Repeat(down, 12)), {ClickOk}), "830"},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.kbd);
    toolkit::InitWindows();
    for (const std::string& key : c.keys) {
      if (key == ClickOk) {
        console.PushClick(23, 4);
      } else {
        console.PushKey(key);
      }
    }
    State().Kbd = "x";
    ShowFccCodeTable();
    EXPECT_EQ(State().Kbd, c.kbd);
    EXPECT_EQ(toolkit::WindowState().OpenCount, 0);
  }
}

TEST_F(FccCodeTableTest, TabWalksTheButtonsAndAClickPages) {
  // Four Tabs mark PgDn; Enter acts on it twice. The browser keeps its
  // Tab walk to itself: the shared focus pair is left alone.
  State().FocusOnButton = 0;
  State().FocusIndex = 3;
  Browse({"\t", "\t", "\t", "\t", "\r", "\r"});
  EXPECT_EQ(Cell(1, 1), FccCellText(27));
  EXPECT_EQ(State().FocusOnButton, 0);
  EXPECT_EQ(State().FocusIndex, 3);
  toolkit::InitWindows();
  // A click on "PgDn: Next Pg" (window row 20, column 61).
  console.PushClick(23, 64);
  Browse({});
  EXPECT_EQ(Cell(1, 1), FccCellText(14));
}

}  // namespace
}  // namespace mz::testing
