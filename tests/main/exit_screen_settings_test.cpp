/*
 * Feeds settings text to the parser and checks that a named key replaces its default while a key
 * left out keeps it, whatever mix of line ends, comments and unknown keys the text holds.
 */
#include "main/exit_screen_settings.h"

#include <gtest/gtest.h>

namespace mz {
namespace {

TEST(ExitScreenSettingsTest, SettingsReplaceTheDefaultsTheyName) {
  const ContactTexts defaults = DefaultContactTexts();
  EXPECT_FALSE(defaults.addressLine1.empty());
  EXPECT_FALSE(defaults.slogan.empty());

  const ContactTexts set = ParseContactSettings(
      "phone = +1 555 0100\r\n"
      "# a comment line\n"
      "slogan=Radios that work\n"
      "unknown=ignored\n"
      "address2=\n"
      "fax=\x1b[2J(555) 0101\x07\n");
  EXPECT_EQ(set.phone, "+1 555 0100");
  EXPECT_EQ(set.slogan, "Radios that work");
  EXPECT_EQ(set.addressLine2, "");          // an empty value blanks the line
  EXPECT_EQ(set.fax, "[2J(555) 0101");      // no control characters reach the terminal
  EXPECT_EQ(set.addressLine1, defaults.addressLine1);

  // The 200 characters are cut to 64 instead of being refused, and empty text gives the defaults.
  const ContactTexts longLine = ParseContactSettings("slogan=" + std::string(200, 'x'));
  EXPECT_EQ(longLine.slogan.size(), 64u);
  EXPECT_EQ(ParseContactSettings("").phone, defaults.phone);
}

}  // namespace
}  // namespace mz
