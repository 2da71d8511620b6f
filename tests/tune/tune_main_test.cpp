#include "tune/tune_main.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/terminal_console.h"
#include "tune/tune_fixture.h"

namespace tune {
namespace {

using Strings = std::vector<std::string>;
using tune_test::PtyRadio;
using tune_test::ShortAnswerTime;
using tune_test::TuneFixture;
using tune_test::FedTuneFixture;
using namespace std::chrono_literals;

const Strings InitTestModeLines = {"3101", "21006C0", "21006D3", "21006EF", "21006F0", "61"};
const Strings ReleaseLines = {"21006E1", "21006F0", "51", "210FFEE"};

// The whole program on a headless console against the in-test radio on COM1
// (and a device that doesn't exist on COM2).
struct ProgramFixture {
  platform::HeadlessConsole console{false};
  PtyRadio radio;
  std::array<std::string, platform::ScreenRows> atHello;

  ProgramFixture() {
    ::setenv("RADIO_COM1", radio.path().c_str(), 1);
    ::setenv("RADIO_COM2", "/nonexistent/tty-for-tune-tests", 1);
    // The program waits on the line while the radio answers: the screen it
    // shows then can be read safely.
    radio.SetResponder([this](const std::string& l) {
      if (l == "18") atHello = platform::ScreenText();
      return radio.SoundAnswer(l);
    });
  }
  void Keys(const std::string& text) { console.PushText(text); }
  void Extended(std::uint8_t scan) { console.PushExtended(scan); }
  // Runs the program until its end, or until the scripted keys run out.
  int Run(bool& keysRanOut) {
    keysRanOut = false;
    try {
      return TuneMain(ShortAnswerTime);
    } catch (const platform::ScriptExhausted&) {
      keysRanOut = true;
      return -1;
    }
  }
};

TEST(TuneMain, StartsGreetsTheRadioAndEndsFromTheMenu) {
  ProgramFixture p;
  p.Keys("xc31\r");
  p.Extended(platform::scan::Down);
  p.Keys("\x1b");
  bool ranOut = false;
  EXPECT_EQ(p.Run(ranOut), 0);
  EXPECT_FALSE(ranOut);
  Strings expected = {"18"};
  expected.insert(expected.end(), InitTestModeLines.begin(), InitTestModeLines.end());
  EXPECT_EQ(p.radio.Commands(), expected) << "ESC still sends the test-mode set-up before the end";

  EXPECT_EQ(p.atHello[9].substr(15, 47), "Please connect the radio, hold down VOL.SET key");
  EXPECT_EQ(p.atHello[10].substr(15, 48), "while turning on the MZ410T then press ENTER key");
  EXPECT_EQ(platform::ScreenRowText(10), std::string(80, ' ')) << "the screen is cleared at the end";
  EXPECT_EQ(platform::GetCell(10, 10).attribute, 0x07);
}

TEST(TuneMain, MenuShowsTheSevenItemsAndTheArrowsWrapDownToTxPowerAndUpToSquelch) {
  TuneFixture f;
  f.state.SEL = 1;
  ShowAdjustMenu(f.state);
  const auto screen = platform::ScreenText();
  EXPECT_EQ(screen[2].substr(24, 29), "VELMORE TWO-WAY RADIO COMPANY");
  EXPECT_EQ(screen[3].substr(31, 16), "MZ410T  VER 1.5S");
  EXPECT_EQ(screen[8].substr(24, 30), "ADJUSTMENT MENU FOR THE MZ410T");
  EXPECT_EQ(screen[10].substr(25, 30), "\xc9" + std::string(28, '\xcd') + "\xbb");
  const char* items[] = {"RESTORE DEFAULT SETTING", "TX POWER", "MIC. SENSITIVITY", "TX LIMITING",
                         "MODULATION BALANCE", "TONE DEVIATION", "SQUELCH"};
  for (int item = 1; item <= 7; ++item) {
    EXPECT_EQ(screen[static_cast<std::size_t>(11 + item)].substr(25, 30),
              "\xba  " + (items[item - 1] + std::string(26, ' ')).substr(0, 26) + "\xba");
    EXPECT_EQ(platform::GetCell(12 + item, 30).attribute, item == 1 ? 0x71 : 0x17);
  }
  EXPECT_EQ(screen[23].substr(30, 17), "PRESS ESC TO EXIT");

  struct Case {
    int from;
    std::vector<std::uint8_t> arrows;
    int sel;
  };
  const std::vector<Case> cases = {
      {7, {platform::scan::Down}, 2}, {1, {platform::scan::Up}, 7}, {3, {platform::scan::Down, platform::scan::Down}, 5},
      {2, {platform::scan::Up, platform::scan::Up}, 7}};
  for (const Case& c : cases) {
    f.state.SEL = c.from;
    ShowAdjustMenu(f.state);
    for (std::uint8_t scan : c.arrows) f.console.PushExtended(scan);
    f.console.PushText("q\r");
    MenuKeyLoop(f.state);
    EXPECT_EQ(f.state.SEL, c.sel);
    EXPECT_EQ(platform::GetCell(12 + c.sel, 30).attribute, 0x71);
    EXPECT_EQ(platform::GetCell(12 + c.from, 30).attribute, c.from == c.sel ? 0x71 : 0x17);
  }
  f.console.PushKey("\x1b");
  MenuKeyLoop(f.state);
  EXPECT_EQ(f.state.SEL, 0);
}

TEST(TuneMain, AnItemEndsWithTheRadioReleasedAndTheMenuOnTheSameItem) {
  ProgramFixture p;
  p.Keys("m1\r");
  p.Extended(platform::scan::Down);
  p.Keys("\r\x1b\x1b\x1b");
  bool ranOut = false;
  EXPECT_EQ(p.Run(ranOut), -1);
  ASSERT_TRUE(ranOut);
  const Strings commands = p.radio.Commands();
  ASSERT_GE(commands.size(), 4u);
  EXPECT_EQ(Strings(commands.end() - 4, commands.end()), ReleaseLines);
  EXPECT_EQ(platform::GetCell(14, 30).attribute, 0x70) << "TX POWER stays highlighted (monochrome colours)";
}

TEST(TuneMain, AnItemLeftByAnErrorStillReleasesTheTransmitter) {
  ProgramFixture p;
  p.Keys("c1\r");
  p.Extended(platform::scan::Down);
  p.Keys("\r");  // TX POWER, then the keys run out with the radio keyed
  bool ranOut = false;
  p.Run(ranOut);
  ASSERT_TRUE(ranOut);
  const Strings commands = p.radio.Commands();
  EXPECT_NE(std::find(commands.begin(), commands.end(), "210FFED"), commands.end());
  EXPECT_EQ(Strings(commands.end() - 4, commands.end()), ReleaseLines);
}

bool ScreenShows(const std::string& text) {
  for (const std::string& row : platform::ScreenText()) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

// Lines the radio gets from Enter on TX POWER to band 1 keyed: the test-mode
// set-up, the three reads and the band's set-up.
constexpr std::size_t LinesToBand1Keyed = 6 + 3 + 15;

// A radio that takes writes its own way costs each line its second at most,
// and nobody is warned of anything.
TEST(TuneMain, RadiosThatTakeWritesTheirOwnWayKeepThePaceAndRaiseNoWarning) {
  for (FedTuneFixture::Writes writes :
       {FedTuneFixture::Writes::Acknowledged, FedTuneFixture::Writes::EchoOnly, FedTuneFixture::Writes::Silent}) {
    SCOPED_TRACE(static_cast<int>(writes));
    FedTuneFixture f;
    f.memory[0x0A] = 0x30;
    f.writes = writes;
    f.state.SEL = 2;
    f.Keys("\r\x1b\x1b");
    EXPECT_TRUE(RunMenuItem(f.state));
    const std::optional<std::chrono::milliseconds> keyed = f.MomentOf("210FFED");
    ASSERT_TRUE(keyed);
    EXPECT_LE(*keyed, LinesToBand1Keyed * 1200ms);
    EXPECT_LE(f.Count("18"), 2u);
    EXPECT_FALSE(ScreenShows("ERROR!"));
    EXPECT_EQ(f.memory[0x1A], 0x00);
    EXPECT_EQ(f.Count("11000A30") + f.Count("11001A00") + f.Count("11002A00"), 3u);
    const Strings commands = f.Commands();
    ASSERT_GE(commands.size(), ReleaseLines.size());
    const std::size_t tail = f.Commands().back() == "18" ? 1 : 0;  // a radio that takes writes silently is asked after them
    EXPECT_EQ(Strings(commands.end() - 4 - static_cast<long>(tail), commands.end() - static_cast<long>(tail)), ReleaseLines);
  }
}

// The release at the end of an item is confirmed: a line refused or lost is
// sent again, and a release the radio keeps refusing is told.
TEST(TuneMain, TheReleaseIsSentAgainUntilTheRadioTakesItOrItIsTold) {
  struct Case {
    const char* name;
    std::string answer;  // to the mode line of the release
    int refusals;        // this many times, -1 always
    std::size_t modeLines;
    bool told;
  };
  const std::vector<Case> cases = {
      {"NAK once", "\x15", 1, 2, false},
      {"noise once", "\x01" "?%\r", 1, 2, false},
      {"lost once, the radio answers the hello", "", 1, 2, false},
      {"NAK every time", "\x15", -1, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FedTuneFixture f;
    int refused = 0;
    f.fault = [&](const std::string& command) -> std::optional<std::string> {
      if (command != "210FFEE" || (c.refusals >= 0 && refused >= c.refusals)) return std::nullopt;
      ++refused;
      return c.answer;
    };
    f.state.SEL = 2;
    f.Keys("\x1b\x1b\x1b");
    if (c.told) f.Enter();
    EXPECT_TRUE(RunMenuItem(f.state));
    EXPECT_EQ(f.Count("210FFEE"), c.modeLines);
    EXPECT_EQ(ScreenShows("THE RADIO DID NOT RELEASE THE TRANSMITTER"), c.told);
    EXPECT_EQ(ScreenShows("SWITCH IT OFF   (RETURN)"), c.told);
  }
}

TEST(TuneMain, ARadioGoneWhileKeyedIsToldSoonAfterEsc) {
  FedTuneFixture f;
  f.fault = [&](const std::string& command) -> std::optional<std::string> {
    if (command != "210FFED") return std::nullopt;
    f.gone = true;  // from the line after the keying on
    return std::string("\x06");
  };
  f.state.SEL = 2;
  f.Esc();
  f.Enter();  // the message
  EXPECT_TRUE(RunMenuItem(f.state));
  const std::chrono::milliseconds keyed = *f.MomentOf("210FFED");
  EXPECT_LE(std::chrono::duration_cast<std::chrono::milliseconds>(f.clock.Elapsed()) - keyed, 12s);
  EXPECT_TRUE(ScreenShows("NO ANSWER FROM THE RADIO"));
  EXPECT_TRUE(ScreenShows("SWITCH IT OFF   (RETURN)"));
  EXPECT_EQ(f.Count("21006B1"), 0u) << "band 2 must not follow";
  EXPECT_EQ(f.Count("210FFEE"), 1u) << "the release goes out once";
}

TEST(TuneMain, ARefusedStoreSendsItsReleaseOnce) {
  FedTuneFixture f;
  f.fault = [](const std::string& command) -> std::optional<std::string> {
    if (command.rfind("11", 0) == 0) return std::string("\x15");
    return std::nullopt;
  };
  f.state.SEL = 2;
  f.Enter();
  f.Enter();  // the message
  EXPECT_TRUE(RunMenuItem(f.state));
  EXPECT_TRUE(ScreenShows("ERROR!   THE RADIO DID NOT STORE THE SETTING"));
  const Strings commands = f.Commands();
  ASSERT_GE(commands.size(), 5u);
  EXPECT_EQ(commands[commands.size() - 5], "11000A00");
  EXPECT_EQ(Strings(commands.end() - 4, commands.end()), ReleaseLines);
}

// A refused store whose release is refused too: the transmitter comes first.
TEST(TuneMain, ARefusedStoreWithItsReleaseRefusedWarnsOfTheTransmitterFirst) {
  FedTuneFixture f;
  f.fault = [](const std::string& command) -> std::optional<std::string> {
    if (command.rfind("11", 0) == 0 || command == "210FFEE") return std::string("\x15");
    return std::nullopt;
  };
  f.state.SEL = 2;
  f.Enter();  // band 1; no key for the message that waits
  EXPECT_THROW(RunMenuItem(f.state), platform::ScriptExhausted);
  EXPECT_NE(platform::ScreenRowText(20).find("THE RADIO DID NOT RELEASE THE TRANSMITTER"), std::string::npos);
  EXPECT_NE(platform::ScreenRowText(22).find("ERROR!   IT MAY STILL BE TRANSMITTING - SWITCH IT OFF   (RETURN)"),
            std::string::npos);
  EXPECT_FALSE(ScreenShows("DID NOT STORE"));
}

// A radio that acknowledges its writes and answers one with less (nothing, or
// its echo alone) has lost that line: it is sent again, twice at most, and a
// line still lost is told; a store, a frequency line, the release, and the
// first write of all before the radio's way of answering is known.
TEST(TuneMain, ALineLostOnARadioThatAcknowledgesWritesIsSentAgainOrTold) {
  struct Case {
    const char* name;
    std::function<std::optional<std::string>(const std::string& command, int& hits)> fault;
    std::function<void(FedTuneFixture&)> keys;
    std::vector<std::pair<std::string, std::size_t>> counts;
    const char* told;  // nullptr: nothing
    bool releasedLast;
  };
  const std::string Right = platform::ExtendedKey(platform::scan::Right);
  const std::vector<Case> cases = {
      {"a store lost once",
       [](const std::string& c, int& hits) -> std::optional<std::string> {
         if (c == "11000A31" && hits++ == 0) return std::string();
         return std::nullopt;
       },
       [&](FedTuneFixture& f) { f.console.PushKey(Right); f.Keys("\r\x1b\x1b"); },
       {{"11000A31", 2}, {"11001A00", 1}}, nullptr, true},
      {"every store lost",
       [](const std::string& c, int&) -> std::optional<std::string> {
         if (c.rfind("11", 0) == 0) return std::string();
         return std::nullopt;
       },
       [](FedTuneFixture& f) { f.Keys("\r\r"); },
       {{"11000A30", 3}, {"21006B1", 0}}, "ERROR!   THE RADIO DID NOT STORE THE SETTING", true},
      {"band 2's frequency line lost",
       [](const std::string& c, int& hits) -> std::optional<std::string> {
         if (c == "63" && hits++ >= 1) return std::string();
         return std::nullopt;
       },
       [](FedTuneFixture& f) { f.Keys("\x1b\r"); },
       {{"63", 4}, {"11001A00", 0}, {"21006B2", 0}}, "THE RADIO DID NOT TAKE THE LINE 63", true},
      {"the release echoed, not carried out",
       [](const std::string& c, int&) -> std::optional<std::string> {
         if (c == "210FFEE") return std::string("\x01" "210FFEE\r");
         return std::nullopt;
       },
       [](FedTuneFixture& f) { f.Keys("\x1b\x1b\x1b\r"); },
       {{"210FFEE", 3}}, "THE RADIO DID NOT RELEASE THE TRANSMITTER", false},
      {"the first write of all lost, then every store",
       [](const std::string& c, int& hits) -> std::optional<std::string> {
         if ((c == "3101" && hits++ == 0) || c.rfind("11", 0) == 0) return std::string();
         return std::nullopt;
       },
       [](FedTuneFixture& f) { f.Keys("\r\r"); },
       {{"3101", 3}, {"11000A30", 3}}, "ERROR!   THE RADIO DID NOT STORE THE SETTING", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FedTuneFixture f;
    f.memory[0x0A] = 0x30;
    int hits = 0;
    f.fault = [&](const std::string& command) { return c.fault(command, hits); };
    f.state.SEL = 2;
    c.keys(f);
    EXPECT_TRUE(RunMenuItem(f.state));
    for (const auto& [command, count] : c.counts) EXPECT_EQ(f.Count(command), count) << command;
    if (c.told != nullptr) {
      EXPECT_TRUE(ScreenShows(c.told)) << c.told;
    } else {
      EXPECT_FALSE(ScreenShows("ERROR!"));
      EXPECT_EQ(f.memory[0x0A], 0x31);
    }
    if (c.releasedLast) {
      const Strings commands = f.Commands();
      ASSERT_GE(commands.size(), 4u);
      EXPECT_EQ(Strings(commands.end() - 4, commands.end()), ReleaseLines);
    }
  }
}

// A radio that echoes every line drops one byte of one echo; the rest of that
// line's answer comes a character time later. No later line takes it for its
// own answer: the readings come through, and a release refused is told.
TEST(TuneMain, OneGarbledEchoPutsNoLaterAnswerOutOfStep) {
  struct Case {
    const char* name;
    std::string garbled;  // the line whose echo loses a byte
    std::function<void(FedTuneFixture&)> keys;
    bool releaseRefused;
  };
  const std::vector<Case> cases = {
      {"before the readings", "61", [](FedTuneFixture& f) { f.Keys("\x1b\x1b\x1b"); }, false},
      {"a store, with the release refused", "11000A30", [](FedTuneFixture& f) { f.Keys("\r\x1b\x1b\r"); }, true},
      // Before the radio has shown how it answers: its first line, and its
      // first reading.
      {"the first line, with the release refused", "3101", [](FedTuneFixture& f) { f.Keys("\r\x1b\x1b\r"); },
       true},
      {"the first reading", "140000", [](FedTuneFixture& f) { f.Keys("\x1b\x1b\x1b"); }, false},
      {"a later reading", "140010", [](FedTuneFixture& f) { f.Keys("\x1b\x1b\x1b"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FedTuneFixture f;
    f.echo = true;
    f.memory[0x0A] = 0x30;
    f.memory[0x1A] = 0x48;
    f.memory[0x2A] = 0x4C;
    bool garbled = false;
    // Each character of an answer takes its time on the line, as at 9600
    // baud: what the radio says to one line can still be arriving while the
    // program sends the next.
    const auto paced = [](const std::string& bytes, int pause) {
      testsupport::Reply reply;
      for (char ch : bytes) reply.push_back({std::exchange(pause, 1), std::string(1, ch)});
      return reply;
    };
    f.pieces = [&](const std::string& command) -> std::optional<testsupport::Reply> {
      const std::string request = "\x01" + command + "\r";
      if (command == c.garbled && !garbled) {
        garbled = true;
        std::string echo = request;
        echo.erase(2, 1);
        testsupport::Reply reply = paced(echo, 1);
        for (testsupport::Piece& piece : paced(f.OwnAnswer(request), 2)) reply.push_back(std::move(piece));
        return reply;
      }
      if (c.releaseRefused && command == "210FFEE") return paced(request + "\x15", 1);
      return paced(f.Answer(request), 1);
    };
    f.state.SEL = 2;
    c.keys(f);
    EXPECT_TRUE(RunMenuItem(f.state));
    EXPECT_EQ(f.link.Way(), tune::WriteWay::EchoAck);
    EXPECT_FALSE(ScreenShows("NO ADJUSTMENT DATA"));
    EXPECT_EQ(f.Count("11000A30") + f.Count("11001A48") + f.Count("11002A4C"), c.garbled == "11000A30" ? 4u : 3u);
    EXPECT_EQ(ScreenShows("THE RADIO DID NOT RELEASE THE TRANSMITTER"), c.releaseRefused);
    EXPECT_FALSE(ScreenShows("DID NOT STORE"));
  }
}

// The warnings that wait for RETURN are on the terminal before they wait, and
// keys typed before they appeared don't answer them; a stop (SIGTSTP) waits
// until the technician has answered the transmitter's warning.
TEST(TuneMain, AWarningIsAnsweredOnlyByAKeyTypedAfterItAppeared) {
  struct Case {
    const char* name;
    std::function<std::optional<std::string>(FedTuneFixture& f, const std::string& command)> fault;
    const char* warning;
  };
  const std::vector<Case> cases = {
      {"the release refused",
       [](FedTuneFixture&, const std::string& c) -> std::optional<std::string> {
         if (c == "210FFEE") return std::string("\x15");
         return std::nullopt;
       },
       "IT MAY STILL BE TRANSMITTING - SWITCH IT OFF   (RETURN)"},
      {"the radio gone while keyed",
       [](FedTuneFixture& f, const std::string& c) -> std::optional<std::string> {
         if (c.rfind("11", 0) == 0) f.gone = true;
         return std::nullopt;
       },
       "IT MAY STILL BE TRANSMITTING - SWITCH IT OFF   (RETURN)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FedTuneFixture f;
    f.fault = [&](const std::string& command) { return c.fault(f, command); };
    f.state.SEL = 2;
    f.console.TypeAhead("\x1b\x1b\x1b\r");
    bool shown = false;
    bool stopHeld = false;
    f.console.OnPresent([&] {
      if (!shown && ScreenShows(c.warning)) {
        shown = true;
        stopHeld = platform::SuspensionHeld();
        f.console.PushKey("\r");
      }
    });
    EXPECT_TRUE(RunMenuItem(f.state));
    EXPECT_TRUE(shown) << "answered before it was on the terminal";
    EXPECT_TRUE(stopHeld) << "a stop was let through before the warning was answered";
    EXPECT_FALSE(platform::SuspensionHeld());
  }
}

// The program stopped (SIGTERM, a key script that runs out) while the radio
// transmits and refuses the release: the release is tried as at the end of an
// item, a few seconds at most, and the technician is left a line to read.
TEST(TuneMain, AStopWithTheReleaseRefusedTriesItAndLeavesANote) {
  for (bool refused : {true, false}) {
    SCOPED_TRACE(refused ? "refused" : "taken");
    platform::SetLeavingNote("");
    FedTuneFixture f;
    f.fault = [&](const std::string& command) -> std::optional<std::string> {
      if (refused && command == "210FFEE") return std::string("\x15");
      return std::nullopt;
    };
    f.state.SEL = 2;
    EXPECT_THROW(RunMenuItem(f.state), platform::ScriptExhausted);
    const std::chrono::milliseconds keyed = *f.MomentOf("210FFED");
    EXPECT_LE(std::chrono::duration_cast<std::chrono::milliseconds>(f.clock.Elapsed()) - keyed, 5s);
    EXPECT_EQ(f.Count("210FFEE"), refused ? 3u : 1u);
    EXPECT_EQ(platform::LeavingNote().find("SWITCH IT OFF") != std::string::npos, refused) << platform::LeavingNote();
    platform::SetLeavingNote("");
  }
}

// A refused store after a refused release: the store's message comes once
// the warning has been answered, and the warning's rows are clear by then.
TEST(TuneMain, AMessageAfterTheTransmittersWarningComesOnAClearedScreen) {
  FedTuneFixture f;
  f.fault = [](const std::string& command) -> std::optional<std::string> {
    if (command.rfind("11", 0) == 0 || command == "210FFEE") return std::string("\x15");
    return std::nullopt;
  };
  f.state.SEL = 2;
  f.Enter();  // band 1
  f.Enter();  // the warning; no key for the store's message
  EXPECT_THROW(RunMenuItem(f.state), platform::ScriptExhausted);
  EXPECT_NE(platform::ScreenRowText(20).find("ERROR!   THE RADIO DID NOT STORE THE SETTING"), std::string::npos);
  EXPECT_EQ(platform::ScreenRowText(22).find("SWITCH IT OFF"), std::string::npos) << platform::ScreenRowText(22);
}

TEST(TuneMain, APortErrorIsShownWhole) {
  ProgramFixture p;
  const std::string path = "/nonexistent/a-serial-adapter-with-a-name-that-runs-on-and-on-and-on-tty";
  ::setenv("RADIO_COM2", path.c_str(), 1);
  p.Keys("c2");
  bool ranOut = false;
  p.Run(ranOut);
  ASSERT_TRUE(ranOut);
  // The reason from column 10 on, over as many rows as it takes.
  auto text = [](int row) {
    std::string t = platform::ScreenRowText(row).substr(9);
    return t.substr(0, t.find_last_not_of(' ') + 1);
  };
  const std::string joined = text(13) + text(14);
  EXPECT_NE(joined.find(path), std::string::npos) << joined;
  EXPECT_GT(joined.size(), path.size() + 10) << "the reason is cut: " << joined;
  EXPECT_NE(platform::ScreenRowText(15).find("ERROR!   Device unavailable   (RETURN)"), std::string::npos);
}

TEST(TuneMain, ASilentRadioIsToldToTheTechnicianBeforeTheEnd) {
  ProgramFixture p;
  p.radio.SetResponder([](const std::string&) { return std::string(); });
  p.Keys("c1\r");
  bool ranOut = false;
  p.Run(ranOut);
  ASSERT_TRUE(ranOut) << "the program waits on its message";
  EXPECT_EQ(p.radio.Commands(), Strings(5, "18"));
  EXPECT_NE(platform::ScreenRowText(15).find("ERROR!   NO ANSWER FROM THE RADIO   (RETURN)"), std::string::npos);

  ProgramFixture again;
  again.radio.SetResponder([](const std::string&) { return std::string(); });
  again.Keys("c1\r\r");
  EXPECT_EQ(again.Run(ranOut), 1);
  EXPECT_FALSE(ranOut);
}

TEST(TuneMain, APortThatCannotBeOpenedIsReported) {
  ProgramFixture p;
  p.Keys("c2");
  bool ranOut = false;
  p.Run(ranOut);
  ASSERT_TRUE(ranOut);
  EXPECT_NE(platform::ScreenRowText(13).find("/nonexistent/tty-for-tune-tests"), std::string::npos);
  EXPECT_NE(platform::ScreenRowText(15).find("ERROR!   Device unavailable   (RETURN)"), std::string::npos);
}

TEST(TuneMain, ALostLineEndsTheProgramWithItsReason) {
  ProgramFixture p;
  p.radio.HangUpAfter("3101");
  p.Keys("c1\r\r");  // RESTORE DEFAULT SETTING: the line goes during the set-up
  bool ranOut = false;
  const auto start = std::chrono::steady_clock::now();
  p.Run(ranOut);
  ASSERT_TRUE(ranOut);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_NE(platform::ScreenRowText(12).find("ERROR!   Device I/O error   (RETURN)"), std::string::npos);
}

// The line hung up while the radio transmits: the I/O error says too that
// the radio may still be transmitting.
TEST(TuneMain, ALineLostWhileKeyedTellsToSwitchTheRadioOff) {
  ProgramFixture p;
  p.radio.HangUpAfter("210FFED");
  p.Keys("c1\r");
  p.Extended(platform::scan::Down);
  p.Keys("\r\x1b");  // TX POWER keyed, then ESC stores on a line that is gone
  bool ranOut = false;
  p.Run(ranOut);
  ASSERT_TRUE(ranOut) << "the program waits on its message";
  EXPECT_TRUE(ScreenShows("ERROR!   Device I/O error   (RETURN)"));
  EXPECT_TRUE(ScreenShows("THE RADIO MAY STILL BE TRANSMITTING - SWITCH IT OFF"));
}

}  // namespace
}  // namespace tune
