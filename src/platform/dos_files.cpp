#include "platform/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/console.h"
#include "platform/exit_cleanup.h"

namespace platform {
namespace {

// The programs' files are a few kilobytes; this only keeps a wrong choice of
// file (a disk image, a device) from filling memory.
constexpr std::size_t MaxFileBytes = 64u * 1024 * 1024;

DosError injectedFault = DosError::None;

std::function<void()>& SaveHook() {
  static std::function<void()> hook;
  return hook;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

bool LessNoCase(const std::string& a, const std::string& b) {
  const auto n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char x = Lower(a[i]), y = Lower(b[i]);
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

// DOS wildcards: "*" any run of characters, "?" any one; "*.*" is every file.
bool WildcardMatch(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*") return true;
  std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

struct DirCloser {
  void operator()(DIR* d) const { ::closedir(d); }
};
using DirHandle = std::unique_ptr<DIR, DirCloser>;

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { Reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  int Release() { return std::exchange(fd_, -1); }
  void Reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

std::string ParentOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The entry of dir that equals name without regard to case; of several, the
// first in byte order, so that the choice doesn't depend on the directory.
std::optional<std::string> FindNoCase(const std::string& dir, const std::string& name) {
  DirHandle d(::opendir(dir.empty() ? "." : dir.c_str()));
  if (!d) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* e = ::readdir(d.get())) {
    const std::string entry = e->d_name;
    if (EqualNoCase(entry, name) && (!found || entry < *found)) found = entry;
  }
  return found;
}

// For a path that doesn't exist: whether it is the file or a directory on
// the way to it that is missing.
DosError MissingError(const std::string& path) {
  return IsDirectory(ParentOf(path)) ? DosError::FileNotFound : DosError::PathNotFound;
}

DosError ReadFailure(int err, const std::string& path) {
  if (err == ENOENT) return MissingError(path);
  return DosErrorFromErrno(err);
}

DosError WriteFailure(int err) {
  switch (err) {
    case ENOENT: return DosError::PathNotFound;  // the directory to write in
    case EACCES:
    case EPERM:
    case EROFS: return DosError::WriteProtected;
    default: return DosErrorFromErrno(err);
  }
}

// A save replaces the file a symbolic link points to, not the link.
std::string SaveTarget(const std::string& path) {
  const std::string resolved = ResolvePath(path);
  struct stat st {};
  if (::lstat(resolved.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* real = ::realpath(resolved.c_str(), nullptr)) {
      std::string target = real;
      std::free(real);
      return target;
    }
  }
  return resolved;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

void InjectFileFault(DosError error) { injectedFault = error; }

void WhileSaving(std::function<void()> hook) { SaveHook() = std::move(hook); }

std::string HostPath(std::string_view dosPath) {
  std::string path(dosPath);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

bool IsAbsolutePath(std::string_view path) { return !path.empty() && (path[0] == '/' || path[0] == '\\'); }

std::string JoinPath(std::string_view dir, std::string_view name) {
  std::string path = dir.empty() ? std::string(".") : std::string(dir);
  if (path.back() != '/') path.push_back('/');
  path.append(name);
  return path;
}

std::string CurrentDirectory() {
  std::string buffer(PATH_MAX, '\0');
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) return buffer.c_str();
    if (errno != ERANGE || buffer.size() > (1u << 20)) return ".";
    buffer.resize(buffer.size() * 2);
  }
}

std::string ResolvePath(const std::string& path) {
  if (path.empty() || Exists(path)) return path;
  std::string result = path[0] == '/' ? "/" : "";
  std::size_t at = path[0] == '/' ? 1 : 0;
  bool resolving = true;
  while (at <= path.size()) {
    const auto slash = path.find('/', at);
    const std::string part = path.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
    std::string next = part;
    if (resolving && !part.empty() && part != "." && part != "..") {
      const std::string candidate = result + part;
      if (!Exists(candidate)) {
        const std::string dir = result.empty() ? "." : result;
        if (auto found = FindNoCase(dir, part)) {
          next = *found;
        } else {
          resolving = false;  // nothing further down can exist
        }
      }
    }
    result += next;
    if (slash == std::string::npos) break;
    result += '/';
    at = slash + 1;
  }
  return result;
}

FileKindOf KindOfFile(const std::string& path) {
  const std::string resolved = ResolvePath(path);
  struct stat st {};
  if (::lstat(resolved.c_str(), &st) != 0) return {};
  FileKindOf of;
  if (S_ISLNK(st.st_mode)) {
    of.throughLink = true;
    if (::stat(resolved.c_str(), &st) != 0) {
      of.kind = FileKind::BrokenLink;
      return of;
    }
  }
  if (S_ISREG(st.st_mode)) {
    of.kind = FileKind::Regular;
  } else if (S_ISDIR(st.st_mode)) {
    of.kind = FileKind::Directory;
  } else if (S_ISFIFO(st.st_mode)) {
    of.kind = FileKind::Fifo;
  } else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) {
    of.kind = FileKind::Device;
  } else if (S_ISSOCK(st.st_mode)) {
    of.kind = FileKind::Socket;
  } else {
    of.kind = FileKind::Other;
  }
  return of;
}

FileContents ReadWholeFile(const std::string& path) {
  FlushScreen();  // the wait box is shown while the disk takes its time
  const std::string resolved = ResolvePath(path);
  // A device or FIFO picked by mistake is never opened; the open is
  // non-blocking all the same, in case one takes the name's place meanwhile.
  struct stat before {};
  if (::stat(resolved.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) return {DosError::PathNotFound, {}};
  Fd fd(::open(resolved.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return {ReadFailure(errno, resolved), {}};
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return {DosErrorFromErrno(errno), {}};
  if (!S_ISREG(st.st_mode)) return {DosError::PathNotFound, {}};
  FileContents contents;
  char chunk[16384];
  for (;;) {
    const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return {DosErrorFromErrno(errno), {}};
    }
    contents.bytes.append(chunk, static_cast<std::size_t>(n));
    if (contents.bytes.size() > MaxFileBytes) return {DosError::Other, {}, true};
  }
  return contents;
}

DosError SaveFileReplacing(const std::string& path, std::string_view bytes) {
  FlushScreen();
  // The rename would put a plain file in the place of whatever is there.
  const FileKind kind = KindOfFile(path).kind;
  if (kind != FileKind::Missing && kind != FileKind::Regular) return DosError::PathNotFound;
  const std::string target = SaveTarget(path);
  const std::string dir = ParentOf(target);
  const std::string name = NameOf(target);
  if (name.empty() || name == "." || name == "..") return DosError::BadFileName;
  if (!IsDirectory(dir)) return DosError::PathNotFound;

  struct stat old {};
  const bool replacing = ::stat(target.c_str(), &old) == 0;
  if (replacing && S_ISDIR(old.st_mode)) return DosError::PathNotFound;
  // The rename below would replace a file that may not be written, which an
  // open for writing refuses: a read-only file stays as it is, the way DOS
  // kept a file with its read-only attribute.
  if (replacing && ((old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)) {
    return DosError::WriteProtected;
  }

  // The temporary file is removed on every way out, a signal that ends the
  // program in the middle of the save included; no signal comes between its
  // making and its registration.
  std::string temp = JoinPath(dir, "." + name.substr(0, 200) + ".XXXXXX");
  std::optional<RemoveOnExit> removeOnExit;
  int made = -1;
  {
    const HoldSignals held;
    made = ::mkostemp(temp.data(), O_CLOEXEC);
    if (made >= 0) removeOnExit.emplace(temp);
  }
  Fd fd(made);
  if (fd.get() < 0) return WriteFailure(errno);
  auto fail = [&](DosError error) {
    fd.Reset();
    ::unlink(temp.c_str());
    return error;
  };

  // The new file gets the old one's permissions and owner, or those a newly
  // created file would have had.
  if (replacing) {
    ::fchmod(fd.get(), old.st_mode & 07777);
    if (::fchown(fd.get(), old.st_uid, old.st_gid) != 0) {
      // Not allowed for an ordinary user; the file is then the user's.
    }
  } else {
    ::fchmod(fd.get(), NewFileMode());
  }

  if (injectedFault != DosError::None) return fail(injectedFault);

  std::string_view rest = bytes;
  while (!rest.empty()) {
    const ssize_t n = ::write(fd.get(), rest.data(), rest.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(WriteFailure(errno));
    }
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  if (::fsync(fd.get()) != 0 && errno != EINVAL) return fail(WriteFailure(errno));
  if (SaveHook()) SaveHook()();
  if (::close(fd.Release()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return WriteFailure(err);
  }
  // Something other than a plain file may have taken the name while the
  // bytes were written; that stays as it is.
  struct stat now {};
  if (::lstat(target.c_str(), &now) == 0 && !S_ISREG(now.st_mode)) {
    ::unlink(temp.c_str());
    return DosError::PathNotFound;
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return err == EISDIR ? DosError::PathNotFound : WriteFailure(err);
  }
  // The rename itself reaches the disk with the directory.
  Fd dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dirFd.get() >= 0) ::fsync(dirFd.get());
  return DosError::None;
}

DosError DeleteFile(const std::string& path) {
  FlushScreen();
  if (injectedFault != DosError::None) return injectedFault;
  const std::string resolved = ResolvePath(path);
  struct stat st {};
  if (::lstat(resolved.c_str(), &st) != 0) return ReadFailure(errno, resolved);
  if (S_ISDIR(st.st_mode)) return DosError::PathNotFound;
  if (::unlink(resolved.c_str()) != 0) return WriteFailure(errno);
  return DosError::None;
}

bool FileExists(const std::string& path) {
  if (path.empty()) return false;
  struct stat st {};
  return ::stat(ResolvePath(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::string& path) { return !path.empty() && IsDirectory(ResolvePath(path)); }

DosError MakeDirectory(const std::string& path) {
  FlushScreen();
  if (injectedFault != DosError::None) return injectedFault;
  if (path.empty()) return DosError::BadFileName;
  const std::string resolved = ResolvePath(path);
  if (Exists(resolved)) return DosError::FileExists;
  if (::mkdir(resolved.c_str(), 0777) != 0) return errno == EEXIST ? DosError::FileExists : WriteFailure(errno);
  return DosError::None;
}

DosError ProbeWritableDirectory(const std::string& dir) {
  FlushScreen();
  if (injectedFault != DosError::None) return injectedFault;
  const std::string resolved = ResolvePath(dir.empty() ? "." : dir);
  if (!IsDirectory(resolved)) return DosError::PathNotFound;
  std::string probe = JoinPath(resolved, ".probe.XXXXXX");
  Fd fd(::mkostemp(probe.data(), O_CLOEXEC));
  if (fd.get() < 0) return WriteFailure(errno);
  fd.Reset();
  ::unlink(probe.c_str());
  return DosError::None;
}

DosError ListFiles(const std::string& dir, std::string_view pattern, std::vector<std::string>& names) {
  FlushScreen();
  names.clear();
  const std::string resolved = ResolvePath(dir.empty() ? "." : dir);
  DirHandle d(::opendir(resolved.c_str()));
  if (!d) {
    const int err = errno;
    return err == ENOENT ? DosError::PathNotFound : DosErrorFromErrno(err);
  }
  while (const dirent* e = ::readdir(d.get())) {
    const std::string name = e->d_name;
    // Hidden files (and a save's temporary file) are not the user's files.
    if (name.empty() || name[0] == '.') continue;
    if (!WildcardMatch(pattern, name)) continue;
    struct stat st {};
    if (::stat(JoinPath(resolved, name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end(), LessNoCase);
  return DosError::None;
}

std::string ResolveName(const std::string& dir, const std::string& name) {
  const std::string resolvedDir = ResolvePath(dir.empty() ? "." : dir);
  if (Exists(JoinPath(resolvedDir, name))) return name;
  if (auto found = FindNoCase(resolvedDir, name)) return *found;
  return name;
}

}  // namespace platform
