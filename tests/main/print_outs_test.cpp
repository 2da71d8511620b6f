// The print-outs: their text against a print-out written by hand
// (tests/data/print), and the print on LPT1 through a file, a failing
// spooler and a missing directory.

#include "main/print_outs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "frame_fixture.h"
#include "platform/printer.h"
#include "support/live_processes.h"

namespace mz::testing {
namespace {

std::string GoldenPrintOut(const std::string& name) {
  std::string dir;
  if (const char* env = std::getenv("RADIO_TEST_DATA")) {
    dir = std::string(env) + "/print/";
  } else {
    const std::string here = __FILE__;
    dir = here.substr(0, here.rfind('/')) + "/../data/print/";
  }
  std::ifstream in(dir + name, std::ios::binary);
  EXPECT_TRUE(in) << "missing golden print-out " << name;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The configuration of the golden print-out: one system of each kind, with
// scan on, a DTMF memory, a timed TX time-out and flagged repeater channels.
ProgrammingData SmallConfiguration() {
  ProgrammingData d;
  d.NumSystems = 3;
  d.NumGroups = 4;
  d.SerialNumber = "12345678";
  d.SystemGroupRange[1] = 1, d.SystemGroupRange[11] = 2;
  d.SystemGroupRange[2] = 3, d.SystemGroupRange[12] = 3;
  d.SystemGroupRange[3] = 4, d.SystemGroupRange[13] = 4;

  CommonDataRecord& c = d.CommonData;
  c.HomeSystem = 1;
  c.HomeGroup = 2;
  c.SystemTagTimer = 5;
  c.ScanFunction = 1;
  c.ScanRevert = 1;
  c.ScanIntervalTimer = 2;
  d.DtmfMemories[1] = " 555*12#";

  SystemRecord& conv = d.Systems[1];
  conv.SystemType = SystemTypeConventional;
  conv.SystemTag = "BASE";
  conv.BorderOffset = 1;
  conv.TxTimeoutTimer = 1;
  conv.TxTimeoutTime = 3;
  conv.BusyLockOut = 1;
  conv.PhoneConnect() = "123";
  GroupRecord& g1 = d.Groups[1];
  g1.Owner = 1, g1.GroupTag = "GRP1", g1.FccChannel = 5, g1.Simplex = 1;
  g1.RxToneKind = 1, g1.RxTone = 5, g1.TxToneKind = 2, g1.TxTone = 104;
  g1.ToneLockOut = 1, g1.AniTransmitSequence = 1;
  GroupRecord& g2 = d.Groups[2];
  g2.Owner = 1, g2.GroupTag = "GRP2", g2.TxToneKind = 3;

  SystemRecord& moto = d.Systems[2];
  moto.SystemType = SystemTypeMotorola;
  moto.MotorolaStoredMark = 1;
  moto.SystemTag = "TRUNK";
  moto.SystemId = "1A";
  moto.SystemChannels[1] = 5, moto.SystemChannels[2] = 604, moto.SystemChannels[5] = 830;
  moto.EndOfTxTone = 1, moto.TalkPermit = 1, moto.FiveChannelRestriction = 1, moto.PhoneInterconnect = 1;
  moto.FloatingSystem = 1, moto.FloatingGroup = 2, moto.BusyScanHold = 1;
  GroupRecord& g3 = d.Groups[3];
  g3.Owner = 2, g3.GroupTag = "TALK", g3.FleetNumber = "12", g3.SizeCode = 2;
  g3.UnitNumber = "7F", g3.Subfleet = "3", g3.Failsoft = "639";

  SystemRecord& ltr = d.Systems[3];
  ltr.SystemType = SystemTypeLtr;
  ltr.Area = 1;
  ltr.SystemChannels[1] = 10, ltr.SystemChannelFlags[1] = 1;
  ltr.SystemChannels[2] = 30, ltr.SystemChannelFlags[2] = 3;
  ltr.SystemChannels[6] = 20, ltr.SystemChannelFlags[6] = 7;
  ltr.SystemChannels[20] = 604, ltr.SystemChannelFlags[20] = 4;
  ltr.ScanTiming = 10, ltr.GroupMemory = 0, ltr.TalkAroundKey = 1;
  ltr.InterconnectId() = "25", ltr.DisconnectCode = "*";
  ltr.BusyCallBack = 1, ltr.BlockDecodeTime() = 4;
  GroupRecord& g4 = d.Groups[4];
  g4.Owner = 3, g4.GroupTag = "CREW", g4.HomeChannel() = 5, g4.TxId = 12, g4.Rx2Id = 250;
  g4.StartBlockDecodeId = 1, g4.EndBlockDecodeId = 2, g4.GroupType() = 1;
  return d;
}

std::vector<std::string> LinesFrom(const std::vector<std::string>& lines, const std::string& start, int count) {
  const auto at = std::find(lines.begin(), lines.end(), start);
  if (at == lines.end()) return {};
  return {at, at + std::min<std::ptrdiff_t>(count, lines.end() - at)};
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(PrintOutTextTest, HalfStepsPaddedDigitsAndChannelCodes) {
  struct HalfCase {
    int value;
    std::string text;
  };
  for (const HalfCase& c : {HalfCase{0, " 0.0  sec."}, HalfCase{1, " 0.5  sec."}, HalfCase{7, " 3.5  sec."},
                            HalfCase{20, " 10.0  sec."}, HalfCase{255, " 127.5  sec."}}) {
    EXPECT_EQ(HalfStepText(c.value, "  sec."), c.text) << c.value;
  }
  EXPECT_EQ(PaddedDigits("  7F ", 3), "07F");
  EXPECT_EQ(PaddedDigits("   ", 3), "000");  // a blank Fleet Number prints 000
  EXPECT_EQ(PaddedDigits("12345", 4), "12345");
  EXPECT_EQ(PaddedDigits(" AB ", 0), "AB");
  EXPECT_EQ(ChannelCodeText(0), "   ");
  EXPECT_EQ(ChannelCodeText(5), "005");
  EXPECT_EQ(ChannelCodeText(123), "123");
}

TEST(PrintOutTextTest, ConfigurationMatchesTheHandWrittenPrintOut) {
  EXPECT_EQ(PrinterBytes(ConfigurationPrintOut(SmallConfiguration(), "FIELD UNITS")),
            GoldenPrintOut("configuration.prn"));
}

TEST(PrintOutTextTest, EmptyConfigurationPrintsNoSystemAndTheCommonData) {
  ProgrammingData d;
  d.CommonData.HomeGroup = 3;  // ignored while there is no home system
  const std::vector<std::string> lines = ConfigurationPrintOut(d, " ");
  const std::string p5(5, ' ');
  EXPECT_EQ(lines[4], "");  // no title, no serial number: the heading follows the page header
  EXPECT_EQ(lines[5], std::string(18, ' ') + "************ MZ 417T ************");
  EXPECT_TRUE(Contains(lines, p5 + "No system available"));
  EXPECT_TRUE(Contains(lines, p5 + "Home System" + std::string(22, ' ') + ": None"));
  EXPECT_TRUE(Contains(lines, p5 + "Home Group" + std::string(23, ' ') + ": None"));
  // Scan off: no scan lines and no empty line before the scan function.
  EXPECT_EQ(LinesFrom(lines, p5 + "Phone Time-out Timer  (Trunking) : Disable", 4),
            (std::vector<std::string>{p5 + "Phone Time-out Timer  (Trunking) : Disable",
                                      p5 + "Scan function" + std::string(20, ' ') + ": Disable", "",
                                      p5 + "DTMF Function:"}));
  // A form feed and the header of page 2 follow, then the final form feed.
  const std::vector<std::string> tail(lines.end() - 6, lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"\f", std::string(34, ' ') + "- Page 2 -", "", "", "", "\f"}));
}

TEST(PrintOutTextTest, SystemWithoutGroupsShowsOnlyItsGroupHeading) {
  ProgrammingData d;
  d.NumSystems = 1;
  d.Systems[1].SystemType = SystemTypeConventional;
  const std::vector<std::string> lines = ConfigurationPrintOut(d, " ");
  const std::string p5(5, ' ');
  EXPECT_TRUE(Contains(lines, p5 + "System  1  ( CONVENTIONAL   ) does not have any group"));
  EXPECT_EQ(LinesFrom(lines, p5 + "Group Information:", 3),
            (std::vector<std::string>{p5 + "Group Information:", "", ""}));
  EXPECT_EQ(LinesFrom(lines, p5 + "Group Information:", 4)[3],
            p5 + "Talk Around Key" + std::string(10, ' ') + ": Disable");
}

TEST(PrintOutTextTest, LongConfigurationIsPagedWithoutLosingAGroup) {
  // Ten systems of every kind sharing 99 groups.
  ProgrammingData d;
  d.NumSystems = 10;
  int g = 0;
  for (int s = 1; s <= 10; ++s) {
    d.Systems[s].SystemType = s % 3;
    d.SystemGroupRange[s] = g + 1;
    for (int k = 0; k < (s == 10 ? 9 : 10); ++k) {
      d.Groups[++g].Owner = s;
      d.Groups[g].GroupTag = "#" + std::to_string(g);
    }
    d.SystemGroupRange[s + 10] = g;
  }
  d.NumGroups = g;
  const std::vector<std::string> lines = ConfigurationPrintOut(d, "TITLE");

  int page = 1;
  int pageLines = 0;
  int groupLines = 0;
  ASSERT_EQ(lines[0], std::string(34, ' ') + "- Page 1 -");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ++pageLines;
    if (lines[i] == "\f") {
      if (i + 1 == lines.size()) break;
      ++page;
      EXPECT_EQ(lines[i + 1], std::string(34, ' ') + "- Page" + " " + std::to_string(page) + " -");
      // A page breaks only at a page check, a few lines past 56 at most.
      EXPECT_LE(pageLines, 68) << "page " << page - 1;
      pageLines = 0;
    }
    if (lines[i].starts_with("        Group #") || lines[i].starts_with("        #")) ++groupLines;
  }
  EXPECT_GT(page, 5);
  EXPECT_EQ(groupLines, 99);
  EXPECT_EQ(lines.back(), "\f");
}

TEST(PrintOutTextTest, FccCodeListHas360RowsOnEightPages) {
  const std::vector<std::string> lines = FccCodeList();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "\f"), 8);
  const std::string p5(5, ' ');
  const std::vector<std::string> head(lines.begin(), lines.begin() + 6);
  EXPECT_EQ(head, (std::vector<std::string>{
                      "", std::string(12, ' ') + "********************  FCC Codes  ********************", "",
                      p5 + "Code   RX Freq.   TX Freq.            Code   RX Freq.   TX Freq.", "",
                      "      001   851.0125   806.0125             361   860.0125   815.0125"}));
  std::vector<std::string> rows;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(rows),
               [](const std::string& l) { return l.starts_with("      ") && l.size() == 69; });
  ASSERT_EQ(rows.size(), 360u);
  EXPECT_EQ(rows[300], "      301   858.5125   813.5125             715   867.5125   822.5125");
  // The right column carries the codes of the five blocks from 601 up.
  EXPECT_EQ(rows[359], "      360   859.9875   814.9875             830   868.9875   823.9875");
  // Page 8: its header, rows 351-360 and the form feed.
  const std::vector<std::string> last(lines.end() - 11, lines.end());
  EXPECT_EQ(last.front(), rows[350]);
  EXPECT_EQ(last.back(), "\f");
  EXPECT_EQ(*(lines.end() - 12), "");
}

// The print on LPT1, to a file or a command named by RADIO_LPT1.
class PrintCommandTest : public FrameTest {
 protected:
  PrintCommandTest() {
    console.SetPatience(2000);
    dir_ = std::filesystem::temp_directory_path() / ("print_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    target_ = dir_ / "lpt1.prn";
    UseTarget(target_.string());
  }
  ~PrintCommandTest() override {
    platform::SetPrinterTimeLimit(std::chrono::milliseconds{0});
    ::unsetenv("RADIO_LPT1");
    std::filesystem::remove_all(dir_);
  }
  static void UseTarget(const std::string& target) { ::setenv("RADIO_LPT1", target.c_str(), 1); }
  std::string Printed() const { return FileBytes(target_); }
  static bool AnyWindowOpen() { return toolkit::WindowState().OpenCount > 0; }

  std::filesystem::path dir_;
  std::filesystem::path target_;
};

TEST_F(PrintCommandTest, ConfigurationGoesToThePrinterWithTheTypedTitle) {
  Data() = SmallConfiguration();
  console.PushText("field units");
  PressEnter();
  PrintConfiguration(1);
  EXPECT_EQ(Printed(), "  \r\n" + GoldenPrintOut("configuration.prn"));
  EXPECT_EQ(State().ErrorFlag, 0);
  EXPECT_EQ(console.bells(), 0);
  EXPECT_FALSE(AnyWindowOpen());
}

TEST_F(PrintCommandTest, FccCodeListAsksForNoTitle) {
  PrintConfiguration(2);
  EXPECT_EQ(Printed(), "  \r\n" + PrinterBytes(FccCodeList()));
  EXPECT_FALSE(AnyWindowOpen());
}

TEST_F(PrintCommandTest, CancelledTitleEndsAfterTheTestLine) {
  PressEsc();
  PrintConfiguration(1);
  EXPECT_EQ(Printed(), "  \r\n");
  EXPECT_EQ(State().ErrorFlag, 0);
  EXPECT_FALSE(AnyWindowOpen());
}

// After a cancelled title the print command still gets its time to take the
// test line; while the program waits for it, a box says so.
TEST_F(PrintCommandTest, CancelledTitleShowsTheWaitForTheCommand) {
  UseTarget("|cat > /dev/null; sleep 0.3");
  platform::SetPrinterTimeLimit(std::chrono::milliseconds{5000});
  bool boxWhileWaiting = false;
  console.OnPresent([&] {
    boxWhileWaiting = boxWhileWaiting || (ScreenHas("....Checking....") && !ScreenHas("PRINTOUT TITLE"));
  });
  PressEsc();
  PrintConfiguration(1);
  EXPECT_TRUE(boxWhileWaiting);
  EXPECT_EQ(State().ErrorFlag, 0);
  EXPECT_FALSE(AnyWindowOpen());
}

TEST_F(PrintCommandTest, EscEndsThePrintAtTheNextSectionWithoutFormFeed) {
  Data() = SmallConfiguration();
  PressEnter();  // no title
  PressEsc();    // waiting while the lines go out
  PrintConfiguration(1);
  const std::string printed = Printed();
  const std::string full = "  \r\n" + PrinterBytes(ConfigurationPrintOut(Data(), " "));
  ASSERT_LT(printed.size(), full.size());
  EXPECT_EQ(full.substr(0, printed.size()), printed);
  // The first test comes after the scan settings, before the DTMF memories.
  EXPECT_NE(printed.find("Scan Interval Timer"), std::string::npos);
  EXPECT_EQ(printed.find("DTMF"), std::string::npos);
  EXPECT_EQ(printed.find('\f'), std::string::npos);
  EXPECT_EQ(State().ErrorFlag, 0);
  EXPECT_FALSE(AnyWindowOpen());

  std::filesystem::remove(target_);
  PressEsc();
  PrintConfiguration(2);  // after the first block of ten rows
  const std::vector<std::string> list = FccCodeList();
  EXPECT_EQ(Printed(), "  \r\n" + PrinterBytes(std::vector<std::string>(list.begin(), list.begin() + 15)));
}

TEST_F(PrintCommandTest, PrinterInAMissingDirectoryIsReportedOnceAtTheTestLine) {
  UseTarget((dir_ / "missing" / "lpt1.prn").string());
  EXPECT_TRUE(RunUntilInputEnds([] { PrintConfiguration(1); }));
  EXPECT_TRUE(ScreenHas("Printer fault"));
  EXPECT_TRUE(ScreenHas("< Cancel >"));
  EXPECT_FALSE(ScreenHas("....Checking...."));  // the wait box is closed first
  toolkit::InitWindows();

  PressEnter();
  const int bells = console.bells();
  PrintConfiguration(1);
  EXPECT_EQ(State().ErrorFlag, 1);
  EXPECT_EQ(console.bells(), bells + 1);
  EXPECT_FALSE(ScreenHas("PRINTOUT TITLE"));
  EXPECT_FALSE(AnyWindowOpen());
  EXPECT_FALSE(std::filesystem::exists(dir_ / "missing"));
}

TEST_F(PrintCommandTest, FailingSpoolerIsReportedOnce) {
  // The command ends at once and fails: whether the lines meet a closed pipe
  // or the command's exit status tells, there is one fault and one message.
  // The message waits for a key (keys typed while the lines go out are
  // taken by the Esc tests).
  UseTarget("|exit 1");
  EXPECT_TRUE(RunUntilInputEnds([] { PrintConfiguration(2); }));
  EXPECT_TRUE(ScreenHas("Printer fault"));
  EXPECT_FALSE(ScreenHas("....Printing...."));
  EXPECT_EQ(State().ErrorFlag, 1);
  EXPECT_EQ(console.bells(), 1);
  toolkit::InitWindows();

  // The next print starts afresh.
  UseTarget(target_.string());
  PrintConfiguration(2);
  EXPECT_EQ(State().ErrorFlag, 0);
  EXPECT_EQ(Printed(), "  \r\n" + PrinterBytes(FccCodeList()));
}

// A printer that takes nothing: a FIFO whose reader has stopped reading with
// the pipe full. The wait box is on the terminal while the write waits.
TEST_F(PrintCommandTest, StalledPrinterShowsTheCheckingBoxUntilThePrinterFault) {
  const std::string fifo = (dir_ / "lpt1.fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  const std::string block(4096, 'x');
  while (::write(reader, block.data(), block.size()) > 0) {
  }
  while (::write(reader, "x", 1) > 0) {
  }
  UseTarget(fifo);
  platform::SetPrinterTimeLimit(std::chrono::milliseconds{300});
  bool boxShown = false;
  console.OnPresent([&] { boxShown = boxShown || ScreenHas("....Checking...."); });
  EXPECT_TRUE(RunUntilInputEnds([] { PrintConfiguration(1); }));
  ::close(reader);
  EXPECT_TRUE(boxShown);
  EXPECT_TRUE(ScreenHas("Printer fault"));
  EXPECT_EQ(State().ErrorFlag, 1);
  EXPECT_EQ(console.bells(), 1);
}

// A print command that doesn't end after the print-out (a sleep, a spooler
// that ignores TERM), however the print-out ended, gives the keyboard back
// after the time limit (or at Esc) with one "Printer fault", and nothing it
// started is left running.
TEST_F(PrintCommandTest, PrintCommandThatDoesNotEndIsAPrinterFault) {
  using namespace std::chrono;
  struct Case {
    const char* what;
    int kind;
    std::vector<std::string> keys;
    milliseconds limit;
    bool spooler;  // ignores TERM and leaves a child that does too
  };
  const Case cases[] = {
      {"after the last line", 2, {}, milliseconds{300}, false},
      {"spooler after the last line", 2, {}, milliseconds{300}, true},
      {"after Esc", 1, {"\r", "\x1b"}, milliseconds{300}, false},
      {"spooler after Esc", 1, {"\r", "\x1b"}, milliseconds{300}, true},
      {"after a cancelled title", 1, {"\x1b"}, milliseconds{300}, false},
      {"spooler after a cancelled title", 1, {"\x1b"}, milliseconds{300}, true},
      {"abandoned with Esc after Esc", 2, {"\x1b", "\x1b"}, milliseconds{60000}, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    toolkit::InitWindows();
    const int bells = console.bells();
    // A sleep of its own per case, to find what is left of it.
    const std::string marker = "100." + std::to_string(::getpid() % 1000) + std::to_string(++n);
    UseTarget(c.spooler ? "|sh -c \"trap '' TERM; (trap '' TERM; sleep " + marker + ") & sleep " + marker + "; sleep " +
                              marker + "\""
                        : "|sleep " + marker);
    platform::SetPrinterTimeLimit(c.limit);
    for (const std::string& key : c.keys) console.PushKey(key);
    const auto start = steady_clock::now();
    EXPECT_TRUE(RunUntilInputEnds([&] { PrintConfiguration(c.kind); }));
    EXPECT_LT(steady_clock::now() - start, seconds{3});
    EXPECT_TRUE(ScreenHas("Printer fault"));
    EXPECT_FALSE(ScreenHas("....Printing...."));
    EXPECT_EQ(State().ErrorFlag, 1);
    EXPECT_EQ(console.bells(), bells + 1);
    bool left = testsupport::AnyLiveProcessWith(marker);
    for (int i = 0; i < 100 && left; ++i) {
      std::this_thread::sleep_for(milliseconds{10});
      left = testsupport::AnyLiveProcessWith(marker);
    }
    EXPECT_FALSE(left);
  }
}

TEST_F(PrintCommandTest, TitleDialogTakesUpToFortyCharactersAndTrimsThem) {
  std::string title;
  EXPECT_TRUE(RunUntilInputEnds([&] { AskPrintoutTitle(title); }));
  EXPECT_EQ(Text(6, 24, 16), " PRINTOUT TITLE ");  // on the top frame line
  EXPECT_EQ(Text(7, 12, 26), "Enter up to 40 characters:");
  EXPECT_TRUE(ScreenHas("< OK >"));
  toolkit::InitWindows();

  struct TitleCase {
    std::vector<std::string> keys;
    int result;
    std::string title;
  };
  const std::vector<TitleCase> cases = {
      {{"  a b  ", "\r"}, 0, "A B"},
      {{"\r"}, 0, " "},
      {{std::string(45, 'x'), "\r"}, 0, std::string(40, 'X')},
      {{"abc", "\t", "\t", "\r"}, 1, " "},  // Tab to Cancel
      {{"abc", "\x1b"}, 1, " "},
  };
  for (const TitleCase& c : cases) {
    SCOPED_TRACE(c.keys.front());
    for (const std::string& k : c.keys) {
      if (k.size() == 1) {
        console.PushKey(k);
      } else {
        console.PushText(k);
      }
    }
    title = "old";
    EXPECT_EQ(AskPrintoutTitle(title), c.result);
    EXPECT_EQ(title, c.title);
    EXPECT_FALSE(AnyWindowOpen());
  }
}

}  // namespace
}  // namespace mz::testing
