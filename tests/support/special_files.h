#pragma once
// Special files for tests of what a save must never replace.

#include <string>

namespace testsupport {

// A character device that a save wrongly replacing it could not harm: one
// made in dir ("node", the null device's numbers), or /dev/null where /dev
// can't be written to anyway. Empty when neither is to be had.
std::string HarmlessCharacterDevice(const std::string& dir);

bool IsCharacterDevice(const std::string& path);

}  // namespace testsupport
