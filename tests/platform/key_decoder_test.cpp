#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

// Events written out so that a table row reads as the behaviour it pins:
// "a" a character, "#13" a control or high character by code, "0;59" an
// extended key, "Alt+" / "Alt-" Alt going down / up, "M5,10L" a mouse report.
std::string Describe(const std::deque<InputEvent>& events) {
  std::string text;
  for (const auto& event : events) {
    if (!text.empty()) text += ' ';
    if (const auto* key = std::get_if<KeyEvent>(&event)) {
      const auto& k = key->key;
      if (k.size() == 2 && k[0] == '\0') {
        text += "0;" + std::to_string(static_cast<unsigned char>(k[1]));
      } else if (k.size() == 1 && static_cast<unsigned char>(k[0]) > 32 && static_cast<unsigned char>(k[0]) < 127) {
        text += k;
      } else if (k.size() == 1) {
        text += "#" + std::to_string(static_cast<unsigned char>(k[0]));
      } else {
        text += "?bad key of " + std::to_string(k.size()) + " bytes";
      }
    } else if (const auto* alt = std::get_if<AltEvent>(&event)) {
      text += alt->down ? "Alt+" : "Alt-";
    } else {
      const auto& m = std::get<MouseEvent>(event);
      text += "M" + std::to_string(m.row) + "," + std::to_string(m.col) + (m.left ? "L" : "") + (m.right ? "R" : "");
    }
  }
  return text;
}

std::string Decode(std::string_view bytes) {
  KeyDecoder decoder;
  std::deque<InputEvent> events;
  decoder.Feed(bytes, events);
  return Describe(events);
}

struct Case {
  const char* terminal;
  std::string bytes;
  const char* keys;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      // Keys that are bytes of their own.
      {"any", "a", "a"},
      {"any", "\r", "#13"},
      {"tmux", "\n", "#13"},                         // the keypad's Enter
      {"any", "\t", "#9"},
      {"any", "\x7f", "#8"},
      {"any", "\b", "#8"},
      {"any", "\x01", "#1"},
      {"any", "\x1a", "#26"},
      {"any", std::string("\0", 1), "0;3"},
      {"any", "\xc3\xa9", "#130"},                    // é, typed in UTF-8, is CP437 82h
      {"any", "\xe2\x94\x80", "#196"},                // a box-drawing character
      {"any", "\xe2\x82\xac", ""},                    // the euro sign: CP437 has none
      // xterm and everything that imitates it.
      {"xterm", "\x1bOP", "0;59"},
      {"xterm", "\x1bOQ", "0;60"},
      {"xterm", "\x1bOR", "0;61"},
      {"xterm", "\x1bOS", "0;62"},
      {"xterm", "\x1b[15~", "0;63"},
      {"xterm", "\x1b[17~", "0;64"},
      {"xterm", "\x1b[18~", "0;65"},
      {"xterm", "\x1b[19~", "0;66"},
      {"xterm", "\x1b[20~", "0;67"},
      {"xterm", "\x1b[21~", "Alt+ Alt-"},             // F10: a bare Alt tap
      {"xterm", "\x1b[23~", "0;133"},
      {"xterm", "\x1b[24~", "0;134"},
      {"xterm", "\x1b[1;2P", "0;84"},
      {"xterm", "\x1b[1;2R", "0;86"},
      {"xterm", "\x1b[15;2~", "0;88"},
      {"xterm", "\x1b[21;2~", "0;93"},
      {"xterm", "\x1b[24;2~", "0;136"},
      {"xterm", "\x1b[1;5P", "0;94"},
      {"xterm", "\x1b[21;5~", "0;103"},
      {"xterm", "\x1b[23;5~", "0;137"},
      {"xterm", "\x1b[1;3P", "Alt+ 0;104 Alt-"},
      {"xterm", "\x1b[21;3~", "Alt+ 0;113 Alt-"},
      {"xterm", "\x1b[24;3~", "Alt+ 0;140 Alt-"},
      {"xterm", "\x1b[A", "0;72"},
      {"xterm", "\x1b[B", "0;80"},
      {"xterm", "\x1b[C", "0;77"},
      {"xterm", "\x1b[D", "0;75"},
      {"xterm", "\x1b[H", "0;71"},
      {"xterm", "\x1b[F", "0;79"},
      {"xterm", "\x1bOA", "0;72"},                    // application cursor keys
      {"xterm", "\x1bOH", "0;71"},
      {"xterm", "\x1bOF", "0;79"},
      {"xterm", "\x1b[1;2A", "0;72"},
      {"xterm", "\x1b[1;5D", "0;115"},
      {"xterm", "\x1b[1;5C", "0;116"},
      {"xterm", "\x1b[1;5H", "0;119"},
      {"xterm", "\x1b[1;3A", "Alt+ 0;152 Alt-"},
      {"xterm", "\x1b[2~", "0;82"},
      {"xterm", "\x1b[3~", "0;83"},
      {"xterm", "\x1b[5~", "0;73"},
      {"xterm", "\x1b[6~", "0;81"},
      {"xterm", "\x1b[5;5~", "0;132"},
      {"xterm", "\x1b[6;5~", "0;118"},
      {"xterm", "\x1b[3;5~", "0;147"},
      {"xterm", "\x1b[Z", "0;15"},
      {"xterm", "\x1b" "f", "Alt+ 0;33 Alt-"},
      {"xterm", "\x1b" "F", "Alt+ 0;33 Alt-"},
      {"xterm", "\x1b" "1", "Alt+ 0;120 Alt-"},
      {"xterm", "\x1b" "0", "Alt+ 0;129 Alt-"},
      {"xterm", "\x1b" "x", "Alt+ 0;45 Alt-"},
      {"xterm", "\x1b" "=", "Alt+ 0;131 Alt-"},
      {"xterm", "\x1b!", "Alt+ 0;120 Alt-"},          // Alt+Shift+1 is Alt+1, as the BIOS gives it
      {"xterm", "\x1b{", "Alt+ 0;26 Alt-"},
      {"xterm", "\x1b?", "Alt+ 0;53 Alt-"},
      {"xterm", "\x1b\x7f", "Alt+ 0;14 Alt-"},
      {"xterm", "\xb1", "Alt+ 0;120 Alt-"},           // meta bit: Alt+1
      {"xterm", "\xe6x", "Alt+ 0;33 Alt- x"},         // meta bit: Alt+f, then x
      {"xterm", "\x1b[<0;10;5M", "M5,10L"},
      {"xterm", "\x1b[<0;10;5M\x1b[<32;11;5M\x1b[<0;11;5m", "M5,10L M5,11L M5,11"},
      {"xterm", "\x1b[<2;1;1M\x1b[<2;1;1m", "M1,1R M1,1"},
      {"xterm", "\x1b[<35;12;6M\x1b[<35;13;6M", "M6,12 M6,13"},  // any-event tracking: moves, no button
      {"xterm", "\x1b[MC,&", "M6,12"},                // the same in an X10 report
      {"xterm", "\x1b[<0;200;90M", "M25,80L"},        // beyond the 80 x 25 page
      {"xterm", "\x1b[<64;3;3M\x1b[<65;3;3M", ""},     // the wheel
      {"xterm", "\x1b[M !!\x1b[M#\"!", "M1,1L M1,2"},  // X10 reports
      // No terminal sends Alt with a mouse report: an ESC before one is Esc.
      {"xterm", "\x1b\x1b[<35;12;6M", "#27 M6,12"},
      {"xterm", "\x1b\x1b[<0;10;5M\x1b[<0;10;5m", "#27 M5,10L M5,10"},
      {"xterm", "\x1b[<35;12;6M\x1b\x1b[<35;13;6M", "M6,12 #27 M6,13"},
      {"xterm", "\x1b\x1b[MC,&", "#27 M6,12"},
      // VT220 and the Linux console.
      {"linux", "\x1b[[A", "0;59"},
      {"linux", "\x1b[[E", "0;63"},
      {"linux", "\x1b[1~", "0;71"},
      {"linux", "\x1b[4~", "0;79"},
      {"linux", "\x1b[25~", "0;86"},                  // Shift+F3
      {"linux", "\x1b[34~", "0;93"},                  // Shift+F10
      // rxvt.
      {"rxvt", "\x1b[11~", "0;59"},
      {"rxvt", "\x1b[14~", "0;62"},
      {"rxvt", "\x1b[7~", "0;71"},
      {"rxvt", "\x1b[8~", "0;79"},
      {"rxvt", "\x1b[23$", "0;135"},
      {"rxvt", "\x1b[11^", "0;94"},
      {"rxvt", "\x1b[12@", "0;95"},
      {"rxvt", "\x1bOd", "0;115"},
      {"rxvt", "\x1b[a", "0;72"},
      {"rxvt", "\x1b\x1b[A", "Alt+ 0;152 Alt-"},
      {"rxvt", "\x1b\x1b[11~", "Alt+ 0;104 Alt-"},
      // tmux and screen.
      {"tmux", "\x1b[1~", "0;71"},
      {"tmux", "\x1b[4~", "0;79"},
      {"tmux", "\x1bOk", "+"},                        // the keypad in application mode
      {"tmux", "\x1bOm", "-"},
      {"tmux", "\x1bOM", "#13"},
      {"tmux", "\x1bOp", "0"},
      // kitty's keyboard protocol: real Alt presses and releases.
      {"kitty", "\x1b[?31u", ""},
      {"kitty", "\x1b[57443u\x1b[102;3u\x1b[57443;3:3u", "Alt+ 0;33 Alt-"},
      {"kitty", "\x1b[57443u\x1b[57443;3:2u\x1b[57443;3:3u", "Alt+ Alt-"},
      {"kitty", "\x1b[102;3u", "Alt+ 0;33 Alt-"},     // Alt reported only with the key
      // Alt's release went to another window (Alt+Tab): the next key without
      // Alt lets it go.
      {"kitty", "\x1b[57443u\x1b[97u", "Alt+ Alt- a"},
      {"kitty", "\x1b[57443u\x1b[A", "Alt+ Alt- 0;72"},
      {"kitty", "\x1b[57443u\x1b[1;3A", "Alt+ 0;152"},
      {"kitty", "\x1b[97u", "a"},
      {"kitty", "\x1b[97;2u", "A"},
      {"kitty", "\x1b[49:33;2u", "!"},
      {"kitty", "\x1b[97;65u", "A"},                  // Caps Lock
      {"kitty", "\x1b[97;;97u", "a"},
      {"kitty", "\x1b[97;5u", "#1"},
      {"kitty", "\x1b[27u", "#27"},                   // Esc without a wait
      {"kitty", "\x1b[13u", "#13"},
      {"kitty", "\x1b[9;2u", "0;15"},
      {"kitty", "\x1b[97;1:3u", ""},                  // a release
      {"kitty", "\x1b[1;1:3A", ""},
      {"kitty", "\x1b[57441u\x1b[57441;2:3u", ""},    // Shift alone
      {"kitty", "\x1b[57413u", "+"},
      {"kitty", "\x1b[57399u\x1b[57424u", "0 0;79"},
      // Unknown sequences go whole, with nothing leaking.
      {"unknown", "\x1b[200~", ""},
      {"unknown", "\x1b[?1;2c", ""},
      {"unknown", "\x1b[I\x1b[O", ""},
      {"unknown", "\x1b[1;2$x", ""},
      {"unknown", "\x1b[99~", ""},
      {"unknown", "a\x1b[99;5~b", "a b"},
      {"unknown", "\x1b[12;34" + std::string(100, '5') + "~c", "c"},
      {"unknown", "\x1bO2Zq", "q"},
      {"unknown", "\x1b[1\x1b[A", "0;72"},            // a cut sequence, then a good one
  };
  return cases;
}

TEST(KeyDecoder, TerminalSequencesBecomeDosKeys) {
  for (const Case& c : Cases()) {
    EXPECT_EQ(Decode(c.bytes), c.keys) << c.terminal << " sequence " << ::testing::PrintToString(c.bytes);
  }
}

// A sequence that a read cuts goes on in the next read. Only an ESC that a
// read ends with is not joined to a key that begins the next one: a
// terminal sends Alt and its key in one write, so that ESC was the Esc key.
TEST(KeyDecoder, SequenceSplitOverTwoReadsDecodesTheSame) {
  for (const Case& c : Cases()) {
    for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
      const std::string_view first = std::string_view(c.bytes).substr(0, cut);
      const std::string_view second = std::string_view(c.bytes).substr(cut);
      std::string expected = c.keys;
      if (first.find_first_not_of('\x1b') == std::string_view::npos && second[0] != '[' && second[0] != 'O') {
        expected.clear();
        for (std::size_t i = 0; i < first.size(); ++i) expected += "#27 ";
        expected += Decode(second);
      }
      KeyDecoder decoder;
      std::deque<InputEvent> events;
      decoder.Feed(first, events);
      decoder.TimePassed(decoder.EscapeWait() / 2, events);  // a little time between the reads
      decoder.Feed(second, events);
      EXPECT_EQ(Describe(events), expected) << c.terminal << " sequence " << ::testing::PrintToString(c.bytes)
                                            << " cut after " << cut;
    }
  }
}

// Esc and what follows it in reads of their own, sooner than the escape
// wait: the Esc key and then the rest, not Alt and a key. In one read the
// same bytes are Alt and the key, as a terminal sends them.
TEST(KeyDecoder, EscapeThatEndsAReadIsNotJoinedToTheNextRead) {
  const struct {
    std::vector<std::string> reads;
    const char* keys;
  } cases[] = {
      {{"\x1b", "x"}, "#27 x"},
      {{"\x1b", "\r"}, "#27 #13"},
      {{"\x1b", "\x1b[A"}, "#27 0;72"},
      {{"\x1b", "\x1b[<35;12;6M"}, "#27 M6,12"},
      {{"\x1b\x1b", "x"}, "#27 #27 x"},
      {{"\x1bx"}, "Alt+ 0;45 Alt-"},
      {{"\x1b\x1b[A"}, "Alt+ 0;152 Alt-"},
      {{"\x1b", "[A"}, "0;72"},                   // a sequence the read cut
      {{"\x1b[<35;12", ";6M"}, "M6,12"},
  };
  for (const auto& c : cases) {
    KeyDecoder decoder;
    std::deque<InputEvent> events;
    for (const std::string& read : c.reads) {
      decoder.Feed(read, events);
      decoder.TimePassed(decoder.EscapeWait() / 3, events);
    }
    EXPECT_EQ(Describe(events), c.keys) << ::testing::PrintToString(c.reads);
  }
}

// A loop that is busy reads what was typed during its step in one read, so
// an ESC there need not have come with the key behind it; Esc is all such a
// loop looks for, so the ESC is Esc and the key is itself. Sequences of
// their own stay keys.
TEST(KeyDecoder, BusyReaderTakesAnEscapeBeforeAKeyAsEsc) {
  const struct {
    std::string bytes;
    const char* keys;
  } cases[] = {
      {"\x1bx", "#27 x"},
      {"\x1b\r", "#27 #13"},
      {"\x1b\x7f", "#27 #8"},
      {"\x1b\x1b[A", "#27 0;72"},
      {"\x1b\x1b", "#27 #27"},
      {"\x1b\x1b[<35;12;6M", "#27 M6,12"},
      {"x\x1b[Ay", "x 0;72 y"},
      {"\x1bOA", "0;72"},
      {"\x1b[27u", "#27"},
      {"\x1b[102;3u", "Alt+ 0;33 Alt-"},  // a real Alt, reported as such
  };
  for (const auto& c : cases) {
    KeyDecoder decoder;
    std::deque<InputEvent> events;
    decoder.Feed(c.bytes, events, KeyReader::Busy);
    decoder.TimePassed(decoder.EscapeWait(), events, KeyReader::Busy);
    EXPECT_EQ(Describe(events), c.keys) << ::testing::PrintToString(c.bytes);
    events.clear();
    decoder.Feed("\x1b", events, KeyReader::Busy);
    decoder.TimePassed(decoder.EscapeWait(), events, KeyReader::Busy);
    EXPECT_EQ(Describe(events), "#27");
  }
}

TEST(KeyDecoder, LoneEscapeWaitsForTheTimeout) {
  const struct {
    std::string bytes;
    const char* keys;
  } cases[] = {
      {"\x1b", "#27"},
      {"\x1b\x1b", "#27 #27"},
      {"\x1b[", "Alt+ 0;26 Alt-"},  // ESC [ with nothing after it was Alt+[
      {"\x1bO", "Alt+ 0;24 Alt-"},
      {"\x1b[1;", ""},              // a cut sequence is dropped
      {"\x1b[<0;10", ""},
      {"\xe6", "Alt+ 0;33 Alt-"},   // meta-bit Alt+f, which begins like UTF-8
      {"\xc3", "Alt+ 0;46 Alt-"},
  };
  for (const auto& c : cases) {
    KeyDecoder decoder;
    std::deque<InputEvent> events;
    decoder.Feed(c.bytes, events);
    EXPECT_TRUE(events.empty()) << ::testing::PrintToString(c.bytes);
    decoder.TimePassed(decoder.EscapeWait() - 1ms, events);
    EXPECT_TRUE(events.empty()) << ::testing::PrintToString(c.bytes);
    EXPECT_TRUE(decoder.Pending());
    decoder.TimePassed(decoder.EscapeWait(), events);
    EXPECT_EQ(Describe(events), c.keys) << ::testing::PrintToString(c.bytes);
    EXPECT_FALSE(decoder.Pending());
  }
}

TEST(KeyDecoder, EscapeFollowedByKeysAfterTheWaitIsEscThenTheKeys) {
  KeyDecoder decoder;
  std::deque<InputEvent> events;
  decoder.Feed("\x1b", events);
  decoder.TimePassed(decoder.EscapeWait(), events);
  decoder.Feed("f\x1b[A", events);
  EXPECT_EQ(Describe(events), "#27 f 0;72");
}

TEST(KeyDecoder, KittyAnswerIsRemembered) {
  KeyDecoder decoder;
  std::deque<InputEvent> events;
  EXPECT_FALSE(decoder.KittyKeyboard());
  decoder.Feed("\x1b[?31u", events);
  EXPECT_TRUE(decoder.KittyKeyboard());
  EXPECT_EQ(decoder.KittyFlags(), 31);
  EXPECT_TRUE(events.empty());
}

// Random bytes, random reads and random pauses, for a loop that waits and
// for a busy one: the decoder never crashes, never hands out a malformed
// key, keeps Alt balanced, keeps the mouse on the page, and holds nothing
// once the wait has passed.
TEST(KeyDecoder, RandomBytesGiveOnlyWellFormedEvents) {
  std::mt19937 random(417);
  const std::string alphabet = "\x1b[O;:<?~$^@0123456789ABCDHFPQRSZMmuabcd\x7f\r\t\xc3\xa9\xe6\xff";
  for (int round = 0; round < 2000; ++round) {
    const KeyReader reader = round % 2 == 0 ? KeyReader::Waiting : KeyReader::Busy;
    KeyDecoder decoder;
    std::deque<InputEvent> events;
    std::string bytes;
    const int length = static_cast<int>(random() % 40);
    for (int i = 0; i < length; ++i) {
      bytes.push_back(random() % 4 == 0 ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()]);
    }
    std::size_t at = 0;
    while (at < bytes.size()) {
      const std::size_t n = 1 + random() % 8;
      decoder.Feed(std::string_view(bytes).substr(at, n), events, reader);
      at += n;
      if (random() % 3 == 0) decoder.TimePassed(std::chrono::milliseconds(random() % 100), events, reader);
    }
    decoder.TimePassed(decoder.EscapeWait(), events, reader);
    EXPECT_FALSE(decoder.Pending()) << ::testing::PrintToString(bytes);
    bool altDown = false;
    for (const auto& event : events) {
      if (const auto* key = std::get_if<KeyEvent>(&event)) {
        const bool single = key->key.size() == 1;
        const bool extended = key->key.size() == 2 && key->key[0] == '\0' && key->key[1] != '\0';
        EXPECT_TRUE(single || extended) << ::testing::PrintToString(bytes);
      } else if (const auto* alt = std::get_if<AltEvent>(&event)) {
        EXPECT_NE(alt->down, altDown) << ::testing::PrintToString(bytes);
        altDown = alt->down;
      } else {
        const auto& m = std::get<MouseEvent>(event);
        EXPECT_TRUE(m.row >= 1 && m.row <= ScreenRows && m.col >= 1 && m.col <= ScreenCols);
      }
    }
    // After whatever came, a plain key still decodes as itself.
    events.clear();
    decoder.Feed("\x1b[A", events);
    EXPECT_EQ(Describe(events), "0;72") << ::testing::PrintToString(bytes);
  }
}

}  // namespace
}  // namespace platform
