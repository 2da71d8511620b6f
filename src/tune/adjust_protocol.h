#pragma once
// The line to a radio in its adjustment mode: one command line goes out
// (SOH, a two-digit command, hexadecimal argument digits, CR) and one answer
// comes back within a second, ended by ACK, NAK or CR. The radio may echo the
// line before it answers; the echo is not the answer. Answers carry no
// address, so after a command whose answer may still come the line is let go
// quiet before the next reading goes out: a late answer is dropped, never
// taken for a reading, and what comes after an answer that doesn't fit its
// line is dropped before the next line. A radio may answer writes with ACK,
// with their echo and ACK, with their echo only or not at all: the link
// learns the radio's way from its answers and expects it from then on, so a
// write answered with less is a line lost, sent again. A hello tells a radio
// that is there from one that has gone. On top of the exchange sit the small
// operations that load the radio's working registers and the release of the
// transmitter.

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

// What one line's exchange means for that line: the radio took it
// (Confirmed), it answered less than its way of answering writes promises,
// or with something that isn't an answer to this line (Lost), it refused it
// with NAK or answered with noise (Refused), or nothing came, nor to a hello
// after it (Gone).
enum class LineResult { Confirmed, Lost, Refused, Gone };

// What came back for one line and what it means.
struct LineAnswer {
  std::string answer;  // with its ending character, or "TIME OUT": what SendCommand returns
  bool heard = false;  // anything at all came (an echo, an answer, noise)
  LineResult result = LineResult::Confirmed;
};

// How the radio answers a write, learned from its own answers: not yet
// known, silently, with the line's echo, with ACK, with the echo and ACK.
enum class WriteWay { Unknown, Silent, Echo, Ack, EchoAck };

// How a store went: taken, refused, lost (answered with less than the
// radio's way, after the tries), or without any answer from a radio whose
// way is not known yet.
enum class StoreResult { Taken, Refused, Unanswered, Lost };

// How the release of the transmitter went: the radio took every line, it
// kept refusing or losing one, or it stopped answering.
enum class ReleaseResult { Released, Refused, Gone };

// The release at the end of an item waits for each answer and asks after a
// silent radio; the one on the way out of the program (a stop, an error)
// gives each line a short time and is over within a few seconds.
enum class ReleaseKind { Confirmed, Leaving };

// Thrown while the link watches the radio (PresenceWatch): a command got no
// answer at all and neither did the hello sent after it.
struct RadioGone {};
// Thrown while the link watches the radio: a write other than a store stayed
// lost after its tries (command and argument).
struct LineLost {
  std::string line;
};

class AdjustLink {
 public:
  // The port must be open (9600 baud, 8 data bits, no parity, 2 stop bits).
  // answerTime is the one-second timer; tests shorten it.
  explicit AdjustLink(platform::SerialPort& port, std::chrono::milliseconds answerTime = AnswerTime)
      : port_(port), answerTime_(answerTime) {}

  // One exchange: the answer with its ending character, or "TIME OUT" when no
  // complete answer came within the time. A device I/O error is tried again a
  // few times and then thrown on (platform::DosException). A stop request
  // ends the wait and is thrown on (platform::StopSignal). A write that is
  // lost is sent again (twice at most). While the radio is watched, a command
  // that got no answer at all is followed by a hello, RadioGone is thrown
  // when that gets none either, and LineLost when a write stays lost.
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

  // Writes one byte of the adjustment memory ("11"); a refusal is not sent
  // again, a lost line is.
  StoreResult Store(std::string_view address, std::string_view digits);

  // Unkeys the transmitter and puts the radio in idle mode (power byte 0,
  // mode "B"). A radio keyed since its last release gets each line until it
  // takes it (three times at most); one that wasn't gets each line once. The
  // confirmed release asks after a silent radio with a hello; the one on the
  // way out holds stop requests off until it is over and never throws. A
  // release that isn't Released leaves the radio taken as transmitting until
  // the technician has been told (Told). Right after a release (nothing sent
  // since) of a radio not taken as transmitting, nothing is sent again.
  ReleaseResult Release(ReleaseKind kind = ReleaseKind::Confirmed);
  // The technician has answered the warning that the radio may still
  // transmit: a stop (SIGTSTP) is let through from now on.
  void Told();

  // The hello: true when anything at all came back.
  bool ConfirmPresence();
  // Writes went unanswered since the radio was last heard: a radio that
  // takes writes silently may have gone meanwhile.
  bool PresenceUnconfirmed() const { return unconfirmed_; }
  // The transmitter was keyed and not confirmed released since.
  bool MayBeTransmitting() const { return keyed_; }
  WriteWay Way() const { return way_; }

 private:
  friend class PresenceWatch;
  struct CommandLine {
    std::string command;
    std::string argument;
  };
  static CommandLine RadioModeLine(std::string_view mode);
  static std::array<CommandLine, 3> PowerByteLines(int level, int on);
  static std::array<CommandLine, 4> ReleaseLines();  // power byte 01h, mode "B"

  // How a write is sent: refusals sent again too (the release), a hello
  // after silence, the time each answer gets.
  struct WriteUse {
    bool refusalsAgain = false;
    bool askAfterSilence = false;
    std::chrono::milliseconds answerTime{0};
  };
  // One exchange, a device I/O error tried again; no hello after silence.
  LineAnswer Transact(const CommandLine& line, std::chrono::milliseconds time, bool leaving = false);
  LineAnswer Exchange(const CommandLine& line, std::chrono::milliseconds time, bool leaving);
  // A write, sent again while it is lost (and refused, when asked to).
  LineAnswer Write(const CommandLine& line, const WriteUse& use);
  // What a write's answer means for the radio's way, learning it.
  LineResult WriteResult(bool echoed, bool acknowledged, bool timedOut, bool echoOnly, bool heard);
  void DrainAnswer();
  void SetKeyed(bool keyed);
  bool Watched() const { return watching_ > 0; }

  platform::SerialPort& port_;
  std::chrono::milliseconds answerTime_;
  WriteWay way_ = WriteWay::Unknown;
  bool readingsEchoed_ = false;    // the radio has echoed a reading ("14", "52")
  bool unsettled_ = false;         // a command timed out: its answer may still come
  platform::Deadline quietUntil_;  // ... and the line has to stay quiet until then
  int watching_ = 0;               // PresenceWatch alive
  bool gone_ = false;              // the radio answered neither a line nor the hello after it
  bool unconfirmed_ = false;
  bool keyed_ = false;
  // While keyed, SIGTSTP waits for the release (or the warning that it
  // failed): the program is never stopped with the radio transmitting.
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
