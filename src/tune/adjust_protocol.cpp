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
// A release line the radio refuses is sent this often at most, and so is a
// write that the radio lost (answered with less than its way of answering).
constexpr int ReleaseAttempts = 3;
constexpr int WriteAttempts = 3;
// The release on the way out takes about this long at most.
constexpr std::chrono::milliseconds LeavingTime{2500};
// After an answer that doesn't fit its line, the rest of it is let in until
// the line has been quiet this long: a dozen characters' time at 9600 baud.
constexpr std::chrono::milliseconds DrainQuiet{15};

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
  const CommandLine line{std::string(command), std::string(argument)};
  if (IsWrite(command)) {
    const LineAnswer got = Write(line, {false, Watched(), answerTime_});
    if (Watched() && got.result == LineResult::Gone) throw RadioGone{};
    if (Watched() && got.result == LineResult::Lost) throw LineLost{line.command + line.argument};
    return got.answer;
  }
  const LineAnswer got = Transact(line, answerTime_);
  // No answer at all to a reading: is the radio still there?
  if (!got.heard && Watched() && command != "18" && !ConfirmPresence()) {
    gone_ = true;
    throw RadioGone{};
  }
  return got.answer;
}

LineAnswer AdjustLink::Transact(const CommandLine& line, std::chrono::milliseconds time, bool leaving) {
  releaseWasLast_ = false;
  for (int attempt = 1;; ++attempt) {
    try {
      return Exchange(line, time, leaving);
    } catch (const platform::DosException& e) {
      if (e.code() != platform::DosError::DeviceIoError || attempt >= IoAttempts) throw;
      TimeoutFlag = 0;
      platform::Pause(IoRetryPause);
    }
  }
}

LineAnswer AdjustLink::Exchange(const CommandLine& line, std::chrono::milliseconds time, bool leaving) {
  TimeoutFlag = 0;
  std::string sent;
  sent += SOH;
  sent += line.command;
  sent += line.argument;
  sent += CR;

  // What arrived before this line was sent belongs to an earlier command (an
  // answer that came after its time-out): it must not pass for this one's.
  // Only a reading has to wait for one that may still be on its way: any
  // other answer is not read for its contents, and an acknowledgement that
  // a write gets from a late answer is no worse than the silence it replaces.
  const bool write = IsWrite(line.command);
  const bool hello = line.command == "18";
  if (unsettled_ && !write && !hello && !leaving) SettleLine();
  port_.DropInput();
  // A radio that echoes its lines answers a line after its echo: anything
  // before the echo, or a line in its place that isn't it, is no answer to
  // this line. A radio may echo its writes and not its readings; the hello
  // is answered by anything at all.
  const bool echoFirst = write ? way_ == WriteWay::Echo || way_ == WriteWay::EchoAck : !hello && readingsEchoed_;
  platform::Deadline timer(time);
  LineAnswer got;
  std::string answer;
  bool echoed = false;
  bool misfit = false;
  bool noise = false;
  port_.Write(sent);
  for (;;) {
    if (port_.Waiting(MillisecondsLeft(timer)) > 0) {
      answer += port_.Read(1);
      got.heard = true;
    }
    if (!answer.empty()) {
      const char last = answer.back();
      if (last == ACK || last == NAK) {
        misfit = echoFirst && !echoed;
        break;
      }
      if (last == CR) {
        if (answer != sent) {
          misfit = echoFirst && !echoed;
          // A write is answered with ACK or NAK, never with a line: the rest
          // of what came with this one is let in and dropped.
          noise = write;
          break;
        }
        echoed = true;
        answer.clear();  // the radio's echo of the line
      }
    }
    if (timer.Expired()) OnTimeoutTick();
    if (TimeoutFlag != 0) break;
  }
  timer.Disarm();
  const bool timedOut = TimeoutFlag != 0;
  TimeoutFlag = 0;
  unconfirmed_ = !got.heard;
  if (got.heard) gone_ = false;
  if (misfit) {
    // Not this line's answer (an echo that lost a byte, an answer before its
    // echo): the rest of what the radio says to this line is let in and
    // dropped, so that no later line takes it for its own.
    DrainAnswer();
    got.answer = TimeOutAnswer;
    got.result = LineResult::Lost;
    return got;
  }
  if (noise) DrainAnswer();
  if (!write && !hello && echoed) readingsEchoed_ = true;
  got.answer = timedOut ? std::string(TimeOutAnswer) : answer;
  const bool echoOnly = timedOut && echoed && answer.empty();
  if (timedOut) {
    // The answer may still come, unless the write's echo came in full (an
    // acknowledgement that comes late is never read for a value) or the
    // radio takes writes without a word: a reading then has to wait until
    // the line has been quiet for as long as a whole answer time.
    const bool nothingToCome = write && (echoOnly || (!got.heard && way_ == WriteWay::Silent));
    if (!nothingToCome) {
      unsettled_ = true;
      quietUntil_ = platform::Deadline(answerTime_);
    }
  }
  if (write) {
    got.result = WriteResult(echoed, !timedOut && answer == std::string_view(&ACK, 1), timedOut, echoOnly, got.heard);
  } else if (hello) {
    got.result = got.heard ? LineResult::Confirmed : LineResult::Lost;
  } else {
    got.result = timedOut ? LineResult::Lost : AnswerRefused(answer) ? LineResult::Refused : LineResult::Confirmed;
  }
  return got;
}

LineResult AdjustLink::WriteResult(bool echoed, bool acknowledged, bool timedOut, bool echoOnly, bool heard) {
  const bool wantsAck = way_ == WriteWay::Ack || way_ == WriteWay::EchoAck;
  if (!timedOut && !acknowledged) return LineResult::Refused;  // NAK, or a line of noise
  if (timedOut && !echoOnly && heard) return LineResult::Refused;  // noise that never ended
  if (timedOut && !heard) return way_ == WriteWay::Silent ? LineResult::Confirmed : LineResult::Lost;
  if (echoOnly && wantsAck) return LineResult::Lost;
  // Taken: an acknowledgement, or an echo from a radio that doesn't
  // acknowledge. What it showed of the radio's way is kept; a way once seen
  // is expected from then on.
  const WriteWay seen = acknowledged ? (echoed ? WriteWay::EchoAck : WriteWay::Ack) : WriteWay::Echo;
  if (way_ == WriteWay::Unknown || way_ == WriteWay::Silent || seen == WriteWay::EchoAck) {
    way_ = seen;
  }
  return LineResult::Confirmed;
}

LineAnswer AdjustLink::Write(const CommandLine& line, const WriteUse& use) {
  LineAnswer got;
  bool asked = false;  // the hello after silence
  for (int attempt = 0; attempt < WriteAttempts; ++attempt) {
    got = Transact(line, use.answerTime);
    if (got.result == LineResult::Confirmed) return got;
    if (got.result == LineResult::Refused) {
      if (!use.refusalsAgain) return got;
      continue;
    }
    if (got.heard) continue;  // lost: sent again
    if (!use.askAfterSilence) {
      // Nothing is expected yet of a radio whose way isn't known.
      if (way_ == WriteWay::Unknown) return got;
      continue;
    }
    if (asked) {
      // Silent to the same line again after it answered the hello: a radio
      // that takes writes without a word.
      if (way_ == WriteWay::Unknown) {
        way_ = WriteWay::Silent;
        got.result = LineResult::Confirmed;
        return got;
      }
      continue;
    }
    asked = true;
    if (!ConfirmPresence()) {
      gone_ = true;
      got.result = LineResult::Gone;
      return got;
    }
  }
  return got;
}

void AdjustLink::DrainAnswer() {
  const platform::Deadline limit(answerTime_);
  while (port_.Waiting(DrainQuiet) > 0 && !limit.Expired()) port_.DropInput();
  port_.DropInput();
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
  const LineAnswer got = Write({"11", std::string(address) + std::string(digits)}, {false, Watched(), answerTime_});
  switch (got.result) {
    case LineResult::Confirmed: return StoreResult::Taken;
    case LineResult::Refused: return StoreResult::Refused;
    case LineResult::Gone: throw RadioGone{};
    case LineResult::Lost: return !got.heard && way_ == WriteWay::Unknown ? StoreResult::Unanswered : StoreResult::Lost;
  }
  return StoreResult::Refused;
}

bool AdjustLink::ConfirmPresence() { return Transact({"18", ""}, answerTime_).heard; }

ReleaseResult AdjustLink::Release(ReleaseKind kind) {
  const bool leaving = kind == ReleaseKind::Leaving;
  if (releaseWasLast_ && !keyed_) return ReleaseResult::Released;  // idle, or the technician told why not
  // On the way out a stop request waits until the radio has been told.
  std::optional<platform::HoldStopRequests> hold;
  if (leaving) hold.emplace();
  const auto shortTime = std::min(answerTime_, ReleaseAnswerTime);
  ReleaseResult result = ReleaseResult::Released;
  try {
    if (!keyed_ || gone_) {
      // Nothing on air to take back, or nobody to hear it: each line once.
      const bool quick = leaving || gone_;
      for (const CommandLine& line : ReleaseLines()) Transact(line, quick ? shortTime : answerTime_, quick);
      if (gone_) result = ReleaseResult::Gone;
    } else if (leaving) {
      // The whole release again while a line of it is refused or lost, as
      // long as another round fits in the few seconds the way out may take.
      const platform::Deadline limit(LeavingTime);
      for (int round = 0; round < ReleaseAttempts; ++round) {
        const auto started = platform::Now();
        result = ReleaseResult::Released;
        for (const CommandLine& line : ReleaseLines()) {
          if (Transact(line, shortTime, true).result != LineResult::Confirmed) result = ReleaseResult::Refused;
        }
        if (result == ReleaseResult::Released || limit.Remaining() < platform::Now() - started) break;
      }
    } else {
      for (const CommandLine& line : ReleaseLines()) {
        if (gone_) {
          Transact(line, shortTime, true);  // once, and without waiting long: nothing answers any more
          continue;
        }
        const LineResult taken = Write(line, {true, true, answerTime_}).result;
        if (taken == LineResult::Gone) result = ReleaseResult::Gone;
        if (taken != LineResult::Confirmed && result != ReleaseResult::Gone) result = ReleaseResult::Refused;
      }
    }
    // Lines taken silently: the radio has to be there still.
    if (!leaving && result == ReleaseResult::Released && unconfirmed_ && !ConfirmPresence()) {
      gone_ = true;
      result = ReleaseResult::Gone;
    }
  } catch (...) {
    // On the way out, a line that is gone can't be told anything more.
    if (!leaving) throw;
    result = ReleaseResult::Gone;
  }
  if (result == ReleaseResult::Released || !keyed_) SetKeyed(false);
  releaseWasLast_ = true;
  return result;
}

void AdjustLink::Told() { SetKeyed(false); }

void AdjustLink::SetKeyed(bool keyed) {
  keyed_ = keyed;
  if (keyed && !suspension_) suspension_.emplace();
  if (!keyed) suspension_.reset();
}

}  // namespace tune
