#include "tune/adjust_screen.h"

#include <algorithm>
#include <string>

#include "platform/screen.h"

namespace tune {
namespace {

constexpr char Shade = static_cast<char>(177);
constexpr int BarRows[] = {13, 14};
constexpr int BarWidth = 70;

void DrawSingleBox(int top, int left, int bottom, int right) {
  const int inner = right - left - 1;
  PrintAt(top, left, std::string(1, static_cast<char>(218)) + std::string(static_cast<std::size_t>(inner), static_cast<char>(196)) +
                         static_cast<char>(191));
  for (int row = top + 1; row < bottom; ++row) {
    PrintAt(row, left, std::string(1, static_cast<char>(179)));
    PrintAt(row, right, std::string(1, static_cast<char>(179)));
  }
  PrintAt(bottom, left, std::string(1, static_cast<char>(192)) + std::string(static_cast<std::size_t>(inner), static_cast<char>(196)) +
                            static_cast<char>(217));
}

const char* KeyPrompt(int sel) {
  switch (sel) {
    case 2: return "Press   or   key to decrease or increase the output power";
    case 3: return "Press   or   key to decrease or increase the MIC. sensitivity";
    case 4: return "Press   or   key to decrease or increase the deviation";
    case 5: return "Press   or   key to decrease or increase the modulation balance";
    case 6: return "Press   or   key to decrease or increase the tone deviation";
    default: return "";
  }
}

}  // namespace

void DrawAdjustScreen(TuneState& state) {
  const Colors& c = state.colors;
  platform::SetColor(c.FG, c.BG);
  DrawSingleBox(11, 3, 16, 78);
  DrawSingleBox(17, 34, 19, 46);
  PrintAt(21, 10, KeyPrompt(state.SEL));
  if (state.STEP < 3) {
    PrintAt(22, 10, "Press       to save current setting and go to the next band");
    PrintAt(23, 10, "Press     to go to the next band without saving current setting");
  } else if (state.STEP == 3) {
    PrintAt(22, 10, "Press       to save current setting and go back to main menu");
    PrintAt(23, 10, "Press     to go back to main menu without saving current setting");
  } else {
    PrintAt(23, 10, "Press       or     to go to back to main menu");
  }
  platform::SetColor(15, c.BG);
  if (state.SEL != 7) {
    PrintAt(21, 16, std::string(1, static_cast<char>(27)));
    PrintAt(21, 21, std::string(1, static_cast<char>(26)));
  }
  if (state.STEP < SingleScreenStep) {
    PrintAt(22, 16, "ENTER");
    PrintAt(23, 16, "ESC");
  } else {
    PrintAt(23, 16, "ENTER");
    PrintAt(23, 25, "ESC");
  }
  platform::SetColor(c.FG, c.BG);
  for (int row : BarRows) PrintAt(row, 6, std::string(BarWidth, Shade));
}

void DrawBar(TuneState& state, int value, int max) {
  const Colors& c = state.colors;
  const int end = std::clamp(max > 0 ? value * BarWidth / max + BarStart : BarStart, BarStart, BarEnd);
  if (end < state.BARPOS) {
    platform::SetColor(c.FG, c.BG);
    for (int row : BarRows) PrintAt(row, end + 1, std::string(static_cast<std::size_t>(state.BARPOS - end), Shade));
  } else if (end > state.BARPOS && state.BARPOS > 4) {
    platform::SetColor(c.BG, c.FG);
    for (int row : BarRows) PrintAt(row, state.BARPOS + 1, std::string(static_cast<std::size_t>(end - state.BARPOS), ' '));
  }
  platform::SetColor(c.FG, c.BG);
  state.BARPOS = end;
}

void ShowPercent(TuneState& state, int value, int max) {
  const int percent = max > 0 ? value * 100 / max : 0;
  platform::SetColor(state.colors.FG, state.colors.BG);
  PrintAt(18, 39, std::to_string(percent).substr(0, 4) + "%  ");
}

}  // namespace tune
