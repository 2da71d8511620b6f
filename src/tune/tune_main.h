#pragma once
// The tuning program from its start to its end: the monitor and port
// questions, the connection instructions, the hello to the radio, the
// adjustment menu with its key loop and the dispatch of its seven items.

#include <chrono>

#include "tune/tune_state.h"

namespace tune {

// Runs the program on the active console and returns its exit status: 0 after
// ESC on the menu, 1 when the port can't be opened, the radio doesn't answer
// or the line is lost. Whatever way it ends, the radio is left unkeyed where
// it can still be told and the port is closed; the terminal is the caller's.
int TuneMain(std::chrono::milliseconds answerTime = AnswerTime);

// Greets the radio up to five times; true at the first answer of any kind.
bool HelloRadio(AdjustLink& link);

void ShowAdjustMenu(TuneState& state);
// Reads keys until Enter (SEL stays) or ESC (SEL becomes 0).
void MenuKeyLoop(TuneState& state);
// Runs item SEL and leaves the radio idle again; false when SEL is 0, the
// end of the program.
bool RunMenuItem(TuneState& state);

// The menu's item texts (27 characters) by item 1-7.
const char* MenuText(int item);

}  // namespace tune
