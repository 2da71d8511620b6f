/*
 * Checks how numbers become text, how typed text becomes a number, and how fixed-width texts are
 * padded, cut and trimmed.
 */
#include <gtest/gtest.h>

#include "main/number_text.h"

namespace mz {
namespace {

// The first place belongs to the sign, blank for zero and above; the trimmed form drops that blank
// but keeps a minus.
TEST(NumberText, SignedFormWithLeadingBlank) {
  EXPECT_EQ(NumberText(3), " 3");
  EXPECT_EQ(NumberText(0), " 0");
  EXPECT_EQ(NumberText(-12), "-12");
  EXPECT_EQ(NumberText(32767), " 32767");
  EXPECT_EQ(NumberTextTrimmed(110), "110");
  EXPECT_EQ(NumberTextTrimmed(-4), "-4");
}

// Blanks are skipped even between digits, and reading stops at the first character that doesn't
// fit. Too many digits give 999999999, which still fits an int.
TEST(NumberText, TextValueReadsLikeATypedNumber) {
  const std::pair<const char*, int> cases[] = {
      {"", 0},     {"   ", 0},     {"250", 250}, {" 2 5 0 ", 250}, {"-7", -7},     {"12ab", 12},
      {"ab12", 0}, {"+5", 5},      {"--5", 0},   {"3.9", 3},       {"99999999999999", 999999999}};
  for (const auto& [text, value] : cases) EXPECT_EQ(TextValue(text), value) << '"' << text << '"';
}

TEST(FixedText, PadsAndCutsToItsWidth) {
  FixedText<8> tag;
  EXPECT_EQ(tag.view(), "        ");
  EXPECT_TRUE(tag.IsBlank());
  tag = "SYS1";
  EXPECT_EQ(tag.view(), "SYS1    ");
  EXPECT_EQ(tag.Trimmed(), "SYS1");
  tag = std::string("ABCDEFGHIJ");
  EXPECT_EQ(tag.view(), "ABCDEFGH");
  EXPECT_TRUE(tag == "ABCDEFGH");
  EXPECT_TRUE(FixedText<8>("SYS1") == "SYS1    ");
  const FixedText<3> shorter = tag;
  EXPECT_EQ(shorter.view(), "ABC");
  EXPECT_EQ(PadCut("ab", 4), "ab  ");
  EXPECT_EQ(PadCut("abcdef", 4), "abcd");
  EXPECT_EQ(PadCut("abc", 0), "");
  EXPECT_EQ(TrimBlanks("  a b  "), "a b");
  EXPECT_EQ(TrimRight("  a  "), "  a");
  EXPECT_EQ(TrimLeft("  a  "), "a  ");
}

}  // namespace
}  // namespace mz
