/*
 * Drives three editor screens with scripted keys and clicks, then checks the screen text, the
 * attributes and the stored records. A test fills the shared data, queues its input, runs a screen
 * through RunCommon, RunDtmf or RunScan, and looks at what was shown or stored. The data and the
 * window tables outlive a run, so tests that run a screen again often set the windows up anew, and
 * some build on values an earlier run stored. The last test calls the digit check directly,
 * without a screen.
 */
#include "editors/common_data_editor.h"

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "main/help_texts.h"
#include "main/number_text.h"

namespace mz::testing {
namespace {

// COMMON DATA's inner area starts at row 6, column 3: window (r, c) is
// screen (r + 5, c + 2). DTMF's starts at row 5, column 20 (r + 4, c + 19);
// SCAN ENABLE's at row 7, column 20 (r + 6, c + 19).
class CommonDataTest : public EditorTest {
 protected:
  // True means the input ran out while the screen was still open, for instance behind an error
  // box; false means the screen closed through OK or Cancel. The tests tell a refusal from an
  // accepted entry by this.
  static bool RunCommon() {
    return RunUntilInputEnds([] { EditCommonData(); });
  }
  static bool RunDtmf() {
    return RunUntilInputEnds([] { EditDtmfData(); });
  }
  static bool RunScan() {
    return RunUntilInputEnds([] { EditScanData(); });
  }
  // From row 1 into the Home Group field, emptied, and a new text typed.
  void TypeHomeGroup(const std::string& text) {
    // Three Deletes are enough for the longest valid group, 109. An empty text leaves the field
    // empty.
    Keys({Down, Delete, Delete, Delete});
    Type(text);
  }
  // A reference to the live record, so tests can both prepare it and check it through this.
  CommonDataRecord& Common() { return Data().CommonData; }
};

TEST_F(CommonDataTest, OpensWithLabelsHintsAndValues) {
  Common().ScanFunction = 1;
  Common().SystemTagTimer = 7;
  EXPECT_TRUE(RunCommon());
  EXPECT_EQ(Text(5, 28, 13), " COMMON DATA ");
  EXPECT_EQ(Text(7, 5, 52), "Home System" + std::string(26, ' ') + "[+/-] :  NONE  ");
  EXPECT_EQ(Text(8, 5, 50), "Home Group" + std::string(24, ' ') + "[1..109] :      ");
  EXPECT_EQ(Text(9, 5, 54), "System Tag Timer" + std::string(21, ' ') + "[+/-] :  7       ");
  EXPECT_EQ(Text(10, 5, 56), "Alert Tone" + std::string(25, ' ') + "[space] :  ENABLE    ");
  EXPECT_EQ(Text(11, 5, 57), "Failsoft Alert       (Motorola)    [space] :  DISABLE    ");
  EXPECT_EQ(Text(12, 40, 28), "[space] :  ENABLE     EDIT  ");
  EXPECT_EQ(Text(13, 5, 51), "DTMF Information" + std::string(29, ' ') + " EDIT ");
  // The focus opens on Home System, whose label and value are both inverse, while the row below
  // keeps the body colours.
  EXPECT_EQ(Attribute(7, 5), Inverse);
  EXPECT_EQ(Attribute(7, 51), Inverse);
  EXPECT_EQ(Attribute(8, 5), Body);
  EXPECT_TRUE(ScreenHas("< OK >"));
  EXPECT_TRUE(ScreenHas("< F1: Help >"));
}

TEST_F(CommonDataTest, HomeSystemAndGroupRules) {
  struct Case {
    const char* name;
    int homeSystem, homeGroup, commonDataSet;
    std::vector<std::string> keys;  // a key, or "=text" typed into Home Group
    std::string refusal;            // the box shown, "" when the OK went through
    int storedSystem, storedGroup;
  };
  const std::string tab = "\t", enter = "\r", plus = "+";
  // Tab from a row to "OK" and Enter on it.
  const std::vector<Case> cases = {
      {"no home system clears the group", 0, 5, 0, {tab, enter}, "", 0, 0},
      {"a home system needs a group", 2, 0, 0, {tab, enter}, "", 2, 1},
      {"beyond the configured systems", 4, 1, 0, {tab}, "Home System cannot have more systems", 0, 0},
      {"group adjusted, system passes once", 4, 0, 0, {tab}, "", 0, 0},
      {"range", 1, 1, 0, {"=150", enter}, "Home Group must be in the range [1..109]", 0, 0},
      {"00 is out of range", 1, 1, 0, {"=00", enter}, "Invalid Home Group Number", 0, 0},
      {"within the system's groups", 2, 1, 1, {"=6", tab, enter}, "", 2, 6},
      {"beyond the system's groups", 2, 1, 1, {"=7", enter}, "Home Group cannot have more groups", 0, 0},
      {"group count before the set", 2, 1, 0, {"=7", tab, enter}, "", 2, 7},
      {"empty group is 0, system needs one", 2, 4, 0, {"=", tab, enter}, "", 2, 1},
      {"typed group taken by OK itself", 2, 1, 1, {"=9"}, "Home Group cannot have more groups", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An accepted OK writes to the shared data, so each case has to start from a fresh record.
    Data() = ProgrammingData{};
    InitDataAndTables();
    toolkit::InitWindows();
    // The second numbers are the group counts, 3, 6 and 1. With three systems laid out, Home
    // System 4 is one too many.
    Layout({{0, 3}, {0, 6}, {0, 1}});  // system 2 owns slots 4-9
    Common().HomeSystem = c.homeSystem;
    Common().HomeGroup = c.homeGroup;
    State().CommonDataSet = c.commonDataSet;
    for (const std::string& k : c.keys) {
      if (k[0] == '=') {
        // A bare "=" gives an empty text here, which is how the case with the empty group clears
        // the field.
        TypeHomeGroup(k.substr(1));
      } else {
        Keys({k});
      }
    }
    if (std::string(c.name) == "group adjusted, system passes once") {
      // Tab left row 1 with the group set to 1; OK runs the rules again,
      // and now the home system is refused.
      Keys({enter});
      EXPECT_TRUE(RunCommon());
      EXPECT_TRUE(ScreenHas("Home System cannot have more systems"));
      EXPECT_EQ(Text(8, 51, 3), "1  ");
      // The table gives this case no refusal text, so going on would expect a closed screen; the
      // box has been checked here instead.
      continue;
    }
    if (std::string(c.name) == "typed group taken by OK itself") {
      // Clicking OK while the Home Group field has the focus.
      console.PushClick(16, 14);
    }
    const bool waiting = RunCommon();
    if (!c.refusal.empty()) {
      EXPECT_TRUE(waiting);
      EXPECT_TRUE(ScreenHas(c.refusal)) << c.refusal;
      // A refused entry must leave the stored record as it was before the screen opened.
      EXPECT_EQ(Common().HomeSystem, c.homeSystem);
      EXPECT_EQ(Common().HomeGroup, c.homeGroup);
      EXPECT_EQ(State().CommonDataSet, c.commonDataSet);
      continue;
    }
    EXPECT_FALSE(waiting);
    EXPECT_EQ(Common().HomeSystem, c.storedSystem);
    EXPECT_EQ(Common().HomeGroup, c.storedGroup);
    // An accepted OK sets the flag whatever it was before, and that turns on the group count rule
    // for later edits.
    EXPECT_EQ(State().CommonDataSet, 1);
  }
}

TEST_F(CommonDataTest, RangeAndGroupCountBoxesFollowOneAnother) {
  Layout({{0, 3}});
  Common().HomeSystem = 1;
  Common().HomeGroup = 1;
  // Needed for the second box, because the group count is not checked while this is 0.
  State().CommonDataSet = 1;
  TypeHomeGroup("150");
  Keys({Enter});
  EXPECT_TRUE(RunCommon());
  EXPECT_TRUE(ScreenHas("Invalid Home Group Number"));

  // The run above stopped with its box still open, so the windows are set up anew before the next
  // one.
  toolkit::InitWindows();
  TypeHomeGroup("150");
  // The first Enter raises the range box; the second answers it, and the group count box follows,
  // since 150 breaks both rules.
  Keys({Enter, Enter});
  EXPECT_TRUE(RunCommon());
  EXPECT_TRUE(ScreenHas("Home Group cannot have more groups"));
  EXPECT_TRUE(ScreenHas("System  1"));
}

TEST_F(CommonDataTest, StepsWrapAndOkSetsTheInterconnects) {
  Layout({{0, 1}});
  Common().HomeSystem = 10;
  Common().Interconnect = 0;
  Common().AutoInterconnect = 0;
  Common().PhoneTimeoutTimer = 3;
  Keys({Plus});
  EXPECT_TRUE(RunCommon());
  EXPECT_EQ(Text(7, 50, 6), " NONE ");
  EXPECT_EQ(Attribute(7, 51), Inverse);

  toolkit::InitWindows();
  // Home System 10 + 1 = 0; Tag Timer 0 - 1 = 15; Alert Tone off; Failsoft on.
  Keys({Plus, Down, Down, Minus, Down, Space, Down, Space, Space, Space, Tab, Enter});
  EXPECT_FALSE(RunCommon());
  EXPECT_EQ(Common().HomeSystem, 0);
  EXPECT_EQ(Common().SystemTagTimer, 15);
  EXPECT_EQ(Common().AlertTone, 0);
  EXPECT_EQ(Common().FailsoftAlert, 1);
  // Both interconnect fields began at 0 and no key touched them, so the 1 comes from OK itself;
  // the phone timer beside them must stay 3.
  EXPECT_EQ(Common().Interconnect, 1);
  EXPECT_EQ(Common().AutoInterconnect, 1);
  EXPECT_EQ(Common().PhoneTimeoutTimer, 3);
}

TEST_F(CommonDataTest, ScanOnShowsItsEditMarkAndRightOpensScanEnable) {
  // Scan off: Right on row 6 does nothing.
  Keys({Down, Down, Down, Down, Down, Right});
  EXPECT_TRUE(RunCommon());
  EXPECT_FALSE(ScreenHas("SCAN ENABLE"));
  EXPECT_EQ(Text(12, 61, 6), "      ");

  toolkit::InitWindows();
  // Five Downs lead from row 1 to row 6. No run in this test ends with OK, so scanning is off
  // again at the start of each.
  Keys({Down, Down, Down, Down, Down, Space});
  EXPECT_TRUE(RunCommon());
  EXPECT_EQ(Text(12, 61, 6), " EDIT ");
  EXPECT_EQ(Text(12, 50, 8), " ENABLE ");

  toolkit::InitWindows();
  Keys({Down, Down, Down, Down, Down, Space, Right});
  EXPECT_TRUE(RunCommon());
  EXPECT_TRUE(ScreenHas(" SCAN ENABLE "));

  // Back from SCAN ENABLE the focus is on row 6; turning Scan off again
  // takes the mark away.
  toolkit::InitWindows();
  Keys({Down, Down, Down, Down, Down, Space, Right, Esc, Space});
  EXPECT_TRUE(RunCommon());
  EXPECT_FALSE(ScreenHas("SCAN ENABLE"));
  EXPECT_EQ(State().SysFocusIndex, 6);
  EXPECT_EQ(Text(12, 61, 6), "      ");
  EXPECT_EQ(Text(12, 50, 9), " DISABLE ");
}

TEST_F(CommonDataTest, SubScreensStoreOnTheirOwnOkAndCancelOfTheParentKeepsIt) {
  Common().FirstDigitDelay = 1;
  Common().HomeGroup = 0;
  // Row 7, Right opens DTMF; "+" makes the delay 1.0 s; Tab Enter is its OK;
  // back on row 7 of COMMON DATA, Esc.
  Keys({Up, Right, Plus, Tab, Enter, Esc});
  EXPECT_FALSE(RunCommon());
  // The delay counts half seconds, so 1.0 s is stored as 2. It survives the Esc because the OK of
  // the sub-screen had already stored it.
  EXPECT_EQ(Common().FirstDigitDelay, 2);
  EXPECT_EQ(State().SysFocusIndex, 7);
}

TEST_F(CommonDataTest, TheTypedHomeGroupGoesWithTheWorkCopyIntoASubScreen) {
  Layout({{0, 3}});
  Common().HomeSystem = 1;
  Common().HomeGroup = 1;
  // Typed 3, then the DTMF row clicked (the click leaves row 2 with its
  // rules), DTMF cancelled, and OK.
  TypeHomeGroup("3");
  console.PushClick(13, 52);
  Keys({Esc, Tab, Enter});
  EXPECT_FALSE(RunCommon());
  // No Enter confirmed the 3; leaving the row by the click was enough to take it over, and
  // cancelling DTMF did not lose it.
  EXPECT_EQ(Common().HomeGroup, 3);
}

TEST_F(CommonDataTest, CancelStoresNothing) {
  // This must be a copy: a reference would compare the live record with itself and pass whatever
  // Cancel did.
  const CommonDataRecord before = Common();
  // Home System and the tag timer are both changed first; then one Tab reaches OK and the next
  // Cancel.
  Keys({Plus, Down, Down, Plus, Tab, Tab, Enter});
  EXPECT_FALSE(RunCommon());
  EXPECT_TRUE(Common() == before);
  EXPECT_EQ(State().CommonDataSet, 0);
}

TEST_F(CommonDataTest, DtmfDelayShowsHalfSecondsOrDisable) {
  Common().FirstDigitDelay = 1;
  Common().AniTiming = 8;
  Data().AniCode = "12*";
  EXPECT_TRUE(RunDtmf());
  EXPECT_EQ(Text(4, 46, 6), " DTMF ");
  EXPECT_EQ(Text(6, 22, 48), "First Digit Delay" + std::string(9, ' ') + "[+/-] :  0.5      sec.");
  // The text is looked up one place above the stored value, so 8 shows entry 9.
  EXPECT_EQ(Text(7, 48, 23), "[+/-] : " + AniTimingTexts[9].str() + " msec.");
  EXPECT_EQ(Text(8, 22, 51), "ANI code  [16-digit: 0-9,*,#,P] :  12*" + std::string(13, ' '));
  EXPECT_EQ(Attribute(6, 22), Inverse);

  toolkit::InitWindows();
  Keys({Minus});
  EXPECT_TRUE(RunDtmf());
  // At 0 the unit goes as well: the 16 characters compared reach over the place where "sec."
  // stood.
  EXPECT_EQ(Text(6, 56, 16), " DISABLE        ");
}

TEST_F(CommonDataTest, AniCodeIsCheckedAndStoredPadded) {
  struct Case {
    std::string typed;
    bool accepted;
    std::string stored;
  };
  const std::vector<Case> cases = {
      {"12P*#", true, "12P*#"},
      {"12p", true, "12P"},  // typed lower case, shown and stored upper case
      {"12A", false, ""},
      {"", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    toolkit::InitWindows();
    Data().AniCode = "9";
    State().PasswordLockout = 0;
    // Two Downs reach the ANI code, and one Delete is enough to empty it, as the old code is the
    // single character 9.
    Keys({Down, Down, Delete});
    Type(c.typed);
    Keys({Enter});
    // The first Enter leaves the field and checks it, the second presses OK. A refused code gets
    // no second Enter, which would answer the box the test wants to see.
    if (c.accepted) Keys({Enter});
    const bool waiting = RunDtmf();
    EXPECT_EQ(waiting, !c.accepted);
    if (c.accepted) {
      // Stored codes are padded with blanks to 16 characters, so the expected text is padded too
      // before the comparison.
      EXPECT_EQ(Data().AniCode.str(), PadCut(c.stored, 16));
    } else {
      EXPECT_TRUE(ScreenHas("ANI code should only contain 0-9, *, #, P"));
      EXPECT_EQ(Data().AniCode.Trimmed(), "9");
    }
  }
}

TEST_F(CommonDataTest, DtmfKeepsThePttHoldTimeAndCancelStoresNothing) {
  Common().PttHoldTime = 7;
  Common().AniTiming = 0;
  Keys({Down, Minus, Tab, Enter});
  EXPECT_FALSE(RunDtmf());
  // One Minus from 0 wraps to 8, the top of the range.
  EXPECT_EQ(Common().AniTiming, 8);
  EXPECT_EQ(Common().PttHoldTime, 7);

  Keys({Plus, Down, Plus, Esc});
  EXPECT_FALSE(RunDtmf());
  // The stepped values existed in the work copy alone, so the 8 from the first run is still there.
  EXPECT_EQ(Common().AniTiming, 8);
  EXPECT_EQ(Common().FirstDigitDelay, 1);
}

TEST_F(CommonDataTest, ScanEnableStepsTogglesAndChangesTheIntervalAtOnce) {
  // The interval is stored in tens of seconds and the delay in halves: 6 shows as 60, and 7 as
  // 3.5.
  Common().ScanIntervalTimer = 6;
  Common().RxScanResumeDelay = 7;
  EXPECT_TRUE(RunScan());
  EXPECT_EQ(Text(6, 38, 13), " SCAN ENABLE ");
  EXPECT_EQ(Text(8, 22, 40), "Scan Revert" + std::string(13, ' ') + "[space] :  BUSY ");
  EXPECT_EQ(Text(9, 22, 47), "RX Scan Resume Delay" + std::string(6, ' ') + "[+/-] :  3.5     sec.");
  EXPECT_EQ(Text(12, 48, 21), "[+/-] :  60      sec.");
  EXPECT_EQ(Attribute(8, 22), Inverse);
  EXPECT_EQ(Attribute(8, 57), Inverse);

  // The interval stepped from 60 to DISABLE stays so after Cancel; the work
  // copies do not.
  toolkit::InitWindows();
  Keys({Space, Down, Minus, Down, Down, Down, Plus, Esc});
  EXPECT_FALSE(RunScan());
  // One Plus from 6 wraps to 0, which the screen shows as DISABLE.
  EXPECT_EQ(Common().ScanIntervalTimer, 0);
  EXPECT_EQ(Common().ScanRevert, 0);
  EXPECT_EQ(Common().RxScanResumeDelay, 7);

  Keys({Space, Down, Minus, Down, Space, Down, Plus, Down, Plus, Enter, Enter});
  EXPECT_FALSE(RunScan());
  EXPECT_EQ(Common().ScanRevert, 1);
  EXPECT_EQ(Common().RxScanResumeDelay, 6);
  EXPECT_EQ(Common().TxScanRevert, 1);
  EXPECT_EQ(Common().TxScanResumeDelay, 11);
  // The cancelled run left the interval at 0, so a single Plus makes it 1; this check depends on
  // the run before it.
  EXPECT_EQ(Common().ScanIntervalTimer, 1);
}

TEST_F(CommonDataTest, ScanIntervalDisableHidesItsUnit) {
  Common().ScanIntervalTimer = 0;
  Common().TxScanResumeDelay = 0;
  EXPECT_TRUE(RunScan());
  // The 14 characters from column 56 take in columns 65 to 68, where "sec." would stand.
  EXPECT_EQ(Text(12, 56, 14), " DISABLE      ");
  EXPECT_EQ(Text(11, 56, 14), " DISABLE      ");
}

TEST_F(CommonDataTest, HelpShowsEachScreensTopic) {
  struct Case {
    void (*screen)();
    int topic;
  };
  for (const Case& c : {Case{EditCommonData, 3}, Case{EditDtmfData, 5}, Case{EditScanData, 6}}) {
    SCOPED_TRACE(c.topic);
    toolkit::InitWindows();
    // Cleared so that a topic left by the case before cannot satisfy the check.
    State().ContextCode = 0;
    Keys({F1});
    EXPECT_TRUE(RunUntilInputEnds(c.screen));
    EXPECT_EQ(State().ContextCode, c.topic);
    // An ASSERT, because the value is dereferenced right after and the test must not go on without
    // it.
    ASSERT_TRUE(HelpTextFor(c.topic).has_value());
    // The help's first line stands in its box over the screen.
    const std::string text = HelpTextFor(c.topic)->text;
    // Takes the text up to the first '|', or 20 characters when the bar comes later or is absent.
    // The cut may fall on a blank, hence the trim.
    EXPECT_TRUE(ScreenHas(TrimBlanks(text.substr(0, std::min(text.find('|'), std::size_t{20})))));
  }
}

// The function works on State().Kbd and trims it in place, even when it reports the text as
// invalid. Blanks inside the text are accepted, as "12 34" shows, and so is a lower-case p, which
// is left as typed.
TEST(IsInvalidDtmfString, TrimsKbdAndChecksTheDigits) {
  struct Case {
    std::string text;
    int invalid;
    std::string trimmed;
  };
  const std::vector<Case> cases = {
      {"  12 34  ", 0, "12 34"}, {"", 0, ""},     {"0123456789*#Pp", 0, "0123456789*#Pp"},
      {"12A", 1, "12A"},         {" + ", 1, "+"}, {"   ", 0, ""},
  };
  for (const Case& c : cases) {
    State().Kbd = c.text;
    EXPECT_EQ(IsInvalidDtmfString(), c.invalid) << c.text;
    EXPECT_EQ(State().Kbd, c.trimmed);
  }
}

}  // namespace
}  // namespace mz::testing
