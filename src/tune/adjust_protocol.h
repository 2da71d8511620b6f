#pragma once
// The line to a radio in its adjustment mode: one command line goes out
// (SOH, a two-digit command, hexadecimal argument digits, CR) and one answer
// comes back within a second, ended by ACK, NAK or CR. The radio may echo the
// line before it answers; the echo is not the answer. Answers carry no
// address, so after a command that got none in its second the line is let
// go quiet before the next one goes out: a late answer is dropped, never
// taken for the next command's. On top of the exchange sit the small
// operations that load the radio's working registers.

#include <chrono>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/serial_port.h"

namespace tune {

inline constexpr char SOH = '\x01';
inline constexpr char ACK = '\x06';
inline constexpr char NAK = '\x15';
inline constexpr char CR = '\r';
inline constexpr std::string_view TimeOutAnswer = "TIME OUT";
inline constexpr std::chrono::milliseconds AnswerTime{1000};

// Upper-case hexadecimal text of a value without leading zeros ("0" for 0).
std::string HexText(int value);
// The last two characters of "00" followed by HexText(value).
std::string TwoDigits(int value);
bool IsHexDigits(std::string_view text);  // non-empty, 0-9 and A-F only
// Whether the radio refused a command: its answer ended with NAK.
bool AnswerRefused(std::string_view answer);

// How the radio took a write: any answer but NAK, NAK, or nothing at all
// within the second (no echo, no acknowledgement).
enum class StoreResult { Taken, Refused, Unanswered };

class AdjustLink {
 public:
  // The port must be open (9600 baud, 8 data bits, no parity, 2 stop bits).
  // answerTime is the one-second timer; tests shorten it.
  explicit AdjustLink(platform::SerialPort& port, std::chrono::milliseconds answerTime = AnswerTime)
      : port_(port), answerTime_(answerTime) {}

  // One exchange: the answer with its ending character, or "TIME OUT" when no
  // complete answer came within the time. A device I/O error is tried again a
  // few times and then thrown on (platform::DosException). A stop request
  // ends the wait and is thrown on (platform::StopSignal).
  std::string SendCommand(std::string_view command, std::string_view argument);

  // Waits until nothing has arrived on the line for the time a late answer
  // may take, dropping what comes; SendCommand does so itself after a
  // command that timed out.
  void SettleLine();

  // The timer event: the receive loop of SendCommand tests the flag it sets.
  void OnTimeoutTick() { TimeoutFlag = -1; }
  int TimeoutFlag = 0;

  void InitTestMode();
  void SetRadioMode(std::string_view mode);  // "T" transmit, "B" idle
  void SetPowerByte(int level, int on);
  void SetFrequencyCode(std::string_view code);  // five hexadecimal digits
  void SetRegister2(int level, int balance);
  void SetToneRegister(int value);
  // The transmitter unkeyed and the radio idle: power byte 0, mode "B".
  void Unkey();

  // Writes one byte of the adjustment memory ("11").
  StoreResult Store(std::string_view address, std::string_view digits);
  // The same, false only when the radio refused it with NAK. Silence is no
  // refusal here: a radio need not answer a write at all, and the write then
  // waits out its second like any other.
  bool StoreByte(std::string_view address, std::string_view digits);

  // Leaves the radio idle with its transmitter unkeyed, as the menu does after
  // every item; for the ways out of an item that didn't end normally. It does
  // not wait long for answers, runs to its end even when a stop request comes
  // meanwhile (the request is thrown afterwards) and never throws: when the
  // line is gone there is nothing more to do.
  void ReleaseTransmitter() noexcept;

 private:
  std::string Exchange(std::string_view command, std::string_view argument);

  platform::SerialPort& port_;
  std::chrono::milliseconds answerTime_;
  bool releasing_ = false;
  bool unsettled_ = false;         // the last command timed out: its answer may still come
  platform::Deadline quietUntil_;  // ... and the line has to stay quiet until then
  bool heard_ = false;             // anything at all arrived in the last exchange
};

}  // namespace tune
