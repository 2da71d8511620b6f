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
