/*
 * Turns a topic number into a help text with its box, and shows the one for the current
 * ContextCode. HelpTextFor picks a builder by topic; the builder joins its lines with "|" and adds
 * the box corners in the order row1, col1, row2, col2. ShowHelpFile hands both to the alert box.
 * Each box here has at least one row more than its text, so a line added to a text eats into that
 * spare room unless row1 moves up too. A "|" inside a line would split it.
 */
#include "main/help_texts.h"

#include <initializer_list>
#include <string_view>

#include "main/shared_data.h"
#include "toolkit/alert_box.h"

namespace mz {
namespace {

// Help texts are printed from the box's left edge as written.
constexpr int LeftAligned = 1;

// count must not be negative: the cast would turn it into a huge size and the string constructor
// would throw.
std::string Blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

// Lines joined by the alert box's line break; endsWithBreak adds one more
// break after the last line, which the box shows as an empty row.
std::string JoinLines(std::initializer_list<std::string_view> lines, bool endsWithBreak) {
  // {"A", "", "B"} gives "A||B", and "A||B|" with endsWithBreak. The result is a copy, so the
  // callers' local strings behind the views may go once this returns.
  std::string text;
  // A flag rather than a test for empty text: after an empty first line text is still empty, and
  // the break that belongs there would be lost.
  bool first = true;
  for (std::string_view line : lines) {
    if (!first) text += '|';
    text += line;
    first = false;
  }
  if (endsWithBreak) text += '|';
  return text;
}

// 14 lines in a box of 17 rows, 5 to 21.
HelpText MainMenuHelp() {
  return {JoinLines({" File       : Load    - Loads a programming data file from disk",
                     "              Save    - Saves programming data to disk",
                     "              Delete  - Erases a programming data file",
                     "              Print   - Prints programming data",
                     "              Help    - Displays this help file",
                     "              Exit    - Quits program and Returns to DOS",
                     " Data       : Clear   - Clears data of all systems and groups",
                     "              Common Data - Allows entries of the common data",
                     "              System Data - Allows entries of the system data",
                     "              Radio Config. - Checks number of systems and groups",
                     " Transfer   : Program - Programs data to the radio",
                     "              Read    - Reads data from the radio",
                     " SetUp      : Select the monitor and COM port",
                     " MOUSE      : Only use the left mouse button"},
                    false),
          5, 3, 21, 77};
}

// The 11 lines and the empty row from the closing break make 12 rows, in a box of 13 (9 to 21).
HelpText CommonDataHelp() {
  const std::string heading = Blanks(19) + "HELP FILE";
  // Seven characters and two blanks put the colon in the tenth column, in line with the "+" and
  // "-" entries.
  const std::string space = "  space" + Blanks(2) + ": Toggle between DISABLE and ENABLE";
  return {JoinLines({heading, "", space, "  +      : Increase value of selected item",
                     "  -      : Decrease value of selected item", "  EDIT   : Change values of submenu",
                     "  OK     : Save  all of  common data then go", "           back to main menu",
                     "  Cancel : Go back  to  main menu  without", "           saving any data",
                     "  Help   : Display this help file"},
                    true),
          9, 33, 21, 78};
}

// TX time-out timer (4), DTMF (5) and scan (6) share one frame.
HelpText SubmenuHelp(int topic) {
  // The lines shared by the three topics are named once here; a change to one of them shows in all
  // three texts. Only the lines between them, the note of topic 5 and the box differ.
  const std::string heading = Blanks(16) + "HELP FILE";
  const std::string_view plus = "  +      : Increase value of selected item";
  const std::string_view minus = "  -      : Decrease value of selected item";
  const std::string_view cancel = "  Cancel : Go back to the previous menu without";
  const std::string_view saving = "           saving any data";
  const std::string_view help = "  Help   : Display this help file";
  if (topic == 4) {
    const std::string space = "  space" + Blanks(2) + ": Toggle between DISABLE and ENABLE";
    return {JoinLines({heading, "", plus, minus, space, "  OK     : Save current values of TX Time-out",
                       "           Timer & exit to the previous menu", cancel, saving, help},
                      true),
            11, 27, 22, 78};
  }
  // DTMF has no "space" line, since its text names no item to toggle, but it has a note, which
  // makes it the tallest of the three: 13 rows of text in a box of 14.
  if (topic == 5) {
    std::string text = JoinLines({heading, "", plus, minus, "  OK     : Save current values of DTMF &",
                                  "           exit to the previous menu", cancel, saving, help},
                                 true);
    // With the break JoinLines has already added this makes three in a row, which show as two
    // empty rows above the note. The note itself ends without a break.
    text += "||";
    text += "  NOTE   : Memory 0-9 or ANI code can contain|";
    text += "           maximum 16 digits/characters (0-9, *, #)";
    return {text, 10, 26, 23, 78};
  }
  // Whatever is neither 4 nor 5 ends here; HelpTextFor passes only 6 besides those two.
  return {JoinLines({heading, "", plus, minus, "  space  : Toggle between Busy and Home",
                     "  OK     : Save current values of Scan Delay & Scan",
                     "           Revert then exit to the previous menu", cancel, saving, help},
                    true),
          11, 27, 22, 78};
}

// MOTOROLA (8) and CONVENTIONAL / LTR (9) advanced features.
HelpText AdvancedFeaturesHelp(int topic) {
  const std::string heading = Blanks(19) + "HELP FILE";
  // The two topics differ in what the space bar toggles: DISABLE and ENABLE for 8, 0 and 1 for 9.
  const std::string space = topic == 8 ? "  space" + Blanks(2) + ": Toggle between DISABLE and ENABLE"
                                       : std::string("  space  : Toggle between 0 and 1");
  std::string text = JoinLines({heading, "", "  +      : Increase value of selected item",
                                "  -      : Decrease value of selected item", space,
                                "  OK     : Save all of data & go back to", "           system menu",
                                "  Cancel : Go back to system menu without", "           saving any data",
                                "  Help   : Display this help file"},
                               true);
  // The note adds two empty rows and one line to the 10 lines of the common text, so this box
  // starts at row 10 instead of 12; both end at row 23.
  if (topic == 8) {
    text += "||";
    text += "  NOTE   : System ID is a 4-digit-hexadecimal-number";
    return {text, 10, 25, 23, 78};
  }
  return {text, 12, 35, 23, 78};
}

// Control (10) and repeater (11) channels.
HelpText ChannelsHelp(int topic) {
  // Topics 10 and 11 differ in one word of the rule line. The range shown leaves out 603.
  const std::string heading = Blanks(19) + "HELP FILE";
  const std::string_view rule = topic == 10 ? "  Control code must be within the range of"
                                            : "  Repeater code must be within the range of";
  const std::string range = Blanks(15) + "[1-602,604-830]";
  return {JoinLines({heading, "", rule, range, "", "  OK     : Save all of data & go back to",
                     "           system menu", "  Cancel : Go back to system menu without",
                     "           saving any data", "  Help   : Display this help file"},
                    true),
          12, 33, 23, 78};
}

// The longest of the fixed texts, 17 lines; it goes without a closing break and its box spans rows
// 5 to 23.
HelpText SystemEditorHelp() {
  const std::string heading = Blanks(16) + "HELP FILE";
  // The names here are longer than in the other texts, so the colon stands in column 16: "  space"
  // takes 7 characters and 8 blanks, "  Help" 6 and 9. A new entry needs the same 15 characters
  // before its colon.
  const std::string space = "  space" + Blanks(8) + ": Toggle between DISABLE and ENABLE";
  const std::string help = "  Help" + Blanks(9) + ": Display this help file";
  return {JoinLines({heading, "", "  +/-          : Increase/Decrease value of selected item", space,
                     "  OK           : Save current values of this system",
                     "                 then exit to the main menu",
                     "  Cancel       : Go back to the main menu without saving any data", help,
                     "  Delete       : Delete this system and related groups",
                     "  Add          : Add a new system", "  Group Info   : Go to group menu",
                     "  Previous Sys : Go to the previous system", "  Next Sys     : Go to the next system",
                     "  NOTE :", "     1. System Tag: A 8-character-tag-name of a system",
                     "     2. Phone Connect: 7-digit-code, contains only 0-9, *, #",
                     "     3. Disconnect Code: 1-digit-code, contains only 0-9, *, #"},
                    false),
          5, 6, 23, 78};
}

// CONVENTIONAL (15) and LTR / MOTOROLA (16) group editors.
HelpText GroupEditorHelp(int topic) {
  const std::string heading = Blanks(16) + "HELP FILE";
  const std::string space = "  space" + Blanks(8) + ": Toggle between DISABLE and ENABLE";
  const std::string help = "  Help" + Blanks(9) + ": Display this help file";
  // Only topic 16 gets the closing break. Topic 15 goes on with a second note that brings its own
  // "|"; a closing break as well would put an empty row between notes 1 and 2.
  std::string text = JoinLines(
      {heading, "", "  +/-          : Increase/Decrease value of selected item", space,
       "  OK           : Save current values of this group", "                 then exit to the system menu",
       "  Cancel       : Go back to the system menu without saving any data", help,
       "  Delete       : Delete this group", "  Add          : Add a new group",
       "  Copy         : Copy from a group to another group", "  Previous Grp : Go to the previous group",
       "  Next Grp     : Go to the next group", "  Goto Grp     : Go to another group", "  NOTE :",
       "     1. Group Tag: A 8-character-tag-name of a group"},
      topic == 16);
  // Two more lines than the common 16, so the box starts at row 4 instead of 6.
  if (topic == 15) {
    text += "|     2. FCC Channel Number: A valid FCC code within the";
    text += "|        range [1-602,604-830]";
    return {text, 4, 6, 23, 78};
  }
  return {text, 6, 6, 23, 78};
}

}  // namespace

// The numbers have gaps: 2, 7, 13 and 14 give nothing, and so do 0, 100 and 200, which the main
// program puts in ContextCode for other purposes. A new topic needs a case here as well as a
// builder.
std::optional<HelpText> HelpTextFor(int topic) {
  switch (topic) {
    case 1:
      return MainMenuHelp();
    case 3:
      return CommonDataHelp();
    case 4:
    case 5:
    case 6:
      return SubmenuHelp(topic);
    case 8:
    case 9:
      return AdvancedFeaturesHelp(topic);
    case 10:
    case 11:
      return ChannelsHelp(topic);
    case 12:
      return SystemEditorHelp();
    case 15:
    case 16:
      return GroupEditorHelp(topic);
    default:
      return std::nullopt;
  }
}

// The topic comes from the shared state, so a caller that forgets to set ContextCode gets the help
// of whichever screen set it last. The box has one button, so its answer is not looked at.
void ShowHelpFile() {
  const std::optional<HelpText> help = HelpTextFor(State().ContextCode);
  if (!help) return;
  toolkit::ShowAlertBox(LeftAligned, help->text, help->row1, help->col1, help->row2, help->col2, "OK", "", "");
}

}  // namespace mz
