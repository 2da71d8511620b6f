#include "tune/adjust_items.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "tune/adjust_screen.h"

namespace tune {
namespace {

const std::string RightKey = platform::ExtendedKey(platform::scan::Right);
const std::string LeftKey = platform::ExtendedKey(platform::scan::Left);

struct TestFrequency {
  const char* code;
  const char* shown;
};
constexpr TestFrequency BandFrequencies[] = {
    {"0FED9", "815.5125"}, {"10B81", "856.0125"}, {"10DB1", "863.0125"}};
constexpr TestFrequency SquelchFrequency = {"0FEDD", "860.5125 MHz"};

constexpr int MessageRow = 20;
constexpr int MessageCol = 10;
constexpr int WarningLastRow = 23;
constexpr std::string_view SwitchOffPrompt = "ERROR!   IT MAY STILL BE TRANSMITTING - SWITCH IT OFF";

// The address of byte k of a band's block: "00", the band's block digit, k.
std::string ByteAddress(int band, int k) { return "00" + std::to_string(band - 1) + HexText(k); }

bool ReadOrReport(TuneState& state) {
  if (ReadAdjustData(state.link, state.levels)) return true;
  platform::SetColor(state.colors.FG, state.colors.BG);
  ShowErrorPrompt(MessageRow, MessageCol, "ERROR!   NO ADJUSTMENT DATA FROM THE RADIO");
  return false;
}

void ClearMessageRows() {
  for (int row = MessageRow; row <= WarningLastRow; ++row) PrintAt(row, 1, std::string(platform::ScreenCols, ' '));
}

// A warning that waits for the technician: what happened on the message
// line and, below it, what to do; the screen's key prompts make room for it.
void ShowRadioWarning(const Colors& c, std::string_view detail, std::string_view prompt) {
  platform::SetColor(c.FG, c.BG);
  ClearMessageRows();
  if (!detail.empty()) PrintAt(MessageRow, MessageCol, detail);
  ShowErrorPrompt(MessageRow + 2, MessageCol, prompt);
}

bool StoreOrReport(TuneState& state, std::string_view address, std::string_view digits) {
  // Silence from a radio whose way of answering writes isn't known yet is no
  // refusal: a radio need not answer a write at all.
  const StoreResult stored = state.link.Store(address, digits);
  if (stored == StoreResult::Taken || stored == StoreResult::Unanswered) return true;
  // The message waits for the technician: not with the radio transmitting.
  const bool released = ReleaseAndTell(state);
  platform::SetColor(state.colors.FG, state.colors.BG);
  if (!released) ClearMessageRows();  // the transmitter's warning has been answered
  ShowErrorPrompt(MessageRow, MessageCol, "ERROR!   THE RADIO DID NOT STORE THE SETTING");
  return false;
}

void SendLive(TuneState& state, int cur, ValueKind kind, int other) {
  AdjustLink& link = state.link;
  switch (kind) {
    case ValueKind::Power: link.SetPowerByte(cur, 1); break;
    case ValueKind::Level: link.SetRegister2(cur, other); break;
    case ValueKind::Balance: link.SetRegister2(other, cur); break;
    case ValueKind::Tone: link.SetToneRegister(cur); break;
  }
}

// One of the arrow keys moves cur within 0..max; true when it changed.
bool StepWithKey(const std::string& key, int& cur, int max) {
  const int before = cur;
  if (key == RightKey) cur = std::min(cur + 1, max);
  if (key == LeftKey) cur = std::max(cur - 1, 0);
  return cur != before;
}

struct PerBandItem {
  int byte;  // of the block, where the value is stored
  int max;
  ValueKind kind;
};

// The value an item starts from on a band, with the item's default for a
// byte that is out of its range; other is the partner sent with a level or a
// balance.
int StartValue(TuneState& state, int band, ValueKind kind, int& other) {
  BandLevels& l = state.levels;
  switch (kind) {
    case ValueKind::Power:
      if (l.TXPWR[band] >= 128) l.TXPWR[band] = 64;
      return l.TXPWR[band];
    case ValueKind::Level:
    case ValueKind::Balance:
      // Level and balance go to the radio as a pair: one that is out of
      // range starts from the middle, the other stays as stored.
      if (l.LIM[band] >= 32) l.LIM[band] = 16;
      if (l.BAL[band] >= 32) l.BAL[band] = 16;
      other = kind == ValueKind::Level ? l.BAL[band] : l.LIM[band];
      return kind == ValueKind::Level ? l.LIM[band] : l.BAL[band];
    case ValueKind::Tone:
      if (l.TONE[band] > 6) l.TONE[band] = 3;
      return l.TONE[band];
  }
  return 0;
}

void OwnSetup(TuneState& state, ValueKind kind, int v) {
  AdjustLink& link = state.link;
  if (kind == ValueKind::Balance) {
    link.SendCommand("21", "0FF4E");
    link.SendCommand("31", "7040");
    link.SendCommand("31", "7327FF");
    link.SendCommand("31", "7606");
  } else if (kind == ValueKind::Tone) {
    link.SendCommand("21", "0FF4E");
    link.SendCommand("31", "7040");
    link.SendCommand("31", "733" + HexText(777));
    link.SetToneRegister(v);
  }
}

void RunPerBandItem(TuneState& state, const PerBandItem& item) {
  if (!ReadOrReport(state)) return;
  for (int band = 1; band <= 3; ++band) {
    SetupBand(state, band);
    int other = 0;
    int v = StartValue(state, band, item.kind, other);
    OwnSetup(state, item.kind, v);
    state.STEP = band;
    AdjustValue(state, v, item.max, item.kind, other);
    // ESC stores too: the value from before the adjustment goes back.
    const std::string digits = item.kind == ValueKind::Tone ? "0" + HexText(v) : TwoDigits(v);
    if (!StoreOrReport(state, ByteAddress(band, item.byte), digits)) return;
  }
}

void PrintKeyNamesForBack(const Colors& c) {
  PrintAt(23, 10, "Press       or     to go to back to main menu", c.FG, c.BG);
  PrintAt(23, 16, "ENTER", 15, c.BG);
  PrintAt(23, 25, "ESC", 15, c.BG);
  platform::SetColor(c.FG, c.BG);
}

void ShowBandFrequency(int band) { PrintAt(9, 34, std::string(BandFrequencies[band - 1].shown) + " MHz"); }

// Loads the radio's registers with the band's values, mic in place of
// MIC(band), and keys the transmitter.
void SendBandSetup(TuneState& state, int band, int mic) {
  AdjustLink& link = state.link;
  const BandLevels& l = state.levels;
  link.SendCommand("31", "01");
  link.SendCommand("21", "0FF46");
  link.SendCommand("31", "107" + HexText(mic));
  link.SendCommand("31", "114" + HexText(l.B4[band]));
  link.SetRegister2(l.LIM[band], l.BAL[band]);
  link.SetFrequencyCode(BandFrequencies[band - 1].code);
  link.SetPowerByte(l.TXPWR[band], 1);
  link.SetRadioMode("T");
}

// The two digits of a squelch reading in an answer to "52", or nothing when
// the answer is not framed as one: SOH, "52", two hexadecimal digits, CR.
std::optional<std::string> ReadingDigits(std::string_view answer) {
  static constexpr std::string_view Frame = "\x01" "52";
  if (answer.size() != Frame.size() + 2 + 1 || answer.substr(0, Frame.size()) != Frame || answer.back() != CR) {
    return std::nullopt;
  }
  const std::string_view digits = answer.substr(Frame.size(), 2);
  if (!IsHexDigits(digits)) return std::nullopt;
  return std::string(digits);
}

}  // namespace

bool ReleaseAndTell(TuneState& state) {
  const bool keyed = state.link.MayBeTransmitting();
  switch (state.link.Release()) {
    case ReleaseResult::Released: return true;
    case ReleaseResult::Refused:
      // Refused lines of a radio that was never keyed leave nothing on air.
      if (!keyed) return true;
      ShowRadioWarning(state.colors, "THE RADIO DID NOT RELEASE THE TRANSMITTER", SwitchOffPrompt);
      state.link.Told();
      return false;
    case ReleaseResult::Gone: TellRadioGone(state, keyed); return false;
  }
  return false;
}

void TellRadioGone(TuneState& state, bool keyed) {
  if (keyed) {
    ShowRadioWarning(state.colors, "NO ANSWER FROM THE RADIO", SwitchOffPrompt);
  } else {
    ShowRadioWarning(state.colors, "", "ERROR!   NO ANSWER FROM THE RADIO");
  }
  state.link.Told();
}

void TellLineLost(TuneState& state, const LineLost& lost) {
  ReleaseAndTell(state);
  ShowRadioWarning(state.colors, "THE RADIO DID NOT TAKE THE LINE " + lost.line, "ERROR!   THE ITEM IS ENDED");
}

bool AdjustValue(TuneState& state, int& value, int max, ValueKind kind, int other) {
  state.BARPOS = BarStart;
  DrawAdjustScreen(state);
  ShowPercent(state, value, max);
  DrawBar(state, value, max);
  int cur = value;
  for (;;) {
    const std::string key = platform::ReadKey();
    if (key == "\r") {
      value = cur;
      return true;
    }
    if (key == "\x1b") return false;
    if (StepWithKey(key, cur, max)) {
      DrawBar(state, cur, max);
      ShowPercent(state, cur, max);
      SendLive(state, cur, kind, other);
    }
  }
}

void SetupBand(TuneState& state, int band) {
  platform::SetColor(state.colors.FG, state.colors.BG);
  ShowBandFrequency(band);
  SendBandSetup(state, band, state.levels.MIC[band]);
}

void AdjustTxPower(TuneState& state) { RunPerBandItem(state, {10, 127, ValueKind::Power}); }
void AdjustModLevel(TuneState& state) { RunPerBandItem(state, {5, 31, ValueKind::Level}); }
void AdjustModBalance(TuneState& state) { RunPerBandItem(state, {6, 31, ValueKind::Balance}); }
void AdjustToneDeviation(TuneState& state) { RunPerBandItem(state, {9, 6, ValueKind::Tone}); }

void AdjustMicSensitivity(TuneState& state) {
  constexpr int Band = 2;
  constexpr int Max = 15;
  if (!ReadOrReport(state)) return;
  const int v = std::min(state.levels.MIC[Band], Max);
  std::string saved = TwoDigits(v);
  int cur = v;

  state.BARPOS = BarStart;
  state.STEP = 3;
  DrawAdjustScreen(state);
  ShowPercent(state, v, Max);
  DrawBar(state, v, Max);
  ShowBandFrequency(Band);

  // Each step is stored in all three blocks at once and the radio is keyed
  // afresh with it; ESC writes back the value read at the start.
  auto storeAll = [&](const std::string& digits) {
    for (int band = 1; band <= 3; ++band) {
      if (!StoreOrReport(state, ByteAddress(band, 3), digits)) return false;
    }
    return true;
  };
  for (;;) {
    SendBandSetup(state, Band, cur);
    for (;;) {
      const std::string key = platform::ReadKey();
      if (key == "\r") {
        saved = TwoDigits(cur);
        storeAll(saved);
        return;
      }
      if (key == "\x1b") {
        storeAll(saved);
        return;
      }
      if (StepWithKey(key, cur, Max)) break;
    }
    DrawBar(state, cur, Max);
    ShowPercent(state, cur, Max);
    if (!storeAll(TwoDigits(cur))) return;
    if (!ReleaseAndTell(state)) return;
  }
}

void AdjustSquelch(TuneState& state) {
  const Colors& c = state.colors;
  AdjustLink& link = state.link;
  // The item reads the blocks like the others but uses none of their bytes:
  // a read that fails doesn't keep it from taking its own reading.
  ReadAdjustData(link, state.levels);
  PrintAt(9, 34, SquelchFrequency.shown, c.FG, c.BG);
  link.SendCommand("31", "01");
  link.SendCommand("21", "0FF42");
  link.SendCommand("31", "1088");
  link.SendCommand("31", "1104");
  link.SendCommand("31", "1310");
  link.SendCommand("31", "7018");
  link.SetRadioMode("B");
  link.SetFrequencyCode(SquelchFrequency.code);
  link.SetPowerByte(0, 0);
  state.BARPOS = BarStart;

  std::string key = platform::ReadKey();
  state.STEP = SingleScreenStep;
  PrintAt(18, 8, "Apply an 860.5125 MHz signal with +/- 3 kHz deviation from the");
  PrintAt(19, 8, "signal generator with enough output level to produce 6 dB SINAD.");
  // Only a reading that the radio gave in full is stored: a time-out or a
  // garbled answer keeps the last good one.
  std::optional<std::string> reading;
  while (key != "\r" && key != "\x1b") {
    if (auto digits = ReadingDigits(link.SendCommand("52", "3"))) reading = digits;
    PrintKeyNamesForBack(c);
    key = platform::ReadKey();
  }
  if (!reading) {
    ShowErrorPrompt(MessageRow, MessageCol, "ERROR!   NO SQUELCH READING FROM THE RADIO, NOTHING STORED");
    return;
  }
  StoreOrReport(state, "000F", *reading);
}

}  // namespace tune
