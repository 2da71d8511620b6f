/*
 * Turns contact settings text into the set of contact texts. ReadContactTexts reads the file and
 * hands its bytes to ParseContactSettings, which starts from DefaultContactTexts and overwrites
 * one field for each line with a known key. Values pass through Trim and then Printable, so a text
 * from the settings never exceeds LongestText.
 */
#include "main/exit_screen_settings.h"

#include "platform/dos_files.h"

namespace mz {
namespace {

// A contact text stands on one screen row; anything past that, and control
// characters that would move the cursor on the terminal, are dropped.
constexpr std::size_t LongestText = 64;

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The cast keeps bytes from 128 up, which a signed char would make negative and the test would
// drop. The limit counts the characters kept, not those read.
std::string Printable(std::string_view text) {
  std::string clean;
  for (char ch : text) {
    const auto code = static_cast<unsigned char>(ch);
    if (code >= 32 && code != 127) clean.push_back(ch);
    if (clean.size() == LongestText) break;
  }
  return clean;
}

}  // namespace

ContactTexts DefaultContactTexts() {
  return {"4170 Relay Park Drive", "Velmore City, VC 41700-0417", "(555) 010-4170", "(555) 010-4171",
          "Your partner in two-way radio communication"};
}

// Keys match in lower case only, a repeated key takes its last value, and "fax=" with nothing
// after it blanks the default. Only the first "=" splits a line, so a value may contain more.
ContactTexts ParseContactSettings(std::string_view settings) {
  ContactTexts texts = DefaultContactTexts();
  while (!settings.empty()) {
    const auto end = settings.find('\n');
    std::string_view line = settings.substr(0, end);
    settings = end == std::string_view::npos ? std::string_view{} : settings.substr(end + 1);
    // Removed before Trim, which stops at a carriage return and would leave the blanks ahead of
    // it.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = Trim(line.substr(0, equals));
    const std::string value = Printable(Trim(line.substr(equals + 1)));
    if (key == "address1") texts.addressLine1 = value;
    else if (key == "address2") texts.addressLine2 = value;
    else if (key == "phone") texts.phone = value;
    else if (key == "fax") texts.fax = value;
    else if (key == "slogan") texts.slogan = value;
  }
  return texts;
}

ContactTexts ReadContactTexts() {
  const platform::FileContents file =
      platform::ReadWholeFile(platform::JoinPath(platform::CurrentDirectory(), ContactSettingsFile));
  if (file.error != platform::DosError::None) return DefaultContactTexts();
  return ParseContactSettings(file.bytes);
}

}  // namespace mz
