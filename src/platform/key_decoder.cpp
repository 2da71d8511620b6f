#include "platform/key_decoder.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace platform {

struct KeyDecoder::Step {
  enum Kind { Done, NeedMore } kind = Done;
  std::size_t used = 0;  // bytes taken (decoded or dropped) when Done
};

namespace {

using Step = KeyDecoder::Step;

constexpr char Esc = '\x1b';
// Longer than any key or mouse report; a run this long is noise.
constexpr std::size_t MaxSequence = 64;
// What is held at most while waiting for the end of a sequence.
constexpr std::size_t MaxHeld = 4096;

// xterm's modifier parameter is 1 + these bits (kitty's too, with more).
constexpr int ShiftBit = 1, AltBit = 2, CtrlBit = 4, CapsLockBit = 64;

enum NamedKey {
  KeyF1 = 1, KeyF2, KeyF3, KeyF4, KeyF5, KeyF6, KeyF7, KeyF8, KeyF9, KeyF10, KeyF11, KeyF12,
  KeyUp, KeyDown, KeyLeft, KeyRight, KeyHome, KeyEnd, KeyPgUp, KeyPgDn, KeyIns, KeyDel,
};

struct ScanForms {
  std::uint8_t plain, shift, ctrl, alt;
};

// The BIOS scan codes of the named keys, plain and with Shift, Ctrl and Alt
// (an enhanced keyboard's; Shift doesn't change the cursor keys).
constexpr std::array<ScanForms, 23> Scans = {{
    {0, 0, 0, 0},
    {59, 84, 94, 104},   {60, 85, 95, 105},   {61, 86, 96, 106},   {62, 87, 97, 107},
    {63, 88, 98, 108},   {64, 89, 99, 109},   {65, 90, 100, 110},  {66, 91, 101, 111},
    {67, 92, 102, 112},  {68, 93, 103, 113},  {133, 135, 137, 139}, {134, 136, 138, 140},
    {72, 72, 141, 152},  {80, 80, 145, 160},  {75, 75, 115, 155},  {77, 77, 116, 157},
    {71, 71, 119, 151},  {79, 79, 117, 159},  {73, 73, 132, 153},  {81, 81, 118, 161},
    {82, 82, 146, 162},  {83, 83, 147, 163},
}};

// The BIOS scan code that Alt gives with a character key, 0 for none.
std::uint8_t AltScan(char ch) {
  static constexpr std::string_view Row1 = "qwertyuiop[]";  // 16-27
  static constexpr std::string_view Row2 = "asdfghjkl;'`";  // 30-41
  static constexpr std::string_view Row3 = "\\zxcvbnm,./";  // 43-53
  // The BIOS takes Alt before Shift: Alt+Shift+1 is Alt+1. A terminal sends
  // the shifted character ("ESC !"), which stands for its key on a US
  // keyboard; left as it is, "!" (21h) would read as the scan code of F.
  static constexpr std::string_view Shifted = "!@#$%^&*()_+{}:\"~|<>?";
  static constexpr std::string_view Unshifted = "1234567890-=[];'`\\,./";
  static_assert(Shifted.size() == Unshifted.size());
  if (auto at = Shifted.find(ch); at != std::string_view::npos) ch = Unshifted[at];
  if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  if (ch >= '1' && ch <= '9') return static_cast<std::uint8_t>(120 + (ch - '1'));
  if (ch == '0') return 129;
  if (ch == '-') return 130;
  if (ch == '=') return 131;
  if (auto at = Row1.find(ch); at != std::string_view::npos) return static_cast<std::uint8_t>(16 + at);
  if (auto at = Row2.find(ch); at != std::string_view::npos) return static_cast<std::uint8_t>(30 + at);
  if (auto at = Row3.find(ch); at != std::string_view::npos) return static_cast<std::uint8_t>(43 + at);
  return 0;
}

// One parameter of a control sequence: numbers separated by ':'.
using Param = std::vector<int>;

std::vector<Param> SplitParams(std::string_view text) {
  std::vector<Param> params;
  if (text.empty()) return params;
  Param current;
  int value = -1;
  auto endNumber = [&] {
    current.push_back(value);
    value = -1;
  };
  for (char ch : text) {
    if (ch >= '0' && ch <= '9') {
      value = (value < 0 ? 0 : value) * 10 + (ch - '0');
      if (value > 1000000) value = 1000000;
    } else if (ch == ':') {
      endNumber();
    } else if (ch == ';') {
      endNumber();
      params.push_back(std::move(current));
      current.clear();
    }
  }
  endNumber();
  params.push_back(std::move(current));
  return params;
}

int Get(const std::vector<Param>& params, std::size_t field, std::size_t sub, int fallback) {
  if (field >= params.size() || sub >= params[field].size() || params[field][sub] < 0) return fallback;
  return params[field][sub];
}

// The named key of "CSI n ~" in the VT220, xterm, Linux console and rxvt
// forms, with the Shift that rxvt and the Linux console fold into n.
struct TildeKey {
  int key = 0;
  bool shifted = false;
};

TildeKey FromTilde(int n) {
  switch (n) {
    case 1: case 7: return {KeyHome};
    case 2: return {KeyIns};
    case 3: return {KeyDel};
    case 4: case 8: return {KeyEnd};
    case 5: return {KeyPgUp};
    case 6: return {KeyPgDn};
    case 11: case 12: case 13: case 14: case 15: return {KeyF1 + (n - 11)};
    case 17: case 18: case 19: case 20: case 21: return {KeyF6 + (n - 17)};
    case 23: return {KeyF11};
    case 24: return {KeyF12};
    case 25: case 26: return {KeyF3 + (n - 25), true};
    case 28: case 29: return {KeyF5 + (n - 28), true};
    case 31: case 32: case 33: case 34: return {KeyF7 + (n - 31), true};
    default: return {};
  }
}

int FromLetter(char final) {
  switch (final) {
    case 'A': return KeyUp;
    case 'B': return KeyDown;
    case 'C': return KeyRight;
    case 'D': return KeyLeft;
    case 'H': return KeyHome;
    case 'F': return KeyEnd;
    case 'P': return KeyF1;
    case 'Q': return KeyF2;
    case 'R': return KeyF3;
    case 'S': return KeyF4;
    default: return 0;
  }
}

bool IsParamByte(unsigned char b) { return b >= 0x30 && b <= 0x3F; }
bool IsIntermediate(unsigned char b) { return b >= 0x20 && b <= 0x2F; }
bool IsFinal(unsigned char b) { return b >= 0x40 && b <= 0x7E; }

}  // namespace

void KeyDecoder::EmitChar(std::uint8_t ch, std::deque<InputEvent>& out) {
  out.push_back(KeyEvent{std::string(1, static_cast<char>(ch))});
}

// An Alt combination that arrives as one piece is replayed as DOS saw it:
// Alt down, the key, Alt up, unless the terminal reports Alt itself.
void KeyDecoder::EmitExtended(std::uint8_t scan, bool alt, std::deque<InputEvent>& out) {
  const bool wrap = alt && !altHeld_;
  if (wrap) out.push_back(AltEvent{true});
  out.push_back(KeyEvent{ExtendedKey(scan)});
  if (wrap) out.push_back(AltEvent{false});
}

void KeyDecoder::EmitAltChar(char ch, std::deque<InputEvent>& out) {
  if (const std::uint8_t scan = AltScan(ch)) {
    EmitExtended(scan, true, out);
    return;
  }
  // Alt with a key that has no Alt code of its own gives the key itself.
  const bool wrap = !altHeld_;
  if (wrap) out.push_back(AltEvent{true});
  EmitChar(static_cast<std::uint8_t>(ch), out);
  if (wrap) out.push_back(AltEvent{false});
}

// A key reported without Alt while a real Alt press is held: the release
// went elsewhere (Alt+Tab to another window), so Alt is up by now.
void KeyDecoder::ReleaseLostAlt(int modifiers, std::deque<InputEvent>& out) {
  if (!altHeld_ || (modifiers & AltBit) != 0) return;
  altHeld_ = false;
  out.push_back(AltEvent{false});
}

void KeyDecoder::EmitNamed(int key, int modifiers, std::deque<InputEvent>& out) {
  if (key <= 0 || key >= static_cast<int>(Scans.size())) return;
  const ScanForms& forms = Scans[static_cast<std::size_t>(key)];
  const bool alt = (modifiers & AltBit) != 0 || altHeld_;
  if (key == KeyF10 && modifiers == 0 && !altHeld_) {
    // F10 stands for a bare press and release of Alt.
    out.push_back(AltEvent{true});
    out.push_back(AltEvent{false});
    return;
  }
  if (alt) return EmitExtended(forms.alt, (modifiers & AltBit) != 0, out);
  if (modifiers & CtrlBit) return EmitExtended(forms.ctrl, false, out);
  if (modifiers & ShiftBit) return EmitExtended(forms.shift, false, out);
  EmitExtended(forms.plain, false, out);
}

void KeyDecoder::EmitMouse(int button, int col, int row, bool press, bool motion, std::deque<InputEvent>& out) {
  if (button & (64 | 128)) return;  // wheel and extra buttons: the driver has none
  const int which = button & 3;
  if (motion) {
    if (which == 3) left_ = right_ = false;
  } else if (which == 0) {
    left_ = press;
  } else if (which == 2) {
    right_ = press;
  } else if (which == 3) {
    left_ = right_ = false;  // X10's release of whatever was down
  }
  out.push_back(MouseEvent{std::clamp(row, 1, ScreenRows), std::clamp(col, 1, ScreenCols), left_, right_});
}

void KeyDecoder::DecodeKitty(std::string_view text, std::deque<InputEvent>& out) {
  const auto params = SplitParams(text);
  const int code = Get(params, 0, 0, -1);
  const int shifted = Get(params, 0, 1, -1);
  const int mods = std::max(Get(params, 1, 0, 1) - 1, 0);
  const int event = Get(params, 1, 1, 1);
  if (code < 0) return;
  if (code == 57443 || code == 57449) {  // left and right Alt themselves
    if (event == 1 && !altHeld_) {
      altHeld_ = true;
      out.push_back(AltEvent{true});
    } else if (event == 3 && altHeld_) {
      altHeld_ = false;
      out.push_back(AltEvent{false});
    }
    return;
  }
  ReleaseLostAlt(mods, out);
  if (event == 3) return;                       // releases of other keys
  if (code >= 57344 && code <= 63743) {         // functional keys in kitty's private area
    static constexpr std::pair<int, int> Keypad[] = {
        {57417, KeyLeft}, {57418, KeyRight}, {57419, KeyUp},   {57420, KeyDown}, {57421, KeyPgUp},
        {57422, KeyPgDn}, {57423, KeyHome},  {57424, KeyEnd},  {57425, KeyIns},  {57426, KeyDel},
    };
    for (auto [kp, key] : Keypad) {
      if (code == kp) return EmitNamed(key, mods & (ShiftBit | AltBit | CtrlBit), out);
    }
    static constexpr std::string_view KeypadText = "0123456789./*-+\r=";
    if (code >= 57399 && code <= 57415) {
      const char ch = KeypadText[static_cast<std::size_t>(code - 57399)];
      if (mods & AltBit) return EmitAltChar(ch, out);
      return EmitChar(static_cast<std::uint8_t>(ch), out);
    }
    return;  // modifiers, locks, media keys
  }
  const bool alt = (mods & AltBit) != 0;
  const bool ctrl = (mods & CtrlBit) != 0;
  const bool shift = (mods & ShiftBit) != 0;
  switch (code) {
    case 27: return alt ? EmitExtended(1, true, out) : EmitChar(27, out);
    case 13: return alt ? EmitExtended(28, true, out) : EmitChar(ctrl ? 10 : 13, out);
    case 9:
      if (alt) return EmitExtended(165, true, out);
      if (ctrl) return EmitExtended(148, false, out);
      return shift ? EmitExtended(scan::ShiftTab, false, out) : EmitChar(9, out);
    case 127:
    case 8: return alt ? EmitExtended(14, true, out) : EmitChar(ctrl ? 127 : 8, out);
    default: break;
  }
  if (code < 32) return;
  if (alt && code < 128) return EmitAltChar(static_cast<char>(code), out);
  if (ctrl && code < 128) {
    const char lower = static_cast<char>(code >= 'A' && code <= 'Z' ? code - 'A' + 'a' : code);
    if (lower >= 'a' && lower <= 'z') return EmitChar(static_cast<std::uint8_t>(lower - 'a' + 1), out);
    if (lower == ' ' || lower == '2' || lower == '@') return EmitExtended(3, false, out);
    if (lower == '[') return EmitChar(27, out);
    if (lower == '\\') return EmitChar(28, out);
    if (lower == ']') return EmitChar(29, out);
    if (lower == '6' || lower == '^') return EmitChar(30, out);
    if (lower == '-' || lower == '_') return EmitChar(31, out);
    return;
  }
  // The text the key produced, when the terminal reports it; else the
  // shifted key, else the key.
  if (params.size() >= 3 && !params[2].empty() && params[2][0] > 0) {
    for (int cp : params[2]) {
      if (cp <= 0) continue;
      if (auto ch = UnicodeToCp437(static_cast<char32_t>(cp)); ch && *ch >= 32) EmitChar(*ch, out);
    }
    return;
  }
  char32_t cp = static_cast<char32_t>(code);
  if (shift && shifted > 0) {
    cp = static_cast<char32_t>(shifted);
  } else if (cp >= 'a' && cp <= 'z' && (shift != ((mods & CapsLockBit) != 0))) {
    cp = cp - 'a' + 'A';
  }
  if (auto ch = UnicodeToCp437(cp); ch && *ch >= 32) EmitChar(*ch, out);
}

void KeyDecoder::DecodeCsi(char prefix, std::string_view params, char final, bool alt,
                           std::deque<InputEvent>& out) {
  const auto p = SplitParams(params);
  if (prefix == '<') {
    if ((final == 'M' || final == 'm') && p.size() >= 3) {
      const int button = Get(p, 0, 0, 0);
      EmitMouse(button, Get(p, 1, 0, 1), Get(p, 2, 0, 1), final == 'M', final == 'M' && (button & 32), out);
    }
    return;
  }
  if (prefix == '?') {
    if (final == 'u') kittyFlags_ = Get(p, 0, 0, 0);
    return;  // other answers to queries are not keys
  }
  if (prefix != 0) return;
  if (final == 'u') {
    if (alt) {
      // An ESC before a kitty report: not a form terminals send.
      return;
    }
    return DecodeKitty(params, out);
  }
  const int mods = std::max(Get(p, 1, 0, 1) - 1, 0) | (alt ? AltBit : 0);
  const int event = Get(p, 1, 1, 1);
  ReleaseLostAlt(mods, out);
  if (event == 3) return;  // kitty's release of a key
  const int keyMods = mods & (ShiftBit | AltBit | CtrlBit);
  switch (final) {
    case '~': {
      const TildeKey key = FromTilde(Get(p, 0, 0, 0));
      return EmitNamed(key.key, keyMods | (key.shifted ? ShiftBit : 0), out);
    }
    case '^':  // rxvt: Ctrl, Ctrl and Shift, Shift
    case '@':
    case '$': {
      if (p.size() != 1) return;
      const TildeKey key = FromTilde(Get(p, 0, 0, 0));
      int m = keyMods | (key.shifted ? ShiftBit : 0);
      if (final == '^' || final == '@') m |= CtrlBit;
      if (final == '@' || final == '$') m |= ShiftBit;
      return EmitNamed(key.key, m, out);
    }
    case 'Z': return EmitExtended(scan::ShiftTab, false, out);
    case 'a': return EmitNamed(KeyUp, keyMods | ShiftBit, out);  // rxvt Shift+arrows
    case 'b': return EmitNamed(KeyDown, keyMods | ShiftBit, out);
    case 'c': return EmitNamed(KeyRight, keyMods | ShiftBit, out);
    case 'd': return EmitNamed(KeyLeft, keyMods | ShiftBit, out);
    default: break;
  }
  if (const int key = FromLetter(final)) {
    // "CSI A" or "CSI 1 ; m A"; any other first number is not a key.
    if (!p.empty() && Get(p, 0, 0, 1) != 1) return;
    return EmitNamed(key, keyMods, out);
  }
}

Step KeyDecoder::ParseCsi(std::string_view in, std::size_t at, bool alt, bool final, std::deque<InputEvent>& out) {
  const std::size_t start = at;
  if (at >= in.size()) return final ? Step{Step::Done, at} : Step{Step::NeedMore};
  // The Linux console's F1-F5: ESC [ [ A .. ESC [ [ E.
  if (in[at] == '[') {
    if (at + 1 >= in.size()) return final ? Step{Step::Done, in.size()} : Step{Step::NeedMore};
    const char k = in[at + 1];
    if (k >= 'A' && k <= 'E') EmitNamed(KeyF1 + (k - 'A'), alt ? AltBit : 0, out);
    return {Step::Done, at + 2};
  }
  // X10 mouse report: ESC [ M and three raw bytes.
  if (in[at] == 'M') {
    if (at + 4 > in.size()) return final ? Step{Step::Done, in.size()} : Step{Step::NeedMore};
    const int b = static_cast<unsigned char>(in[at + 1]) - 32;
    const int x = static_cast<unsigned char>(in[at + 2]) - 32;
    const int y = static_cast<unsigned char>(in[at + 3]) - 32;
    if (b >= 0) EmitMouse(b, x, y, true, (b & 32) != 0, out);
    return {Step::Done, at + 4};
  }
  char prefix = 0;
  const unsigned char first = static_cast<unsigned char>(in[at]);
  if (first == '<' || first == '=' || first == '>' || first == '?') {
    prefix = static_cast<char>(first);
    ++at;
  }
  const std::size_t paramsStart = at;
  bool onlyDigits = true;
  bool intermediate = false;
  for (; at < in.size(); ++at) {
    const unsigned char b = static_cast<unsigned char>(in[at]);
    if (b == '$' && onlyDigits && at > paramsStart && prefix == 0) {
      // rxvt's Shift form "ESC [ 2 3 $" ends on what is elsewhere an
      // intermediate byte.
      DecodeCsi(prefix, in.substr(paramsStart, at - paramsStart), '$', alt, out);
      return {Step::Done, at + 1};
    }
    if (IsParamByte(b)) {
      if (b < '0' || b > '9') onlyDigits = false;
      if (intermediate) onlyDigits = false;
      continue;
    }
    if (IsIntermediate(b)) {
      intermediate = true;
      onlyDigits = false;
      continue;
    }
    if (IsFinal(b)) {
      // No key has intermediate bytes or is this long: such a sequence is
      // dropped whole.
      if (!intermediate && at - start <= MaxSequence) {
        DecodeCsi(prefix, in.substr(paramsStart, at - paramsStart), static_cast<char>(b), alt, out);
      }
      return {Step::Done, at + 1};
    }
    // A control character or another ESC inside: what came so far is a cut
    // sequence; the byte itself starts afresh.
    return {Step::Done, at};
  }
  if (in.size() - start > MaxHeld) return {Step::Done, in.size()};  // endless noise
  return final ? Step{Step::Done, in.size()} : Step{Step::NeedMore};
}

Step KeyDecoder::ParseSs3(std::string_view in, std::size_t at, bool alt, bool final, std::deque<InputEvent>& out) {
  std::size_t i = at;
  while (i < in.size() && (IsParamByte(static_cast<unsigned char>(in[i]))) && i - at < 8) ++i;
  if (i >= in.size()) {
    if (!final) return {Step::NeedMore};
    if (i == at) {
      // ESC O and nothing more: the user typed Alt+O.
      EmitAltChar('O', out);
      return {Step::Done, at};
    }
    return {Step::Done, in.size()};
  }
  const unsigned char f = static_cast<unsigned char>(in[i]);
  if (!IsFinal(f)) return {Step::Done, i};
  const auto p = SplitParams(in.substr(at, i - at));
  // Old xterm's "ESC O 2 P": the modifier stands alone.
  const int mods = (std::max(Get(p, p.size() > 1 ? 1 : 0, 0, 1) - 1, 0) & (ShiftBit | AltBit | CtrlBit)) |
                   (alt ? AltBit : 0);
  if (const int key = FromLetter(static_cast<char>(f))) {
    EmitNamed(key, mods, out);
  } else if (f >= 'a' && f <= 'd') {
    static constexpr int Arrows[] = {KeyUp, KeyDown, KeyRight, KeyLeft};  // rxvt Ctrl+arrows
    EmitNamed(Arrows[f - 'a'], mods | CtrlBit, out);
  } else {
    // The keypad in application mode.
    static constexpr std::string_view From = "MjklmnopqrstuvwxyX";
    static constexpr std::string_view To = "\r*+,-./0123456789=";
    if (auto k = From.find(static_cast<char>(f)); k != std::string_view::npos) {
      if (mods & AltBit) {
        EmitAltChar(To[k], out);
      } else {
        EmitChar(static_cast<std::uint8_t>(To[k]), out);
      }
    }
  }
  return {Step::Done, i + 1};
}

Step KeyDecoder::ParseHighByte(std::string_view in, bool final, std::deque<InputEvent>& out) {
  const unsigned char b = static_cast<unsigned char>(in[0]);
  std::size_t length = 0;
  if (b >= 0xC2 && b <= 0xDF) length = 2;
  else if (b >= 0xE0 && b <= 0xEF) length = 3;
  else if (b >= 0xF0 && b <= 0xF4) length = 4;
  bool utf8 = length > 0;
  for (std::size_t i = 1; utf8 && i < length && i < in.size(); ++i) {
    if ((static_cast<unsigned char>(in[i]) & 0xC0) != 0x80) utf8 = false;
  }
  if (utf8 && in.size() < length) {
    if (!final) return {Step::NeedMore};
    utf8 = false;  // a lead byte alone after the wait: the meta bit
  }
  if (utf8) {
    char32_t cp = b & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) cp = (cp << 6) | (static_cast<unsigned char>(in[i]) & 0x3F);
    if (auto ch = UnicodeToCp437(cp); ch && *ch >= 0x20) EmitChar(*ch, out);
    return {Step::Done, length};
  }
  // A terminal that sets the eighth bit for Alt ("meta sends 8 bit").
  const char ch = static_cast<char>(b & 0x7F);
  if (ch >= 0x20 && ch < 0x7F) EmitAltChar(ch, out);
  return {Step::Done, 1};
}

Step KeyDecoder::ParseOne(std::string_view in, bool final, KeyReader reader, std::deque<InputEvent>& out) {
  const unsigned char b = static_cast<unsigned char>(in[0]);
  if (b == Esc) {
    if (in.size() == 1) {
      if (!final) return {Step::NeedMore};
      EmitChar(27, out);
      return {Step::Done, 1};
    }
    const unsigned char c = static_cast<unsigned char>(in[1]);
    const bool busy = reader == KeyReader::Busy;
    // For a busy loop an ESC is Esc, unless it begins a sequence of its own.
    const bool alone = in.size() == 2 && final;
    if (busy && ((c != '[' && c != 'O') || alone)) {
      EmitChar(27, out);
      return {Step::Done, 1};
    }
    if (c == '[') {
      if (alone) {
        EmitAltChar('[', out);
        return {Step::Done, 2};
      }
      return ParseCsi(in, 2, false, final, out);
    }
    if (c == 'O') return ParseSs3(in, 2, false, final, out);
    if (c == Esc) {
      // ESC before a sequence: Alt and that key (rxvt, and xterm with
      // "meta sends escape"). Otherwise Esc pressed twice. No terminal
      // sends Alt with a mouse report: an ESC before one is Esc.
      if (in.size() == 2 && !final) return {Step::NeedMore};
      if (in.size() > 3 && in[2] == '[' && (in[3] == '<' || in[3] == 'M')) {
        EmitChar(27, out);
        return {Step::Done, 1};
      }
      if (in.size() > 2 && (in[2] == '[' || in[2] == 'O')) {
        if (in.size() == 3 && !final) return {Step::NeedMore};
        if (in.size() > 3) {
          const Step inner = in[2] == '[' ? ParseCsi(in, 3, true, final, out) : ParseSs3(in, 3, true, final, out);
          return inner;
        }
      }
      EmitChar(27, out);
      return {Step::Done, 1};
    }
    if (c >= 0x20 && c < 0x7F) {
      EmitAltChar(static_cast<char>(c), out);
      return {Step::Done, 2};
    }
    if (c == 0x7F || c == 0x08) {
      EmitExtended(14, true, out);  // Alt+Backspace
      return {Step::Done, 2};
    }
    if (c == '\r') {
      EmitExtended(28, true, out);  // Alt+Enter
      return {Step::Done, 2};
    }
    EmitChar(27, out);
    return {Step::Done, 1};
  }
  if (b >= 0x80) return ParseHighByte(in, final, out);
  switch (b) {
    case 0x00: EmitExtended(3, false, out); break;  // Ctrl+@, as the BIOS gives it
    case 0x7F: EmitChar(8, out); break;             // Backspace
    // tmux forwards the keypad's Enter as a line feed; the BIOS gave 13 for
    // both Enter keys. (Ctrl+J and Ctrl+Enter, 10 at the BIOS, go with it.)
    case 0x0A: EmitChar(13, out); break;
    default: EmitChar(b, out); break;               // Enter 13, Tab 9, Ctrl+letter 1-26, text
  }
  return {Step::Done, 1};
}

void KeyDecoder::Drain(bool final, KeyReader reader, std::deque<InputEvent>& out) {
  std::size_t at = 0;
  while (at < pending_.size()) {
    const Step step = ParseOne(std::string_view(pending_).substr(at), final, reader, out);
    if (step.kind == Step::NeedMore) break;
    at += std::max<std::size_t>(step.used, 1);
  }
  pending_.erase(0, at);
}

void KeyDecoder::Feed(std::string_view bytes, std::deque<InputEvent>& out, KeyReader reader) {
  if (bytes.empty()) return;
  // ESCs held from the last read, and a key that is no sequence's next byte:
  // they were Esc keys, pressed apart from it.
  if (!pending_.empty() && pending_.find_first_not_of(Esc) == std::string::npos && bytes[0] != '[' &&
      bytes[0] != 'O') {
    Drain(true, reader, out);
  }
  pending_.append(bytes);
  Drain(false, reader, out);
}

void KeyDecoder::TimePassed(std::chrono::milliseconds idle, std::deque<InputEvent>& out, KeyReader reader) {
  if (pending_.empty() || idle < escapeWait_) return;
  Drain(true, reader, out);
}

}  // namespace platform
