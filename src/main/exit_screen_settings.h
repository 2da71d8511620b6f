#pragma once
// The maker's contact block on the exit screen. The texts belong to the
// deployment: built-in defaults, each of which a line of contact.cfg in the
// program's directory can replace ("address1=", "address2=", "phone=",
// "fax=", "slogan="). Lines the program doesn't know, and a missing or
// unreadable file, leave the defaults.

#include <string>
#include <string_view>

namespace mz {

inline constexpr std::string_view ContactSettingsFile = "contact.cfg";

struct ContactTexts {
  std::string addressLine1;
  std::string addressLine2;
  std::string phone;
  std::string fax;
  std::string slogan;
};

ContactTexts DefaultContactTexts();
// The defaults with what the settings text sets (the contents of contact.cfg).
ContactTexts ParseContactSettings(std::string_view settings);
// Reads contact.cfg from the current directory.
ContactTexts ReadContactTexts();

}  // namespace mz
