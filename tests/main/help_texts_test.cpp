/*
 * Checks the help texts by topic number: the corners of each box, how many pieces the text has,
 * and the wording of selected lines. Most checks take the result of HelpTextFor directly and split
 * its text with Pieces, without drawing anything. Two tests go through ShowHelpFile, which finds
 * its topic in State().ContextCode, so that value has to be set before the call.
 */
#include "main/help_texts.h"

#include <string>
#include <vector>

#include "frame_fixture.h"

namespace mz::testing {
namespace {

using HelpTextsTest = FrameTest;

// The pieces the alert box prints, one per row: the text split at "|".
std::vector<std::string> Pieces(const std::string& text) {
  std::vector<std::string> pieces;
  std::string piece;
  for (char ch : text) {
    if (ch == '|') {
      pieces.push_back(piece);
      piece.clear();
    } else {
      piece.push_back(ch);
    }
  }
  // The rest after the last "|" is kept even when it is empty: "a|b|" gives "a", "b" and "". An
  // empty text gives one empty piece, so front() and back() can be used on the result.
  pieces.push_back(piece);
  return pieces;
}

struct TopicCase {
  // The corners are screen positions and inclusive, so rows 5 to 21 make a box 17 rows high.
  int topic;
  int row1, col1, row2, col2;
  int rows;  // pieces, counting the empty one after a final "|"
  std::string first, last;
};

TEST_F(HelpTextsTest, EveryTopicHasItsBoxAndFitsInIt) {
  const std::string heading16 = std::string(16, ' ') + "HELP FILE";
  const std::string heading19 = std::string(19, ' ') + "HELP FILE";
  const std::vector<TopicCase> cases = {
      {1, 5, 3, 21, 77, 14, " File       : Load    - Loads a programming data file from disk",
       " MOUSE      : Only use the left mouse button"},
      {3, 9, 33, 21, 78, 12, heading19, ""},
      {4, 11, 27, 22, 78, 11, heading16, ""},
      {5, 10, 26, 23, 78, 13, heading16, "           maximum 16 digits/characters (0-9, *, #)"},
      {6, 11, 27, 22, 78, 11, heading16, ""},
      {8, 10, 25, 23, 78, 13, heading19, "  NOTE   : System ID is a 4-digit-hexadecimal-number"},
      {9, 12, 35, 23, 78, 11, heading19, ""},
      {10, 12, 33, 23, 78, 11, heading19, ""},
      {11, 12, 33, 23, 78, 11, heading19, ""},
      {12, 5, 6, 23, 78, 17, heading16, "     3. Disconnect Code: 1-digit-code, contains only 0-9, *, #"},
      {15, 4, 6, 23, 78, 18, heading16, "        range [1-602,604-830]"},
      {16, 6, 6, 23, 78, 17, heading16, ""},
  };
  for (const TopicCase& c : cases) {
    SCOPED_TRACE("topic " + std::to_string(c.topic));
    const auto help = HelpTextFor(c.topic);
    // Ends the test at a topic without text, because the lines below dereference the optional.
    ASSERT_TRUE(help.has_value());
    EXPECT_EQ(help->row1, c.row1);
    EXPECT_EQ(help->col1, c.col1);
    EXPECT_EQ(help->row2, c.row2);
    EXPECT_EQ(help->col2, c.col2);
    const auto pieces = Pieces(help->text);
    EXPECT_EQ(static_cast<int>(pieces.size()), c.rows);
    EXPECT_EQ(pieces.front(), c.first);
    EXPECT_EQ(pieces.back(), c.last);
    // Above the button row (the notes of topics 5 and 8 reach down onto the
    // separator row, as they always did), and within the box's width.
    const int height = c.row2 - c.row1 + 1;
    const int width = c.col2 - c.col1 + 1;
    // The empty piece after a final "|" prints nothing and takes no row. Topic 3 has 12 pieces, so
    // 11 text rows in a box of 21 - 9 + 1 = 13, exactly the limit of height - 2. Topic 5 fills 13
    // rows of 14, which only the wider limit allows.
    int textRows = static_cast<int>(pieces.size());
    if (pieces.back().empty()) --textRows;
    EXPECT_LE(textRows, c.topic == 5 || c.topic == 8 ? height - 1 : height - 2);
    for (const std::string& piece : pieces) EXPECT_LE(static_cast<int>(piece.size()), width) << piece;
  }
}

TEST_F(HelpTextsTest, TopicsWithoutTextShowNothing) {
  // The gaps between the topics that have a text, and values outside their range on both sides.
  for (int topic : {0, 2, 7, 13, 14, 17, 100, -1}) EXPECT_FALSE(HelpTextFor(topic).has_value()) << topic;
  State().ContextCode = 7;
  const auto before = platform::ScreenText();
  ShowHelpFile();  // returns at once: no box waits for a key
  EXPECT_EQ(platform::ScreenText(), before);
}

TEST_F(HelpTextsTest, LinesThatDifferBetweenSimilarTopics) {
  // The index counts from 0, with the heading at 0 where a topic has one. at() throws on an index
  // past the end, so a text that became too short fails the test.
  const auto line = [](int topic, int index) { return Pieces(HelpTextFor(topic)->text).at(index); };
  EXPECT_EQ(line(3, 2), "  space  : Toggle between DISABLE and ENABLE");
  EXPECT_EQ(line(3, 6), "  OK     : Save  all of  common data then go");
  EXPECT_EQ(line(4, 5), "  OK     : Save current values of TX Time-out");
  EXPECT_EQ(line(5, 4), "  OK     : Save current values of DTMF &");
  EXPECT_EQ(line(5, 10), "");
  EXPECT_EQ(line(5, 11), "  NOTE   : Memory 0-9 or ANI code can contain");
  EXPECT_EQ(line(6, 4), "  space  : Toggle between Busy and Home");
  EXPECT_EQ(line(9, 4), "  space  : Toggle between 0 and 1");
  EXPECT_EQ(line(10, 2), "  Control code must be within the range of");
  EXPECT_EQ(line(11, 2), "  Repeater code must be within the range of");
  EXPECT_EQ(line(11, 3), std::string(15, ' ') + "[1-602,604-830]");
  EXPECT_EQ(line(12, 3), "  space        : Toggle between DISABLE and ENABLE");
  EXPECT_EQ(line(12, 7), "  Help         : Display this help file");
  EXPECT_EQ(line(15, 6), "  Cancel       : Go back to the system menu without saving any data");
  EXPECT_EQ(line(16, 15), "     1. Group Tag: A 8-character-tag-name of a group");
}

TEST_F(HelpTextsTest, MainMenuHelpIsPrintedFromTheBoxEdge) {
  State().ContextCode = 1;
  // No key is pushed, so the help box is still open when the input ends and can be read from the
  // screen. Piece i stands on row 5 + i: the last of the 14 is on row 18, and the buttons are on
  // the box's last row, 21.
  EXPECT_TRUE(RunUntilInputEnds([] { ShowHelpFile(); }));
  const std::string first = " File       : Load    - Loads a programming data file from disk";
  EXPECT_EQ(Text(5, 3, static_cast<int>(first.size())), first);
  EXPECT_EQ(Text(18, 3, 44), " MOUSE      : Only use the left mouse button");
  EXPECT_NE(Row(21).find("< OK >"), std::string::npos);
}

}  // namespace
}  // namespace mz::testing
