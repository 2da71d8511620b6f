/*
 * Runs a full-screen dialogue that sets up a serial link, then alternates between a menu and one
 * adjustment at a time. TuneMain owns the port, the link and the TuneState, and hands the state by
 * reference to the drawing, key and item functions. state.SEL carries the decision from
 * MenuKeyLoop to RunMenuItem, and 0 there ends the loop. The colours must be chosen before the
 * menu is drawn, and the port opened before HelloRadio sends. Failures that TuneMain reports
 * itself pass through ShowFatal and then EndProgram.
 */
#include "tune/tune_main.h"

#include <string>

#include "platform/dos_error.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/serial_port.h"
#include "platform/terminal_console.h"
#include "tune/adjust_items.h"
#include "tune/restore_defaults.h"

namespace tune {
namespace {

constexpr int HelloAttempts = 5;

struct MenuItem {
  const char* text;
  const char* title;
  int titleCol;
  void (*run)(TuneState&);
};

// Items are numbered from 1, so item n is entry n - 1. The order here fixes both the screen row
// and the function that runs. The texts share one width, so redrawing an item covers its inverse
// bar exactly.
const MenuItem MenuItems[] = {
    {"  RESTORE DEFAULT SETTING  ", "RESTORE DEFAULT SETTING", 22, ConfirmRestore},
    {"  TX POWER                 ", "ADJUST THE TRANSMIT POWER", 27, AdjustTxPower},
    {"  MIC. SENSITIVITY         ", "ADJUST THE MIC. SENSITIVITY", 26, AdjustMicSensitivity},
    {"  TX LIMITING              ", "ADJUST THE MODULATION LEVEL", 26, AdjustModLevel},
    {"  MODULATION BALANCE       ", "ADJUST THE MODULATION BALANCE", 25, AdjustModBalance},
    {"  TONE DEVIATION           ", "ADJUST THE TONE DEVIATION", 25, AdjustToneDeviation},
    {"  SQUELCH                  ", "SQUELCH SENSITIVITY", 30, AdjustSquelch},
};
// Must equal the number of entries in MenuItems: the drawing loop, the wrap in MenuKeyLoop and the
// range check in RunMenuItem rely on it, and a larger value would index past the table.
constexpr int ItemCount = 7;

const std::string DownKey = platform::ExtendedKey(platform::scan::Down);
const std::string UpKey = platform::ExtendedKey(platform::scan::Up);

// Item 1 lands on row 13 and item 7 on row 19. The current item has its two colours swapped; the
// normal pair is set again at the end because PrintAt keeps the colours it was given.
void PrintMenuItem(const TuneState& state, int item, bool current) {
  const Colors& c = state.colors;
  if (current) {
    PrintAt(12 + item, 27, MenuText(item), c.BG, c.FG);
  } else {
    PrintAt(12 + item, 27, MenuText(item), c.FG, c.BG);
  }
  platform::SetColor(c.FG, c.BG);
}

void DrawDoubleBox(int top, int left, int bottom, int right) {
  // The part between the corners: columns 26 and 55 give 28 characters. right must be greater than
  // left, since a negative width would turn into a huge size_t.
  const std::string line(static_cast<std::size_t>(right - left - 1), static_cast<char>(205));
  PrintAt(top, left, static_cast<char>(201) + line + static_cast<char>(187));
  for (int row = top + 1; row < bottom; ++row) {
    PrintAt(row, left, std::string(1, static_cast<char>(186)));
    PrintAt(row, right, std::string(1, static_cast<char>(186)));
  }
  PrintAt(bottom, left, static_cast<char>(200) + line + static_cast<char>(188));
}

// This clears the screen, so a message the technician has to read must be answered before the
// call.
void EndProgram(platform::SerialPort& port) {
  port.Close();
  platform::SetColor(7, 0);
  platform::ClearScreen();
  platform::SetCursorVisible(true);
}

constexpr std::string_view StillTransmitting = "THE RADIO MAY STILL BE TRANSMITTING - SWITCH IT OFF";
// Text starts at column 10, so 70 characters end in column 79.
constexpr std::size_t DetailWidth = 70;

// A failure that ends the program: what went wrong stays on the screen until
// the technician answers the prompt. A long reason takes a second row,
// broken at a blank where it has one; a warning goes between it and the
// prompt.
void ShowFatal(const Colors& c, int row, std::string_view detail, std::string_view prompt,
               std::string_view warning = "") {
  platform::SetColor(c.FG, c.BG);
  if (detail.size() > DetailWidth) {
    // The search starts at index 70, so a blank directly after 70 characters still counts and the
    // first row never holds more than 70. With no blank, or one only at the very start, the text
    // is cut hard at 70.
    std::size_t cut = detail.rfind(' ', DetailWidth);
    if (cut == std::string_view::npos || cut == 0) cut = DetailWidth;
    PrintAt(row, 10, detail.substr(0, cut));
    std::string_view rest = detail.substr(cut);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    // The second row is the last one for the reason: what exceeds its 70 characters is not shown.
    PrintAt(row + 1, 10, rest.substr(0, DetailWidth));
  } else if (!detail.empty()) {
    PrintAt(row, 10, detail);
  }
  if (!warning.empty()) {
    PrintAt(row + 2, 10, warning);
    // For row 10 the reason takes rows 10 and 11, the warning row 12 and the prompt row 14;
    // without a warning the prompt stands on row 12.
    row += 2;
  }
  ShowErrorPrompt(row + 2, 10, prompt);
}

}  // namespace

const char* MenuText(int item) { return MenuItems[item - 1].text; }

// A refusal counts as an answer too, as only TimeOutAnswer means silence. Exceptions from the link
// are not caught here, which is why TuneMain calls this inside its try block.
bool HelloRadio(AdjustLink& link) {
  for (int attempt = 0; attempt < HelloAttempts; ++attempt) {
    if (link.SendCommand("18", "") != TimeOutAnswer) return true;
  }
  return false;
}

void ShowAdjustMenu(TuneState& state) {
  const Colors& c = state.colors;
  platform::SetColor(c.FG, c.BG);
  platform::ClearScreen();
  ShowBanner(3);
  PrintAt(9, 25, "ADJUSTMENT MENU FOR THE MZ410T", c.HL, c.BG);
  PrintAt(24, 31, "PRESS ESC TO EXIT", c.FG, c.BG);
  DrawDoubleBox(11, 26, 21, 55);
  // The items are drawn plain first and the current one over them, so on return from an adjustment
  // the cursor stands on the item in SEL, which must be 1 to 7 here.
  for (int item = 1; item <= ItemCount; ++item) PrintMenuItem(state, item, false);
  PrintMenuItem(state, state.SEL, true);
}

void MenuKeyLoop(TuneState& state) {
  for (;;) {
    // A key that matches no branch, the empty string included, just leads to the next read.
    const std::string key = platform::ReadKey();
    if (key == DownKey) {
      PrintMenuItem(state, state.SEL, false);
      // Down from the last item goes round to the second, not the first.
      state.SEL = state.SEL + 1 > ItemCount ? 2 : state.SEL + 1;
      PrintMenuItem(state, state.SEL, true);
    } else if (key == UpKey) {
      PrintMenuItem(state, state.SEL, false);
      // Up from item 1 gives 0, which is below 1, so the cursor goes round to item 7.
      state.SEL = state.SEL - 1 < 1 ? ItemCount : state.SEL - 1;
      PrintMenuItem(state, state.SEL, true);
    } else if (key == "\r") {
      return;
    } else if (key == "\x1b") {
      state.SEL = 0;
      return;
    }
  }
}

bool RunMenuItem(TuneState& state) {
  const Colors& c = state.colors;
  platform::SetColor(c.FG, c.BG);
  platform::ClearScreen();
  const bool isItem = state.SEL >= 1 && state.SEL <= ItemCount;
  if (!isItem) {
    // ESC in the menu leads here with SEL 0. This call stands outside the try below, so a failure
    // in it goes straight to TuneMain's handler.
    state.link.InitTestMode();
    return false;
  }
  // From here on a radio that stops answering is noticed (and told).
  const PresenceWatch watch(state.link);
  try {
    state.link.InitTestMode();
    state.BARPOS = BarStart;
    ShowBanner(2);
    const MenuItem& item = MenuItems[state.SEL - 1];
    PrintAt(6, item.titleCol, item.title, c.HL, c.BG);
    platform::SetColor(c.FG, c.BG);
    item.run(state);
    // An item that ended on a release (after a refused store) has told
    // what there was to tell: the release then sends nothing more.
    ReleaseAndTell(state);
  } catch (const RadioGone&) {
    // Taken before Release, so that it describes the radio as the item left it.
    const bool keyed = state.link.MayBeTransmitting();
    state.link.Release(ReleaseKind::Leaving);
    TellRadioGone(state, keyed);
  } catch (const LineLost& lost) {
    TellLineLost(state, lost);
  } catch (...) {
    // Whatever ends an item early, the radio must not be left transmitting;
    // when it may be, the technician reads so once the terminal is back.
    const bool keyed = state.link.MayBeTransmitting();
    if (state.link.Release(ReleaseKind::Leaving) != ReleaseResult::Released && keyed) {
      platform::SetLeavingNote("410tune: " + std::string(StillTransmitting));
    }
    throw;
  }
  // Also reached after RadioGone or LineLost has been told, so the menu comes back instead of the
  // program ending.
  return true;
}

int TuneMain(std::chrono::milliseconds answerTime) {
  platform::SerialPort port;
  AdjustLink link(port, answerTime);
  // state refers to link, and link is built on port; declared in this order, they are destroyed in
  // reverse, users first.
  TuneState state(link);
  link.TimeoutFlag = 0;

  platform::SetColor(7, 0);
  platform::ClearScreen();
  ShowBanner(2);
  // The prompt leaves blanks at columns 41 and 52, which the next two lines fill with the
  // highlighted key letters.
  PrintAt(10, 10, "Color or Monochrome monitor ? ( : Color    : Monochrome) :   ");
  PrintAt(10, 41, "C", 15, 0);
  PrintAt(10, 52, "M", 15, 0);
  platform::SetColor(7, 0);
  platform::Locate(10, 69);
  platform::SetCursorVisible(true);
  const bool color = WaitForKey("CM") == 'C';

  platform::SetCursorVisible(false);
  platform::SetVideoMode(color ? platform::VideoMode::Color : platform::VideoMode::Mono);
  state.colors = Colors::ForMonitor(color);
  const Colors& c = state.colors;
  platform::SetColor(c.FG, c.BG);
  platform::ClearScreen();
  PrintAt(10, 18, std::string(48, ' '), c.BG, c.BG);
  PrintAt(10, 17, "Using COM1 or COM2 ? ( : COM1     : COM2) :    ", c.FG, c.BG);
  PrintAt(10, 39, "1", c.HL, c.BG);
  PrintAt(10, 50, "2", c.HL, c.BG);
  platform::SetColor(c.FG, c.BG);
  platform::Locate(10, 61);
  platform::SetCursorVisible(true);
  // WaitForKey returns '1' or '2' and nothing else, so the subtraction gives port 1 or 2.
  const int comPort = WaitForKey("12") - '0';

  try {
    port.Open(comPort, platform::StopBits::Two);
  } catch (const platform::DosException& e) {
    platform::SetCursorVisible(false);
    ShowFatal(c, 13, e.what(), "ERROR!   " + std::string(platform::DosErrorMessage(e.code())));
    EndProgram(port);
    return 1;
  }

  platform::SetCursorVisible(false);
  PrintAt(10, 17, std::string(47, ' '), c.BG, c.BG);
  PrintAt(10, 16, "Please connect the radio, hold down         key", c.FG, c.BG);
  PrintAt(11, 16, "while turning on the MZ410T then press       key");
  PrintAt(10, 52, "VOL.SET", c.HL, c.BG);
  PrintAt(11, 55, "ENTER", c.HL, c.BG);
  platform::SetColor(c.FG, c.BG);
  // Keys other than Enter are ignored, ESC included.
  while (platform::ReadKey() != "\r") {
  }

  try {
    if (!HelloRadio(link)) {
      // Ending silently here would leave the technician to guess why the
      // program had gone: say what was tried before it ends.
      ShowFatal(c, 13, "CHECK THE CABLE AND THAT THE RADIO IS IN ITS ADJUSTMENT MODE",
                "ERROR!   NO ANSWER FROM THE RADIO");
      EndProgram(port);
      return 1;
    }
    // Set once before the loop, so the menu later reopens on the item last chosen.
    state.SEL = 1;
    for (;;) {
      ShowAdjustMenu(state);
      MenuKeyLoop(state);
      if (!RunMenuItem(state)) break;
    }
  } catch (const platform::DosException& e) {
    // The line is gone (a cable pulled out): tell the technician, then end.
    const bool keyed = link.MayBeTransmitting();
    // Release is tried even after the failure; the warning below appears only when the radio may
    // have been keyed and this did not confirm its release.
    const bool released = link.Release(ReleaseKind::Leaving) == ReleaseResult::Released;
    platform::SetColor(c.FG, c.BG);
    platform::ClearScreen();
    platform::SetCursorVisible(false);
    ShowFatal(c, 10, e.what(), "ERROR!   " + std::string(platform::DosErrorMessage(e.code())),
              keyed && !released ? StillTransmitting : "");
    link.Told();
    platform::SetLeavingNote("");  // the technician has read it on the screen
    EndProgram(port);
    return 1;
  }
  EndProgram(port);
  return 0;
}

}  // namespace tune
