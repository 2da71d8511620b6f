/*
 * Turns an errno value into a DOS failure code, and a code into its message text. The steps are
 * separate so that a caller can choose a more exact code in between. Both are plain lookups that
 * keep no state.
 */
#include "platform/dos_error.h"

#include <cerrno>

namespace platform {

std::string_view DosErrorMessage(DosError error) {
  switch (error) {
    case DosError::None: return "";
    case DosError::DiskFull: return "Disk is full";
    case DosError::DriveMissing: return "Drive does not exist";
    case DosError::WriteProtected: return "Disk is write-protected";
    case DosError::NotReady: return "Disk is not ready";
    case DosError::PathNotFound: return "Path is not found";
    case DosError::FileExists: return "File already exists";
    case DosError::FileNotFound: return "File not found";
    case DosError::PrinterFault: return "Printer fault";
    case DosError::DeviceUnavailable: return "Device unavailable";
    case DosError::DeviceIoError: return "Device I/O error";
    case DosError::AlreadyOpen: return "File already open";
    case DosError::PermissionDenied: return "Permission denied";
    case DosError::BadFileName: return "Bad file name";
    case DosError::Other: return "Unexpected error";
  }
  // Reached only by a value outside the enumerators, such as a cast integer; with no default
  // above, compilers can warn when a new enumerator lacks a text.
  return "Unexpected error";
}

// The general mapping, for an operation whose kind nothing else tells. The file
// services refine it where they know more (a missing directory on the way to
// a file, a refused write).
DosError DosErrorFromErrno(int err) {
  switch (err) {
    case 0: return DosError::None;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return DosError::DiskFull;
    case EROFS: return DosError::WriteProtected;
    // ENOENT doesn't say which part of the path is missing: ReadFailure checks the parent
    // directory first, and WriteFailure returns PathNotFound instead.
    case ENOENT: return DosError::FileNotFound;
    case ENOTDIR:
    case ELOOP:
    case EISDIR: return DosError::PathNotFound;
    case EEXIST:
    case ENOTEMPTY: return DosError::FileExists;
    case EACCES:
    // WriteFailure turns both into WriteProtected before it would call this.
    case EPERM: return DosError::PermissionDenied;
    case EIO: return DosError::NotReady;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return DosError::BadFileName;
    case ENODEV:
    case ENXIO: return DosError::DeviceUnavailable;
    case EBUSY:
    case ETXTBSY: return DosError::AlreadyOpen;
    // EMFILE, for example, ends here and reads "Unexpected error".
    default: return DosError::Other;
  }
}

}  // namespace platform
