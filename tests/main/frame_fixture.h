#pragma once
// A fresh program for each test of the main frame: a headless console, the
// shared data as at start-up and the toolkit's tables empty.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "main/shared_data.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "toolkit/menu_bar.h"
#include "toolkit/mouse.h"
#include "toolkit/windows.h"

namespace mz::testing {

class FrameTest : public ::testing::Test {
 protected:
  FrameTest() {
    toolkit::ForgetMouseDriver();
    console.SetPatience(40);
    Data() = ProgrammingData{};
    State() = ProgramState{};
    InitDataAndTables();
    toolkit::InitMenus();
    toolkit::InitWindows();
  }

  // Runs step until it returns or waits for a key that the script doesn't
  // hold; true when it was still waiting (so whatever it shows can be read).
  static bool RunUntilInputEnds(const std::function<void()>& step) {
    try {
      step();
    } catch (const platform::ScriptExhausted&) {
      return true;
    }
    return false;
  }

  static std::string Row(int row) { return platform::ScreenRowText(row); }
  // Characters col .. col + length - 1 of a row.
  static std::string Text(int row, int col, int length) {
    return platform::ScreenRowText(row).substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(length));
  }
  static int Attribute(int row, int col) { return platform::GetCell(row, col).attribute; }
  static bool ScreenHas(const std::string& text) {
    for (int r = 1; r <= platform::ScreenRows; ++r) {
      if (Row(r).find(text) != std::string::npos) return true;
    }
    return false;
  }

  void PressExtended(std::uint8_t scan) { console.PushExtended(scan); }
  void PressEnter() { console.PushKey("\r"); }
  void PressEsc() { console.PushKey("\x1b"); }
  void PressTab() { console.PushKey("\t"); }

  platform::HeadlessConsole console;
};

}  // namespace mz::testing
