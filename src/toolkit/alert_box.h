#pragma once
// The two ready-made modal dialogs: the alert box, the program's way of
// asking and warning, and the list box for picking one of several texts.

#include <span>
#include <string>
#include <string_view>

namespace toolkit {

// text has "|" between its lines, each printed with PrintInWindow(printMode).
// row1..col2 are the corners of the box's inner area. Empty captions mean no
// button (an empty caption1 gives "OK" alone). Returns the chosen button 1-3,
// or 0: Esc without a button captioned "Cancel", or no box shown.
int ShowAlertBox(int printMode, std::string_view text, int row1, int col1, int row2, int col2,
                 std::string_view caption1, std::string_view caption2, std::string_view caption3);

// Item k (from 1) of the list is items[k - 1]; count items are shown (never
// more than items holds). width is kept within 14-55. Returns the chosen
// item's number, 0 for Cancel and Esc. Closes every open window on the way out.
int ShowListBox(std::span<const std::string> items, int count, int width);

}  // namespace toolkit
