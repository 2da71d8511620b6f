/*
 * Checks the conversions of radio_image.h against tables of expected results: numbers to hex
 * digits, DTMF text to one hex digit per key and back, tags to character codes, digit lines to
 * sixteen-byte blocks, and block numbers to addresses. The tests share no state and call the
 * conversions directly, without building an image. Much of what they pin down is odd input:
 * negative or oversized numbers, and blank, short, long or unreadable text.
 */
#include <gtest/gtest.h>

#include "transfer/radio_image.h"

namespace mz {
namespace {

TEST(RadioImageEncoding, Hex2AndHex4) {
  // Above one byte the two leading digits are kept, not the low byte: 300 is 12Ch and gives 12,
  // not 2C.
  const std::pair<int, const char*> hex2[] = {{-1, "FF"},   {-300, "FF"}, {0, "00"},   {9, "09"},   {15, "0F"},
                                              {16, "10"},   {167, "A7"},  {255, "FF"}, {256, "10"}, {300, "12"},
                                              {480, "1E"},  {4095, "FF"}, {4096, "10"}, {32767, "7F"}};
  for (const auto& [value, text] : hex2) EXPECT_EQ(Hex2(value), text) << value;
  // Hex4 cuts at the other end and keeps the last four digits, so 65536 (10000h) gives 0000.
  const std::pair<int, const char*> hex4[] = {{-1, "FFFF"}, {0, "0000"},   {99, "0063"},
                                              {2519, "09D7"}, {65535, "FFFF"}, {65536, "0000"}};
  for (const auto& [value, text] : hex4) EXPECT_EQ(Hex4(value), text) << value;
  EXPECT_EQ(Hex2Byte(300), 0x12);
  EXPECT_EQ(Hex4Word(-5), 0xFFFF);
}

TEST(RadioImageEncoding, DtmfDigitsBothWays) {
  struct Case {
    const char* text;
    int n;
    const char* digits;
  };
  // The keys *, # and P become E, F and A. Blanks and the fill up to n become B, and text longer
  // than n is cut.
  const Case cases[] = {{"123", 16, "123BBBBBBBBBBBBB"}, {"1*2#P", 16, "1E2FABBBBBBBBBBB"},
                        {"", 16, "BBBBBBBBBBBBBBBB"},    {"  ", 4, "BBBB"},
                        {"1 2", 4, "1B2B"},              {"0123456789*#P0", 14, "0123456789EFA0"},
                        {"123456", 4, "1234"},           {"#", 1, "F"}};
  for (const Case& c : cases) EXPECT_EQ(DigitNibbles(c.text, c.n), c.digits) << c.text;

  // The first B ends the text and leaves one blank, so 1B23 loses its 23. C and D stand for
  // themselves.
  const std::pair<const char*, const char*> back[] = {{"1E2FABBBBBBBBBBB", "1*2#P "},
                                                      {"BBBBBBBBBBBBBBBB", " "},
                                                      {"0123456789CDEFA0", "0123456789CD*#P0"},
                                                      {"1B23", "1 "}};
  for (const auto& [digits, text] : back) EXPECT_EQ(DigitText(digits, 16), text) << digits;
  EXPECT_EQ(DigitText("12345", 3), "123");
}

TEST(RadioImageEncoding, TagsAndHexDigitFields) {
  EXPECT_EQ(TagHex("SYS1"), "5359533120202020");
  // Leading blanks are dropped before the eight characters are counted, while inner ones stay as
  // 20h.
  EXPECT_EQ(TagHex("  A B   "), "4120422020202020");
  EXPECT_EQ(TagHex("ABCDEFGHIJ"), "4142434445464748");
  EXPECT_EQ(TagHex(""), "2020202020202020");

  using Digits = std::array<int, 3>;
  EXPECT_EQ(SplitHexDigits("123"), (Digits{1, 2, 3}));
  EXPECT_EQ(SplitHexDigits("5A"), (Digits{0, 5, 10}));
  // The text is trimmed and then right-aligned; untrimmed, the F would land in the middle place.
  EXPECT_EQ(SplitHexDigits(" F "), (Digits{0, 0, 15}));
  EXPECT_EQ(SplitHexDigits("   "), (Digits{0, 0, 0}));
  EXPECT_EQ(SplitHexDigits("1G3"), (Digits{1, 0, 3}));

  EXPECT_EQ(HexDigitValue('7'), 7);
  EXPECT_EQ(HexDigitValue('C'), 12);
  EXPECT_EQ(HexDigitValue('c'), 0);
  EXPECT_EQ(HexDigitValue('\r'), 0);
}

TEST(RadioImageEncoding, BlockDigitsAndAddresses) {
  // A character that is no upper-case hex digit counts as 0, so 2f gives 20h, and missing bytes
  // are filled with 00h.
  const RadioBlock block = BlockFromDigits("00FF1E2fXY");
  EXPECT_EQ(BlockDigits(block), "00FF1E20000000000000000000000000");
  const std::string line = "0123456789ABCDEFFEDCBA9876543210";
  EXPECT_EQ(BlockDigits(BlockFromDigits(line)), line);
  EXPECT_EQ(BlockAddress(1), 0x0040);
  // Blocks are 16 bytes apart from 0040h on: 40h + 12 * 10h = 100h.
  EXPECT_EQ(BlockAddress(13), 0x0100);
  EXPECT_EQ(BlockAddress(121), 0x07C0);
  EXPECT_EQ(BlockAddress(123), 0x07E0);
  EXPECT_EQ(BlockAddress(124), 0x07F0);
}

}  // namespace
}  // namespace mz
