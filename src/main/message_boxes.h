#pragma once

#include <string>
#include <utility>
// Small services that every screen of the program shares: the coded messages,
// the wait box that a long operation leaves on the screen while it works, and
// the Tab focus through a dialog's row of push buttons.

namespace mz {

// Beeps (except for code 11), shows message `code` (1-12) and returns the
// number of the button chosen (1-3). n is the number that codes 3 and 7 put
// into their text. A code outside 1-12 beeps and shows nothing; result 0.
int ShowMessageByCode(int code, int n);

// Opens the wait box with WaitLine1..3 centred on its rows 2, 4 and 6 and
// returns at once; the box's window handle is left in WaitBoxHandle for the
// caller to close. width is the width of the box's inside. Kbd holds WaitLine3
// afterwards.
void OpenWaitBox(int width);

// The wait box of one pass of a long operation: Open sets the three lines and
// opens it, Close closes it once, whichever way the pass ends.
class PassWaitBox {
 public:
  PassWaitBox(std::string line1, int width) : line1_(std::move(line1)), width_(width) {}
  void Open();
  void Close();

 private:
  std::string line1_;
  int width_;
  bool open_ = false;
};

// Of the current window's buttons 1..n, the first one marked pressed (state 2)
// is set back to state 1 and its number returned; n + 1 when none is (1 for n
// below 1).
int FindPressedButton(int n);

// The Tab key in a dialog: moves the focus from an edit field to the first
// button, along the row of n buttons, and from the last button back to edit
// field firstField, keeping the button states (2 = the one Enter acts on) in
// step. fieldFocus and buttonFocus are the dialog's focus pair.
void FocusNextButton(int& fieldFocus, int& buttonFocus, int n, int firstButton, int firstField);

}  // namespace mz
