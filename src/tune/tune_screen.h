#pragma once
// How the tuning program writes its screens: text at absolute positions in
// the colours chosen at the monitor question, the maker's banner, keys read
// without waiting, and the one-line input that its error prompts wait on.

#include <string>
#include <string_view>

namespace tune {

inline constexpr std::string_view VersionText = "1.5S";
inline constexpr std::string_view MakerLine = "VELMORE TWO-WAY RADIO COMPANY";
std::string ModelLine();  // "MZ410T  VER " + VersionText

// FG on BG for text, HL on BG for titles and key names; the current menu
// item in BG on FG.
struct Colors {
  int FG = 7;
  int BG = 0;
  int HL = 15;
  static Colors ForMonitor(bool color);
};

// Positions are row, column from 1, 1.
void PrintAt(int row, int col, std::string_view text);  // in the current colour
void PrintAt(int row, int col, std::string_view text, int fore, int back);  // and keeps that colour
void ShowBanner(int makerRow);  // maker line at (makerRow, 25), model line below at column 32

// One key without waiting, letters upper-cased: "" when none is waiting.
std::string ReadUpperKey();
// Waits for one of the given one-character keys (upper-cased) and returns it.
char WaitForKey(std::string_view accepted);

// Asks for one line at the cursor with a prompt, the way the programs'
// LINE INPUT did: typed characters are echoed, Backspace removes one, Enter
// ends it.
std::string InputLine(std::string_view prompt);

// A prompt after a failure or a warning, at the cursor: shown on the
// terminal, keys typed before it dropped, then a line of input.
std::string AnswerPrompt(std::string_view prompt);

// An error prompt of this program at (row, col): the text followed by
// "   (RETURN)", answered by a line of input; the technician reads why before
// anything goes on.
void ShowErrorPrompt(int row, int col, std::string_view text);

}  // namespace tune
