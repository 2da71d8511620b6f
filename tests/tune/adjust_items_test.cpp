/*
 * Runs the tuning items against a simulated radio and compares the commands it received, the bytes
 * it holds and the text on the screen. Each test sets the radio's bytes or a responder and queues
 * its keys first, because an item runs through its bands in a single call. In the command log a
 * line starting with 14 reads a block and one starting with 11 stores a byte, address first and
 * value last. The failure tests replace single answers with silence, a refusal or noise, and pass
 * the rest on to SoundAnswer.
 */
#include "tune/adjust_items.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/screen.h"
#include "tune/tune_fixture.h"

namespace tune {
namespace {

using Strings = std::vector<std::string>;
using tune_test::ShortAnswerTime;
using tune_test::TuneFixture;

// The lines that let go of the transmitter, in the order they are sent; a refused store must be
// followed by exactly these.
const Strings ReleaseLines = {"21006E1", "21006F0", "51", "210FFEE"};

// The power byte lines of every band set-up, in the order the bands were keyed.
std::vector<Strings> KeyedPowers(const Strings& commands) {
  // The two power lines stand three and two places before the 210FFED that ends a keying set-up,
  // with 51 between. Starting at 3 keeps i - 3 inside the list.
  std::vector<Strings> powers;
  for (std::size_t i = 3; i < commands.size(); ++i) {
    if (commands[i] == "210FFED") powers.push_back({commands[i - 3], commands[i - 2]});
  }
  return powers;
}

TEST(AdjustItems, TxPowerStepsLiveAndStoresEachBand) {
  TuneFixture f;
  // Band 1 starts at 30h = 48, and two steps right make 50 = 32h, stored as 11000A32. Band 2 holds
  // 90h, so it starts from 64; Left makes 63, and Esc returns to 64 and still stores it, as
  // 11001A40.
  f.radio.SetByte(0x0A, 0x30);
  f.radio.SetByte(0x1A, 0x90);  // out of range: starts from 64
  f.radio.SetByte(0x2A, 0x10);
  f.Right(2);
  f.Enter();  // band 1 takes 50
  f.Left();
  f.Esc();    // band 2 goes back to where it started
  f.Enter();  // band 3 as it was
  AdjustTxPower(f.state);

  const Strings commands = f.radio.Commands();
  // The 33 lines are three block reads, fifteen of set-up, six for the two steps, the store, and
  // the first eight of band 2's set-up. They also show that nothing is sent to release the
  // transmitter between one band and the next.
  const Strings band1(commands.begin(), commands.begin() + 33);
  // The radio gets twice the power value, low hexadecimal digit in the 21006E line and high digit
  // in the 21006F line: 48 doubles to 60h, giving 21006E0 and 21006F6, and 50 doubles to 64h,
  // giving 21006E4 and 21006F6.
  EXPECT_EQ(band1, (Strings{"140000", "140010", "140020",
                            // the band's set-up keys the transmitter
                            "3101", "210FF46", "311070", "311140", "31120000", "21006B0", "21006CF", "21006DE",
                            "21006ED", "21006F9", "63", "21006E0", "21006F6", "51", "210FFED",
                            // each step reaches the radio at once: 2 x 49, 2 x 50
                            "21006E2", "21006F6", "51", "21006E4", "21006F6", "51",
                            "11000A32",
                            "3101", "210FF46", "311070", "311140", "31120000", "21006B1", "21006C0", "21006DB"}));
  EXPECT_EQ(f.radio.CommandsStartingWith("11"), (Strings{"11000A32", "11001A40", "11002A10"}));
  EXPECT_EQ(f.radio.Byte(0x0A), 0x32);

  // Band 3's screen is the last one shown.
  EXPECT_EQ(platform::ScreenRowText(9).substr(33, 12), "863.0125 MHz");
  EXPECT_EQ(platform::ScreenRowText(18).substr(38, 5), "12%  ");
  EXPECT_EQ(platform::ScreenRowText(22).substr(9, 60), "Press ENTER to save current setting and go back to main menu");
}

TEST(AdjustItems, OutOfRangeBytesStartFromTheItemsDefault) {
  struct Case {
    const char* name;
    void (*item)(TuneState&);
    int address;
    std::uint8_t stored;
    // What band 1 stores when Enter is pressed without a step, which is the value the item started
    // from.
    std::string firstStore;
  };
  // The defaults are 40h for power, 10h for level and 3 for tone. Tone 6 is the highest value
  // kept, next to 7, which is replaced. In the balance case the bad byte belongs to the level at
  // 05h, so the balance at 06h must stay as it is.
  const std::vector<Case> cases = {
      {"power 80h", AdjustTxPower, 0x0A, 0x80, "11000A40"},
      {"level 40", AdjustModLevel, 0x05, 40, "11000510"},
      {"balance beside a level of 40 keeps its own", AdjustModBalance, 0x05, 40, "11000600"},
      {"tone 7", AdjustToneDeviation, 0x09, 7, "11000903"},
      {"tone 6 stays", AdjustToneDeviation, 0x09, 6, "11000906"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TuneFixture f;
    f.radio.SetByte(c.address, c.stored);
    f.Enter();
    f.Esc();
    f.Esc();
    c.item(f.state);
    const Strings stores = f.radio.CommandsStartingWith("11");
    // Esc stores as well as Enter, so three bands make three stores.
    ASSERT_EQ(stores.size(), 3u);
    EXPECT_EQ(stores[0], c.firstStore);
  }
}

TEST(AdjustItems, OnlyTheLevelOrBalanceOutOfRangeStartsFromTheMiddle) {
  struct Case {
    const char* name;
    void (*item)(TuneState&);
    // The live line carries level and balance together, two digits each after 3112. The level
    // starts from 10h in place of 20h: one step on the level gives 11h beside 05h, one step on the
    // balance gives 10h beside 06h.
    std::string live;
    std::string stored;
  };
  // Band 3 holds a level of 20h (out of range) and a balance of 05h.
  const std::vector<Case> cases = {
      {"level", AdjustModLevel, "31121105", "11002511"},
      {"balance", AdjustModBalance, "31121006", "11002606"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TuneFixture f;
    f.radio.SetByte(0x25, 0x20);
    f.radio.SetByte(0x26, 0x05);
    // Bands 1 and 2 are passed unchanged; the step and the Enter belong to band 3.
    f.Esc();
    f.Esc();
    f.Right();
    f.Enter();
    c.item(f.state);
    EXPECT_EQ(f.radio.CommandsStartingWith("3112").back(), c.live);
    EXPECT_EQ(f.radio.CommandsStartingWith("11").back(), c.stored);
  }
}

TEST(AdjustItems, ALateAnswerToAReadNeverGivesABandAnotherBandsValues) {
  TuneFixture f;
  f.radio.SetByte(0x0A, 0x40);
  f.radio.SetByte(0x1A, 0x48);
  f.radio.SetByte(0x2A, 0x4C);
  // Only the first two reads of band 2 are slowed: one by 1.5 times the answer time, so that its
  // block turns up when a later answer is expected, the other by 0.4 times, which is still in
  // time.
  int band2Reads = 0;
  f.radio.SetResponder([&](const std::string& l) {
    // Band 2's block comes after its second; the next answer is slow too,
    // though in time.
    if (l == "140010" && ++band2Reads <= 2) std::this_thread::sleep_for(band2Reads == 1 ? ShortAnswerTime * 3 / 2 : ShortAnswerTime * 2 / 5);
    return f.radio.SoundAnswer(l);
  });
  f.Esc();
  f.Esc();
  f.Esc();
  AdjustTxPower(f.state);
  const Strings commands = f.radio.Commands();
  EXPECT_EQ(f.radio.CommandsStartingWith("11"), (Strings{"11000A40", "11001A48", "11002A4C"}));
  // Each band must be keyed with its own byte doubled: 40h gives 80h, 48h gives 90h and 4Ch gives
  // 98h.
  EXPECT_EQ(KeyedPowers(commands), (std::vector<Strings>{{"21006E0", "21006F8"}, {"21006E0", "21006F9"}, {"21006E8", "21006F9"}}));
}

TEST(AdjustItems, ReadsThatDoNotAgreeKeyAndStoreNothing) {
  TuneFixture f;
  int reads = 0;
  f.radio.SetResponder([&](const std::string& l) {
    if (l.rfind("14", 0) != 0) return f.radio.SoundAnswer(l);
    // The first read gets no answer; after it the radio gives a different
    // block every time.
    if (++reads == 1) return std::string();
    std::string block = f.radio.SoundAnswer(l);
    // Position 3 is the first data digit after SOH and "14". Changing it with the count keeps the
    // frame well formed while no two successive blocks are equal.
    block[3] = "0123456789ABCDEF"[reads % 16];
    return block;
  });
  f.Enter();  // the error prompt
  AdjustTxPower(f.state);
  EXPECT_TRUE(f.radio.CommandsStartingWith("210FFED").empty());
  EXPECT_TRUE(f.radio.CommandsStartingWith("11").empty());
  EXPECT_NE(platform::ScreenRowText(20).find("ERROR!   NO ADJUSTMENT DATA FROM THE RADIO"), std::string::npos);
}

TEST(AdjustItems, ToneDeviationSetsUpAndStepsTheToneRegister) {
  TuneFixture f;
  f.radio.SetByte(0x09, 2);
  f.Right();
  f.Enter();
  f.Esc();
  f.Esc();
  AdjustToneDeviation(f.state);
  const Strings commands = f.radio.Commands();
  const auto at = std::find(commands.begin(), commands.end(), "210FF4E");
  ASSERT_NE(at, commands.end());
  // The last digit of the 3176 line is the tone: 2 at set-up, then 3 after the step, which is also
  // what gets stored.
  EXPECT_EQ(Strings(at, at + 6), (Strings{"210FF4E", "317040", "31733309", "317602", "317603", "11000903"}));
}

TEST(AdjustItems, AReadThatFailsStoresNothingAndNeverKeysTheRadio) {
  // Silence, and a block of the right length whose data are not hexadecimal digits. The literal is
  // split after \x01 because a hexadecimal escape would otherwise take in the digits that follow.
  for (const std::string& bad : {std::string(), std::string("\x01" "14" + std::string(32, '?') + "\r")}) {
    TuneFixture f;
    f.radio.SetResponder([&](const std::string& l) { return l.rfind("14", 0) == 0 ? bad : f.radio.SoundAnswer(l); });
    f.Enter();  // answers the error prompt
    AdjustTxPower(f.state);
    EXPECT_TRUE(f.radio.CommandsStartingWith("11").empty());
    EXPECT_TRUE(f.radio.CommandsStartingWith("210FFED").empty());
    EXPECT_NE(platform::ScreenRowText(20).find("ERROR!   NO ADJUSTMENT DATA FROM THE RADIO   (RETURN)"), std::string::npos);
  }
}

TEST(AdjustItems, AStoreTheRadioDoesNotTakeEndsTheItemWithAMessage) {
  TuneFixture f;
  f.radio.SetResponder([&](const std::string& l) { return l.rfind("11", 0) == 0 ? std::string("\x15") : f.radio.SoundAnswer(l); });
  f.Enter();
  f.Enter();  // the error prompt
  AdjustModLevel(f.state);
  // The refusal (NAK, 15h) to band 1's store ends the item, so neither a second store nor band 2's
  // 21006B1 may appear.
  EXPECT_EQ(f.radio.CommandsStartingWith("11").size(), 1u);
  EXPECT_EQ(f.radio.CommandsStartingWith("21006B1").size(), 0u) << "band 2 must not follow";
  EXPECT_NE(platform::ScreenRowText(20).find("ERROR!   THE RADIO DID NOT STORE THE SETTING"), std::string::npos);
}

TEST(AdjustItems, ARefusedStoreReleasesTheTransmitterBeforeItsMessageWaits) {
  TuneFixture f;
  f.radio.SetResponder([&](const std::string& l) { return l.rfind("11", 0) == 0 ? std::string("\x15") : f.radio.SoundAnswer(l); });
  f.Enter();  // band 1; no key for the error prompt
  // With no key left the prompt throws while it waits, so the log ends with what was sent before
  // the message. Its last five lines are the refused store and the release.
  EXPECT_THROW(AdjustTxPower(f.state), platform::ScriptExhausted);
  EXPECT_NE(platform::ScreenRowText(20).find("ERROR!   THE RADIO DID NOT STORE THE SETTING"), std::string::npos);
  const Strings commands = f.radio.Commands();
  ASSERT_GE(commands.size(), 5u);
  EXPECT_EQ(commands[commands.size() - 5], "11000A00");
  EXPECT_EQ(Strings(commands.end() - 4, commands.end()), ReleaseLines);
}

// A radio that takes every write silently (one that acknowledges the others
// has lost a store it doesn't answer: TuneMain's tests).
TEST(AdjustItems, SilenceToAStoreIsNoRefusal) {
  TuneFixture f;
  f.radio.SetResponder([&](const std::string& l) {
    // Block reads must still be answered, or the item would stop at its read error before it came
    // to a store.
    const std::string command = l.substr(0, 2);
    return command == "14" || command == "52" || command == "18" ? f.radio.SoundAnswer(l) : std::string();
  });
  f.Enter();
  f.Enter();
  f.Enter();
  AdjustModLevel(f.state);
  EXPECT_EQ(f.radio.CommandsStartingWith("11"), (Strings{"11000500", "11001500", "11002500"}));
}

TEST(AdjustItems, MicSensitivityStoresEveryStepInAllBlocksAndEscGoesBack) {
  TuneFixture f;
  // The starting value comes from band 2's block: 5 here, so the step writes 6 to 03h, 13h and
  // 23h, and Esc writes 5 to all three again.
  f.radio.SetByte(0x13, 5);
  f.Right();
  f.Esc();
  AdjustMicSensitivity(f.state);
  EXPECT_EQ(f.radio.CommandsStartingWith("11"),
            (Strings{"11000306", "11001306", "11002306", "11000305", "11001305", "11002305"}));
  // After the step the radio is released and keyed again with the new value.
  const Strings commands = f.radio.Commands();
  const auto step = std::find(commands.begin(), commands.end(), "11002306");
  ASSERT_NE(step, commands.end());
  EXPECT_EQ(Strings(step + 1, step + 7), (Strings{"21006E1", "21006F0", "51", "210FFEE", "3101", "210FF46"}));
  EXPECT_EQ(*(step + 7), "311076");
  EXPECT_EQ(f.radio.Byte(0x23), 5);
}

TEST(AdjustItems, SquelchStoresTheLastGoodReadingOnly) {
  TuneFixture f;
  int readings = 0;
  f.radio.SetResponder([&](const std::string& l) {
    if (l != "523") return f.radio.SoundAnswer(l);
    // The first answer reads 3Ch and the second has no valid digits; the store of 3C shows that a
    // bad reading doesn't displace the good one before it.
    return ++readings == 1 ? std::string("\x01" "523C\r") : std::string("\x01" "52??\r");
  });
  f.console.PushKey("");
  f.console.PushKey("");
  f.Enter();
  AdjustSquelch(f.state);
  EXPECT_EQ(readings, 2);
  EXPECT_EQ(f.radio.CommandsStartingWith("11"), Strings{"11000F3C"});
  EXPECT_EQ(platform::ScreenRowText(23).substr(9, 45), "Press ENTER or ESC to go to back to main menu");
}

// A reading is taken only from an answer framed as one: SOH, "52", two
// hexadecimal digits, CR. Anything else leaves the item without a value.
TEST(AdjustItems, SquelchTakesNoReadingFromNoise) {
  // In turn: a damaged command with a character too many, the answer to another command, a digit
  // too many, and a frame without its SOH.
  for (const std::string& noise : {std::string("\x01" "5?3C?\r"), std::string("\x01" "143C\r"),
                                   std::string("\x01" "523C0\r"), std::string("?" "523C\r")}) {
    SCOPED_TRACE(noise);
    TuneFixture f;
    f.radio.SetResponder([&](const std::string& l) { return l == "523" ? noise : f.radio.SoundAnswer(l); });
    f.console.PushKey("");
    f.Enter();
    f.Enter();  // the error prompt
    AdjustSquelch(f.state);
    EXPECT_EQ(f.radio.CommandsStartingWith("52").size(), 1u);
    EXPECT_TRUE(f.radio.CommandsStartingWith("11").empty());
    EXPECT_NE(platform::ScreenRowText(20).find("NO SQUELCH READING"), std::string::npos);
  }
}

TEST(AdjustItems, NoiseInAnswerToAStoreIsARefusal) {
  // With the echo on, the radio's own copy of the command comes first and must not pass for an
  // acknowledgement. Unlike silence, noise ends the item after one store.
  for (bool echo : {false, true}) {
    SCOPED_TRACE(echo ? "echo, then noise" : "noise");
    TuneFixture f;
    f.radio.SetEcho(echo);
    f.radio.SetResponder([&](const std::string& l) { return l.rfind("11", 0) == 0 ? std::string("\x01" "?%#\r") : f.radio.SoundAnswer(l); });
    f.Enter();
    f.Enter();  // the error prompt
    AdjustModLevel(f.state);
    EXPECT_EQ(f.radio.CommandsStartingWith("11").size(), 1u);
    EXPECT_NE(platform::ScreenRowText(20).find("ERROR!   THE RADIO DID NOT STORE THE SETTING"), std::string::npos);
  }
}

TEST(AdjustItems, SquelchGoesOnWhenTheBlocksCannotBeRead) {
  TuneFixture f;
  // Refused block reads would end the other items; squelch needs only its reading, 5Ah here, which
  // Esc stores just as Enter does.
  f.radio.SetResponder([&](const std::string& l) { return l.rfind("14", 0) == 0 ? std::string("\x15") : f.radio.SoundAnswer(l); });
  f.console.PushKey("");
  f.Esc();
  AdjustSquelch(f.state);
  EXPECT_FALSE(f.radio.CommandsStartingWith("14").empty());
  EXPECT_EQ(f.radio.CommandsStartingWith("317018").size(), 1u) << "the squelch set-up is sent";
  EXPECT_EQ(f.radio.CommandsStartingWith("11"), Strings{"11000F5A"});
}

TEST(AdjustItems, SquelchWithoutAReadingStoresNothingAndSaysSo) {
  // Esc stores only what has been read, so here no 52 command goes out and there is nothing to
  // store.
  TuneFixture f;
  f.Esc();    // before the first reading
  f.Enter();  // the error prompt
  AdjustSquelch(f.state);
  EXPECT_TRUE(f.radio.CommandsStartingWith("52").empty());
  EXPECT_TRUE(f.radio.CommandsStartingWith("11").empty());
  EXPECT_NE(platform::ScreenRowText(20).find("NO SQUELCH READING"), std::string::npos);
}

}  // namespace
}  // namespace tune
