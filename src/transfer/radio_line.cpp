#include "transfer/radio_line.h"

#include <algorithm>

#include "main/fixed_text.h"
#include "main/shared_data.h"
#include "main/transfer_port.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "toolkit/alert_box.h"
#include "toolkit/windows.h"
#include "transfer/radio_image.h"

namespace mz {

TransferCode TransferStatus = TransferCode::Well;

namespace {


std::chrono::milliseconds& CycleLength() {
  static std::chrono::milliseconds cycle = DefaultPollCycle;
  return cycle;
}

std::string& Kbd() { return State().Kbd; }

bool IsUpperHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

bool AllUpperHex(std::string_view text) { return std::all_of(text.begin(), text.end(), IsUpperHex); }

void StatusText(std::string_view text) {
  toolkit::SetWindowCursor(4, 2);
  toolkit::PrintInWindow(toolkit::PrintModeCentred, text);
}

// Sends the opening of a write, or a block write, and waits for its answer;
// a communication failure is reported, an ESC is left to the caller.
void SendAndWait(std::string_view text) {
  SendRequest(text);
  StatusText(".... Programming ....");
  WaitForAck();
  if (TransferStatus == TransferCode::CommunicationFailure) {
    platform::Beep();
    Kbd() = "Cannot program the MZ417T|";
    toolkit::ShowAlertBox(toolkit::PrintModeCentred, Kbd(), 16, 25, 19, 54, "OK", "", "");
  }
}

}  // namespace

std::chrono::milliseconds PollCycle() { return CycleLength(); }
void SetPollCycle(std::chrono::milliseconds cycle) { CycleLength() = cycle; }

void PollingCycle::Restart() { end_ = platform::Deadline(CycleLength()); }

bool PollingCycle::Ended() const { return end_.Expired(); }

std::string PollingCycle::Poll(bool waitForLine) {
  platform::SerialPort& port = TransferPort();
  std::chrono::milliseconds wait{0};
  if (waitForLine) {
    // Rounded up, so that a wait never ends a hair before the cycle does.
    wait = std::chrono::ceil<std::chrono::milliseconds>(end_.Remaining());
  }
  const int waiting = port.Waiting(wait);
  return waiting > 0 ? port.Read(waiting) : std::string();
}

bool EscapePressed() { return platform::ReadKeyWhileBusy() == std::string(1, ESC); }

std::string RadioAddressText(std::string_view address) {
  std::string a = TrimBlanks(address);
  if (a.size() > 4) a = a.substr(a.size() - 4);
  while (a.size() < 4) a.insert(a.begin(), '0');
  return a;
}

void SendRequest(std::string_view text) {
  platform::SerialPort& port = TransferPort();
  port.DropInput();
  port.Write(text);
}

void SendRadioLine(std::string_view line) {
  std::string text(line);
  text.push_back(CR);
  SendRequest(text);
}

std::string ReadRadioByte(std::string_view address) {
  const std::string a = RadioAddressText(address);
  platform::Pause(ByteRequestPause);
  SendRadioLine(std::string(1, SOH) + "12" + a);

  // The echo and the answer together: SOH "12" aaaa CR SOH "12" dd CR, in
  // as many pieces as the line brings them.
  constexpr std::size_t AnswerLength = 14;
  std::string buf;
  PollingCycle cycle;
  for (int cycles = 1;;) {
    buf += cycle.Poll();
    if (buf.size() >= AnswerLength) break;
    if (cycle.Ended()) {
      if (cycles == ByteReadCycles) break;
      ++cycles;
      cycle.Restart();
    }
  }
  const std::string expected = std::string(1, SOH) + "12" + a + CR + SOH + "12";
  if (buf.size() < AnswerLength || buf.compare(0, expected.size(), expected) != 0 || buf[13] != CR) return "";
  const std::string value = buf.substr(11, 2);
  // Two hexadecimal digits or no answer at all: noise in their place must
  // not pass for a model byte or a protection flag.
  return AllUpperHex(value) ? value : "";
}

void WaitForAck() {
  Kbd().clear();
  PollingCycle cycle;
  for (int cycles = 0;;) {
    // Only this poll's characters count; what earlier polls brought is gone.
    Kbd() = cycle.Poll();
    const bool ack = Kbd().find(ACK) != std::string::npos;
    const bool nak = Kbd().find(NAK) != std::string::npos;
    if (ack || nak) {
      StatusText(std::string(21, ' '));
      if (nak) {
        TransferStatus = TransferCode::CommunicationFailure;
        platform::Beep();
        toolkit::ShowAlertBox(toolkit::PrintModeCentred, "Not Acknowledgment", 16, 32, 20, 54, "OK", "", "");
      }
      return;
    }
    if (!cycle.Ended()) continue;
    if (EscapePressed()) {
      TransferStatus = TransferCode::Escaped;
      return;
    }
    if (cycles < AckWaitCycles - 1) {
      ++cycles;
      cycle.Restart();
      continue;
    }
    TransferStatus = TransferCode::CommunicationFailure;
    return;
  }
}

void SendCanAndWait() { SendAndWait(std::string(1, CAN)); }

void SendBlockAndWait(std::string_view line) {
  std::string text(line);
  text.push_back(CR);
  SendAndWait(text);
}

void ReadReplyLine() {
  // Longer than any answer line: what piles up beyond it without a CR is noise.
  constexpr std::size_t MaxPending = 37;
  // A line of this many characters or fewer, CR included, is an echo.
  constexpr std::size_t EchoLength = 10;
  std::string& kbd = Kbd();
  kbd.clear();
  PollingCycle cycle;
  bool echoSeen = false;
  for (int restarts = 0;;) {
    if (kbd.size() > MaxPending) kbd.clear();
    const bool haveLine = kbd.find(CR) != std::string::npos;
    kbd += cycle.Poll(!haveLine);
    const std::size_t cr = kbd.find(CR);
    if (cr != std::string::npos) {
      if (cr + 1 > EchoLength) return;
      kbd.erase(0, cr + 1);
      // A request has one echo: the wait starts again after it, but not
      // after every short line a babbling line brings, or it would never end.
      if (!echoSeen) restarts = 0;
      echoSeen = true;
      continue;
    }
    if (!cycle.Ended()) continue;
    if (EscapePressed()) {
      TransferStatus = TransferCode::Escaped;
      return;
    }
    if (restarts < ReplyWaitCycles - 1) {
      ++restarts;
      cycle.Restart();
      continue;
    }
    TransferStatus = TransferCode::CommunicationFailure;
    return;
  }
}

bool IsBlockAnswer(std::string_view line) {
  constexpr std::size_t Length = 36;  // SOH "14", 32 digits, CR
  return line.size() >= Length && line[0] == SOH && line[1] == '1' && line[2] == '4' && line[Length - 1] == CR &&
         AllUpperHex(line.substr(3, 32));
}

std::string ReadRadioBlock(int k) {
  StatusText(".... Reading ....");
  const std::string request = std::string(1, SOH) + "14" + Hex4(BlockAddress(k));
  SendRadioLine(request);
  ReadReplyLine();
  std::string result = request;
  if (TransferStatus == TransferCode::Well) {
    // A cut or garbled line must not be decoded as the radio's data.
    if (IsBlockAnswer(Kbd())) {
      result = Kbd().substr(3, 32);
    } else {
      TransferStatus = TransferCode::CommunicationFailure;
    }
  }
  StatusText(std::string(17, ' '));
  return result;
}

void RestartRadioLine(bool lineWentAway) {
  platform::SerialPort& port = TransferPort();
  if (lineWentAway || !port.IsOpen()) {
    const std::string path = port.DevicePath();
    port.Close();
    port.OpenDevice(path);
  }
  port.DropInput();
}

}  // namespace mz
