/*
 * Checks the restore of a radio's default settings from parsing INI410T.DAT to the bytes sent and
 * the messages shown. The fixture file is edited as a string, parsed by ParseIniFile, and its
 * writes are compared in order with one fixed list, FixtureWrites. RestoreDefaults then sends them
 * to a simulated radio whose answers each test scripts, on real time through TuneFixture or on fed
 * time through FedLine. The last two tests drive ConfirmRestore, which finds the file in the
 * current directory, so they first move the process into a temporary one.
 */
#include "tune/restore_defaults.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/screen.h"
#include "platform/serial_port.h"
#include "support/fed_clock.h"
#include "support/scripted_line.h"
#include "tune/tune_fixture.h"

namespace tune {
namespace {

using Strings = std::vector<std::string>;
using tune_test::TuneFixture;
namespace fs = std::filesystem;

// RADIO_TEST_DATA wins whenever it is set. Otherwise the path is derived from this source file:
// tests/tune/restore_defaults_test.cpp gives tests/data.
fs::path TestData() {
  const char* dir = std::getenv("RADIO_TEST_DATA");
  return dir != nullptr ? fs::path(dir) : fs::path(__FILE__).parent_path().parent_path() / "data";
}

// Binary mode matters because the tests search the text for "\r\n". A file that can't be opened
// gives an empty string, which shows up as a parse fault and not here.
std::string Fixture() {
  std::ifstream in(TestData() / "tune" / "INI410T.DAT", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The writes of the fixture, where data line n holds n in hexadecimal and the
// lines of three or two bytes hold A1A2A3 (1), B1B2B3 (2), C1C2C3 (3), D1D2D3
// (4), E1E2E3 (8) and F1F2 (9).
const Strings FixtureWrites = {
    "0000A1", "0001A2", "0002A3", "000305", "00041C", "000516", "000619", "000723", "000826", "00091F",
    "000A13", "000BA1", "000CA2", "000DD3", "000E10", "000F22",
    "0010B1", "0011B2", "0012B3", "001827", "001306", "001A14", "001517", "00161A", "00141D", "001920",
    "001724", "001BE1", "001CE2", "001D0A", "001F0C",
    "0020C1", "0021C2", "0022C3", "002307", "002A15", "002518", "00261B", "00241E", "002921", "002725",
    "002BF1", "002CF2", "002D0D", "002E0E", "002F0F"};

// Joins each address with its digits and keeps the order: address 0003 with digits 05 becomes
// "000305", the form used in FixtureWrites.
Strings WritesOf(const IniFile& file) {
  Strings writes;
  for (const AdjustWrite& w : DefaultWrites(file.table)) writes.push_back(w.address + w.digits);
  return writes;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  // The search goes on after the inserted text, since several replacements contain what they
  // replace: "\r\n05\r\n" becomes "\r\n05\r\n05\r\n", and starting again at the same place would
  // never end. For the same reason `from` must not be empty.
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) text.replace(at, from.size(), to);
  return text;
}

std::string DropCommentLines(const std::string& text) {
  std::string kept;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // getline takes off only the LF, so a CR stays at the end of `line` and the kept lines still
    // end in CRLF.
    if (line.empty() || line[0] != '\'') kept += line + "\n";
  }
  return kept;
}

TEST(RestoreDefaults, FixtureIsWrittenInTheRadiosOrder) {
  const IniFile file = ParseIniFile(Fixture());
  ASSERT_TRUE(file.valid()) << file.fault;
  EXPECT_EQ(file.count, 41);
  EXPECT_EQ(WritesOf(file), FixtureWrites);
}

TEST(RestoreDefaults, HarmlessVariantsOfTheFileRestoreTheSameBytes) {
  const std::string fixture = Fixture();
  // Each variant must give exactly FixtureWrites, so digits read in lower case have to come out in
  // upper case, and text after the end line must add nothing.
  const std::vector<std::pair<const char*, std::string>> variants = {
      {"no comment lines", DropCommentLines(fixture)},
      {"LF-only lines", Replace(fixture, "\r\n", "\n")},
      {"trailing blanks", Replace(fixture, "\r\n", "  \r\n")},
      {"lower-case digits", Replace(fixture, "A1A2A3", "a1a2a3")},
      {"no line end after *, junk after it", fixture.substr(0, fixture.size() - 2) + "\r\nnot read\r\n\x1a"},
  };
  for (const auto& [name, bytes] : variants) {
    SCOPED_TRACE(name);
    const IniFile file = ParseIniFile(bytes);
    ASSERT_TRUE(file.valid()) << file.fault;
    EXPECT_EQ(WritesOf(file), FixtureWrites);
  }
}

TEST(RestoreDefaults, ABadFileIsRefusedWithItsReasonAndNothingIsSent) {
  const std::string fixture = Fixture();
  const std::vector<std::tuple<const char*, std::string, std::string>> cases = {
      {"38 data lines", Replace(fixture, "\r\n05\r\n", "\r\n"), "HAS 38 DATA LINES, 39 EXPECTED"},
      {"40 data lines", Replace(fixture, "\r\n05\r\n", "\r\n05\r\n05\r\n"), "HAS 40 DATA LINES"},
      {"no end line", Replace(fixture, "\r\n*\r\n", "\r\n"), "NO END LINE"},
      {"truncated", fixture.substr(0, 60), "NO END LINE"},
      {"empty", "", "NO END LINE"},
      {"bad hexadecimal", Replace(fixture, "\r\n05\r\n", "\r\n0G\r\n"), "LINE 7 OF INI410T.DAT: 2 HEXADECIMAL"},
      {"too many digits", Replace(fixture, "\r\n05\r\n", "\r\n050\r\n"), "LINE 7 OF INI410T.DAT: 2 HEXADECIMAL"},
      {"short band row", Replace(fixture, "B1B2B3", "B1B2"), "LINE 4 OF INI410T.DAT: 6 HEXADECIMAL"},
      {"blank data line", Replace(fixture, "\r\n05\r\n", "\r\n\r\n"), "LINE 7 OF INI410T.DAT"},
      {"leading blank", Replace(fixture, "\r\n05\r\n", "\r\n 05\r\n"), "LINE 7 OF INI410T.DAT"},
  };
  for (const auto& [name, bytes, reason] : cases) {
    SCOPED_TRACE(name);
    const IniFile file = ParseIniFile(bytes);
    EXPECT_FALSE(file.valid());
    EXPECT_NE(file.fault.find(reason), std::string::npos) << file.fault;
    EXPECT_LE(file.fault.size(), 70u);
    // A new radio for each case, so that its empty command list speaks for this file alone. Not
    // even a hello may go out for a file that didn't parse.
    TuneFixture f;
    const RestoreOutcome outcome = RestoreDefaults(f.link, file);
    EXPECT_EQ(outcome.result, RestoreResult::FileInvalid);
    EXPECT_TRUE(f.radio.Commands().empty());
  }
}

TEST(RestoreDefaults, AWriteTheRadioRefusesIsNotASuccess) {
  TuneFixture f;
  int writes = 0;
  // Counts every line the radio gets. Nine are answered normally and the tenth gets a NAK; it
  // carries entry 9 of the list, hence address 0009 below.
  f.radio.SetResponder([&](const std::string& l) { return ++writes >= 10 ? std::string("\x15") : f.radio.SoundAnswer(l); });
  const RestoreOutcome outcome = RestoreDefaults(f.link, ParseIniFile(Fixture()));
  EXPECT_EQ(outcome.result, RestoreResult::Refused);
  EXPECT_EQ(outcome.detail, "0009");
  EXPECT_EQ(f.radio.Commands().size(), 10u) << "it stops at the first refused write";
}

TEST(RestoreDefaults, ARadioThatDoesNotAnswerAWriteAtAllIsNotRestored) {
  struct Case {
    const char* name;
    int answeredWrites;  // the radio falls silent after these
    bool echo;
    // Sent for each write after the answered ones, behind the echo if there is one. Empty means
    // silence, or the echo alone.
    std::string reply;
    int answeredHellos;  // -1 all
    RestoreResult result;
    // Counts entries of FixtureWrites, without the repeat that firstSentTwice adds. Silent after
    // 12 answered writes gives 13, the last being the one at 000C that got no answer.
    std::size_t writes;
    std::size_t hellos;
    std::string detail;
    bool firstSentTwice = false;  // once more after the hello that followed it
  };
  const std::vector<Case> cases = {
      {"silent from the start", 0, false, "", 0, RestoreResult::Unanswered, 1, 1, "0000"},
      {"silent from the middle", 12, false, "", 0, RestoreResult::Unanswered, 13, 1, "000C"},
      // An echo is the answer of a radio that doesn't acknowledge writes.
      {"echo without acknowledgement", 0, true, "", 0, RestoreResult::Done, 46, 0, ""},
      // Noise is no answer: the byte may not have been stored.
      {"garbage", 0, false, "\x01" "??\r", 0, RestoreResult::Refused, 1, 0, "0000"},
      // A radio that answers the hello after a silent write and is silent to
      // that write again takes writes silently: a hello at the end confirms
      // it is still there.
      {"writes taken silently", 0, false, "", -1, RestoreResult::Done, 46, 2, "", true},
      {"writes taken silently, the radio gone before the end", 0, false, "", 1, RestoreResult::Unanswered, 46, 2,
       "0000", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // On time the test feeds, with the whole second: an echo is never late,
    // and silence costs no time.
    tune_test::FedLine line;
    testsupport::FedClock& clock = line.clock;
    testsupport::ScriptedLine& radio = line.radio;
    AdjustLink& link = line.link;
    int writes = 0;
    int hellos = 0;
    radio.AnswerWith([&](const std::string& l) {
      // The literal is split because a hexadecimal escape takes in every hexadecimal digit after
      // it: "\x0118" would not be SOH followed by 18.
      if (l == "\x01" "18\r") {
        return testsupport::Reply{{0, c.answeredHellos < 0 || ++hellos <= c.answeredHellos ? "\x06" : ""}};
      }
      const std::string answer = ++writes > c.answeredWrites ? c.reply : std::string("\x06");
      return testsupport::Reply{{0, (c.echo ? l : std::string()) + answer}};
    });
    const auto taken = testsupport::FedTimeTaken(clock, [&] {
      const RestoreOutcome outcome = RestoreDefaults(link, ParseIniFile(Fixture()));
      EXPECT_EQ(outcome.result, c.result);
      EXPECT_EQ(outcome.detail, c.detail);
    });
    Strings sent;
    std::size_t hellosSent = 0;
    for (const std::string& command : radio.Requests()) {
      if (command == "\x01" "18\r") {
        ++hellosSent;
      } else {
        // Drops SOH and the code 11 in front and the CR behind: of the ten characters of a write
        // to 0000, the six of "0000A1" are left.
        sent.push_back(command.substr(3, command.size() - 4));
      }
    }
    Strings expected(FixtureWrites.begin(), FixtureWrites.begin() + static_cast<long>(c.writes));
    // The repeat belongs right after the first write, before the one to 0001, so a radio that
    // takes writes silently gets 47 in all.
    if (c.firstSentTwice) expected.insert(expected.begin(), FixtureWrites[0]);
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(hellosSent, c.hellos);
    // Each write and hello gets its second at most.
    EXPECT_LE(taken, (sent.size() + c.hellos) * std::chrono::milliseconds(1000));
  }
}

// On a radio that acknowledges its writes (as it did the item's set-up), a
// store without its acknowledgement is lost: sent again, and when it stays
// lost the restore is not complete, with its address.
TEST(RestoreDefaults, AStoreLostOnARadioThatAcknowledgesWritesIsSentAgainOrTold) {
  struct Case {
    const char* name;
    std::string answer;  // to the store of 0000
    int lost;            // this many times, -1 always
    bool done;
    // How often the store of 0000 goes out: twice when it is lost once, three times when it is
    // always lost, as two repeats are the limit.
    std::size_t firstWrites;
  };
  const std::vector<Case> cases = {
      {"lost once, silent", "", 1, true, 2},
      {"lost once, echoed only", "\x01" "110000A1\r", 1, true, 2},
      {"lost every time", "", -1, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tune_test::FedLine line;
    testsupport::FedClock& clock = line.clock;
    testsupport::ScriptedLine& radio = line.radio;
    AdjustLink& link = line.link;
    int lost = 0;
    radio.AnswerWith([&](const std::string& l) {
      // `lost` goes up only for this line, because the comparison before it stops the evaluation
      // for others. With c.lost at 1 the first store is lost (0 < 1) and the second acknowledged
      // (1 < 1 fails).
      if (l == "\x01" "110000A1\r" && (c.lost < 0 || lost++ < c.lost)) return testsupport::Reply{{0, c.answer}};
      return testsupport::Reply{{0, "\x06"}};
    });
    const PresenceWatch watch(link);
    // Must come before the restore: these lines are acknowledged, which shows the link how the
    // radio answers. Without them a silent first write could pass for a radio that takes writes
    // silently, as in the test above.
    link.InitTestMode();
    RestoreOutcome outcome;
    const auto taken = testsupport::FedTimeTaken(clock, [&] { outcome = RestoreDefaults(link, ParseIniFile(Fixture())); });
    EXPECT_EQ(outcome.result == RestoreResult::Done, c.done);
    EXPECT_EQ(outcome.detail, c.done ? "" : "0000");
    std::size_t firstWrites = 0;
    std::size_t writes = 0;
    for (const std::string& r : radio.Requests()) {
      firstWrites += r == "\x01" "110000A1\r" ? 1 : 0;
      // The set-up lines are among the requests too, so only those with code 11 are counted.
      writes += r.rfind("\x01" "11", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(firstWrites, c.firstWrites);
    // One loss gives 46 + 2 - 1 = 47 writes. A store that stays lost gives its own 3 and nothing
    // for later addresses.
    EXPECT_EQ(writes, c.done ? 46 + c.firstWrites - 1 : c.firstWrites);
    EXPECT_LE(taken, std::chrono::seconds(c.done ? 3 : 5));
  }
}

// Runs a test body in a directory of its own, as the current directory.
class InDirectory {
 public:
  InDirectory() : old_(fs::current_path()) {
    // An array and not a pointer to a literal, because mkdtemp writes the final name over the X's.
    char name[] = "/tmp/tune-restore-XXXXXX";
    dir_ = ::mkdtemp(name);
    fs::current_path(dir_);
  }
  ~InDirectory() {
    // Leaves the directory before removing it, so the process isn't left with a current directory
    // that no longer exists. The current directory belongs to the whole process, so two of these
    // objects must not overlap on different threads.
    fs::current_path(old_);
    fs::remove_all(dir_);
  }
  // The temporary stream is closed at the end of the statement, so the file is complete when this
  // returns.
  void Write(const std::string& name, const std::string& bytes) { std::ofstream(dir_ / name, std::ios::binary) << bytes; }

 private:
  fs::path old_;
  fs::path dir_;
};

// A name that holds no plain file, or one too large to be the defaults, is
// told as a file that can't be read, with the reason; nothing is sent.
TEST(RestoreDefaults, AFileThatCannotBeReadIsToldWithItsReason) {
  struct Case {
    const char* name;
    // Returns void because the ASSERT_ macros need that. A failed one leaves only this function,
    // and the case still runs on.
    std::function<void(const fs::path&)> make;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "NOT A PLAIN FILE"},
      {"a socket",
       [](const fs::path& p) {
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         std::snprintf(address.sun_path, sizeof address.sun_path, "%s", p.c_str());
         // bind is what creates the file under this name, and it stays there after the descriptor
         // is closed.
         ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
         ::close(fd);
       },
       "NOT A PLAIN FILE"},
      {"a directory", [](const fs::path& p) { fs::create_directory(p); }, "NOT A PLAIN FILE"},
      {"over 64 MB",
       [](const fs::path& p) {
         std::ofstream(p, std::ios::binary) << Fixture();
         // The file starts with the good fixture and is lengthened with zero bytes, so its size is
         // what sets it apart from a file that restores.
         fs::resize_file(p, 65ull * 1024 * 1024);
       },
       "TOO LARGE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InDirectory dir;
    c.make(fs::current_path() / "INI410T.DAT");
    TuneFixture f;
    // Y answers the question, and the CR answers the error message that waits for RETURN.
    f.console.PushText("Y\r");
    ConfirmRestore(f.state);
    EXPECT_NE(platform::ScreenRowText(20).find("INI410T.DAT CAN NOT BE READ: "), std::string::npos)
        << platform::ScreenRowText(20);
    EXPECT_NE(platform::ScreenRowText(20).find(c.reason), std::string::npos) << platform::ScreenRowText(20);
    EXPECT_NE(platform::ScreenRowText(22).find("ERROR!   FILE --INI410T.DAT--   (RETURN)"), std::string::npos);
    EXPECT_TRUE(f.radio.CommandsStartingWith("11").empty());
  }
}

TEST(RestoreDefaults, ConfirmRestoreAsksFirstAndReportsAFailureOnTheScreen) {
  struct Case {
    const char* name;
    const char* keys;
    std::function<void(InDirectory&)> files;
    std::size_t writes;
    const char* message;
  };
  const std::string fixture = Fixture();
  const std::vector<Case> cases = {
      {"no", "xn", [&](InDirectory& d) { d.Write("INI410T.DAT", fixture); }, 0, nullptr},
      {"yes, lower case", "y", [&](InDirectory& d) { d.Write("INI410T.DAT", fixture); }, 46, nullptr},
      {"name in lower case", "Y", [&](InDirectory& d) { d.Write("ini410t.dat", fixture); }, 46, nullptr},
      {"missing file", "Y\r", [](InDirectory&) {}, 0, "ERROR!   NOT FOUND  FILE  INI410T.DAT        (RETURN)"},
      {"malformed file", "Y\r", [&](InDirectory& d) { d.Write("INI410T.DAT", fixture.substr(0, 100)); }, 0,
       "ERROR!   FILE --INI410T.DAT--   (RETURN)"},
  };
  // A radio that falls silent during the restore: told as for a refusal.
  {
    SCOPED_TRACE("silent radio");
    InDirectory dir;
    dir.Write("INI410T.DAT", fixture);
    TuneFixture f;
    int writes = 0;
    // Three lines are answered and everything from the fourth on meets silence, a hello included.
    // The fourth write is the one to 0003, the address row 20 must show.
    f.radio.SetResponder([&](const std::string& l) { return ++writes > 3 ? std::string() : f.radio.SoundAnswer(l); });
    f.console.PushText("Y\r");
    ConfirmRestore(f.state);
    EXPECT_EQ(f.radio.CommandsStartingWith("11").size(), 4u);
    EXPECT_NE(platform::ScreenRowText(20).find("ADDRESS 0003"), std::string::npos) << platform::ScreenRowText(20);
    EXPECT_NE(platform::ScreenRowText(22).find("ERROR!   DEFAULT SETTING NOT COMPLETE   (RETURN)"), std::string::npos);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InDirectory dir;
    c.files(dir);
    TuneFixture f;
    f.console.PushText(c.keys);
    ConfirmRestore(f.state);
    EXPECT_EQ(platform::ScreenRowText(10).substr(21, 35), "Are you sure ? (Y: Yes   N: No) :  ");
    EXPECT_EQ(f.radio.CommandsStartingWith("11").size(), c.writes);
    if (c.writes == 46) {
      // The index runs over all lines sent, so this also checks that the last write is the 46th
      // line of all, with no set-up line ahead of the writes.
      EXPECT_EQ(f.radio.Commands()[45], "11" + FixtureWrites[45]);
    }
    if (c.message != nullptr) {
      EXPECT_NE(platform::ScreenRowText(22).find(c.message), std::string::npos) << platform::ScreenRowText(22);
    }
  }
}

}  // namespace
}  // namespace tune
