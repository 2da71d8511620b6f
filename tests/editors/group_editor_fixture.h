#pragma once
// The group editors under test: a system laid out with its groups, the
// system editor's work copy as it holds it when it opens the group editor,
// and the keys the group editors use beyond the common ones.

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "editors/group_copy.h"
#include "editors/group_editor.h"
#include "main/number_text.h"

namespace mz::testing {

class GroupEditorTest : public EditorTest {
 protected:
  // The system editor's way in: system s with its work copy, showing its
  // first group (or the first free slot when it has none).
  static void Show(int s) {
    ProgrammingData& d = Data();
    d.CurrentSystem = s;
    State().SystemEdit = d.Systems[s];
    d.CurrentGroup = d.SystemGroupRange[s] != 0 ? d.SystemGroupRange[s] : d.NumGroups + 1;
  }
  // A fresh program for another run within one test: data, screen,
  // windows; the bells counted so far stay.
  static void Restart() {
    platform::ResetConsoleState();
    toolkit::ForgetMouseDriver();
    Data() = ProgrammingData{};
    State() = ProgramState{};
    InitDataAndTables();
    toolkit::InitMenus();
    toolkit::InitWindows();
  }
  // Another run on the same data.
  static void Again() {
    platform::ResetConsoleState();
    toolkit::ForgetMouseDriver();
    toolkit::InitWindows();
  }
  void KeySeq(const std::vector<std::string>& keys) {
    for (const std::string& k : keys) console.PushKey(k);
  }
  static std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

  const std::string End = Ext(scan::End), PgUp = Ext(scan::PgUp), PgDn = Ext(scan::PgDn),
                    Insert = Ext(scan::Insert), F3 = Ext(scan::F3), F4 = Ext(scan::F4), CtrlS = "\x13";
  // From a field: Tab puts the focus on "OK", Enter presses it.
  const std::vector<std::string> Ok = {"\t", "\r"};
};

}  // namespace mz::testing
