/*
 * Turns two override bits off in the calling thread's effective capability set on construction and
 * restores the saved word on destruction. The permitted set stays untouched, which is what lets
 * the kernel accept raising them again.
 */
#include "support/file_permissions.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {
namespace {

constexpr unsigned Overrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// Version 3 of the interface fills two 32-bit words, hence the array of two; pid 0 in the header
// means the calling thread.
bool Capabilities(__user_cap_data_struct (&data)[2]) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return ::syscall(SYS_capget, &header, data) == 0;
}

bool SetCapabilities(__user_cap_data_struct (&data)[2]) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

FilePermissionsApply::FilePermissionsApply() {
  __user_cap_data_struct data[2]{};
  if (!Capabilities(data) || (data[0].effective & Overrides) == 0) return;
  effective_ = data[0].effective;
  data[0].effective &= ~Overrides;
  changed_ = SetCapabilities(data);
}

FilePermissionsApply::~FilePermissionsApply() {
  if (!changed_) return;
  __user_cap_data_struct data[2]{};
  if (!Capabilities(data)) return;
  data[0].effective = effective_;
  SetCapabilities(data);
}

}  // namespace testsupport
