/*
 * Keeps a password in the radio itself: one path writes flag, password and message there, the
 * other reads them back before a Read and makes the user type the password. Writing runs from the
 * two questions to WriteArea, which sends its bytes one at a time between CAN exchanges. Reading
 * runs from RadioPasswordClearance through ReadProtectionByte and, when the flag is on, ends in
 * ClearanceDialog. The parts meet in shared state: Data() holds the password and message, State()
 * the receive buffer Kbd, the button focus and the lockout. The password and message must
 * therefore be in Data() before the dialog runs, which compares with the one and shows the other.
 */
#include "transfer/read_protection.h"

#include <string>

#include "main/fixed_text.h"
#include "main/message_boxes.h"
#include "main/shared_data.h"
#include "main/transfer_port.h"
#include "platform/speaker.h"
#include "toolkit/alert_box.h"
#include "toolkit/controls.h"
#include "toolkit/dialog.h"
#include "toolkit/mouse.h"
#include "toolkit/windows.h"
#include "transfer/entry_line.h"
#include "transfer/password_dialogs.h"
#include "transfer/radio_line.h"

namespace mz {
namespace {

using toolkit::DialogEventCode;

constexpr int PushButton = 1;
constexpr int ButtonCount = EntryButtonCount;
constexpr int OkButton = EntryOkButton, CancelButton = EntryCancelButton, HelpButton = EntryHelpButton;

// Serves both ways: it supplies the digits of outgoing lines and is the set an answer's digits are
// checked against. Lower-case digits are not in it, so an answer that carries them is not
// accepted.
const char HexDigits[] = "0123456789ABCDEF";

// Refused (NAK) and TimedOut are kept apart only so that WriteArea can choose between its two
// failure texts; both end the writing.
enum class Exchange { Acknowledged, Refused, TimedOut };

// CAN and its acknowledgement, before every byte written into the area and
// once after the last. The keyboard is not looked at: it can't be aborted.
Exchange ProtectionCanExchange() {
  SendRequest(std::string(1, CAN));
  std::string& kbd = State().Kbd;
  PollingCycle cycle;
  for (int rounds = 0;;) {
    // Each poll replaces Kbd instead of adding to it. That is enough here, because the awaited
    // answer is a single character and can't be split between two polls.
    kbd = cycle.Poll();
    const bool nak = kbd.find(NAK) != std::string::npos;
    // NAK is tested before ACK, so a poll that brings both counts as a refusal.
    if (nak) return Exchange::Refused;
    if (kbd.find(ACK) != std::string::npos) return Exchange::Acknowledged;
    if (!cycle.Ended()) continue;
    // rounds counts the cycles already used up, 0 to 18 with AckWaitCycles at 19. The nineteenth
    // cycle to end without an answer gives TimedOut, which is about 4.75 seconds at the default
    // cycle of 250 ms.
    if (rounds < AckWaitCycles - 1) {
      ++rounds;
      cycle.Restart();
      continue;
    }
    return Exchange::TimedOut;
  }
}

void ReportFailedExchange(const char* text) {
  platform::Beep();
  toolkit::ShowAlertBox(toolkit::PrintModeCentred, text, 9, 28, 12, 78, "Cancel", "", "");
  toolkit::CloseWindow(0);
}

// The hexadecimal text of a character code as the "11" line carries it:
// upper-case, without a leading zero.
std::string ByteValueText(unsigned char code) {
  std::string text;
  // Code 65 gives "41" and code 255 gives "FF", while code 10 gives just "A".
  if (code >= 16) text.push_back(HexDigits[code >> 4]);
  text.push_back(HexDigits[code & 15]);
  return text;
}

void WriteByte(const std::string& address, const std::string& value) {
  // The radio doesn't answer this line, so nothing is waited for here; the CAN exchange that
  // follows in WriteArea is the first sign that the radio is still listening.
  SendRadioLine(std::string(1, SOH) + "11" + address + value);
}

// Writes the flag, the 8 password bytes and the 23 message bytes, each after
// an acknowledged CAN, and a last CAN. false when an exchange failed (and
// was reported).
bool WriteArea(const std::string& flag, const std::string& password, const std::string& message, const char* nakText,
               const char* timeoutText) {
  // Runs one CAN exchange and reports its failure on the spot, so the callers below need only
  // return. Bytes written before the failure stay in the radio, as nothing is taken back.
  auto exchange = [&]() {
    const Exchange e = ProtectionCanExchange();
    if (e == Exchange::Acknowledged) return true;
    ReportFailedExchange(e == Exchange::Refused ? nakText : timeoutText);
    return false;
  };
  if (!exchange()) return false;
  WriteByte(ProtectionFlagAddress, flag);
  // The characters are taken by index without a length check: password must hold at least 8 and
  // message at least 23. Longer texts are fine, the rest is ignored.
  for (int n = 0; n < 8; ++n) {
    if (!exchange()) return false;
    WriteByte(PasswordByteAddress(n), ByteValueText(static_cast<unsigned char>(password[static_cast<std::size_t>(n)])));
  }
  for (int n = 0; n < 23; ++n) {
    if (!exchange()) return false;
    WriteByte(MessageByteAddress(n), ByteValueText(static_cast<unsigned char>(message[static_cast<std::size_t>(n)])));
  }
  // The last byte has no following write whose CAN would show that the radio is still there, so
  // one more exchange closes the area: 32 bytes, 33 CANs.
  return exchange();
}

// Pairs of hexadecimal digits as characters; a digit that is missing or not
// hexadecimal counts 0.
std::string HexTextToCharacters(const std::string& hex, int count) {
  // Takes upper-case digits only. An index past the end gives 0, so a short text still yields
  // count characters, filled up with zero bytes.
  auto value = [&](std::size_t i) -> int {
    if (i >= hex.size()) return 0;
    const char c = hex[i];
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;
  };
  std::string text;
  for (int i = 0; i < count; ++i) {
    const std::size_t at = static_cast<std::size_t>(2 * i);
    // "4142" with count 2 gives "AB": the first pair is 4 * 16 + 1 = 65, the second 4 * 16 + 2 =
    // 66.
    text.push_back(static_cast<char>(value(at) * 16 + value(at + 1)));
  }
  return text;
}

// Asks for the password in two alternating modes: EntryLine reads the keys itself while the text
// is typed, then RunDialog takes over for the buttons. FocusOnButton in State() tells which one is
// due, 0 meaning the entry line.
class ClearanceDialog {
 public:
  explicit ClearanceDialog(int helpMode) : helpMode_(helpMode) {}

  // Returns 0 when the typed password matches and 1 on Cancel or after the third wrong one. The
  // window is closed on each of these ways out.
  int Run() {
    ProgramState& state = State();
    state.ErrorFlag = 0;
    entry_.clear();
    handle_ = toolkit::GetFreeWindowHandle();
    toolkit::OpenWindow(handle_, 5, 8, 12, 72, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "");
    toolkit::DrawWindowSeparator(7);
    Print(0, 25, toolkit::PrintModeWrap, "PASSWORD CLEARANCE");
    Print(2, 2, toolkit::PrintModeCut, "What's your PASSWORD? :             ");
    Print(4, 2, toolkit::PrintModeCut, "Enter PASSWORD:");
    Print(6, 23, toolkit::PrintModeCut, Data().RadioMessage);
    toolkit::OpenButton(OkButton, toolkit::ButtonDefault, "OK", 8, 14, 0, 0, PushButton);
    toolkit::OpenButton(CancelButton, toolkit::ButtonNormal, "Cancel", 8, 26, 0, 0, PushButton);
    toolkit::OpenButton(HelpButton, toolkit::ButtonNormal, "Help", 8, 42, 0, 0, PushButton);
    state.FocusOnButton = 0;
    state.FocusIndex = 1;
    toolkit::ResetMouse();
    toolkit::ShowMousePointer();
    EntryLine();

    for (int attempts = 0;;) {
      // The entry line always ends with the focus on a button, so the
      // dialog loop runs with a button focused.
      toolkit::RunDialog(state.FocusOnButton, 0, 0, 0);
      int button = 0;
      switch (toolkit::TakeDialogEvent()) {
        case DialogEventCode::Enter:
          button = FindPressedButton(ButtonCount);
          break;
        case DialogEventCode::ControlChosen:
          FindPressedButton(ButtonCount);
          button = toolkit::GetDialogEvent(toolkit::EventControl);
          break;
        case DialogEventCode::Tab:
          FocusNextButton(state.FocusIndex, state.FocusOnButton, ButtonCount, 1, 1);
          // Tab has moved past the last button back to the entry line. EntryLine starts from
          // nothing, so what was typed before is gone.
          if (state.FocusOnButton == 0) EntryLine();
          continue;
        default:
          continue;  // Esc included: only Cancel refuses the Read
      }
      if (button == OkButton) {
        state.TypedPassword = TrimBlanks(entry_);
        entry_.clear();
        // RadioPassword comes with its padding blanks trimmed, and EntryLine accepts no blanks, so
        // a password shorter than 8 characters compares equal without its padding.
        if (state.TypedPassword == Data().RadioPassword) break;
        // attempts counts the wrong passwords already answered with Retry. At 0 and 1 the user
        // gets another entry; at 2 this is the third wrong one and falls through to the lockout.
        if (attempts < 2) {
          platform::Beep();
          toolkit::ShowAlertBox(toolkit::PrintModeCentred, "You have entered wrong PASSWORD.|Please try again.|", 9, 20, 13, 73, "Retry",
                                "", "");
          ++attempts;
          toolkit::ResetMouse();
          toolkit::ShowMousePointer();
          EntryLine();
          continue;
        }
        // ReadRadio returns at once while this is not 0, before it sends anything to the radio.
        state.PasswordLockout = 1;
        platform::Beep();
        toolkit::ShowAlertBox(toolkit::PrintModeCentred, "Cancel: Verify did not match password|", 9, 28, 12, 78, "Cancel", "", "");
        toolkit::CloseWindow(handle_);
        return 1;
      }
      if (button == CancelButton) {
        toolkit::CloseWindow(handle_);
        return 1;
      }
      if (button == HelpButton) {
        // Help leaves entry_ alone and goes round the loop again, so OK afterwards still tests
        // what was typed before.
        toolkit::SetButtonState(HelpButton, toolkit::ButtonDefault);
        if (helpMode_ == 0) {
          toolkit::ShowAlertBox(toolkit::PrintModeCut,
                                HelpLines({"             --- HELP ----      |",
                                           "         Verify PassWord for identifcation  |",
                                           " OK     : Accepts PassWord input|", " Cancel : Cancel PassWord process.|",
                                           " Help   : Display this help file.|",
                                           " Note   :  1. Only up to 8 characters any valid |",
                                           "            characters are allowed for password.|",
                                           "            2. No blanks in the password. |"}),
                                5, 28, 20, 75, "OK", "", "");
        }
      }
    }
    toolkit::CloseWindow(handle_);
    return 0;
  }

 private:
  static void Print(int row, int col, int mode, std::string_view text) {
    toolkit::SetWindowCursor(row, col);
    toolkit::PrintInWindow(mode, text);
  }

  // Typed blind: every character shows as a star.
  void EntryLine() {
    entry_.clear();
    int position = 0;
    // count ends the loop and position places the cursor. They move together until a closing key
    // sets count to 8, whatever the real length.
    int count = 0;
    PrintAt(EntryRow, 25, 16, 7, std::string(10, ' '));
    PrintAt(EntryRow, EntryCol, 7, 0, std::string(8, ' '));
    ShowCursorAt(EntryRow, EntryCol);
    // The eighth character ends the entry without Enter and moves on to the buttons, so Backspace
    // can't take it back.
    while (count < 8) {
      const std::string key = WaitForKey();
      const unsigned char c = static_cast<unsigned char>(key[0]);
      // Codes 33 to 126 are the printable characters without the blank. A key text longer than one
      // character is never entered as a character.
      if (key.size() == 1 && c >= 33 && c <= 126) {
        entry_.push_back(static_cast<char>(c));
        PrintAt(EntryRow, EntryCol + position, 7, 0, "*");
        ++position;
        ++count;
        ShowCursorAt(EntryRow, EntryCol + position);
      } else if (c == 8) {
        // At position 0 there is nothing to delete; the test also keeps pop_back from running on
        // an empty entry_.
        if (position >= 1 && position <= 8) {
          PrintAt(EntryRow, EntryCol - 1 + position, 7, 0, " ");
          --position;
          --count;
          ShowCursorAt(EntryRow, EntryCol + position);
          entry_.pop_back();
        }
      } else if (c == 27 || c == 9) {
        // The stars go; what was typed stays for OK.
        PrintAt(EntryRow, EntryCol, 7, 0, std::string(8, ' '));
        count = 8;
      } else if (c == 13) {
        count = 8;
      }
    }
    // Whichever key ended the entry, OK gets the focus, so that the dialog loop in Run starts on a
    // button.
    toolkit::SetButtonState(OkButton, toolkit::ButtonDefault);
    State().FocusOnButton = 1;
    State().FocusIndex = 0;
  }

  int helpMode_;
  int handle_ = 0;
  std::string entry_;
};

}  // namespace

// n = 0 gives "07C0" and n = 7 gives "07C7", right below the flag.
std::string PasswordByteAddress(int n) { return std::string("07C") + HexDigits[n & 15]; }

std::string MessageByteAddress(int n) {
  // The message crosses a 16-byte border: n = 6 gives "07CF", n = 7 gives "07D0" and n = 22 gives
  // "07DF", the last byte of the area.
  return n + 9 <= 15 ? std::string("07C") + HexDigits[n + 9] : std::string("07D") + HexDigits[(n - 7) & 15];
}

std::string ReadProtectionByte(std::string_view address) {
  SendRadioLine(std::string(1, SOH) + "12" + RadioAddressText(address));
  std::string& kbd = State().Kbd;
  kbd.clear();
  // The 8 characters of the echo and the 6 of the answer fit easily. A buffer that has grown
  // beyond this limit is dropped whole, so noise can't pile up.
  constexpr std::size_t MaxPending = 36;
  constexpr std::size_t AnswerLength = 6;  // SOH "12" dd CR
  PollingCycle cycle;
  bool echoSeen = false;
  for (int rounds = 0;;) {
    if (kbd.size() > MaxPending) kbd.clear();
    const bool haveLine = kbd.find(CR) != std::string::npos;
    // With a line already in Kbd the poll doesn't wait. The remaining cycles then run through at
    // once, and a finished answer isn't held up until the time is over.
    kbd += cycle.Poll(!haveLine);
    const std::size_t cr = kbd.find(CR);
    if (cr == std::string::npos && !cycle.Ended()) continue;
    // Length tells echo from answer: the echo SOH "12" aaaa CR has 8 characters, the answer 6. If
    // both arrive in one poll, 14 characters are there, the first 8 go and the answer stays.
    if (cr != std::string::npos && kbd.size() > AnswerLength) {
      // The first line is the echo of the request. Only the one echo starts
      // the wait again, so that a babbling line can't keep it going.
      kbd.erase(0, cr + 1);
      if (!echoSeen) rounds = 0;
      echoSeen = true;
      continue;
    }
    // Reached at the end of a cycle, or with a line of at most 6 characters in Kbd. Such a line is
    // not taken at once; it is judged after the loop, when the rounds are used up.
    if (rounds < ProtectionReadCycles - 1) {
      ++rounds;
      cycle.Restart();
      continue;
    }
    break;
  }
  // Only a whole answer line counts; anything else is no answer.
  const bool whole = kbd.size() == AnswerLength && kbd[0] == SOH && kbd[1] == '1' && kbd[2] == '2' &&
                     kbd[5] == CR && std::string_view(HexDigits).find(kbd[3]) != std::string_view::npos &&
                     std::string_view(HexDigits).find(kbd[4]) != std::string_view::npos;
  return whole ? kbd.substr(3, 2) : "";
}

void AskUpdatePasswordProtection() {
  ProgramState& state = State();
  state.FocusOnButton = 0;
  state.FocusIndex = 2;
  toolkit::ResetMouse();
  toolkit::ShowMousePointer();
  const int answer = toolkit::ShowAlertBox(toolkit::PrintModeCut,
                                           "             PASSWORD ACKNOWLDGEMENT          |"
                                           "    _____________________________________________|"
                                           "    Would you like to update password protection? |",
                                           8, 15, 14, 65, "YES", "NO", "");
  if (answer == 1) AskPasswordProtection();
}

void AskPasswordProtection() {
  ProgramState& state = State();
  state.FocusOnButton = 1;
  state.FocusIndex = 1;
  toolkit::ResetMouse();
  toolkit::ShowMousePointer();
  const int answer = toolkit::ShowAlertBox(toolkit::PrintModeCut,
                                           "                  PASSWORD INQUIRY          |"
                                           "         ___________________________________|"
                                           "         Would you like password protection?|",
                                           8, 15, 14, 65, "NO", "YES", "");
  // NO is the first button here, so YES is 2, unlike in AskUpdatePasswordProtection, where YES is
  // 1. Any other answer leads to the erasing.
  if (answer == 2) {
    WriteRadioPassword();
  } else {
    EraseRadioPassword();
  }
}

void WriteRadioPassword() {
  ProgrammingData& data = Data();
  ProgramState& state = State();
  state.ErrorFlag = 0;
  if (data.FreeMemory <= 2) {
    platform::Beep();
    toolkit::ShowAlertBox(toolkit::PrintModeCentred, "No enough memory for password protection|", 9, 28, 12, 78, "Cancel", "", "");
    return;
  }
  // A result above 0 means that no new password was given, and the radio is left as it is.
  if (EditPasswordOrMessage(PasswordMode) > 0) {
    platform::Beep();
    toolkit::ShowAlertBox(toolkit::PrintModeCentred, "No update to previous password protection|", 9, 28, 12, 78, "OK", "", "");
    return;
  }
  const std::string password = PadCut(data.RadioPassword, 8);
  state.ErrorFlag = 0;
  // The result is not looked at: once the password is accepted, the area is written with whatever
  // RadioMessage holds.
  EditPasswordOrMessage(MessageMode);
  const std::string message = PadCut(data.RadioMessage, 23);
  WriteArea(ProtectionOn, password, message, "Failed communication with the MZ417T|",
            "Failed communication with the MZ417T|");
}

void EraseRadioPassword() {
  ProgrammingData& data = Data();
  State().ProtectFlagHex = "FF";
  data.RadioMessage = "FF";
  data.RadioPassword = "FF";
  // One text of 23 characters serves for both password and message, since WriteArea takes only the
  // first 8 for the password.
  const std::string erased(23, static_cast<char>(0xFF));
  WriteArea("FF", erased, erased, "Failed communication with the MZ417T----|", "Failed communication with the MZ417T|");
}

int RadioPasswordClearance(int& helpMode) {
  ProgrammingData& data = Data();
  ProgramState& state = State();
  data.RadioPassword.clear();
  data.RadioMessage.clear();
  state.ProtectFlagHex = ReadProtectionByte(ProtectionFlagAddress);
  // Only "AA" leads to the question. Any other text, the empty one of a missing answer included,
  // counts as protection off.
  if (state.ProtectFlagHex != ProtectionOn) return 0;

  std::string hex;
  bool passwordRead = true;
  for (int n = 0; n < 8; ++n) {
    const std::string byte = ReadProtectionByte(PasswordByteAddress(n));
    if (byte.empty()) passwordRead = false;
    // The "00" keeps two digits for each byte. Without it, one lost answer would shift all later
    // characters, as HexTextToCharacters finds character n at digit 2n.
    hex += byte.empty() ? "00" : byte;
  }
  data.RadioPassword = TrimRight(HexTextToCharacters(hex, 8));
  hex.clear();
  for (int n = 0; n < 23; ++n) {
    const std::string byte = ReadProtectionByte(MessageByteAddress(n));
    // A lost message byte becomes a zero character and doesn't stop the Read, because the message
    // is only shown, not compared.
    hex += byte.empty() ? "00" : byte;
  }
  data.RadioMessage = HexTextToCharacters(hex, 23);
  if (!passwordRead) {
    // A password the line garbled could never be matched: three honest tries
    // would lock Read out. The user hears of the line instead.
    platform::Beep();
    toolkit::ShowAlertBox(toolkit::PrintModeCentred, "Failed communication with the MZ417T|", 9, 28, 12, 78, "Cancel", "", "");
    return 1;
  }
  return ClearanceDialog(helpMode).Run();
}

}  // namespace mz
