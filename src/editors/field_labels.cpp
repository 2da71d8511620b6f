// The label table of the sixteen editor screens: where each field's label
// stands and what it reads.

#include <array>
#include <string>

#include "editors/editor_framework.h"
#include "main/number_text.h"
#include "main/shared_data.h"

namespace mz {
namespace {

// Field numbers count from 1 and the tables from 0, so a label sits at field - 1. N is taken from
// the table passed in, which keeps the bound in step with its size.
template <std::size_t N>
std::string Pick(const std::array<const char*, N>& labels, int field) {
  // A field beyond its table gives an empty text, not an error, so FieldLabelAt can still report a
  // position for it: DtmfAni field 5 gets row 7 and no label.
  if (field < 1 || field > static_cast<int>(N)) return {};
  return labels[static_cast<std::size_t>(field - 1)];
}

// "CH 01" ... "CH 09", "CH 10" ...: the digit after "CH 0" below ten, the
// number text from ten up.
std::string ChannelLabel(int field) {
  if (field < 10) return "CH 0" + std::to_string(field);
  // NumberText puts a blank before the number, which makes the gap in "CH 10"; std::to_string adds
  // none, so the branch above carries its own.
  return "CH" + NumberText(field);
}

// In this and the following tables the order is the field order, so inserting an entry renumbers
// the labels after it. The array size must equal the number of entries: too small a size fails to
// compile, while too large a one leaves null pointers that Pick would turn into a std::string,
// which is undefined.
constexpr std::array<const char*, 7> CommonDataLabels = {
    "Home System", "Home Group", "System Tag Timer", "Alert Tone", "Failsoft Alert", "Scan", "DTMF Information"};
constexpr std::array<const char*, 5> ScanLabels = {"Scan Revert", "RX Scan Resume Delay", "TX Scan Revert",
                                                   "TX Scan Resume Delay", "Scan Interval Timer"};
constexpr std::array<const char*, 3> DtmfLabels = {"First Digit Delay", "ANI Timing On/Off", "ANI code"};
constexpr std::array<const char*, 9> ConvSystemLabels = {
    "System Type",       "System Tag",     "Talk Around Key",   "Border Offset",    "TX Time-out Timer",
    "End Of TX Tone",    "Busy LockOut",   "Group Information", "Advanced Features"};
constexpr std::array<const char*, 12> MotorolaSystemLabels = {
    "System Type",    "System Tag",        "System ID",   "Control Channels",
    "Connect Tone",   "Border Offset",     "TX Time-out Timer", "End Of TX Tone",
    "Talk Permit",    "Scan Timing",       "Group Information", "Advanced Features"};
constexpr std::array<const char*, 9> MotorolaAdvancedLabels = {
    "Group Memory",    "Busy LockOut",   "5 Channel Restriction", "Phone Interconnect", "Floating System",
    "Floating Group",  "Quick Access",   "Busy Scan Hold",        "Turn Off Code"};
constexpr std::array<const char*, 12> LtrSystemLabels = {
    "System Type",   "System Tag",        "Area",        "Interconnect ID",
    "Repeater Channels", "Border Offset", "TX Time-out Timer", "End Of TX Tone",
    "Talk Permit",   "Scan Timing",       "Group Information", "Advanced Features"};
constexpr std::array<const char*, 9> LtrAdvancedLabels = {
    "Group Memory",    "Talk Around Key", "Disconnect Code",            "Floating System",   "Floating Group",
    "Busy Call Back",  "Auto TX on Floating System", "Block Decode Time", "Data Rate"};
// Fields 9 and 10 are absent because their text depends on the current tone kinds; FieldLabelAt
// supplies it.
constexpr std::array<const char*, 8> ConvGroupLabels = {
    "Group Tag",   "FCC Channel Number", "Simplex",                  "RX Tone Type",
    "TX Tone Type", "Tone LockOut",      "Squelch Tail Elimination", "ANI Transmit Sequence"};
constexpr std::array<const char*, 6> MotorolaGroupLabels = {"Group Tag", "Fleet Number", "Size Code",
                                                            "Unit Number", "Subfleet", "Failsoft"};
constexpr std::array<const char*, 9> LtrGroupLabels = {
    "Group Tag", "Home Channel", "TX ID", "RX 1 ID", "RX 2 ID", "RX 3 ID",
    "Start Block Decode ID", "End Block Decode ID", "Group Type"};
constexpr std::array<const char*, 3> TxTimeoutLabels = {"TX Time-out Timer", "TX Inhibit", "Time"};
constexpr std::array<const char*, 3> ConvAdvancedLabels = {"Group Memory", "Monitor", "Disconnect Code"};

}  // namespace

std::optional<FieldLabelPlace> FieldLabelAt(int page, int f) {
  // The column lookup for RepeaterChannels relies on this lower bound, since a field of -4 would
  // give index -1.
  if (f < 1) return std::nullopt;
  switch (static_cast<FieldLabelPage>(page)) {
    case FieldLabelPage::CommonData:
      return FieldLabelPlace{f + 1, 3, 1, Pick(CommonDataLabels, f)};
    case FieldLabelPage::Scan:
      if (f < 6) return FieldLabelPlace{f + 1, 3, 2, Pick(ScanLabels, f)};
      // Rows 7 and 10 stay free: fields 1-5 take rows 2-6, fields 6 and 7 rows 8 and 9, and field
      // 8 starts at row 11.
      if (f <= 7) return FieldLabelPlace{f + 2, 8, 2, {}};
      return FieldLabelPlace{f + 3, 8, 2, {}};
    case FieldLabelPage::DtmfAni:
      return FieldLabelPlace{f < 5 ? f + 1 : f + 2, 3, 2, Pick(DtmfLabels, f)};
    case FieldLabelPage::ConvSystem:
      return FieldLabelPlace{f + 1, 8, 1, Pick(ConvSystemLabels, f)};
    case FieldLabelPage::MotorolaSystem:
      return FieldLabelPlace{f + 1, 8, 1, Pick(MotorolaSystemLabels, f)};
    case FieldLabelPage::MotorolaAdvanced:
      return FieldLabelPlace{f + 3, 3, 1, Pick(MotorolaAdvancedLabels, f)};
    case FieldLabelPage::ControlChannels:
      if (f > 10) return std::nullopt;
      // Two columns of five: field 7 gives row 4 + 6 % 5 = 5 in column 21.
      return FieldLabelPlace{4 + (f - 1) % 5, f <= 5 ? 3 : 21, 1, ChannelLabel(f)};
    case FieldLabelPage::LtrSystem:
      return FieldLabelPlace{f + 1, 8, 1, Pick(LtrSystemLabels, f)};
    case FieldLabelPage::LtrAdvanced:
      return FieldLabelPlace{f + 3, 3, 1, Pick(LtrAdvancedLabels, f)};
    case FieldLabelPage::RepeaterChannels: {
      // Keeps (f - 1) / 5 within the four columns.
      if (f > 20) return std::nullopt;
      constexpr std::array<int, 4> columns = {3, 20, 37, 54};
      // Filled downwards, five to a column: field 13 gives row 4 + 12 % 5 = 6 and index 12 / 5 =
      // 2, column 37.
      return FieldLabelPlace{4 + (f - 1) % 5, columns[static_cast<std::size_t>((f - 1) / 5)], 1, ChannelLabel(f)};
    }
    case FieldLabelPage::ConvGroup:
      if (f < 9) return FieldLabelPlace{f + 2, 2, f == 8 ? 2 : 1, Pick(ConvGroupLabels, f)};
      // Fields 9 and 10 stand on rows 6 and 7, beside the tone type fields 4 and 5. The kind is
      // read at each call, so a label already printed changes only when drawn again; a kind other
      // than 1, 0 included, reads "DCS Code".
      if (f == 9) return FieldLabelPlace{6, 53, 1, State().RxToneKind() == 1 ? "RX Tone" : "DCS Code"};
      if (f == 10) return FieldLabelPlace{7, 53, 1, State().TxToneKind() == 1 ? "TX Tone" : "DCS Code"};
      return std::nullopt;
    case FieldLabelPage::MotorolaGroup:
      return FieldLabelPlace{f + 2, 12, 1, Pick(MotorolaGroupLabels, f)};
    case FieldLabelPage::LtrGroup:
      return FieldLabelPlace{f + 2, 12, 1, Pick(LtrGroupLabels, f)};
    case FieldLabelPage::TxTimeout:
      if (f < 3) return FieldLabelPlace{f + 3, 3, 1, Pick(TxTimeoutLabels, f)};
      // Shares row 4 with field 1, further right.
      if (f == 3) return FieldLabelPlace{4, 48, 1, Pick(TxTimeoutLabels, f)};
      return std::nullopt;
    case FieldLabelPage::ConvAdvanced:
      return FieldLabelPlace{f + 3, 3, 1, Pick(ConvAdvancedLabels, f)};
    case FieldLabelPage::RadioConfiguration:
      if (f <= 10) return FieldLabelPlace{f + 4, 3, 1, "System" + NumberText(f)};
      // Field 13 gives row 7 and "System 3", exactly the place and text of field 3.
      if (f <= 20) return FieldLabelPlace{f - 6, 3, 1, "System" + NumberText(f - 10)};
      return std::nullopt;
  }
  // Reached only for a page number without a case, as each case returns.
  return std::nullopt;
}

}  // namespace mz
