#pragma once
// The failures that DOS reported to the programs' error traps, and the
// exception that carries one out of a device operation.

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

enum class DosError {
  None,
  DiskFull,         // "Disk is full"
  DriveMissing,     // "Drive does not exist"
  WriteProtected,   // "Disk is write-protected"
  NotReady,         // "Disk is not ready"
  PathNotFound,     // "Path is not found"
  FileExists,       // "File already exists"
  FileNotFound,     // "File not found"
  PrinterFault,     // "Printer fault"
  DeviceUnavailable,  // "Device unavailable"
  DeviceIoError,    // "Device I/O error"
  AlreadyOpen,      // "File already open"
  PermissionDenied, // no access to a file or device
  BadFileName,      // "Bad file name"
  Other,
};

// The programs' own wording for each failure.
std::string_view DosErrorMessage(DosError error);
DosError DosErrorFromErrno(int err);

// Thrown by device operations (serial port, printer) the way DOS raised a
// run-time error into the program's error trap. detail says which device and
// why, for messages such as a permission failure.
class DosException : public std::runtime_error {
 public:
  DosException(DosError code, std::string detail)
      : std::runtime_error(std::move(detail)), code_(code) {}
  DosError code() const { return code_; }

 private:
  DosError code_;
};

}  // namespace platform
