/*
 * Runs one modal window in which the user types either a password or a message. Opening the
 * window, reading the entry line and then looping over the button events happen in that order,
 * because the entry line is written to fixed screen cells inside the window. The typed text sits
 * in a private buffer and reaches the shared data when OK is chosen; the password then goes
 * through a second loop that asks for it again. The focus is kept in the shared program state,
 * which the toolkit's dialog loop and the entry line both use. Whichever way the dialog ends, the
 * window is closed exactly once.
 */
#include "transfer/password_dialogs.h"

#include <string>
#include <string_view>

#include "main/fixed_text.h"
#include "main/message_boxes.h"
#include "main/shared_data.h"
#include "platform/speaker.h"
#include "toolkit/alert_box.h"
#include "toolkit/controls.h"
#include "toolkit/dialog.h"
#include "toolkit/windows.h"
#include "transfer/entry_line.h"

namespace mz {
namespace {

using toolkit::DialogEventCode;

constexpr int PushButton = 1;
constexpr int ButtonCount = EntryButtonCount;
constexpr int OkButton = EntryOkButton, CancelButton = EntryCancelButton, HelpButton = EntryHelpButton;


// One object serves one run of the dialog. The mode chosen at construction fixes the wording, the
// echo, the length limit and which of the two event loops runs. EntryLine fills entry_, and the
// step methods consume it.
class EntryDialog {
 public:
  explicit EntryDialog(int mode)
      : mode_(mode), maxLength_(mode == PasswordMode ? MaxPasswordLength : MaxMessageLength) {}

  // Returns the step's result unchanged: 0 for an accepted text, 1 otherwise. The first entry is
  // read before any button event is handled, so the step methods start with entry_ already filled.
  int Run() {
    State().ErrorFlag = 0;
    OpenDialogWindow();
    EntryLine();
    const int result = mode_ == PasswordMode ? RunPasswordStep() : RunMessageStep();
    // The verification's third failure has closed the window itself.
    if (open_) toolkit::CloseWindow(handle_);
    return result;
  }

 private:
  // Sets handle_ and open_, on which Run relies to close the window. EntryLine addresses the
  // screen and not this window, so moving the window means changing EntryRow and EntryCol with it.
  void OpenDialogWindow() {
    handle_ = toolkit::GetFreeWindowHandle();
    toolkit::OpenWindow(handle_, 5, 8, 12, 72, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "");
    open_ = true;
    toolkit::DrawWindowSeparator(7);
    const bool password = mode_ == PasswordMode;
    Print(0, 25, toolkit::PrintModeWrap, password ? "PASSWORD OPTION" : "MESSAGE OPTION");
    Print(2, 2, toolkit::PrintModeCut, password ? "Enter up to 8 characters PASSWORD code! " : "Enter MESSAGE up to 23 characters. :");
    Print(4, 2, toolkit::PrintModeCut, password ? "Enter PASSWORD:" : "Enter Message :");
    OpenButtons();
    State().FocusIndex = 1;
  }

  static void Print(int row, int col, int mode, std::string_view text) {
    toolkit::SetWindowCursor(row, col);
    toolkit::PrintInWindow(mode, text);
  }

  static void OpenButtons() {
    toolkit::OpenButton(OkButton, toolkit::ButtonDefault, "OK", 8, 14, 0, 0, PushButton);
    toolkit::OpenButton(CancelButton, toolkit::ButtonNormal, "Cancel", 8, 26, 0, 0, PushButton);
    toolkit::OpenButton(HelpButton, toolkit::ButtonNormal, "Help", 8, 42, 0, 0, PushButton);
  }

  // Reads one entry; the password is echoed as stars, the message in clear.
  void EntryLine() {
    // Each call starts from an empty entry, so coming back here by Tab or after a refused text
    // discards what was typed before.
    entry_.clear();
    PrintAt(EntryRow, 25, 16, 7, std::string(mode_ == PasswordMode ? 10 : 25, ' '));
    // The field is painted after the wider strip around it and is as long as the entry may be,
    // which also wipes the characters or stars of an earlier entry.
    PrintAt(EntryRow, EntryCol, 7, 0, std::string(static_cast<std::size_t>(maxLength_), ' '));
    ShowCursorAt(EntryRow, EntryCol);
    int count = 0;
    // Inside the loop count equals the length of entry_. A full field ends the loop without Enter:
    // the eighth password character moves the focus straight to OK.
    while (count < maxLength_) {
      const std::string key = WaitForKey();
      const unsigned char c = static_cast<unsigned char>(key[0]);
      if (c >= 32 && c <= 126) {
        entry_.push_back(static_cast<char>(c));
        PrintAt(EntryRow, EntryCol + count, 7, 0, mode_ == PasswordMode ? "*" : std::string(1, static_cast<char>(c)));
        ++count;
        // After the last cell the cursor stays where it is, since the next cell is outside the
        // field.
        if (count < maxLength_) ShowCursorAt(EntryRow, EntryCol + count);
      } else if (c == 8) {
        if (count >= 1) {
          // The last typed character is at EntryCol - 1 + count: with three typed it is column 30,
          // as the field starts at 28.
          PrintAt(EntryRow, EntryCol - 1 + count, 7, 0, " ");
          --count;
          ShowCursorAt(EntryRow, EntryCol + count);
          entry_.pop_back();
        }
      } else if (c == 27 || c == 9) {
        // Esc and Tab only end the typing here. The text typed so far stays in entry_, and the
        // dialog itself goes on with the focus on OK.
        count = maxLength_;
      } else if (c == 13) {
        break;
      }
    }
    toolkit::SetButtonState(OkButton, toolkit::ButtonDefault);
    State().FocusOnButton = 1;
  }

  // The button an event chose, or 0 for an event the dialog only passes.
  // Tab moves the focus, back to the entry line after the last button.
  enum class Step { Stay, Esc, Button };
  // Sets button only together with Step::Button; for the other results the caller must not use it.
  Step NextEvent(int& button) {
    ProgramState& state = State();
    // The focus is on a button whenever the dialog loop runs.
    toolkit::RunDialog(state.FocusOnButton, 0, 0, 0);
    switch (toolkit::TakeDialogEvent()) {
      case DialogEventCode::Escape:
        return Step::Esc;
      case DialogEventCode::Enter:
        button = FindPressedButton(ButtonCount);
        return Step::Button;
      case DialogEventCode::ControlChosen:
        FindPressedButton(ButtonCount);
        button = toolkit::GetDialogEvent(toolkit::EventControl);
        return Step::Button;
      case DialogEventCode::Tab:
        FocusNextButton(state.FocusIndex, state.FocusOnButton, ButtonCount, 1, 1);
        // The focus has gone past the last button, so a new entry is read at once; when EntryLine
        // returns, the focus is on a button again.
        if (state.FocusOnButton == 0) EntryLine();
        return Step::Stay;
      default:
        return Step::Stay;
    }
  }

  int RunPasswordStep() {
    ProgrammingData& data = Data();
    for (;;) {
      int button = 0;
      const Step step = NextEvent(button);
      if (step == Step::Esc) return 1;
      if (step != Step::Button) continue;
      if (button == OkButton) {
        // The text is stored before it is checked, so a refused password stays in RadioPassword
        // too. A caller must go by the returned value, not by whether the field is filled.
        data.RadioPassword = TrimBlanks(entry_);
        entry_.clear();
        // Blanks at the ends are already gone, so the search finds inner ones: " AB " passes as
        // "AB", while "A B" is refused.
        if (data.RadioPassword.empty() || data.RadioPassword.find(' ') != std::string::npos) {
          platform::Beep();
          toolkit::ShowAlertBox(toolkit::PrintModeCentred, "Invalid Pass Word, No Blanks", 9, 40, 12, 73, "Cancel", "", "");
          EntryLine();
          continue;
        }
        return RunVerification();
      }
      if (button == CancelButton) return 1;
      if (button == HelpButton) {
        toolkit::SetButtonState(HelpButton, toolkit::ButtonNormal);
        toolkit::ShowAlertBox(toolkit::PrintModeCut,
                              HelpLines({"                --- HELP ---                   ",
                                         " --- Pass Word Protection Option on reading---|",
                                         " OK     : Lets you create a new pass word |",
                                         "          for radio reading protection.|",
                                         " Cancel : Cancel password process.|", " Help   : Display this help file.|",
                                         " Note   :  1. Only up to 8 characters any valid |",
                                         "            characters are allowed for password.|",
                                         "            2. No blanks in the password. |"}),
                              8, 28, 20, 75, "OK", "", "");
      }
    }
  }

  // Reuses the open window for the second entry. The blanks at the end of the new prompt cover the
  // rest of the longer first one.
  int RunVerification() {
    ProgrammingData& data = Data();
    ProgramState& state = State();
    Print(0, 25, toolkit::PrintModeWrap, "VERIFY PASSWORD");
    Print(2, 2, toolkit::PrintModeCut, "Re-Enter your PASSWORD! :                   ");
    entry_.clear();
    OpenButtons();
    state.FocusOnButton = 0;
    state.FocusIndex = 1;
    EntryLine();
    // attempts counts the mismatches already answered with Retry: 0, then 1, and at 2 the next
    // mismatch, the third, ends the dialog.
    for (int attempts = 0;;) {
      int button = 0;
      // Esc does nothing here: only Cancel leaves the verification.
      if (NextEvent(button) != Step::Button) continue;
      if (button == OkButton) {
        state.TypedPassword = TrimBlanks(entry_);
        entry_.clear();
        if (state.TypedPassword == data.RadioPassword) return 0;
        if (attempts == 2) {
          platform::Beep();
          toolkit::ShowAlertBox(toolkit::PrintModeCentred, "Cancel: Verify did not match password|", 9, 28, 12, 78, "Cancel", "", "");
          toolkit::CloseWindow(handle_);
          // Tells Run that the window is gone, so that it does not close the handle a second time.
          open_ = false;
          return 1;
        }
        platform::Beep();
        toolkit::ShowAlertBox(toolkit::PrintModeCentred, "You have entered wrong verify password.|Please try again.|", 9, 20, 13, 73,
                              "Retry", "", "");
        ++attempts;
        EntryLine();
      } else if (button == CancelButton) {
        return 1;
      } else if (button == HelpButton) {
        toolkit::SetButtonState(HelpButton, toolkit::ButtonDefault);
        toolkit::ShowAlertBox(toolkit::PrintModeCut,
                              HelpLines({"             --- HELP ----      |",
                                         "         Verify PassWord for identifcation  |",
                                         " OK     : Accepts verified password |", " Cancel : Cancel PassWord process.|",
                                         " Help   : Display this help file.|"}),
                              5, 28, 20, 75, "OK", "", "");
      }
    }
  }

  // Unlike the password, the message is taken without any check: inner blanks and an empty text
  // are accepted and return 0.
  int RunMessageStep() {
    ProgrammingData& data = Data();
    for (;;) {
      int button = 0;
      const Step step = NextEvent(button);
      if (step == Step::Esc) return 1;
      if (step != Step::Button) continue;
      if (button == OkButton) {
        data.RadioMessage = TrimBlanks(entry_);
        return 0;
      }
      if (button == CancelButton) {
        data.RadioMessage = " ";
        return 1;
      }
      if (button == HelpButton) {
        toolkit::SetButtonState(HelpButton, toolkit::ButtonDefault);
        toolkit::ShowAlertBox(toolkit::PrintModeCut,
                              HelpLines({"              --- HELP ----            |",
                                         "         Message for identifcation  |",
                                         " OK     : Lets you create a new Message ID|",
                                         " Cancel : Continuing to programming with no ID.|",
                                         " Help   : Display this help file.|",
                                         " Note   :  1. Only up to 23 characters any valid|",
                                         "            characters are  allowed for massage.|"}),
                              8, 28, 20, 75, "OK", "", "");
      }
    }
  }

  int mode_;
  int maxLength_;
  int handle_ = 0;
  bool open_ = false;
  // The entry as typed, with its blanks; it is trimmed only when copied to the shared data.
  std::string entry_;
};

}  // namespace

int EditPasswordOrMessage(int mode) { return EntryDialog(mode).Run(); }

}  // namespace mz
