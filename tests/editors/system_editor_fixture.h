#pragma once
// The system editors under test: systems laid out as the editors find them,
// the dispatcher's system-editor loop (which takes the undo copies) as the
// way in, and the screen read back in the coordinates of the window that
// shows it.

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "main/main_program.h"

namespace mz::testing {

// The inner top-left cell of a window on the screen.
struct Origin {
  int row, col;
};
inline constexpr Origin SystemWindow{5, 2};
inline constexpr Origin TxTimeoutWindow{13, 4};
inline constexpr Origin ControlWindow{7, 30};
inline constexpr Origin RepeaterWindow{6, 8};
inline constexpr Origin ConvAdvancedWindow{13, 22};
inline constexpr Origin TrunkingAdvancedWindow{7, 23};

class SystemEditorTest : public EditorTest {
 protected:
  // The dispatcher's way into system s: CurrentSystem, CurrentGroup, then
  // the system-editor loop until it ends or the script runs out (true).
  static bool EditSystem(int s) {
    ProgrammingData& d = Data();
    d.CurrentSystem = s;
    d.CurrentGroup = d.SystemGroupRange[s] != 0 ? d.SystemGroupRange[s] : d.NumGroups + 1;
    return RunUntilInputEnds([] { RunSystemEditorLoop(); });
  }
  // A sub-screen on its own, over system s, with the system editor's work
  // copy as that editor would hold it.
  static bool RunScreen(int s, void (*screen)()) {
    Data().CurrentSystem = s;
    State().SystemEdit = Data().Systems[s];
    return RunUntilInputEnds([screen] { screen(); });
  }
  // A fresh program for another case within one test.
  static void Restart() {
    platform::ResetConsoleState();
    toolkit::ForgetMouseDriver();
    Data() = ProgrammingData{};
    State() = ProgramState{};
    InitDataAndTables();
    toolkit::InitMenus();
    toolkit::InitWindows();
  }

  static std::string At(Origin o, int row, int col, int length) {
    return Text(o.row + row - 1, o.col + col - 1, length);
  }
  static int AttributeAt(Origin o, int row, int col) { return Attribute(o.row + row - 1, o.col + col - 1); }

  void KeySeq(const std::vector<std::string>& keys) {
    for (const std::string& k : keys) console.PushKey(k);
  }
  // n presses of one key.
  void Repeat(const std::string& key, int n) {
    for (int i = 0; i < n; ++i) console.PushKey(key);
  }
  // Clears a typed field from its first cell on, then types text.
  void Retype(const std::string& text, int length) {
    Repeat(Delete, length);
    Type(text);
  }

  const std::string F3 = Ext(scan::F3), F4 = Ext(scan::F4), F6 = Ext(scan::F6), F7 = Ext(scan::F7),
                    PgUp = Ext(scan::PgUp), PgDn = Ext(scan::PgDn), Insert = Ext(scan::Insert), CtrlF10 = Ext(103);
  // From a field row: Tab gives "OK" the focus, Enter presses it.
  const std::vector<std::string> Ok = {"\t", "\r"};
};

}  // namespace mz::testing
