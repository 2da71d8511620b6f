#include "tune/adjust_protocol.h"

#include <algorithm>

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
  // answer that came after its time-out): it must not pass for this one's,
  // nor may one that is still on its way.
  if (unsettled_ && !releasing_) SettleLine();
  port_.DropInput();
  platform::Deadline timer(releasing_ ? std::min(answerTime_, ReleaseAnswerTime) : answerTime_);
  heard_ = false;
  port_.Write(sent);
  for (;;) {
    if (port_.Waiting(MillisecondsLeft(timer)) > 0) {
      answer += port_.Read(1);
      heard_ = true;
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
  if (TimeoutFlag != 0) {
    answer = TimeOutAnswer;
    // The answer may still come: the line has to be quiet for as long as a
    // whole answer time before the next command.
    unsettled_ = true;
    quietUntil_ = platform::Deadline(answerTime_);
  }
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

void AdjustLink::SetRadioMode(std::string_view mode) {
  const char* digit = mode == "T" ? "D" : mode == "B" ? "E" : "F";
  SendCommand("21", std::string("0FFE") + digit);
}

void AdjustLink::SetPowerByte(int level, int on) {
  const int value = on != 0 ? 2 * level : 1;
  const std::string hex = TwoDigits(value);
  SendCommand("21", "006E" + hex.substr(1, 1));
  SendCommand("21", "006F" + hex.substr(0, 1));
  SendCommand("51", "");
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

void AdjustLink::Unkey() {
  SetPowerByte(0, 0);
  SetRadioMode("B");
}

StoreResult AdjustLink::Store(std::string_view address, std::string_view digits) {
  const std::string answer = SendCommand("11", std::string(address) + std::string(digits));
  if (AnswerRefused(answer)) return StoreResult::Refused;
  if (answer == TimeOutAnswer && !heard_) return StoreResult::Unanswered;
  return StoreResult::Taken;
}

bool AdjustLink::StoreByte(std::string_view address, std::string_view digits) {
  return Store(address, digits) != StoreResult::Refused;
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
}

}  // namespace tune
