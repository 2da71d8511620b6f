#pragma once
// A tuning program's state on a headless console, wired to the in-test radio.

#include <chrono>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/serial_port.h"
#include "tune/pty_radio.h"
#include "tune/tune_state.h"

namespace tune_test {

inline constexpr std::chrono::milliseconds ShortAnswerTime{250};

struct TuneFixture {
  platform::HeadlessConsole console{false};
  PtyRadio radio;
  platform::SerialPort port;
  tune::AdjustLink link{port, ShortAnswerTime};
  tune::TuneState state{link};

  TuneFixture() {
    port.OpenDevice(radio.path(), platform::StopBits::Two);
    state.colors = tune::Colors::ForMonitor(true);
  }
  void Right(int times = 1) {
    for (int i = 0; i < times; ++i) console.PushExtended(platform::scan::Right);
  }
  void Left(int times = 1) {
    for (int i = 0; i < times; ++i) console.PushExtended(platform::scan::Left);
  }
  void Enter() { console.PushKey("\r"); }
  void Esc() { console.PushKey("\x1b"); }
};

}  // namespace tune_test

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/fed_clock.h"
#include "support/scripted_line.h"

namespace tune_test {

// A line on time the test feeds, with the whole second of the timer: every
// wait lasts exactly its time, whatever the machine's load.
struct FedLine {
  testsupport::FedClock clock;
  testsupport::ScriptedLine radio{clock};
  platform::SerialPort port;
  tune::AdjustLink link{port};
  FedLine() { port.OpenDevice(radio.path(), platform::StopBits::Two); }
  platform::Clock::duration Taken(const std::function<void()>& step) { return testsupport::FedTimeTaken(clock, step); }
  std::chrono::milliseconds MomentOf(std::size_t request) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(radio.RequestMoments().at(request) - clock.Start);
  }
};

// A radio in adjustment mode on time the test feeds, with the whole second of
// the timer: it answers the hello, reads its 48-byte adjustment memory,
// writes it, gives a squelch reading, and takes writes in one of the ways a
// radio may (acknowledged, echoed only, silently). A test can put its own
// answer in place of the radio's for any line, or let the radio go.
struct FedTuneFixture {
  enum class Writes { Acknowledged, EchoOnly, Silent };

  platform::HeadlessConsole console{false};
  testsupport::FedClock clock;
  testsupport::ScriptedLine line{clock};
  platform::SerialPort port;
  tune::AdjustLink link{port};
  tune::TuneState state{link};
  std::array<std::uint8_t, 48> memory{};
  Writes writes = Writes::Acknowledged;
  bool echo = false;  // every line of its own answers is echoed first
  bool gone = false;  // answers nothing from now on
  // Given a command line without SOH and CR, an answer in place of the
  // radio's own (with any echo it wants), or nothing for the radio's own.
  std::function<std::optional<std::string>(const std::string& command)> fault;
  // The same, for an answer that comes in pieces with pauses between them.
  std::function<std::optional<testsupport::Reply>(const std::string& command)> pieces;

  FedTuneFixture() {
    port.OpenDevice(line.path(), platform::StopBits::Two);
    state.colors = tune::Colors::ForMonitor(true);
    line.AnswerWith([this](const std::string& request) {
      if (pieces) {
        if (std::optional<testsupport::Reply> own = pieces(request.substr(1, request.size() - 2))) return *own;
      }
      return testsupport::Reply{{0, Answer(request)}};
    });
  }

  std::string Answer(const std::string& request) {
    if (fault) {
      if (std::optional<std::string> own = fault(request.substr(1, request.size() - 2))) return *own;
    }
    const std::string own = OwnAnswer(request);
    return echo ? request + own : own;
  }

  // What the radio itself answers, without its echo.
  std::string OwnAnswer(const std::string& request) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    const std::string command = request.substr(1, request.size() - 2);
    if (gone) return {};
    const std::string code = command.substr(0, 2);
    if (code == "18") return "\x06";
    if (code == "14" && command.size() >= 6) {
      const int at = std::stoi(command.substr(2, 4), nullptr, 16);
      std::string answer = "\x01" "14";
      for (int k = 0; k < 16; ++k) {
        const std::uint8_t b = memory[static_cast<std::size_t>((at + k) % 48)];
        answer += Hex[b >> 4];
        answer += Hex[b & 15];
      }
      return answer + "\r";
    }
    if (code == "52") return "\x01" "525A\r";
    if (code == "11" && command.size() >= 8) {
      memory[static_cast<std::size_t>(std::stoi(command.substr(2, 4), nullptr, 16) % 48)] =
          static_cast<std::uint8_t>(std::stoi(command.substr(6, 2), nullptr, 16));
    }
    switch (writes) {
      case Writes::Acknowledged: return "\x06";
      case Writes::EchoOnly: return request;
      case Writes::Silent: return {};
    }
    return {};
  }

  // The command lines received, without SOH and CR.
  std::vector<std::string> Commands() {
    std::vector<std::string> commands;
    for (const std::string& r : line.Requests()) commands.push_back(r.substr(1, r.size() - 2));
    return commands;
  }
  std::size_t Count(const std::string& command) {
    std::size_t n = 0;
    for (const std::string& c : Commands()) n += c == command ? 1 : 0;
    return n;
  }
  // The fed moment the first line `command` was sent at, from the start.
  std::optional<std::chrono::milliseconds> MomentOf(const std::string& command) {
    const std::vector<std::string> commands = Commands();
    const std::vector<testsupport::FedMoment> moments = line.RequestMoments();
    for (std::size_t i = 0; i < commands.size() && i < moments.size(); ++i) {
      if (commands[i] == command) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(moments[i] - testsupport::FedClock::Start);
      }
    }
    return std::nullopt;
  }
  void Keys(const std::string& text) { console.PushText(text); }
  void Esc() { console.PushKey("\x1b"); }
  void Enter() { console.PushKey("\r"); }
};

}  // namespace tune_test
