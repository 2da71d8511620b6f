#pragma once
// The adjustment screen: two boxes, the key prompts of the item and its
// phase, the bar graph of the value and its percentage.

#include "tune/tune_state.h"

namespace tune {

void DrawAdjustScreen(TuneState& state);
void DrawBar(TuneState& state, int value, int max);
void ShowPercent(TuneState& state, int value, int max);

}  // namespace tune
