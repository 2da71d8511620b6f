/*
 * Makes or picks a character device using mknod and access, and recognises one with stat.
 */
#include "support/special_files.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace testsupport {

std::string HarmlessCharacterDevice(const std::string& dir) {
  const std::string node = dir + "/node";
  if (::mknod(node.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0) return node;
  if (::access("/dev", W_OK) != 0) return "/dev/null";
  return {};
}

bool IsCharacterDevice(const std::string& path) {
  struct stat st {};
  // stat follows symbolic links, so a link to a device counts too; a failed stat gives false.
  return ::stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

}  // namespace testsupport
