#pragma once
// The frame of the program: start-up, the main loop that waits for menu
// commands, the dispatch of each command, the checks in front of Program and
// Read, and the exit with its confirmation and the exit screen.

namespace mz {

// End flag of the main loop: cleared when the loop starts, set by Exit.
extern bool Finished;

// The whole run of the program, from start-up to the exit screen.
void MainProgram();

// Runs the pending menu choice and returns when its command has ended.
void MenuDispatch();

// Runs the system editor of Systems(CurrentSystem) again and again while the
// editor asks for it (EditAgain), taking the undo copies (SystemScratch and
// GroupsBackup) before each run unless the editor asked to keep them
// (KeepScratch).
void RunSystemEditorLoop();

// The Program (F6) and Read (F7) commands.
void ProgramCommand();
void ReadCommand();

// The exit screen with the maker's contact block; leaves the cursor on row 20.
void DrawExitScreen();

}  // namespace mz
