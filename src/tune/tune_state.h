#pragma once
// What the tuning program's screens share while it runs: the line to the
// radio, the colours, the menu item, the phase of an item and the end of the
// bar graph, and the adjustment bytes read from the radio.

#include "tune/adjust_memory.h"
#include "tune/adjust_protocol.h"
#include "tune/tune_screen.h"

namespace tune {

inline constexpr int BarStart = 5;   // the bar's end column when it is empty
inline constexpr int BarEnd = 75;    // ... and when it is full
inline constexpr int SingleScreenStep = 4;

struct TuneState {
  explicit TuneState(AdjustLink& line) : link(line) {}

  AdjustLink& link;
  Colors colors;
  int SEL = 1;     // the menu item 1-7, 0 to end
  int STEP = 1;    // the band 1-3 being adjusted, SingleScreenStep for one screen
  int BARPOS = BarStart;
  BandLevels levels;
};

}  // namespace tune
