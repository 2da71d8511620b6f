#pragma once
// The line to a radio in its adjustment mode: one command line goes out
// (SOH, a two-digit command, hexadecimal argument digits, CR) and one answer
// comes back within a second, ended by ACK, NAK or CR. The radio may echo the
// line before it answers; the echo is not the answer. Answers carry no
// address, so after a command whose answer may still come the line is let go
// quiet before the next reading goes out: a late answer is dropped, never
// taken for a reading. A radio may answer writes with their echo only or not
// at all; a hello then tells a radio that is there from one that has gone.
// On top of the exchange sit the small operations that load the radio's
// working registers and the confirmed release of the transmitter.

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/serial_port.h"
#include "platform/terminal_console.h"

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

// How the radio took a write. A radio may acknowledge writes, echo them
// without acknowledging them, or take them silently; NAK, or anything else
// that came (line noise), is no sign that the write was made.
enum class WriteAnswer { Acknowledged, Echoed, Silent, Refused };

// How a store went: taken (acknowledged or echoed, or silently by a radio
// that takes writes so), refused, or without any answer at all.
enum class StoreResult { Taken, Refused, Unanswered };

// How the release of the transmitter went: the radio took every line, it
// kept refusing one, or it stopped answering.
enum class ReleaseResult { Released, Refused, Gone };

// Thrown while the link watches the radio (PresenceWatch): a command got no
// answer at all and neither did the hello sent after it.
struct RadioGone {};

class AdjustLink {
 public:
  // The port must be open (9600 baud, 8 data bits, no parity, 2 stop bits).
  // answerTime is the one-second timer; tests shorten it.
  explicit AdjustLink(platform::SerialPort& port, std::chrono::milliseconds answerTime = AnswerTime)
      : port_(port), answerTime_(answerTime) {}

  // One exchange: the answer with its ending character, or "TIME OUT" when no
  // complete answer came within the time. A device I/O error is tried again a
  // few times and then thrown on (platform::DosException). A stop request
  // ends the wait and is thrown on (platform::StopSignal). While the radio is
  // watched, a command that got no answer at all is followed by a hello, and
  // RadioGone is thrown when that gets none either.
  std::string SendCommand(std::string_view command, std::string_view argument);

  // Waits until nothing has arrived on the line for the time a late answer
  // may take, dropping what comes; SendCommand does so itself before a
  // reading ("14", "52") after a command whose answer may still come.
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

  // Writes one byte of the adjustment memory ("11"). Unanswered: no answer
  // at all, from a radio not known to take writes silently (while watched,
  // the hello after it was answered).
  StoreResult Store(std::string_view address, std::string_view digits);
  // The same, false when the radio refused it or answered with noise.
  // Silence is no refusal here: a radio need not answer a write at all.
  bool StoreByte(std::string_view address, std::string_view digits);

  // Unkeys the transmitter and puts the radio in idle mode (power byte 0,
  // mode "B"), each line confirmed: one refused or answered with noise is
  // sent again a few times; one lost (no answer at all, from a radio that
  // answers writes) is sent again once a hello shows the radio is there.
  ReleaseResult Release();

  // Leaves the radio idle with its transmitter unkeyed, as the menu does after
  // every item; for the ways out of an item that didn't end normally. It does
  // not wait long for answers, sends each line once, runs to its end even
  // when a stop request comes meanwhile (the request is thrown afterwards)
  // and never throws: when the line is gone there is nothing more to do.
  void ReleaseTransmitter() noexcept;

  // The hello: true when anything at all came back.
  bool ConfirmPresence();
  // Writes went unanswered since the radio was last heard: a radio that
  // takes writes silently may have gone meanwhile.
  bool PresenceUnconfirmed() const { return unconfirmed_; }
  // The transmitter was keyed and not released since.
  bool MayBeTransmitting() const { return keyed_; }
  // The last lines sent were the release: the radio is idle, or the
  // technician has been told why it may not be.
  bool ReleaseWasLast() const { return releaseWasLast_; }

 private:
  friend class PresenceWatch;
  struct CommandLine {
    std::string command;
    std::string argument;
  };
  static CommandLine RadioModeLine(std::string_view mode);
  static std::array<CommandLine, 3> PowerByteLines(int level, int on);
  static std::array<CommandLine, 4> ReleaseLines();  // power byte 01h, mode "B"

  // One exchange, a device I/O error tried again; no hello after silence.
  std::string Transact(std::string_view command, std::string_view argument);
  std::string Exchange(std::string_view command, std::string_view argument);
  // SendCommand, and how the radio took the line.
  WriteAnswer Write(std::string_view command, std::string_view argument);
  void Unkey();  // the release lines, each sent once
  void SetKeyed(bool keyed);

  platform::SerialPort& port_;
  std::chrono::milliseconds answerTime_;
  bool releasing_ = false;
  bool unsettled_ = false;         // a command timed out: its answer may still come
  platform::Deadline quietUntil_;  // ... and the line has to stay quiet until then
  std::string received_;           // all that arrived in the last exchange
  WriteAnswer lastAnswer_ = WriteAnswer::Silent;  // ... and what it was as the answer to a write
  int watching_ = 0;               // PresenceWatch alive
  bool writesAnswered_ = false;    // the radio has answered a write (ACK, NAK, echo)
  bool silentWrites_ = false;      // ... or it has taken one silently and answered the hello after it
  bool unconfirmed_ = false;
  bool keyed_ = false;
  // While keyed, SIGTSTP waits for the release: the program is never
  // stopped with the radio transmitting.
  std::optional<platform::HoldSuspension> suspension_;
  bool releaseWasLast_ = false;
};

// While one lives, a command that gets no answer at all is followed by a
// hello, and a radio that answers neither is taken as gone (RadioGone).
class PresenceWatch {
 public:
  explicit PresenceWatch(AdjustLink& link) : link_(link) { ++link_.watching_; }
  ~PresenceWatch() { --link_.watching_; }
  PresenceWatch(const PresenceWatch&) = delete;
  PresenceWatch& operator=(const PresenceWatch&) = delete;

 private:
  AdjustLink& link_;
};

}  // namespace tune
