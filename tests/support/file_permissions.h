#pragma once
// File permissions that hold in a test even when it runs as root.

namespace testsupport {

// While one lives, the calling thread's file accesses are checked against
// the files' permissions as for any user: the capabilities that let root
// read and write past them are off (they come back at its end). Nothing
// changes for a user who has none.
class FilePermissionsApply {
 public:
  FilePermissionsApply();
  ~FilePermissionsApply();
  FilePermissionsApply(const FilePermissionsApply&) = delete;
  FilePermissionsApply& operator=(const FilePermissionsApply&) = delete;

 private:
  unsigned effective_ = 0;
  bool changed_ = false;
};

}  // namespace testsupport
