/*
 * Drives the TX time-out editor of system 1 with queued keystrokes and checks the window text, the
 * highlighted cell and the stored record. Keys are queued before RunScreen, which is expected to
 * return true when they run out with the editor still open and false when OK, Cancel or Esc closes
 * it. Edits stay in scratch values until OK, so the key tests read the screen and the last test
 * reads the record.
 */
#include "editors/tx_timeout_editor.h"

#include <string>
#include <vector>

#include "main/fixed_text.h"
#include "system_editor_fixture.h"

namespace mz::testing {
namespace {

constexpr Origin W = TxTimeoutWindow;

using TxTimeoutTest = SystemEditorTest;

// Window row 4 from column 48 while the timer is on: the time's text in
// the seven cells its print clears.
std::string TimeRow(const std::string& time) { return "Time  [+/-] : " + PadCut(time, 7) + "min."; }

TEST_F(TxTimeoutTest, OpensOnTheTimerRowWithTheTimeRowOnlyWhileTheTimerIsOn) {
  Layout({{0, 1}});
  EXPECT_TRUE(RunScreen(1, EditTxTimeOut));
  EXPECT_EQ(At(W, 2, 31, 17), "TX TIME-OUT TIMER");
  EXPECT_EQ(At(W, 4, 3, 41), "TX Time-out Timer   [space] :  DISABLE   ");
  EXPECT_EQ(At(W, 5, 3, 41), "TX Inhibit          [space] :  DISABLE   ");
  EXPECT_EQ(At(W, 4, 45, 30), std::string(30, ' '));
  EXPECT_EQ(AttributeAt(W, 4, 3), Inverse);
  EXPECT_EQ(AttributeAt(W, 4, 35), Inverse);
  EXPECT_EQ(AttributeAt(W, 5, 3), Body);
  EXPECT_EQ(At(W, 9, 16, 6), "< OK >");
  EXPECT_EQ(At(W, 9, 32, 10), "< Cancel >");
  EXPECT_EQ(At(W, 9, 52, 12), "< F1: Help >");

  Restart();
  Layout({{0, 1}});
  Data().Systems[1].TxTimeoutTimer = 1;
  // The time is stored in half minutes, so 255 shows as 127.5.
  Data().Systems[1].TxTimeoutTime = 255;
  EXPECT_TRUE(RunScreen(1, EditTxTimeOut));
  EXPECT_EQ(At(W, 4, 48, 25), TimeRow(" 127.5 "));
}

TEST_F(TxTimeoutTest, KeysStepTheScratchValuesAndMoveTheFocus) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    std::string timeRow;  // window row 4 from column 48
    int highlightedRow, highlightedCol;
  };
  // The untouched time is 2, shown as 1.0, and stepping wraps within 1 to 255 without passing 0:
  // two Minus go 2, 1, 255 (127.5), and one Plus from there gives 1 (0.5).
  const std::vector<Case> cases = {
      {"Space turns the timer on with the stored time", {Space}, TimeRow(" 1.0 "), 4, 3},
      {"- on a time of 1 gives 255", {Space, Right, Minus, Minus}, TimeRow(" 127.5 "), 4, 48},
      {"+ on 255 gives 1", {Space, Right, Minus, Minus, Plus}, TimeRow(" 0.5 "), 4, 48},
      {"off and on again keeps the time", {Space, Right, Plus, Left, Space, Space}, TimeRow(" 1.5 "),
       4, 3},
      {"off blanks the time row", {Space, Space}, std::string(25, ' '), 4, 3},
      {"Enter on the timer row goes to TX Inhibit", {Space, Enter}, TimeRow(" 1.0 "), 5, 3},
      {"Enter on the time goes to TX Inhibit", {Space, Right, Enter}, TimeRow(" 1.0 "), 5, 3},
      {"Right only while the timer is on", {Right}, std::string(25, ' '), 4, 3},
      {"Down and Up wrap over the two rows", {Space, Right, Down, Down, Down}, TimeRow(" 1.0 "), 5, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture object, so the program and its layout are set up afresh before
    // the keys of the next case.
    Restart();
    Layout({{0, 1}});
    KeySeq(c.keys);
    EXPECT_TRUE(RunScreen(1, EditTxTimeOut));
    EXPECT_EQ(At(W, 4, 48, 25), c.timeRow);
    EXPECT_EQ(AttributeAt(W, c.highlightedRow, c.highlightedCol), Inverse);
  }
}

TEST_F(TxTimeoutTest, OkStoresTheThreeValuesAndCancelAndEscStoreNothing) {
  struct Case {
    std::vector<std::string> leave;  // from "OK" having the focus
    bool stored;
  };
  for (const Case& c : std::vector<Case>{{{Enter}, true}, {{Tab, Enter}, false}, {{Esc}, false}}) {
    Restart();
    Layout({{0, 1}});
    // A copy, not a reference: the editor works on the same record, and the old contents are
    // needed for the comparison after the run.
    const SystemRecord before = Data().Systems[1];
    // Timer on, time 3, inhibit on; then OK, Cancel or Esc.
    Keys({Space, Right, Plus, Down, Space, Enter});
    // The last Enter above moved the focus from TX Inhibit to OK, so Enter alone stores, while Tab
    // goes on to Cancel first.
    KeySeq(c.leave);
    EXPECT_FALSE(RunScreen(1, EditTxTimeOut));
    const SystemRecord& r = Data().Systems[1];
    if (c.stored) {
      EXPECT_EQ(r.TxTimeoutTimer, 1);
      EXPECT_EQ(r.TxTimeoutTime, 3);
      EXPECT_EQ(r.TxInhibit, 1);
    } else {
      EXPECT_EQ(r, before);
    }
  }
}

}  // namespace
}  // namespace mz::testing
