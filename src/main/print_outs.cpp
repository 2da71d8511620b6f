/*
 * Builds the configuration print-out and the list of FCC codes, and runs the print command around
 * them. PrintOutWriter walks the data and hands finished lines to a PrintSink, which either
 * collects them in memory or sends them to the printer, so both ways give the same text. A printer
 * fault is kept in ErrorFlag and makes the sections stop at their next test, while Esc throws
 * PrintAborted out of the whole walk. PrintConfiguration first sends a test line, then asks for
 * the title, and only then prints.
 */
#include "main/print_outs.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "main/commands.h"
#include "main/fcc_code.h"
#include "main/fcc_code_table.h"
#include "main/message_boxes.h"
#include "main/number_text.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/speaker.h"
#include "toolkit/alert_box.h"
#include "toolkit/controls.h"
#include "toolkit/dialog.h"
#include "toolkit/windows.h"

namespace mz {

// The value counts halves: 3 gives 16 tenths and prints as " 1.5", 2 gives 11 tenths and prints as
// " 1.0".
std::string HalfStepText(int value, std::string_view unit) {
  // The number text of value * 0.5 + 0.1, cut after its decimal point, and
  // the first decimal (1 or 6 for whole values) made 0 or 5: in tenths, so no
  // rounding of the floating point gets in the way.
  const int tenths = 5 * value + 1;
  const int magnitude = tenths < 0 ? -tenths : tenths;
  std::string text = tenths < 0 ? "-" : " ";
  if (magnitude >= 10) text += std::to_string(magnitude / 10);
  text += ".";
  // Below 10 tenths no whole digit was added, so the values 0 and 1 need a zero here to read "
  // 0.0" and " 0.5".
  if (text == " .") text = " 0.";
  text += magnitude % 10 > 3 ? "5" : "0";
  return text + std::string(unit);
}

// Trims the text and fills it with zeros on the left: " 7" with width 3 gives "007", and a blank
// text gives "000". Width 0 only trims, and a text longer than the width is kept whole.
std::string PaddedDigits(std::string_view text, int width) {
  std::string digits = TrimBlanks(text);
  if (width > 0 && static_cast<int>(digits.size()) < width) {
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  }
  return digits;
}

// Code 0 stands for no channel and prints as three blanks, which hold its place in the row.
std::string ChannelCodeText(int code) { return code == 0 ? "   " : FccCodeDigits(code); }

// Adds the same line ends as PrinterSink::Line, form feed lines included.
std::string PrinterBytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

namespace {

using platform::DosError;

const std::string P5(5, ' ');
const std::string P10(10, ' ');
constexpr std::string_view FormFeed = "\f";
constexpr int PageLength = 56;
constexpr int HeaderLines = 4;  // the page header and its three empty lines
// PrintConfiguration takes any other kind as the FCC code list.
constexpr int ConfigurationKind = 1;

// n must not be negative, because the cast would turn it into a huge length.
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
// A blank on both sides, so that the number can stand between two words: 3 gives " 3 ".
std::string NumberForm(int value) { return NumberText(value) + " "; }
// Both texts are eight characters long, so whatever follows on the same line stays in its column.
// Any value but 0 counts as enabled.
std::string SwitchText(int value) { return value == 0 ? " Disable" : " Enable "; }
std::string RevertText(int value) { return value == 0 ? " Busy" : " Priority"; }
std::string IdText(int value) { return PaddedDigits(NumberText(value), 3); }
// An ID of 0 means none is set; the three blanks keep the columns of the group table in place.
std::string IdOrBlanks(int value) { return value == 0 ? "   " : IdText(value); }

// The entry of a value table that a stored value selects; a value outside the
// table (a damaged record) prints as blanks of the entry's width.
template <int Width, int Last>
std::string Entry(const platform::Table<FixedText<Width>, Last>& table, int index) {
  return table.Contains(index) ? table[index].str() : Blanks(Width);
}

// The kind decides which table the tone number indexes: the CTCSS tones for 1, the DCS codes for 2
// and 3. An unknown kind adds nothing to the line.
std::string TonePart(const std::string& direction, int kind, int tone) {
  switch (kind) {
    case 0:
      return direction + ": No Tone";
    case 1:
      return direction + ": " + direction + " Tone =" + Entry(CtcssToneTexts, tone);
    case 2:
      return direction + ": DCS Code =" + Entry(DcsCodeTexts, tone);
    case 3:
      return direction + ": DCS Invert Code =" + Entry(DcsCodeTexts, tone);
    default:
      return "";
  }
}

// An LTR repeater channel: its code and the marks of its flags.
std::string RepeaterText(const SystemRecord& system, int channel) {
  std::string text = ChannelCodeText(system.SystemChannels[channel]);
  const int flags = system.SystemChannelFlags[channel];
  // Bit 0 has no mark of its own, so a channel with only that bit set prints like one without
  // flags.
  if (flags == 0 || flags == 1) return text + Blanks(5);
  const bool interconnect = (flags & 2) != 0;
  const bool network = (flags & 4) != 0;
  text += "(";
  if (interconnect) text += "I";
  if (network) text += "N";
  text += ")";
  // Fills up for a missing mark: "(I) ", "(N) " and "(IN)" all take four characters.
  return text + Blanks((interconnect ? 0 : 1) + (network ? 0 : 1));
}

// Where the lines of a print-out go, and what stops it between its sections.
class PrintSink {
 public:
  virtual ~PrintSink() = default;
  virtual void Line(std::string_view text) = 0;
  // A printer fault was reported (ErrorFlag): the sections print no more.
  virtual bool Failed() const = 0;
  // The Esc test between sections.
  virtual bool EscPressed() = 0;
};

// Keeps the print-out in memory. It reports neither a fault nor Esc, so a walk into it runs to its
// end; a form feed becomes a line of its own.
class LineCollector final : public PrintSink {
 public:
  void Line(std::string_view text) override { lines.emplace_back(text); }
  bool Failed() const override { return false; }
  bool EscPressed() override { return false; }
  std::vector<std::string> lines;
};

// Thrown by EscTest and caught in Guarded, so the nested sections need no return value to pass an
// abort upwards.
struct PrintAborted {};

// Walks the data in print order, counting the lines of the page.
class PrintOutWriter {
 public:
  // Keeps references only: the data and the sink must outlive the writer.
  PrintOutWriter(const ProgrammingData& data, PrintSink& out) : data_(data), out_(out) {}

  // false when Esc ended the print.
  bool Configuration(std::string_view title) { return Guarded([&] { ConfigurationPages(title); }); }
  bool FccCodes() { return Guarded([&] { FccCodePages(); }); }

 private:
  // Runs one walk and turns an abort from any depth into false. A printer fault doesn't throw, so
  // a walk cut short by one still returns true. Other exceptions pass through.
  template <typename Walk>
  bool Guarded(Walk walk) {
    try {
      walk();
    } catch (const PrintAborted&) {
      return false;
    }
    return true;
  }

  // Doesn't count the line. Whoever puts lines must add them to lineCount_ or leave one to
  // PageCheck.
  void Put(std::string_view text) { out_.Line(text); }
  void Empty() { Put(""); }
  bool Failed() const { return out_.Failed(); }
  void EscTest() {
    if (out_.EscPressed()) throw PrintAborted{};
  }

  void PageHeader() {
    // page_ must hold the new number before the call; page 1 prints as "- Page 1 -".
    Put(Blanks(34) + "- Page" + NumberForm(page_) + "-");
    Empty();
    Empty();
    Empty();
    lineCount_ = HeaderLines;
  }

  // The break comes only here, so a page may run a few lines past 56.
  void PageCheck(bool increase = true) {
    // A count of 55 becomes 56 here and starts a new page, while PageCheck(false) at 55 leaves the
    // page as it is.
    if (increase) ++lineCount_;
    if (lineCount_ >= PageLength) {
      Put(FormFeed);
      ++page_;
      PageHeader();
    }
  }

  // The limits keep every loop over the systems inside the table, even when the stored count is
  // damaged.
  int SystemCount() const { return std::clamp(data_.NumSystems, 0, MaxSystems); }

  // The names are stored one place above the type number. A type outside the table gives blanks.
  static std::string TypeName(int systemType) { return Entry(SystemTypeNames, systemType + 1); }

  // Prints the summary of the systems and the common data first, then one block per system from a
  // new page on. After a fault the sections are skipped, but the form feeds and the page header
  // still go to the sink, which has to drop them itself.
  void ConfigurationPages(std::string_view title) {
    page_ = 1;
    PageHeader();
    // A single blank is the agreed sign for no title, as AskPrintoutTitle returns it. An empty
    // string would print as a title line.
    if (title != " ") {
      Put(Blanks(18) + std::string(title));
      Empty();
      lineCount_ += 2;
    }
    if (!data_.SerialNumber.empty()) {
      Put(Blanks(18) + "Serial No.: " + data_.SerialNumber);
      Empty();
      lineCount_ += 2;
    }
    Empty();
    Put(Blanks(18) + "************ MZ 417T ************");
    Empty();
    Put(Blanks(26) + "RADIO CONFIGURATION");
    Empty();
    lineCount_ += 5;
    if (SystemCount() == 0) {
      Put(P5 + "No system available");
      lineCount_ += 1;
    }
    for (int s = 1; s <= SystemCount(); ++s) {
      Put(SystemSummary(s));
      lineCount_ += 1;
    }
    Empty();
    Empty();
    lineCount_ += 2;
    PageCheck();
    if (!Failed()) CommonDataSection();
    // The system blocks begin on a new page however full this one is. The form feed comes before
    // the Esc test, so that an abort here still ends the sheet.
    Put(FormFeed);
    EscTest();
    ++page_;
    PageHeader();
    for (int s = 1; s <= SystemCount() && !Failed(); ++s) {
      SystemBlock(s);
      Empty();
      Empty();
      lineCount_ += 1;
      PageCheck();
      // Tested after a whole block, in addition to the tests between the groups inside it.
      EscTest();
    }
    // Ends the last sheet, which no page check may have done.
    Put(FormFeed);
  }

  std::string SystemSummary(int s) const {
    std::string line =
        P5 + "System" + (s < 10 ? " " : "") + NumberForm(s) + " (" + TypeName(data_.Systems[s].SystemType);
    // Each system has two entries ten places apart: for system 3, entry 3 is its first group and
    // entry 13 its last. Both are 0 when it has no groups.
    const int first = data_.SystemGroupRange[s];
    const int last = data_.SystemGroupRange[s + 10];
    if (first == 0 && last == 0) return line + ") does not have any group";
    // Both ends belong to the system, so groups 4 to 6 count as three.
    const int count = last - first + 1;
    return line + ") has" + NumberForm(count) + (count == 1 ? " group" : " groups");
  }

  void CommonDataSection() {
    const CommonDataRecord& c = data_.CommonData;
    Put(Blanks(29) + "COMMON DATA");
    Empty();
    // Home system 0 means none, and the stored home group is then not printed either.
    if (c.HomeSystem == 0) {
      Put(P5 + "Home System" + Blanks(22) + ": None");
      Put(P5 + "Home Group" + Blanks(23) + ": None");
    } else {
      Put(P5 + "Home System" + Blanks(22) + ":" + NumberForm(c.HomeSystem));
      Put(P5 + "Home Group" + Blanks(23) + ":" + NumberForm(c.HomeGroup));
    }
    if (c.SystemTagTimer == 0) {
      Put(P5 + "System Tag Timer" + Blanks(17) + ": Disable");
    } else {
      Put(P5 + "System Tag Timer" + Blanks(17) + ":" + NumberForm(c.SystemTagTimer) + " sec.");
    }
    Put(P5 + "Alert Tone" + Blanks(23) + ":" + SwitchText(c.AlertTone));
    Put(P5 + "Interconnect" + Blanks(21) + ":" + SwitchText(c.Interconnect));
    Put(P5 + "Failsoft Alert" + Blanks(5) + "   (Motorola) :" + SwitchText(c.FailsoftAlert));
    Put(P5 + "Auto Interconnect" + Blanks(5) + "(Trunking) :" + SwitchText(c.AutoInterconnect));
    Put(P5 + "Phone Time-out Timer" + "  (Trunking) :" + SwitchText(c.PhoneTimeoutTimer));
    // Sets the scan switch apart when its details are going to follow it.
    if (c.ScanFunction > 0) {
      Empty();
      lineCount_ += 1;
    }
    Put(P5 + "Scan function" + Blanks(20) + ":" + SwitchText(c.ScanFunction));
    lineCount_ += 10;
    // The scan settings have a meaning only with the scan function on, so they are left out
    // otherwise.
    if (!Failed() && c.ScanFunction > 0) {
      Empty();
      Put(P10 + "Scan Revert" + Blanks(10) + ":" + RevertText(c.ScanRevert));
      Put(P10 + "RX Scan Resume Delay" + " :" + HalfStepText(c.RxScanResumeDelay, "  sec."));
      Put(P10 + "TX Scan Revert       :" + RevertText(c.TxScanRevert));
      Put(P10 + "TX Scan Resume Delay" + " :" + HalfStepText(c.TxScanResumeDelay, "  sec."));
      if (c.ScanIntervalTimer == 0) {
        Put(P10 + "Scan Interval Timer" + Blanks(21) + ": Disable");
      } else {
        // The table entry lies one above the stored value: 1 reads entry 2. A value that points
        // outside the table prints as 0 seconds instead of reading past its end.
        const int entry = c.ScanIntervalTimer + 1;
        const int seconds = ScanIntervalValues.Contains(entry) ? ScanIntervalValues[entry] : 0;
        Put(P10 + "Scan Interval Timer" + Blanks(21) + ":" + NumberText(seconds) + " sec.");
      }
      lineCount_ += 8;
    }
    Empty();
    lineCount_ += 1;
    PageCheck();
    // Stands between the two halves of the section, so Esc needn't wait for the whole of it.
    EscTest();
    if (!Failed()) {
      Put(P5 + "DTMF Function:");
      Empty();
      for (int m = 0; m <= 9; ++m) {
        // The memories are named 0 to 9 but stored from 1 to 10, so memory 0 comes from entry 1.
        Put(P10 + "Memory" + NumberForm(m) + " : " + TrimLeft(data_.DtmfMemories[m + 1].view()));
      }
      lineCount_ += 11;
      PageCheck();
    }
    if (!Failed()) {
      Put(P10 + "First Digit Delay" + " Time :" + HalfStepText(c.FirstDigitDelay, "  sec."));
      Put(P10 + "PTT Hold Time" + "          :" + HalfStepText(c.PttHoldTime, "  sec."));
      // Like the other coded settings, the value is one below its place in the table of texts.
      Put(P10 + "ANI Timing On/Off" + "      :" + Entry(AniTimingTexts, c.AniTiming + 1) + "msec.");
      lineCount_ += 3;
    }
  }

  // The items the system kinds share.
  void SwitchItem(const std::string& label, int value) {
    // Counts its own line, so the callers add nothing for a switch item.
    Put(P5 + label + SwitchText(value));
    lineCount_ += 1;
  }
  void BorderOffset(const SystemRecord& sys) { SwitchItem("Border Offset" + Blanks(12) + ":", sys.BorderOffset); }
  void TalkAroundKey(const SystemRecord& sys) { SwitchItem("Talk Around Key" + Blanks(10) + ":", sys.TalkAroundKey); }
  void TalkPermit(const SystemRecord& sys) { SwitchItem("Talk Permit" + Blanks(13) + " :", sys.TalkPermit); }
  void EndOfTxTone(const SystemRecord& sys) {
    SwitchItem(std::string("End Of TX Tone") + "           :", sys.EndOfTxTone);
  }
  void BusyLockOut(const SystemRecord& sys) {
    SwitchItem(std::string("Busy LockOut") + "             :", sys.BusyLockOut);
  }
  void GroupMemory(const SystemRecord& sys) { SwitchItem("Group Memory" + Blanks(13) + ":", sys.GroupMemory); }
  void PhoneInterconnect(const SystemRecord& sys) {
    SwitchItem(std::string("Phone Interconnect") + "       :", sys.PhoneInterconnect);
  }
  void ScanTiming(const SystemRecord& sys) {
    Put(P5 + "Scan Timing" + Blanks(14) + ":" + NumberText(sys.ScanTiming) + " sec.");
    lineCount_ += 1;
  }
  void TxTimeout(const SystemRecord& sys) {
    std::string line = P5 + "TX Time-out Timer" + Blanks(8) + ":" + SwitchText(sys.TxTimeoutTimer);
    // The time shares the line of the switch and shows only while the timer is on; a stored 3
    // reads " 1.5  min.".
    if (sys.TxTimeoutTimer != 0) line += P5 + "TX Time-out Time :" + HalfStepText(sys.TxTimeoutTime, "  min.");
    Put(line);
    lineCount_ += 2;
  }
  void FloatingLines(const SystemRecord& sys) {
    // System 0 means no floating target, so the group is shown as None whatever it holds.
    if (sys.FloatingSystem == 0) {
      Put(P5 + "Floating System" + "          : None");
      Put(P5 + "Floating Group" + "           : None");
    } else {
      Put(P5 + "Floating System" + "          :" + NumberForm(sys.FloatingSystem));
      Put(P5 + "Floating Group" + "           :" + NumberForm(sys.FloatingGroup));
    }
    lineCount_ += 2;
  }

  // Prints the heading and the tag, then the items of the system's kind. An unknown type gets only
  // those first lines, with blanks for its name.
  void SystemBlock(int s) {
    const SystemRecord& sys = data_.Systems[s];
    const int t = sys.SystemType;
    // The stored mark counts only for this one type. It shows as a second colon in the heading;
    // both forms are four characters wide, so the heading keeps its length.
    const bool storedMotorola = t == SystemTypeMotorola && sys.MotorolaStoredMark > 0;
    Put(P5 + "*******************  SYSTEM" + NumberForm(s) + (storedMotorola ? " :: " : " :  ") + TypeName(t) +
        "  ******************* ");
    Empty();
    lineCount_ += 2;
    // Width 0 is used for tags and codes that are to be trimmed but not filled with zeros.
    Put(P5 + "System Tag" + Blanks(15) + ": " + PaddedDigits(sys.SystemTag.view(), 0));
    PageCheck();
    switch (t) {
      case SystemTypeConventional:
        ConventionalItems(s, sys);
        break;
      case SystemTypeMotorola:
        MotorolaItems(s, sys);
        break;
      case SystemTypeLtr:
        LtrItems(s, sys);
        break;
      default:
        break;
    }
  }

  void ConventionalItems(int s, const SystemRecord& sys) {
    Empty();
    PageCheck();
    GroupInformation(s, sys.SystemType);
    TalkAroundKey(sys);
    BorderOffset(sys);
    TxTimeout(sys);
    EndOfTxTone(sys);
    // The items above have counted their own lines, so this check must not add another.
    PageCheck(false);
    BusyLockOut(sys);
    GroupMemory(sys);
    Put(P5 + "Monitor" + Blanks(18) + ":" + SwitchText(sys.Monitor));
    PhoneInterconnect(sys);
    Put(P5 + "Phone Connect" + Blanks(10) + "  : " + PaddedDigits(sys.PhoneConnect().view(), 0));
    PageCheck();
    Put(P5 + "Disconnect Code" + Blanks(10) + ": " + PaddedDigits(sys.DisconnectCode.view(), 0));
    PageCheck();
  }

  void MotorolaItems(int s, const SystemRecord& sys) {
    Put(P5 + "System ID" + Blanks(16) + ": " + PaddedDigits(sys.SystemId.view(), 4));
    PageCheck();
    Empty();
    PageCheck();
    GroupInformation(s, sys.SystemType);
    Put(P5 + "Control Channels:");
    Empty();
    // Two rows of five, filled downwards: the first row holds channels 1, 3, 5, 7 and 9, the
    // second 2, 4, 6, 8 and 10.
    for (int first = 1; first <= 2; ++first) {
      std::string line = Blanks(8) + ChannelLabels[first].str() + ChannelCodeText(sys.SystemChannels[first]);
      for (int channel = first + 2; channel <= 10; channel += 2) {
        line += "  " + ChannelLabels[channel].str() + ChannelCodeText(sys.SystemChannels[channel]);
      }
      Put(line);
    }
    Empty();
    // Heading, blank line, two rows and blank line make five; the page check below counts the
    // fifth.
    lineCount_ += 4;
    PageCheck();
    Put(P5 + "Connect Tone" + Blanks(13) + ":" + Entry(ToneSubsetTexts, sys.ConnectTone + 1));
    BorderOffset(sys);
    TxTimeout(sys);
    EndOfTxTone(sys);
    PageCheck();
    TalkPermit(sys);
    ScanTiming(sys);
    GroupMemory(sys);
    BusyLockOut(sys);
    Put(P5 + "5 Channel Restriction" + "    :" + SwitchText(sys.FiveChannelRestriction));
    PhoneInterconnect(sys);
    PageCheck();
    FloatingLines(sys);
    Put(P5 + "Quick Access" + Blanks(13) + ":" + SwitchText(sys.QuickAccess));
    Put(P5 + "Busy Scan Hold" + Blanks(10) + " :" + SwitchText(sys.BusyScanHold));
    // Covers one of the two lines just put; FloatingLines has counted its own, and the page check
    // adds the other.
    lineCount_ += 1;
    PageCheck();
  }

  void LtrItems(int s, const SystemRecord& sys) {
    Put(P5 + "Area" + Blanks(20) + " :" + NumberForm(sys.Area));
    lineCount_ += 1;
    Empty();
    PageCheck();
    GroupInformation(s, sys.SystemType);
    Put(P5 + "Repeater Channels" + ":");
    Empty();
    // Five rows of four, filled downwards: the first row holds channels 1, 6, 11 and 16, the last
    // one 5, 10, 15 and 20.
    for (int k = 1; k <= 5; ++k) {
      std::string line = Blanks(8) + ChannelLabels[k].str() + RepeaterText(sys, k);
      for (int channel = k + 5; channel <= 20; channel += 5) {
        line += "  " + ChannelLabels[channel].str() + RepeaterText(sys, channel);
      }
      Put(line);
    }
    Empty();
    lineCount_ += 7;
    PageCheck();
    BorderOffset(sys);
    TxTimeout(sys);
    EndOfTxTone(sys);
    TalkPermit(sys);
    ScanTiming(sys);
    PageCheck();
    GroupMemory(sys);
    TalkAroundKey(sys);
    Put(P5 + "Interconnect ID" + Blanks(10) + ": " + PaddedDigits(sys.InterconnectId().view(), 0));
    PageCheck();
    Put(P5 + "Disconnect Code" + Blanks(10) + ": " + PaddedDigits(sys.DisconnectCode.view(), 0));
    PageCheck();
    FloatingLines(sys);
    Put(P5 + "Busy Call Back" + Blanks(10) + " :" + SwitchText(sys.BusyCallBack));
    Put(P5 + "Auto TX At Floating      :" + SwitchText(sys.AutoTxOnFloatingSystem));
    Put(P5 + "Block Decode Time" + Blanks(5) + "   :" + NumberForm(sys.BlockDecodeTime()) + " sec.");
    // Two of the three lines above; the third is counted by the page check.
    lineCount_ += 2;
    PageCheck();
  }

  void GroupInformation(int s, int t) {
    Put(P5 + "Group Information" + ":");
    Empty();
    lineCount_ += 2;
    // These two kinds print one row for each group and need column heads. A conventional group
    // carries its labels in its own lines.
    if (t == SystemTypeMotorola || t == SystemTypeLtr) {
      Put(t == SystemTypeMotorola
              ? "        Group      Fleet#   Size Code   Unit#   Subfleet   Failsoft"
              : "        Group    Home  TX    RX1   RX2   RX3   Start B.D.  End B.D. Grp.Type");
      Empty();
      lineCount_ += 2;
    }
    // The last group decides: 0 here means the system has none, and the table is not touched.
    const int last = data_.SystemGroupRange[s + 10];
    if (last != 0) {
      // A damaged range never reads past the group table.
      const int first = std::max(data_.SystemGroupRange[s], 1);
      // Stops at the first fault, and at the table's end if the stored range goes beyond it.
      for (int g = first; g <= std::min(last, MaxGroups) && !Failed(); ++g) {
        GroupLines(t, data_.Groups[g]);
        // A system can have many groups, so Esc is tested after each one.
        EscTest();
      }
    }
    Empty();
    PageCheck();
  }

  void GroupLines(int t, const GroupRecord& group) {
    const std::string tag = group.GroupTag.str();
    switch (t) {
      case SystemTypeConventional:
        Put(P5 + "   Group " + tag + ": FCC CH.# = " + IdOrBlanks(group.FccChannel) + "        ;  Simplex = " +
            (group.Simplex == 0 ? "Disable" : "Enable"));
        Put(P5 + Blanks(19) + "Tone LockOut" + " = " + (group.ToneLockOut == 0 ? "Disable;  " : "Enable ;  ") +
            TonePart("RX", group.RxToneKind, group.RxTone));
        Put(P5 + Blanks(19) + "Squelch T.E. = " + (group.SquelchTailElimination == 0 ? "Disable;  " : "Enable ;  ") +
            TonePart("TX", group.TxToneKind, group.TxTone));
        Put(P5 + Blanks(15) + "    ANI TX Timing =" + Entry(AniModeTexts, group.AniTransmitSequence + 1));
        // Three of the four lines; the page check counts the fourth. It comes only after the whole
        // group, so a group is never split over two pages.
        lineCount_ += 3;
        PageCheck();
        break;
      case SystemTypeMotorola:
        Put(P5 + "   " + tag + "    " + PaddedDigits(group.FleetNumber.view(), 3) + Blanks(8) +
            (group.SizeCode == 0 ? Blanks(10) : Entry(LetterCodeTexts, group.SizeCode) + Blanks(7)) +
            PaddedDigits(group.UnitNumber.view(), 3) + Blanks(7) + group.Subfleet.str() + Blanks(9) +
            PaddedDigits(group.Failsoft.view(), 3));
        PageCheck();
        break;
      case SystemTypeLtr: {
        const int home = group.HomeChannel();
        // One-digit channels get a blank behind them: 7 gives " 7 " and 12 gives " 12", both three
        // characters.
        const std::string homeText = home == 0 ? "NO" : NumberText(home) + (home < 10 ? " " : "");
        Put(P5 + "   " + tag + " " + homeText + "   " + IdOrBlanks(group.TxId) + "   " + IdOrBlanks(group.Rx1Id()) +
            "   " + IdOrBlanks(group.Rx2Id) + "   " + IdOrBlanks(group.Rx3Id) + Blanks(6) +
            IdOrBlanks(group.StartBlockDecodeId) + Blanks(8) + IdOrBlanks(group.EndBlockDecodeId) + Blanks(5) +
            (group.GroupType() == 0 ? "Dispatch" : "Network"));
        PageCheck();
        break;
      }
      default:
        break;
    }
  }

  // Lists channels 1 to 720 in two columns, the right one 360 ahead of the left. The pages have a
  // fixed number of rows, so neither lineCount_ nor PageCheck takes part, and no page number is
  // printed.
  void FccCodePages() {
    constexpr int RowsPerPage = 50;
    constexpr int RowsPerBlock = 10;
    constexpr int HalfTable = 360;  // the right column holds the second half
    for (int p = 1; p <= 8; ++p) {
      if (!Failed()) {
        Empty();
        Put(Blanks(12) + "********************  FCC Codes  ********************");
        Empty();
        Put(P5 + "Code   RX Freq.   TX Freq.            Code   RX Freq.   TX Freq.");
        Empty();
      }
      // First channel of the page: page 3 starts with 101 on the left and 461 on the right.
      int i = (p - 1) * RowsPerPage + 1;
      for (int block = 1; block <= RowsPerPage / RowsPerBlock; ++block) {
        for (int row = 1; row <= RowsPerBlock; ++row, ++i) {
          // Seven pages hold 350 rows, so the eighth prints only 351 to 360 and passes over the
          // rest.
          if (Failed() || i > HalfTable) continue;
          Put(Blanks(6) + ChannelCodeText(RadioChannelToFcc(i)) + FccFrequencyText(i) + Blanks(12) +
              NumberText(RadioChannelToFcc(i + HalfTable)) + FccFrequencyText(i + HalfTable));
        }
        // Once for every ten rows.
        EscTest();
      }
      Put(FormFeed);
    }
  }

  const ProgrammingData& data_;
  PrintSink& out_;
  int page_ = 1;
  // Includes the header lines, and is compared with PageLength only in PageCheck.
  int lineCount_ = 0;
};

// The print-out on LPT1. After a fault has been reported the printer is sent
// nothing more; the sections stop at their next test of ErrorFlag.
class PrinterSink final : public PrintSink {
 public:
  void Line(std::string_view text) override {
    if (State().ErrorFlag != 0) return;
    std::string bytes(text);
    bytes += "\r\n";
    // An error counts as a fault only if PrinterFault finds one of its status bits. Otherwise the
    // flag stays clear, this line is not sent again and the next one is still tried.
    if (platform::LPrint(bytes) != DosError::None) PrinterFault();
  }
  bool Failed() const override { return State().ErrorFlag != 0; }
  bool EscPressed() override { return platform::ReadKeyWhileBusy() == "\x1b"; }

  // The error trap of a print: only a status with out of paper, an I/O error
  // or a time-out counts as a fault; it is reported once.
  static void PrinterFault() {
    namespace bits = platform::printer_status;
    const std::uint8_t status = platform::PrinterStatus();
    // Without one of these bits nothing is reported and the print goes on.
    if ((status & (bits::OutOfPaper | bits::IoError | bits::TimeOut)) == 0) return;
    ProgramState& st = State();
    // Ending the job can fail after a line has already failed, and the user should see one box for
    // both.
    if (st.ErrorFlag != 0) return;
    st.ErrorFlag = 1;
    // The wait box has to go before the alert, which now waits for the user.
    CloseWaitBox();
    platform::Beep();
    toolkit::ShowAlertBox(4, "Printer fault", 6, 22, 9, 58, "Cancel", "", "");
  }

  static void OpenWaitBoxFor(const std::string& firstLine) {
    ProgramState& st = State();
    st.WaitLine1 = firstLine;
    st.WaitLine2 = "Please Wait";
    st.WaitLine3 = "<ESC : Abort>";
    OpenWaitBox(16);
  }

  // Closing a box that the trap has closed already does nothing. Handle 0
  // would close every window, so no box means nothing to close.
  static void CloseWaitBox() {
    if (State().WaitBoxHandle != 0) toolkit::CloseWindow(State().WaitBoxHandle);
  }
};

// One print-out on LPT1, from the test line to the end of the command: a
// spooler gets it as one job. Ending it is part of printing, so its failure
// goes to the trap; a command left by an exception ends it quietly.
class PrintJob {
 public:
  PrintJob() = default;
  ~PrintJob() {
    if (!ended_) platform::ClosePrinter();
  }
  // A copy would close the printer a second time when it is destroyed.
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  void End() {
    // Set before the close, so the destructor doesn't close the printer again, even if reporting
    // the fault throws.
    ended_ = true;
    if (platform::ClosePrinter() != DosError::None) PrinterSink::PrinterFault();
  }

 private:
  bool ended_ = false;
};

}  // namespace

// Gives the same lines as the printed configuration, without the test line. Pass a single blank
// for no title.
std::vector<std::string> ConfigurationPrintOut(const ProgrammingData& data, std::string_view title) {
  LineCollector lines;
  PrintOutWriter(data, lines).Configuration(title);
  return lines.lines;
}

std::vector<std::string> FccCodeList() {
  LineCollector lines;
  // The writer needs some data to refer to, but the FCC pages read nothing from it.
  PrintOutWriter(Data(), lines).FccCodes();
  return lines.lines;
}

// Any way out after the job has been created ends it: by End on the normal paths, and by the
// destructor if an exception is thrown.
void PrintConfiguration(int kind) {
  ProgramState& st = State();
  // A flag left from an earlier print would make the sink drop every line of this one.
  st.ErrorFlag = 0;
  PrinterSink::OpenWaitBoxFor("....Checking....");
  PrintJob job;
  PrinterSink printer;
  // Two blanks are enough to bring out a printer fault before the user is asked for a title.
  printer.Line("  ");
  if (st.ErrorFlag != 0) {
    job.End();
    PrinterSink::CloseWaitBox();
    return;
  }
  // The title dialog opens next and must not share the screen with the wait box.
  PrinterSink::CloseWaitBox();
  std::string title = " ";
  // The kind is tested first, so the FCC list never asks for a title. A result above 0 means the
  // user cancelled.
  if (kind == ConfigurationKind && AskPrintoutTitle(title) > 0) {
    // A print command still gets its time to take the test line; the box
    // stays on the screen while the program waits for it.
    PrinterSink::OpenWaitBoxFor("....Checking....");
    job.End();
    PrinterSink::CloseWaitBox();
    return;
  }
  PrinterSink::OpenWaitBoxFor("....Printing....");
  // Reads the program's data through a reference, so the print-out shows the data as they are at
  // this moment.
  PrintOutWriter writer(Data(), printer);
  if (kind == ConfigurationKind) {
    writer.Configuration(title);
  } else {
    writer.FccCodes();
  }
  // The wait box stays open until the job has ended, since ending it can take time and can still
  // fail.
  job.End();
  PrinterSink::CloseWaitBox();
}

// Returns 0 when the title was confirmed and 1 when the dialog was cancelled or couldn't open. The
// title is never left empty: a blank entry and every cancelled dialog give a single blank.
int AskPrintoutTitle(std::string& title) {
  using toolkit::DialogEventCode;
  constexpr int PushButton = static_cast<int>(toolkit::ControlKind::PushButton);
  constexpr int ButtonCount = 2;
  ProgramState& st = State();

  const int handle = toolkit::GetFreeWindowHandle();
  if (handle == 0) {  // every window in use: nothing to ask in
    title = " ";
    return 1;
  }
  toolkit::OpenWindow(handle, 7, 10, 12, 56, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "");
  toolkit::DrawWindowSeparator(5);
  toolkit::SetWindowCursor(0, 15);
  toolkit::PrintInWindow(2, " PRINTOUT TITLE ");
  toolkit::SetWindowCursor(1, 3);
  toolkit::PrintInWindow(1, "Enter up to 40 characters:");

  st.Kbd = " ";
  const toolkit::WindowRecord* window = toolkit::CurrentWindowRecord();
  // Takes the colours of the window just opened, or 0 on 7 if there is no window record. The limit
  // of 40 matches the prompt.
  toolkit::OpenEditField(1, st.Kbd, 3, 3, window ? window->TextFore : 0, window ? window->TextBack : 7, 40, 40);
  // Marked as default from the start, so Enter in the edit field confirms the title.
  toolkit::OpenButton(1, toolkit::ButtonDefault, "OK", 6, 15, 0, 0, PushButton);
  toolkit::OpenButton(2, toolkit::ButtonNormal, "Cancel", 6, 25, 0, 0, PushButton);

  int result = 1;
  bool leave = false;
  // Everything but button 1 cancels, including the 3 that FindPressedButton returns when neither
  // button is marked.
  const auto chooseButton = [&](int button) {
    if (button == 1) {
      title = TrimBlanks(toolkit::GetEditFieldText(1));
      if (title.empty()) title = " ";
      result = 0;
    } else {
      title = " ";
      result = 1;
    }
    leave = true;
  };

  // Button focus 0 with index 1 puts the cursor into the edit field.
  st.FocusOnButton = 0;
  st.FocusIndex = 1;
  while (!leave) {
    // Text input is accepted only while the focus is in the edit field.
    toolkit::RunDialog(st.FocusOnButton, st.FocusIndex,
                       st.FocusOnButton == 0 ? toolkit::InputKind::Text : toolkit::InputKind::None, 0);
    switch (toolkit::TakeDialogEvent()) {
      case DialogEventCode::EditFieldClicked:
        st.FocusOnButton = 0;
        st.FocusIndex = 1;
        break;
      case DialogEventCode::Escape:
        title = " ";
        result = 1;
        leave = true;
        break;
      case DialogEventCode::ControlChosen:
        chooseButton(toolkit::GetDialogEvent(toolkit::EventControl));
        break;
      case DialogEventCode::Enter:
        // Enter acts on the marked button, which FocusNextButton keeps in step with the focus.
        chooseButton(FindPressedButton(ButtonCount));
        break;
      case DialogEventCode::Tab:
        // FocusIndex is passed as the field focus and FocusOnButton as the button focus, the
        // reverse of their order in RunDialog.
        FocusNextButton(st.FocusIndex, st.FocusOnButton, ButtonCount, 1, 1);
        break;
      default:
        break;
    }
  }
  // Every way out of the loop passes here, and the edit text has been read by then.
  toolkit::CloseWindow(handle);
  return result;
}

}  // namespace mz
