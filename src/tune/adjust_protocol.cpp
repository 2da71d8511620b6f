#include "tune/adjust_protocol.h"

#include <algorithm>
#include <utility>

#include "platform/clock.h"
#include "platform/dos_error.h"
#include "platform/terminal_console.h"

namespace tune {
namespace {

// A device I/O error (a cable pulled out, a USB adapter gone) is tried again
// this often, a moment apart, before it goes up to the program: enough for a
// hiccup on the line, not a loop that never ends.
constexpr int IoAttempts = 3;
constexpr std::chrono::milliseconds IoRetryPause{100};
// On the way out the radio is not waited for long: each line of the release
// gets this long for its answer at most.
constexpr std::chrono::milliseconds ReleaseAnswerTime{400};
// A line that keeps bringing bytes is waited on for quiet this many answer
// times at most; what came is dropped all the same.
constexpr int QuietLimit = 5;
// A release line the radio refuses is sent this often at most.
constexpr int ReleaseAttempts = 3;

// Every command but the hello and the two readings writes something.
bool IsWrite(std::string_view command) { return command != "18" && command != "14" && command != "52"; }

std::chrono::milliseconds MillisecondsLeft(const platform::Deadline& timer) {
  const auto left = timer.Remaining();
  return std::chrono::ceil<std::chrono::milliseconds>(left);
}

}  // namespace

std::string HexText(int value) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  if (value <= 0) return "0";
  std::string text;
  for (unsigned v = static_cast<unsigned>(value); v != 0; v >>= 4) text.insert(text.begin(), Digits[v & 15]);
  return text;
}

std::string TwoDigits(int value) {
  const std::string text = "00" + HexText(value);
  return text.substr(text.size() - 2);
}

bool IsHexDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) {
    return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F');
  });
}

bool AnswerRefused(std::string_view answer) { return !answer.empty() && answer.back() == NAK; }

std::string AdjustLink::SendCommand(std::string_view command, std::string_view argument) {
  std::string answer = Transact(command, argument);
  const bool heard = !received_.empty();
  const WriteAnswer how = lastAnswer_;
  const bool write = IsWrite(command);
  if (write && heard) writesAnswered_ = true;
  // No answer at all: is the radio still there? A radio known to take
  // writes silently isn't asked after each write; what it does next (an
  // answered reading, the hello at the end of a release or a restore) tells.
  if (!heard && watching_ > 0 && !releasing_ && command != "18" && !(write && silentWrites_)) {
    if (!ConfirmPresence()) throw RadioGone{};
    if (write && !writesAnswered_) silentWrites_ = true;
  }
  lastAnswer_ = how;
  return answer;
}

std::string AdjustLink::Transact(std::string_view command, std::string_view argument) {
  releaseWasLast_ = false;
  for (int attempt = 1;; ++attempt) {
    try {
      return Exchange(command, argument);
    } catch (const platform::DosException& e) {
      if (e.code() != platform::DosError::DeviceIoError || attempt >= IoAttempts) throw;
      TimeoutFlag = 0;
      platform::Pause(IoRetryPause);
    }
  }
}

std::string AdjustLink::Exchange(std::string_view command, std::string_view argument) {
  TimeoutFlag = 0;
  std::string sent;
  sent += SOH;
  sent += command;
  sent += argument;
  sent += CR;
  std::string answer;

  // What arrived before this line was sent belongs to an earlier command (an
  // answer that came after its time-out): it must not pass for this one's.
  // Only a reading has to wait for one that may still be on its way: any
  // other answer is not read for its contents, and an acknowledgement that
  // a write gets from a late answer is no worse than the silence it replaces.
  const bool write = IsWrite(command);
  if (unsettled_ && !write && command != "18" && !releasing_) SettleLine();
  port_.DropInput();
  platform::Deadline timer(releasing_ ? std::min(answerTime_, ReleaseAnswerTime) : answerTime_);
  received_.clear();
  port_.Write(sent);
  for (;;) {
    if (port_.Waiting(MillisecondsLeft(timer)) > 0) {
      const std::string ch = port_.Read(1);
      answer += ch;
      received_ += ch;
    }
    if (!answer.empty()) {
      const char last = answer.back();
      if (last == ACK || last == NAK) break;
      if (last == CR) {
        if (answer != sent) break;
        answer.clear();  // the radio's echo of the line
      }
    }
    if (timer.Expired()) OnTimeoutTick();
    if (TimeoutFlag != 0) break;
  }
  timer.Disarm();
  lastAnswer_ = answer == std::string_view(&ACK, 1) ? WriteAnswer::Acknowledged : WriteAnswer::Refused;
  if (TimeoutFlag != 0) {
    answer = TimeOutAnswer;
    if (received_ == sent) lastAnswer_ = WriteAnswer::Echoed;
    if (received_.empty()) lastAnswer_ = WriteAnswer::Silent;
    // The answer may still come, unless the write's echo came in full (an
    // acknowledgement that comes late is never read for a value) or the
    // radio takes writes without a word: a reading then has to wait until
    // the line has been quiet for as long as a whole answer time.
    const bool nothingToCome = write && (lastAnswer_ == WriteAnswer::Echoed ||
                                         (lastAnswer_ == WriteAnswer::Silent && silentWrites_));
    if (!nothingToCome) {
      unsettled_ = true;
      quietUntil_ = platform::Deadline(answerTime_);
    }
  }
  unconfirmed_ = received_.empty();
  TimeoutFlag = 0;
  return answer;
}

void AdjustLink::SettleLine() {
  if (!unsettled_) quietUntil_ = platform::Deadline(answerTime_);
  const platform::Deadline limit(QuietLimit * answerTime_);
  for (;;) {
    if (port_.Waiting() > 0) {
      port_.DropInput();
      quietUntil_ = platform::Deadline(answerTime_);
    }
    if (quietUntil_.Expired() || limit.Expired()) break;
    port_.Waiting(std::min(MillisecondsLeft(quietUntil_), MillisecondsLeft(limit)));
  }
  port_.DropInput();
  unsettled_ = false;
}

void AdjustLink::InitTestMode() {
  SendCommand("31", "01");
  SendCommand("21", "006C0");
  SendCommand("21", "006D3");
  SendCommand("21", "006EF");
  SendCommand("21", "006F0");
  SendCommand("61", "");
  // No pause follows the last command: the radio needs none before the next
  // one, and each command already waits for its own answer.
}

AdjustLink::CommandLine AdjustLink::RadioModeLine(std::string_view mode) {
  const char* digit = mode == "T" ? "D" : mode == "B" ? "E" : "F";
  return {"21", std::string("0FFE") + digit};
}

std::array<AdjustLink::CommandLine, 3> AdjustLink::PowerByteLines(int level, int on) {
  const int value = on != 0 ? 2 * level : 1;
  const std::string hex = TwoDigits(value);
  return {{{"21", "006E" + hex.substr(1, 1)}, {"21", "006F" + hex.substr(0, 1)}, {"51", ""}}};
}

std::array<AdjustLink::CommandLine, 4> AdjustLink::ReleaseLines() {
  const auto power = PowerByteLines(0, 0);
  return {power[0], power[1], power[2], RadioModeLine("B")};
}

void AdjustLink::SetRadioMode(std::string_view mode) {
  // Keyed from the moment the line may have reached the radio.
  if (mode == "T") SetKeyed(true);
  const CommandLine line = RadioModeLine(mode);
  SendCommand(line.command, line.argument);
}

void AdjustLink::SetPowerByte(int level, int on) {
  for (const CommandLine& line : PowerByteLines(level, on)) SendCommand(line.command, line.argument);
}

void AdjustLink::SetFrequencyCode(std::string_view code) {
  for (int i = 0; i < 5; ++i) {
    std::string argument = "00" + HexText(107 + i);
    if (static_cast<std::size_t>(i) < code.size()) argument += code[static_cast<std::size_t>(i)];
    SendCommand("21", argument);
  }
  SendCommand("63", "");
}

void AdjustLink::SetRegister2(int level, int balance) {
  SendCommand("31", "12" + TwoDigits(level) + TwoDigits(balance));
}

void AdjustLink::SetToneRegister(int value) { SendCommand("31", "760" + HexText(value)); }

StoreResult AdjustLink::Store(std::string_view address, std::string_view digits) {
  switch (Write("11", std::string(address) + std::string(digits))) {
    case WriteAnswer::Acknowledged:
    case WriteAnswer::Echoed: return StoreResult::Taken;
    case WriteAnswer::Refused: return StoreResult::Refused;
    case WriteAnswer::Silent: return silentWrites_ ? StoreResult::Taken : StoreResult::Unanswered;
  }
  return StoreResult::Refused;
}

bool AdjustLink::StoreByte(std::string_view address, std::string_view digits) {
  return Store(address, digits) != StoreResult::Refused;
}

WriteAnswer AdjustLink::Write(std::string_view command, std::string_view argument) {
  SendCommand(command, argument);
  return lastAnswer_;
}

bool AdjustLink::ConfirmPresence() {
  return Transact("18", "") != TimeOutAnswer || !received_.empty();
}

ReleaseResult AdjustLink::Release() {
  // The release asks after the radio itself, line by line.
  const int watched = std::exchange(watching_, 0);
  struct Restore {
    AdjustLink& link;
    int watched;
    ~Restore() { link.watching_ = watched; }
  } restore{*this, watched};

  ReleaseResult result = ReleaseResult::Released;
  for (const CommandLine& line : ReleaseLines()) {
    if (result == ReleaseResult::Gone) {
      // Once, and without waiting long: nothing answers any more.
      releasing_ = true;
      try {
        Transact(line.command, line.argument);
      } catch (...) {
        releasing_ = false;
        throw;
      }
      releasing_ = false;
      continue;
    }
    bool taken = false;
    for (int attempt = 0; attempt < ReleaseAttempts && !taken; ++attempt) {
      switch (Write(line.command, line.argument)) {
        case WriteAnswer::Acknowledged:
        case WriteAnswer::Echoed: taken = true; break;
        case WriteAnswer::Refused: break;  // sent again
        case WriteAnswer::Silent:
          // Silence is the answer of a radio that takes writes silently (the
          // hello at the end confirms it is still there); from any other it
          // is a line lost, sent again if the radio is still there at all.
          if (silentWrites_) {
            taken = true;
          } else if (!ConfirmPresence()) {
            result = ReleaseResult::Gone;
            attempt = ReleaseAttempts;
          } else if (!writesAnswered_) {
            silentWrites_ = true;
            taken = true;
          }
          break;
      }
    }
    if (!taken && result != ReleaseResult::Gone) result = ReleaseResult::Refused;
  }
  if (result == ReleaseResult::Released && unconfirmed_ && !ConfirmPresence()) result = ReleaseResult::Gone;
  SetKeyed(false);
  releaseWasLast_ = true;
  return result;
}

void AdjustLink::SetKeyed(bool keyed) {
  keyed_ = keyed;
  if (keyed && !suspension_) suspension_.emplace();
  if (!keyed) suspension_.reset();
}

void AdjustLink::Unkey() {
  for (const CommandLine& line : ReleaseLines()) SendCommand(line.command, line.argument);
}

void AdjustLink::ReleaseTransmitter() noexcept {
  releasing_ = true;
  try {
    const platform::HoldStopRequests hold;
    Unkey();
  } catch (...) {
    // The line is gone or the program is being torn down: the radio can't be
    // told anything more.
  }
  releasing_ = false;
  SetKeyed(false);
  releaseWasLast_ = true;
}

}  // namespace tune
