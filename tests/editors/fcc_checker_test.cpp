/*
 * Checks how a frequency typed as text becomes a channel code, first through the plain function
 * CheckFrequencyText and then through the dialog CheckFccCode. The function reports code,
 * validity, transmit side and border mark separately, with code 0 for an invalid entry. The dialog
 * tests queue keys, let the dialog use them up, and read the result line from the screen. On
 * leaving, the dialog hands its last result back as text in State().Kbd, which is empty if the
 * last check gave nothing usable.
 */
#include "editors/fcc_checker.h"

#include <vector>

#include "editor_fixture.h"

namespace mz::testing {
namespace {

TEST(FrequencyRule, FrequenciesGiveTheirCodesMarksOrNone) {
  struct Case {
    const char* entry;
    int code;  // 0: invalid
    bool transmit;
    bool border;
  };
  // Receive channels start at 851.0125 with 0.025 between them, so 851.0375 is code 2 and
  // 866.0125, 600 steps up, is 601. A transmit frequency lies 45 below its receive partner and
  // shares its code: 821.0125 + 45 = 866.0125, also 601. The border mark doesn't depend on
  // validity: 851.0000 has it with code 1, 869.0000 with none. Empty text gives the same result as
  // 100.0000.
  const std::vector<Case> cases = {
      {"851.0125", 1, false, false},   {"866.0375", 602, false, false}, {"806.0125", 1, true, false},
      {"851.0000", 1, false, true},    {"851.0100", 0, false, false},   {"866.0125", 601, false, false},
      {"866.0625", 604, false, false}, {"866.4875", 638, false, false}, {"866.5125", 639, false, false},
      {"866.5375", 640, false, false}, {"868.9625", 828, false, false}, {"868.9875", 830, false, false},
      {"866.0750", 606, false, true},  {"866.0500", 604, false, true},  {"866.5000", 639, false, true},
      {"869.0000", 0, false, true},    {"100.0000", 0, true, true},     {"851.0375", 2, false, false},
      {"821.0125", 601, true, false},  {"866.5250", 640, false, true},  {"867.0125", 677, false, false},
      {"867.0375", 678, false, false}, {"866.0250", 602, false, true},  {"999.9999", 0, false, false},
      {"", 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const FccCheck check = CheckFrequencyText(c.entry);
    EXPECT_EQ(check.invalid, c.code == 0);
    EXPECT_EQ(check.code, c.code);
    EXPECT_EQ(check.transmit, c.transmit);
    EXPECT_EQ(check.border, c.border);
  }
}

// Every code the checker gives is one the editors accept, and every one of
// the 720 channels is reached by its receive frequency (half of the upper
// range only through its border neighbour).
TEST(FrequencyRule, EveryRasterFrequencyGivesAnAcceptedCode) {
  // 831 entries let code 830 be used as an index; entry 0 stays unused.
  std::vector<bool> seen(831, false);
  // Counting in whole units of 0.0001 avoids rounding drift: 179750 / 125 + 1 = 1439 steps, ending
  // exactly on 868.9875.
  for (int step = 0; step < (8689875 - 8510125) / 125 + 1; ++step) {
    const int hundredHz = 8510125 + step * 125;
    char text[16];
    // The four-digit padding keeps leading zeros: 8510125 splits into 851 and 125, printed as
    // 851.0125.
    std::snprintf(text, sizeof text, "%03d.%04d", hundredHz / 10000, hundredHz % 10000);
    const FccCheck check = CheckFrequencyText(text);
    if (check.invalid) continue;
    // This has to stop the test, since a code out of range would index past the end of seen.
    ASSERT_TRUE(FccCodeIsValid(check.code)) << text << " gave " << check.code;
    seen[static_cast<std::size_t>(check.code)] = true;
  }
  int count = 0;
  // The reverse direction: 720 of the 830 numbers are accepted codes, and each must have turned up
  // in the sweep.
  for (int code = 1; code <= 830; ++code) {
    if (FccCodeIsValid(code)) {
      EXPECT_TRUE(seen[static_cast<std::size_t>(code)]) << code;
      ++count;
    }
  }
  EXPECT_EQ(count, 720);
}

// The dialog's inner area starts at row 8, column 25: the result line is
// on screen row 9 from column 57, the code at column 68.
class FccDialogTest : public EditorTest {
 protected:
  bool Run() {
    return RunUntilInputEnds([] { CheckFccCode(); });
  }
};

TEST_F(FccDialogTest, ShowsTheCodeOfTheFrequency) {
  // Only digits are typed; the entry field supplies the decimal point.
  Type("8510375");
  Keys({Enter});
  EXPECT_TRUE(Run());
  EXPECT_EQ(Text(7, 44, 17), "Checking FCC code");
  EXPECT_EQ(Text(9, 27, 17), "Enter frequency :");
  EXPECT_EQ(Text(9, 45, 8), "851.0375");
  EXPECT_EQ(Text(9, 57, 16), "RX. Code = 2    ");
}

TEST_F(FccDialogTest, HandsTheLastCodeBack) {
  struct Case {
    std::vector<std::string> keys;
    std::string handedBack;
  };
  const std::string enter = "\r", tab = "\t", esc = "\x1b";
  const std::vector<Case> cases = {
      {{"8510375", enter, esc}, "2"},
      // A transmit frequency; out through Tab to "ESC: Exit" and Enter.
      {{"8210125", enter, tab, tab, enter}, "601"},
      // The last check counts: an invalid one (its box closed with Enter)
      // leaves nothing.
      {{"8510375", enter, "8510100", enter, enter, esc}, ""},
      {{"8510100", enter, enter, "8510375", enter, esc}, "2"},
      // Tab to "Check Code" and Enter on it.
      {{"8660625", tab, enter, esc}, "604"},
      {{esc}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.front());
    // All cases share one fixture, so the windows are reset before each.
    toolkit::InitWindows();
    for (const std::string& k : c.keys) {
      // Strings of several characters that begin with a digit are typed as text; the others go in
      // as one key.
      if (k.size() > 1 && k[0] >= '0' && k[0] <= '9') {
        Type(k);
      } else {
        Keys({k});
      }
    }
    EXPECT_FALSE(Run());
    EXPECT_EQ(State().Kbd, c.handedBack);
  }
}

TEST_F(FccDialogTest, InvalidFrequencyIsShownInItsBoxAndClearsTheResult) {
  Type("8510375");
  Keys({Enter});
  Type("8510100");
  Keys({Enter});
  EXPECT_TRUE(Run());
  EXPECT_TRUE(ScreenHas("Invalid Frequency"));
  EXPECT_EQ(console.bells(), 1);
  toolkit::InitWindows();
  Type("8510375");
  Keys({Enter});
  Type("8510100");
  Keys({Enter, Enter});
  EXPECT_TRUE(Run());
  EXPECT_FALSE(ScreenHas("Invalid Frequency"));
  EXPECT_EQ(Text(9, 57, 16), std::string(16, ' '));
  // The dialog is still open, so Kbd doesn't hold a handed-back code yet.
  EXPECT_EQ(State().Kbd, "000.0000");
}

TEST_F(FccDialogTest, BorderFrequencyWarnsUnlessBorderOffsetIsOnAndIsNotHandedBack) {
  for (const int borderOffset : {0, 1}) {
    SCOPED_TRACE(borderOffset);
    toolkit::InitWindows();
    State().SystemEdit.BorderOffset = borderOffset;
    // The bell count runs on over both passes, so only the increase is compared.
    const int bells = console.bells();
    Type("8510000");
    Keys({Enter});
    EXPECT_TRUE(Run());
    EXPECT_EQ(Text(9, 57, 12), "RX. Code = 1");
    EXPECT_EQ(ScreenHas("Border Offset must be enabled"), borderOffset == 0);
    EXPECT_EQ(console.bells(), bells + (borderOffset == 0 ? 1 : 0));

    toolkit::InitWindows();
    Type("8510000");
    Keys({Enter});
    // The warning box needs its own Enter before Esc can reach the dialog; with Border Offset on
    // there is no box.
    if (borderOffset == 0) Keys({Enter});
    Keys({Esc});
    EXPECT_FALSE(Run());
    // A border code is shown but not handed back, even when no warning appeared.
    EXPECT_EQ(State().Kbd, "");
  }
}

}  // namespace
}  // namespace mz::testing
