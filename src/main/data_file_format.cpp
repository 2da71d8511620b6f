/*
 * Turns the programming data into the text of a data file and back. One set of layout templates
 * walks the fields in file order; given a FieldWriter it emits them, given a FieldReader it fills
 * them, so a change to a walk alters saving and loading together. Reading goes from split lines
 * through LineReader into a working copy, which is checked, converted if it is of the older
 * family, and only then moved over the caller's data. A read error is remembered in the reader and
 * looked at once, after the whole layout has been walked.
 */
#include "main/data_file_format.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <utility>

#include "main/group_layout.h"
#include "main/number_text.h"

namespace mz {

// ---- The line encoding ----

std::string IntegerLine(int value) { return NumberText(value) + " "; }

// Blanks alone separate tokens, and the whole token must be a number: " 5 7" gives 5, while "12x",
// "+" and an empty line give nothing.
std::optional<int> ReadIntegerLine(std::string_view line) {
  const auto start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  std::string_view token = line.substr(start);
  token = token.substr(0, token.find(' '));
  // The number reader takes a "+" sign as well as a "-".
  const bool plus = token.front() == '+';
  // std::from_chars accepts a "-" but no "+", so the plus is taken off first. The next test then
  // refuses "+-5", which would otherwise read as -5.
  if (plus) token.remove_prefix(1);
  if (token.empty() || (plus && token.front() == '-')) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
  // A token such as "40000" fits an int and gets past from_chars, so the 16-bit limit needs its
  // own test.
  if (value < std::numeric_limits<std::int16_t>::min() ||
      value > std::numeric_limits<std::int16_t>::max()) {
    return std::nullopt;
  }
  return value;
}

std::string ReadTextLine(std::string_view line) { return TrimBlanks(line); }

// The lines are views into bytes, so the text has to outlive them, and any LineReader built on it
// as well.
std::vector<std::string_view> SplitLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const auto end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 1;
    // Takes CR LF as one line end; without this each pair would add an empty line. "a\r\n\r\nb"
    // gives "a", "" and "b".
    if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
  }
  return lines;
}

void LineWriter::Integer(int value) { Text(IntegerLine(value)); }

void LineWriter::Text(std::string_view text) {
  bytes_.append(text);
  bytes_.append("\r\n");
  ++lines_;
}

std::optional<std::string_view> LineReader::NextLine() {
  // Failure is sticky: after one bad line nothing more is handed out, even if lines remain, so
  // callers may read on and ask failed() at the end.
  if (failed_ || next_ >= lineCount()) {
    failed_ = true;
    return std::nullopt;
  }
  return lines_[static_cast<std::size_t>(next_++)];
}

int LineReader::Integer() {
  const auto line = NextLine();
  if (!line) return 0;
  const auto value = ReadIntegerLine(*line);
  if (!value) {
    failed_ = true;
    return 0;
  }
  return *value;
}

std::string LineReader::Text() {
  const auto line = NextLine();
  return line ? ReadTextLine(*line) : std::string();
}

// ---- Data files ----

namespace {

// The layout of one system. The older family has no Scan Timing line.
template <typename Io, typename Record>
void SystemLines(Io& io, Record& s, bool oldFamily) {
  // A system takes 71 lines, or 70 in the older family. With 52 header lines, signature included,
  // and 109 groups of 21 lines, a file has 52 + 710 + 2289 = 3051 lines. The order of the calls is
  // the file format, so moving one makes existing files read wrongly.
  io.Integer(s.SystemType);
  io.Text(s.SystemTag);
  io.Integer(s.GroupMemory);
  io.Integer(s.BorderOffset);
  io.Integer(s.TxTimeoutTimer);
  io.Integer(s.TxTimeoutTime);
  io.Integer(s.Spare7);
  io.Integer(s.Spare8);
  io.Integer(s.TxInhibit);
  io.Integer(s.EndOfTxTone);
  io.Integer(s.BusyLockOut);
  io.Integer(s.BusyCallBack);
  io.Integer(s.BusyScanHold);
  io.Integer(s.MotorolaStoredMark);
  io.Integer(s.TalkAroundKey);
  io.Integer(s.TalkPermit);
  if (!oldFamily) io.Integer(s.ScanTiming);
  io.Integer(s.PhoneInterconnect);
  io.Integer(s.ConnectTone);
  io.Text(s.SystemId);
  io.Text(s.DisconnectCode);
  io.Integer(s.Area);
  io.Integer(s.FloatingSystem);
  io.Integer(s.FloatingGroup);
  for (int j = 1; j <= 20; ++j) {
    io.Integer(s.SystemChannels[j]);
    io.Integer(s.SystemChannelFlags[j]);
  }
  io.Integer(s.AutoTxOnFloatingSystem);
  io.Integer(s.Monitor);
  io.Integer(s.DataRate);
  io.Integer(s.FiveChannelRestriction);
  io.Integer(s.QuickAccess);
  // Two places that belong to no field: written as 0, and dropped on reading, though each must
  // still hold a number.
  io.Spare();
  io.Spare();
}

// The same 21 lines in both families, so no family flag is needed.
template <typename Io, typename Record>
void GroupLines(Io& io, Record& g) {
  io.Integer(g.Owner);
  io.Text(g.GroupTag);
  io.Integer(g.FccChannel);
  io.Integer(g.Rx2Id);
  io.Integer(g.Rx3Id);
  io.Integer(g.Simplex);
  io.Integer(g.TxId);
  io.Integer(g.RxToneKind);
  io.Integer(g.TxToneKind);
  io.Integer(g.RxTone);
  io.Integer(g.TxTone);
  io.Integer(g.ToneLockOut);
  io.Integer(g.SquelchTailElimination);
  io.Integer(g.AniTransmitSequence);
  io.Integer(g.StartBlockDecodeId);
  io.Integer(g.EndBlockDecodeId);
  io.Text(g.FleetNumber);
  io.Integer(g.SizeCode);
  io.Text(g.UnitNumber);
  io.Text(g.Subfleet);
  io.Text(g.Failsoft);
}

// The header after the signature, up to AniCode.
template <typename Io, typename Data>
void HeaderLines(Io& io, Data& d, bool oldFamily) {
  io.Integer(d.NumSystems);
  io.Integer(d.NumGroups);
  io.Integer(d.FreeMemory);
  for (int i = 1; i <= 20; ++i) io.Integer(d.SystemGroupRange[i]);
  auto& c = d.CommonData;
  io.Integer(c.HomeSystem);
  io.Integer(c.HomeGroup);
  CommonDataLines(io, c, d.DtmfMemories, d.AniCode, [&] {
    if (oldFamily) {
      // Six lines stand here instead of one, A and B alternating. That makes the older header 57
      // lines and its file 57 + 700 + 2289 = 3046.
      for (int i = 1; i <= 3; ++i) {
        io.Integer(d.OldFormatPairA[i]);
        io.Integer(d.OldFormatPairB[i]);
      }
    } else {
      io.Integer(c.ScanIntervalTimer);
    }
  });
}

// Writes the fields it is shown; the two lines that close each system are 0.
class FieldWriter {
 public:
  void Integer(int value) { out_.Integer(value); }
  template <int N>
  void Text(const FixedText<N>& field) {
    out_.Text(field);
  }
  void Spare() { out_.Integer(0); }
  LineWriter& out() { return out_; }

 private:
  LineWriter out_;
};

// Reads into the fields it is shown.
class FieldReader {
 public:
  explicit FieldReader(LineReader& in) : in_(in) {}
  // After a failure this stores 0 in the field, so a reader should fill only a copy that can be
  // thrown away.
  void Integer(int& value) { value = in_.Integer(); }
  template <int N>
  void Text(FixedText<N>& field) {
    field = in_.Text<N>();
  }
  void Spare() { in_.Skip(); }

 private:
  LineReader& in_;
};

// Fills in what the older family has no lines for; otherwise the scan values of the previously
// loaded data would stay. The timing depends on the system type, so the systems must have been
// read first.
void ConvertOldFamily(ProgrammingData& d) {
  d.CommonData.ScanIntervalTimer = 6;
  for (auto& s : d.Systems) {
    s.ScanTiming = s.SystemType == SystemTypeMotorola ? 20 : s.SystemType == SystemTypeLtr ? 10 : 0;
    s.OldFormatMark = 1;
  }
}

bool Within(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

std::optional<std::string> DataFileContents(const ProgrammingData& data,
                                            const std::function<bool()>& abortRequested) {
  // Calling an empty std::function throws, so its presence is tested before it is asked.
  const auto aborted = [&] { return abortRequested && abortRequested(); };
  FieldWriter w;
  w.out().Text(DataFileSignature);
  HeaderLines(w, data, false);
  if (aborted()) return std::nullopt;
  for (const auto& s : data.Systems) {
    SystemLines(w, s, false);
    if (aborted()) return std::nullopt;
  }
  for (const auto& g : data.Groups) {
    GroupLines(w, g);
    if (aborted()) return std::nullopt;
  }
  return w.out().Take();
}

namespace {

// The values that name places in the tables: the systems in use, the owners
// of the groups, the home system and the systems' types. The group ranges
// are read by the range rule (main/group_layout.h).
bool ValuesFitTables(const ProgrammingData& d) {
  if (!Within(d.NumSystems, 0, MaxSystems)) return false;
  for (const auto& g : d.Groups) {
    if (!Within(g.Owner, 0, MaxSystems)) return false;
  }
  for (const auto& s : d.Systems) {
    if (!Within(s.SystemType, SystemTypeConventional, SystemTypeLtr)) return false;
  }
  return Within(d.CommonData.HomeSystem, 0, MaxSystems);
}

}  // namespace

// Only tests the layout, whereas loading calls MakeGroupLayoutConsistent(), which may change it.
bool DataFitsTables(const ProgrammingData& d) { return ValuesFitTables(d) && GroupLayoutIsConsistent(d); }

DataFileVerdict ReadDataFileContents(std::string_view bytes, ProgrammingData& data) {
  LineReader in(bytes);
  const std::string signature = in.Text();
  const bool oldFamily = signature == OldFamilySignature;
  if (in.failed() ||
      (signature != DataFileSignature && signature != DataFileSignatureV10 && !oldFamily)) {
    return DataFileVerdict::Foreign;
  }

  // Starting from the current data, not from a blank record, is what keeps the values that the
  // file doesn't hold.
  ProgrammingData work = data;
  FieldReader r(in);
  HeaderLines(r, work, oldFamily);
  for (auto& s : work.Systems) SystemLines(r, s, oldFamily);
  for (auto& g : work.Groups) GroupLines(r, g);
  // The order matters: the range check runs only on a complete read, and the layout step sees only
  // owners from 0 to MaxSystems. Lines after the last group are not looked at.
  if (in.failed() || !ValuesFitTables(work) || !MakeGroupLayoutConsistent(work)) return DataFileVerdict::Damaged;

  if (oldFamily) ConvertOldFamily(work);
  data = std::move(work);
  return DataFileVerdict::Loaded;
}

}  // namespace mz
