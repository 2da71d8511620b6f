#pragma once
// A fresh program for each transfer test: a headless console, the shared data
// as at start-up, no windows, short polling cycles, and the transfer port
// opened on whatever radio the test puts at the far end.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "main/message_boxes.h"
#include "main/shared_data.h"
#include "main/transfer_port.h"
#include "platform/console.h"
#include "platform/screen.h"
#include "toolkit/mouse.h"
#include "toolkit/windows.h"
#include "transfer/radio_line.h"

namespace transfer_test {

// Polling cycles of the tests: long enough for a pseudo-terminal to bring
// any answer, short enough that a silent radio is given up quickly.
inline constexpr std::chrono::milliseconds TestCycle{30};

// The program's state, the same for every kind of console.
class TransferBase : public ::testing::Test {
 protected:
  TransferBase() {
    toolkit::ForgetMouseDriver();
    mz::Data() = mz::ProgrammingData{};
    mz::State() = mz::ProgramState{};
    mz::InitDataAndTables();
    toolkit::InitWindows();
    mz::SetPollCycle(TestCycle);
    mz::TransferStatus = mz::TransferCode::Well;
  }
  ~TransferBase() override {
    mz::TransferPort().Close();
    mz::SetPollCycle(mz::DefaultPollCycle);
  }

  static void OpenPort(const std::string& device) { mz::TransferPort().OpenDevice(device); }

  // The box the exchanges write their status text into.
  static void OpenWaitBox() {
    mz::State().WaitLine1 = "Testing";
    mz::State().WaitLine2 = "";
    mz::State().WaitLine3 = "< ESC: Abort >";
    mz::OpenWaitBox(47);
  }

  static bool ScreenHas(const std::string& text) {
    for (int r = 1; r <= platform::ScreenRows; ++r) {
      if (platform::ScreenRowText(r).find(text) != std::string::npos) return true;
    }
    return false;
  }

  static std::string ScreenDump() {
    std::string all;
    for (int r = 1; r <= platform::ScreenRows; ++r) all += platform::ScreenRowText(r) + "\n";
    return all;
  }
};

// Keys scripted in advance.
class TransferTest : public TransferBase {
 protected:
  TransferTest() { console.SetPatience(60); }

  // Runs step until it returns or waits for a key the script doesn't hold;
  // true when it was left waiting (so what it shows can be read).
  static bool RunUntilInputEnds(const std::function<void()>& step) {
    try {
      step();
    } catch (const platform::ScriptExhausted&) {
      return true;
    }
    return false;
  }

  void PressEnter() { console.PushKey("\r"); }
  void PressEsc() { console.PushKey("\x1b"); }

  platform::HeadlessConsole console;
};

// Time a step takes, in polling cycles.
inline double CyclesTaken(const std::function<void()>& step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  return took.count() / static_cast<double>(mz::PollCycle().count());
}

}  // namespace transfer_test
