#pragma once
// The text form of the program's files and the layout of a data file.
//
// Every file of the program (data files, display.cfg, default.def) is a text
// file of one value per line, each line ended by CR LF. An integer is written
// as its number text with one blank after the digits (" 5 ", "-1 "); a text
// is written unchanged, a fixed-length field at its full width. Reading an
// integer takes the first blank-delimited token of the line; reading a text
// takes the line without its leading and trailing blanks, so a fixed-length
// field comes back left-aligned.
//
// Data files are written in one version ("MZ417TV16", always 3051 lines) and
// read in three: "MZ417TV16", "MZ417TV10" (the same layout) and "MZ410TB20"
// (the older family: three value pairs in place of the scan interval, no scan
// timing per system), which is converted after reading.
//
// Everything here is a pure function of the data and the bytes; the screens
// and the disk are in data_files.h.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "main/fixed_text.h"
#include "main/shared_data.h"

namespace mz {

inline constexpr std::string_view DataFileSignature = "MZ417TV16";
inline constexpr std::string_view DataFileSignatureV10 = "MZ417TV10";
inline constexpr std::string_view OldFamilySignature = "MZ410TB20";

inline constexpr int DataFileLines = 3051;       // MZ417TV16 and MZ417TV10
inline constexpr int OldFamilyFileLines = 3046;  // MZ410TB20

// ---- The line encoding ----

// The line of an integer, without its line end: " 5 ", " 0 ", "-1 ".
std::string IntegerLine(int value);

// The value of an integer line: its first blank-delimited token, an optional
// sign and decimal digits within the 16-bit range. Nothing for a line that
// holds no such number.
std::optional<int> ReadIntegerLine(std::string_view line);

// The value of a text line: the line without leading and trailing blanks.
std::string ReadTextLine(std::string_view line);

// The lines of a file: CR LF ends a line, and so does a lone LF or CR, so a
// file that passed through another system still reads. A last line without
// its end still counts; the empty rest after the last line end is no line.
std::vector<std::string_view> SplitLines(std::string_view bytes);

// Collects lines with their CR LF.
class LineWriter {
 public:
  void Integer(int value);
  void Text(std::string_view text);
  template <int N>
  void Text(const FixedText<N>& field) {
    Text(field.view());
  }

  int lines() const { return lines_; }
  const std::string& bytes() const { return bytes_; }
  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
  int lines_ = 0;
};

// Reads the lines of a file one value at a time. The first line that is
// missing or that is no number where a number belongs marks the reader
// failed; later reads then give 0 or blanks and keep it failed.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : lines_(SplitLines(bytes)) {}

  int Integer();
  std::string Text();
  template <int N>
  FixedText<N> Text() {
    return FixedText<N>(Text());
  }
  // Reads an integer and drops it.
  void Skip() { Integer(); }

  bool failed() const { return failed_; }
  int linesRead() const { return next_; }
  int lineCount() const { return static_cast<int>(lines_.size()); }

 private:
  std::optional<std::string_view> NextLine();

  std::vector<std::string_view> lines_;
  int next_ = 0;
  bool failed_ = false;
};

// The common data as data files and default.def both hold it, one value a
// line from the System Tag Timer to the ANI code. scanLines puts the lines
// between the Scan Revert and the DTMF memories: the Scan Interval Timer, or
// in an older-family data file the three pairs that stand there instead.
// The same walk writes (Io takes values) and reads (Io takes references).
template <typename Io, typename Common, typename Dtmf, typename Ani, typename ScanLines>
void CommonDataLines(Io& io, Common& c, Dtmf& dtmfMemories, Ani& aniCode, ScanLines&& scanLines) {
  io.Integer(c.SystemTagTimer);
  io.Integer(c.AlertTone);
  io.Integer(c.Interconnect);
  io.Integer(c.FailsoftAlert);
  io.Integer(c.AutoInterconnect);
  io.Integer(c.PhoneTimeoutTimer);
  io.Integer(c.ScanFunction);
  io.Integer(c.RxScanResumeDelay);
  io.Integer(c.TxScanResumeDelay);
  io.Integer(c.TxScanRevert);
  io.Integer(c.ScanRevert);
  scanLines();
  for (int i = 1; i <= 10; ++i) io.Text(dtmfMemories[i]);
  io.Integer(c.FirstDigitDelay);
  io.Integer(c.PttHoldTime);
  io.Integer(c.AniTiming);
  io.Text(aniCode);
}

// ---- Data files ----

// The bytes of a "MZ417TV16" data file of data: all 10 systems and all 109
// groups, used or not. abortRequested, when given, is asked after the header,
// after each system and after each group (the Esc check of the save); when it
// answers true the building stops and nothing is returned.
std::optional<std::string> DataFileContents(const ProgrammingData& data,
                                            const std::function<bool()>& abortRequested = {});

enum class DataFileVerdict {
  Loaded,   // the file's values are in the data
  Foreign,  // the first line is none of the three signatures
  Damaged,  // cut short, a line that is no number where one belongs, a
            // value that would place systems or groups outside their tables,
            // or groups and ranges that can't be made consistent (see
            // MakeGroupLayoutConsistent in main/group_layout.h)
};

// Whether data is as a load leaves it: the counters, owners, home system and
// types (0-2) within their tables, and the groups laid out consistently
// (GroupLayoutIsConsistent). The editors and the transfer index the tables
// with these values.
bool DataFitsTables(const ProgrammingData& data);

// Reads a data file over data. Values the file does not hold keep what they
// had. The group layout is made consistent, and NumGroups and FreeMemory are
// counted from the records, whatever the file's counter lines say. Only
// Loaded changes data: the file is read into a copy, which replaces data
// when it read completely and its layout could be made consistent.
DataFileVerdict ReadDataFileContents(std::string_view bytes, ProgrammingData& data);

}  // namespace mz
