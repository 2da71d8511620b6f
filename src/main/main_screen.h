#pragma once
// The main screen: the menu bar on row 1, the status line on row 2 and the
// title box in the lower middle, in the colour or the monochrome scheme that
// ColorMonitor chooses.

#include <array>

namespace mz {

struct ColorPair {
  int fore = 0;
  int back = 0;
};

struct ScreenScheme {
  ColorPair screen;      // the background of the whole screen
  ColorPair statusLine;  // the status line (and the colour the main loop draws it in)
  ColorPair titleBox;
  // Menu colours: fore, back, highlight, disabled, cursor fore, cursor back,
  // cursor highlight.
  std::array<int, 7> menu{};
};

inline constexpr ScreenScheme ColorScheme{{15, 1}, {15, 4}, {15, 4}, {0, 7, 4, 8, 15, 0, 12}};
inline constexpr ScreenScheme MonochromeScheme{{15, 0}, {15, 0}, {0, 7}, {0, 7, 15, 8, 7, 0, 15}};

// The scheme of the monitor that ColorMonitor names (not 0: colour).
const ScreenScheme& CurrentScheme();

// Defines every title and item of the menu bar, the shortcut keys, the check
// marks of the monitor and the COM port, the colours, and lays the bar out.
void DefineMenuBar();
// Clears the screen in the scheme's background and draws the menu bar.
void RedrawMainScreen();
// The status line's labels and numbers on row 2, in the colour that is
// selected when it is called.
void DrawStatusLine();
// The title box, with the serial number and the radio's message when they
// are known.
void DrawTitleBox();
// The title box after Clear: the two title lines, and blank rows where a
// serial number or a message stood.
void DrawEmptyTitleBox();

}  // namespace mz
