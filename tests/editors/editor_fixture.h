#pragma once
// The fixture of the editor tests: a fresh program (FrameTest) with helpers
// to lay out systems and groups and to type into the editors.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "main/frame_fixture.h"
#include "main/shared_data.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "toolkit/menu_bar.h"
#include "toolkit/mouse.h"
#include "toolkit/windows.h"

namespace mz::testing {

namespace scan = platform::scan;

class EditorTest : public FrameTest {
 protected:
  // Systems 1..n with the given types and group counts, groups in
  // consecutive slots from 1, tagged by their owner and place so that a
  // moved group can be recognised; ranges and counters as the editors keep
  // them.
  static void Layout(const std::vector<std::pair<int, int>>& systems) {
    ProgrammingData& d = Data();
    int slot = 1, s = 0;
    for (const auto& [type, groups] : systems) {
      ++s;
      d.Systems[s].SystemType = type;
      d.Systems[s].SystemTag = "SYS" + std::to_string(s);
      for (int k = 1; k <= groups; ++k, ++slot) {
        d.Groups[slot].Owner = s;
        d.Groups[slot].GroupTag = "G" + std::to_string(s) + "." + std::to_string(k);
      }
      d.SystemGroupRange[s] = groups > 0 ? slot - groups : 0;
      d.SystemGroupRange[s + 10] = groups > 0 ? slot - 1 : 0;
    }
    d.NumSystems = s;
    d.NumGroups = slot - 1;
    int free = RadioMemories - d.NumGroups;
    for (int k = 1; k <= s; ++k) free -= SystemCost(d.Systems[k].SystemType);
    d.FreeMemory = free;
  }

  // Whether text stands whole on a row of the screen between two frame
  // lines, with only blanks beside it.
  static bool FramedOnScreen(const std::string& text) {
    for (int r = 1; r <= platform::ScreenRows; ++r) {
      const std::string row = Row(r);
      const std::size_t at = row.find(text);
      if (at == std::string::npos || at == 0) continue;
      const std::size_t left = row.find_last_not_of(' ', at - 1);
      const std::size_t right = row.find_first_not_of(' ', at + text.size());
      return left != std::string::npos && row[left] == '\xB3' && right != std::string::npos && row[right] == '\xB3';
    }
    return false;
  }

  // The tag of group slot g without its trailing blanks.
  static std::string Tag(int g) { return Data().Groups[g].GroupTag.Trimmed(); }

  void Keys(std::initializer_list<std::string> keys) {
    for (const std::string& k : keys) console.PushKey(k);
  }
  void Type(const std::string& text) { console.PushText(text); }
  static std::string Ext(std::uint8_t code) { return platform::ExtendedKey(code); }

  const std::string Enter = "\r", Esc = "\x1b", Tab = "\t", Space = " ", Plus = "+", Minus = "-",
                    Backspace = "\b";
  const std::string Up = Ext(scan::Up), Down = Ext(scan::Down), Left = Ext(scan::Left), Right = Ext(scan::Right),
                    Home = Ext(scan::Home), F1 = Ext(scan::F1), Delete = Ext(scan::Delete);

  static constexpr int Body = 0x70, Inverse = 0x07;
};

}  // namespace mz::testing
