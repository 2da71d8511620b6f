/*
 * Checks how 16-byte blocks of adjustment memory are decoded and sorted into band levels. The
 * decoding tests work on plain strings; the others send real commands over a pseudo-terminal to a
 * simulated radio whose answers a test can spoil.
 */
#include "tune/adjust_memory.h"

#include <gtest/gtest.h>

#include "platform/serial_port.h"
#include "tune/adjust_protocol.h"
#include "tune/pty_radio.h"

namespace tune {
namespace {

using tune_test::PtyRadio;

TEST(AdjustMemory, HexToIntCountsOtherCharactersAsZero) {
  EXPECT_EQ(HexToInt("7F"), 127);
  EXPECT_EQ(HexToInt("0A"), 10);
  // G counts as 0, so the result is 0 * 16 + 1.
  EXPECT_EQ(HexToInt("G1"), 1);
  EXPECT_EQ(HexToInt(""), 0);
}

TEST(AdjustMemory, OnlyAWholeWellFormedBlockAnswerGivesData) {
  const std::string digits = "000102030405060708090A0B0C0D0E0F";
  // The literal is split after \x01 because a hex escape would otherwise take in the digits 14 as
  // well.
  EXPECT_EQ(BlockDigits("\x01" "14" + digits + "\r"), digits);
  EXPECT_EQ(BlockDigits("TIME OUT"), std::nullopt);
  // One byte short: 30 digits instead of 32.
  EXPECT_EQ(BlockDigits("\x01" "14" + digits.substr(2) + "\r"), std::nullopt);
  EXPECT_EQ(BlockDigits("\x01" "14" + digits.substr(0, 30) + "zz\r"), std::nullopt);
  EXPECT_EQ(BlockDigits("\x15"), std::nullopt);
}

// Every byte holds its own address, so a level read back shows which address it came from. The
// link is built on the port, so the port must be declared before it.
struct MemoryLine {
  PtyRadio radio;
  platform::SerialPort port;
  AdjustLink link{port, std::chrono::milliseconds{250}};
  MemoryLine() {
    port.OpenDevice(radio.path(), platform::StopBits::Two);
    for (int band = 0; band < 3; ++band) {
      for (int k = 0; k < 16; ++k) radio.SetByte(16 * band + k, static_cast<std::uint8_t>(16 * band + k));
    }
  }
};

TEST(AdjustMemory, ReadAdjustDataTakesTheItemsBytesOfEachBand) {
  MemoryLine line;
  BandLevels levels;
  ASSERT_TRUE(ReadAdjustData(line.link, levels));
  EXPECT_EQ(line.radio.Commands(), (std::vector<std::string>{"140000", "140010", "140020"}));
  for (int band = 1; band <= 3; ++band) {
    const int base = 16 * (band - 1);
    // For band 2 the base is 16, so MIC must be 19, the byte at address 19.
    EXPECT_EQ(levels.MIC[band], base + 3);
    EXPECT_EQ(levels.B4[band], base + 4);
    EXPECT_EQ(levels.LIM[band], base + 5);
    EXPECT_EQ(levels.BAL[band], base + 6);
    EXPECT_EQ(levels.TONE[band], base + 9);
    EXPECT_EQ(levels.TXPWR[band], base + 10);
  }
}

TEST(AdjustMemory, AFailedReadNeverTurnsIntoValues) {
  // The empty answer makes the radio stay silent; the other has the right length but no hex
  // digits.
  for (const std::string& bad : {std::string(), std::string("\x01" "14" + std::string(32, 'Z') + "\r")}) {
    MemoryLine line;
    // Only the second block fails. The first arrives sound, so storing it at once would turn the
    // 99 into 10.
    line.radio.SetResponder([&](const std::string& l) { return l == "140010" ? bad : line.radio.SoundAnswer(l); });
    BandLevels levels;
    levels.TXPWR[1] = 99;
    EXPECT_FALSE(ReadAdjustData(line.link, levels));
    EXPECT_EQ(levels.TXPWR[1], 99) << "levels must stay as they were";
    EXPECT_EQ(line.radio.CommandsStartingWith("140010").size(), 3u);
  }
}

TEST(AdjustMemory, ABlockGarbledOnceIsReadAgain) {
  MemoryLine line;
  int answers = 0;
  line.radio.SetResponder([&](const std::string& l) {
    // The counter advances only on 140000, so just the first request for that block is garbled.
    return l == "140000" && answers++ == 0 ? std::string("\x01" "14XX\r") : line.radio.SoundAnswer(l);
  });
  BandLevels levels;
  ASSERT_TRUE(ReadAdjustData(line.link, levels));
  EXPECT_EQ(levels.TXPWR[1], 10);
}

}  // namespace
}  // namespace tune
