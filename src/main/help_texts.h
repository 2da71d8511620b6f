#pragma once
// The help texts behind F1 and the Help buttons. The screen that offers help
// sets ContextCode to its topic before it calls ShowHelpFile.

#include <optional>
#include <string>

namespace mz {

struct HelpText {
  std::string text;  // lines joined by "|", as the alert box takes them
  int row1 = 0, col1 = 0, row2 = 0, col2 = 0;  // inner corners of the box
};

// The text and box of a topic; nothing for a topic that has no help.
std::optional<HelpText> HelpTextFor(int topic);

// Shows the help of topic ContextCode in an alert box with an "OK" button and
// returns when it is closed; a topic without a text shows nothing.
void ShowHelpFile();

}  // namespace mz
