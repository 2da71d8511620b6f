/*
 * Runs the file operations against real temporary directories and checks both the DosError they
 * return and what is left on the disk. A TempDir gives each test its own directory and lists it
 * afterwards, so a leftover temporary or probe file shows up as an extra name. Failures come from
 * real causes such as permissions, links and FIFOs, or from InjectFileFault, whose setting lasts
 * until it is changed and so has to be switched off again. Names are often given in another case
 * than on the disk, because the operations match them without regard to case.
 */
#include "platform/dos_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/special_files.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

}  // namespace

// GoogleTest finds this by argument-dependent lookup, which searches platform but not an unnamed
// namespace inside it. That is why the unnamed namespace is closed before it and reopened after.
// Failed checks then print the message instead of a bare value.
void PrintTo(DosError error, std::ostream* os) { *os << '"' << DosErrorMessage(error) << '"'; }

namespace {

class TempDir {
 public:
  TempDir() {
    // mkdtemp writes the chosen name over the X's, so it needs a buffer of our own that can be
    // changed.
    std::string pattern = (fs::temp_directory_path() / "dosfiles.XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  // A test may leave the directory read-only, and then its entries couldn't be removed, so the
  // owner's rights come back first. The error_code overloads keep a failed clean-up from throwing
  // out of the destructor.
  ~TempDir() {
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ + "/" + name, std::ios::binary) << bytes;
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(path_)) names.push_back(e.path().filename().string());
    // The order of directory_iterator is unspecified; sorting lets tests compare with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string path_;
};

// Clears the injected fault on every way out of a test, including the early return of a failed
// ASSERT, so that it can't reach the next test.
struct FaultOff {
  ~FaultOff() { InjectFileFault(DosError::None); }
};

TEST(DosErrors, ErrnoMapsToTheFailuresTheTrapsName) {
  // Several errno values may share one error, as ENOSPC and EDQUOT do. EPROTO stands for a value
  // with no error of its own, which gives Other.
  const struct {
    int err;
    DosError error;
  } cases[] = {
      {ENOSPC, DosError::DiskFull},         {EDQUOT, DosError::DiskFull},
      {EROFS, DosError::WriteProtected},    {ENOENT, DosError::FileNotFound},
      {ENOTDIR, DosError::PathNotFound},    {EEXIST, DosError::FileExists},
      {EACCES, DosError::PermissionDenied}, {EPERM, DosError::PermissionDenied},
      {EIO, DosError::NotReady},            {ENAMETOOLONG, DosError::BadFileName},
      {EINVAL, DosError::BadFileName},      {ENXIO, DosError::DeviceUnavailable},
      {0, DosError::None},                  {EPROTO, DosError::Other},
  };
  for (const auto& c : cases) EXPECT_EQ(DosErrorFromErrno(c.err), c.error) << "errno " << c.err;
  EXPECT_EQ(DosErrorMessage(DosError::DiskFull), "Disk is full");
  EXPECT_EQ(DosErrorMessage(DosError::WriteProtected), "Disk is write-protected");
  EXPECT_EQ(DosErrorMessage(DosError::AlreadyOpen), "File already open");
}

TEST(DosFiles, OperationsReportWhatIsMissingOrInTheWay) {
  TempDir dir;
  dir.Write("there.dat", "x");
  ASSERT_EQ(MakeDirectory(dir / "sub"), DosError::None);
  const std::string longName(300, 'n');
  // The operations run while this table is being filled, from top to bottom, and the loop below
  // just compares. A missing file and a missing directory both give ENOENT on the host, which by
  // itself maps to FileNotFound, so the operations must tell the two apart to report PathNotFound.
  const struct {
    const char* what;
    DosError got;
    DosError want;
  } cases[] = {
      {"read a missing file", ReadWholeFile(dir / "none.dat").error, DosError::FileNotFound},
      {"read in a missing directory", ReadWholeFile(dir / "nodir/a.dat").error, DosError::PathNotFound},
      {"read through a file as directory", ReadWholeFile(dir / "there.dat/a").error, DosError::PathNotFound},
      {"read a directory", ReadWholeFile(dir / "sub").error, DosError::PathNotFound},
      {"read a name too long", ReadWholeFile(dir / longName).error, DosError::BadFileName},
      {"save into a missing directory", SaveFileReplacing(dir / "nodir/a.dat", "x"), DosError::PathNotFound},
      {"save over a directory", SaveFileReplacing(dir / "sub", "x"), DosError::PathNotFound},
      {"delete a missing file", DeleteFile(dir / "none.dat"), DosError::FileNotFound},
      {"delete in a missing directory", DeleteFile(dir / "nodir/none.dat"), DosError::PathNotFound},
      {"make an existing directory", MakeDirectory(dir / "SUB"), DosError::FileExists},
      {"make in a missing directory", MakeDirectory(dir / "nodir/x"), DosError::PathNotFound},
      {"probe a missing directory", ProbeWritableDirectory(dir / "nodir"), DosError::PathNotFound},
      {"probe a good directory", ProbeWritableDirectory(dir / "sub"), DosError::None},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  std::vector<std::string> names;
  EXPECT_EQ(ListFiles(dir / "nodir", "*.dat", names), DosError::PathNotFound);
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"sub", "there.dat"}));  // no probe left
}

TEST(DosFiles, SaveReplacesWholeAndKeepsPermissions) {
  TempDir dir;
  dir.Write("a.dat", "old contents");
  ::chmod((dir / "a.dat").c_str(), 0640);
  ASSERT_EQ(SaveFileReplacing(dir / "a.dat", "new"), DosError::None);
  EXPECT_EQ(ReadWholeFile(dir / "a.dat").bytes, "new");
  struct stat st {};
  ASSERT_EQ(::stat((dir / "a.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // The length is passed because a plain literal would end at the leading zero byte. All four
  // bytes must come back: no line end is converted, and 0x1A, the DOS end-of-file mark, doesn't
  // cut the file short.
  EXPECT_EQ(SaveFileReplacing(dir / "b.dat", std::string("\0\r\n\x1a", 4)), DosError::None);
  EXPECT_EQ(ReadWholeFile(dir / "b.dat").bytes, std::string("\0\r\n\x1a", 4));
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"a.dat", "b.dat"}));
}

TEST(DosFiles, FailedSaveLeavesTheOldFileAndNoTemporary) {
  FaultOff off;
  TempDir dir;
  dir.Write("a.dat", "old contents");
  for (DosError fault : {DosError::DiskFull, DosError::NotReady}) {
    InjectFileFault(fault);
    EXPECT_EQ(SaveFileReplacing(dir / "a.dat", "new contents that never land"), fault);
    EXPECT_EQ(SaveFileReplacing(dir / "new.dat", "x"), fault);
    EXPECT_EQ(DeleteFile(dir / "a.dat"), fault);
  }
  // Switched off before reading back, so that the checks see the real file and not the fault.
  InjectFileFault(DosError::None);
  EXPECT_EQ(ReadWholeFile(dir / "a.dat").bytes, "old contents");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"a.dat"});
}

TEST(DosFiles, ReadOnlyFileIsNotReplacedBySave) {
  TempDir dir;
  dir.Write("a.dat", "old");
  ::chmod((dir / "a.dat").c_str(), 0444);
  // Replacing a file by renaming needs write permission on the directory, not on the file, so the
  // file's own mode has to be checked. Root isn't skipped here, and for root a trial open would
  // succeed.
  EXPECT_EQ(SaveFileReplacing(dir / "a.dat", "new"), DosError::WriteProtected);
  EXPECT_EQ(ReadWholeFile(dir / "a.dat").bytes, "old");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"a.dat"});
}

TEST(DosFiles, ReadOnlyDirectoryRefusesTheSaveAsWriteProtected) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  TempDir dir;
  dir.Write("a.dat", "old");
  ::chmod(dir.path().c_str(), 0555);
  // EACCES by itself maps to PermissionDenied; an operation that writes must turn it into
  // WriteProtected here. The unreadable file at the end of the test still gives PermissionDenied.
  EXPECT_EQ(SaveFileReplacing(dir / "a.dat", "new"), DosError::WriteProtected);
  EXPECT_EQ(DeleteFile(dir / "a.dat"), DosError::WriteProtected);
  EXPECT_EQ(ProbeWritableDirectory(dir.path()), DosError::WriteProtected);
  ::chmod(dir.path().c_str(), 0755);
  EXPECT_EQ(ReadWholeFile(dir / "a.dat").bytes, "old");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"a.dat"});
  ::chmod((dir / "a.dat").c_str(), 0);
  EXPECT_EQ(ReadWholeFile(dir / "a.dat").error, DosError::PermissionDenied);
}

TEST(DosFiles, SaveThroughASymbolicLinkReplacesItsTarget) {
  TempDir dir;
  dir.Write("real.dat", "old");
  fs::create_symlink(dir / "real.dat", dir / "link.dat");
  // Renaming a new file onto link.dat would replace the link and leave real.dat old, so the save
  // has to follow the link first.
  ASSERT_EQ(SaveFileReplacing(dir / "link.dat", "new"), DosError::None);
  EXPECT_TRUE(fs::is_symlink(dir / "link.dat"));
  EXPECT_EQ(ReadWholeFile(dir / "real.dat").bytes, "new");
  EXPECT_EQ(KindOfFile(dir / "LINK.DAT").kind, FileKind::Regular);
  EXPECT_TRUE(KindOfFile(dir / "link.dat").throughLink);
  EXPECT_FALSE(KindOfFile(dir / "real.dat").throughLink);
}

TEST(DosFiles, SaveReplacesOnlyAPlainFileOrWhatALinkToOnePointsTo) {
  TempDir dir;
  const std::string device = testsupport::HarmlessCharacterDevice(dir.path());
  if (device.empty()) GTEST_SKIP() << "no character device that a failing save couldn't harm";
  // No process holds the other end of this FIFO, so an ordinary blocking open in a load or save
  // would hang the test.
  ASSERT_EQ(::mkfifo((dir / "fifo.dat").c_str(), 0600), 0);
  fs::create_symlink(device, dir / "dev.dat");
  fs::create_symlink(dir / "fifo.dat", dir / "tofifo.dat");
  fs::create_symlink(dir / "nowhere.dat", dir / "broken.dat");
  fs::create_directory(dir / "sub.dat");
  const auto before = dir.Entries();
  const struct {
    const char* name;
    FileKind kind;
    bool link;
    DosError load;  // a load never waits for a FIFO's writer either
  } cases[] = {
      {"fifo.dat", FileKind::Fifo, false, DosError::PathNotFound},
      {"FIFO.DAT", FileKind::Fifo, false, DosError::PathNotFound},
      {"dev.dat", FileKind::Device, true, DosError::PathNotFound},
      {"tofifo.dat", FileKind::Fifo, true, DosError::PathNotFound},
      {"sub.dat", FileKind::Directory, false, DosError::PathNotFound},
      {"broken.dat", FileKind::BrokenLink, true, DosError::FileNotFound},
  };
  for (const auto& c : cases) {
    const FileKindOf of = KindOfFile(dir / c.name);
    EXPECT_EQ(of.kind, c.kind) << c.name;
    EXPECT_EQ(of.throughLink, c.link) << c.name;
    // The broken link is refused as well: the save must not create nowhere.dat, the missing
    // target. The directory listing compared after the loop would show it.
    EXPECT_EQ(SaveFileReplacing(dir / c.name, "new"), DosError::PathNotFound) << c.name;
    EXPECT_EQ(ReadWholeFile(dir / c.name).error, c.load) << c.name;
  }
  EXPECT_EQ(dir.Entries(), before);  // no temporary left, nothing replaced
  // lstat looks at the entry itself and doesn't open it.
  struct stat st {};
  ASSERT_EQ(::lstat((dir / "fifo.dat").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_TRUE(fs::is_symlink(dir / "dev.dat"));
  EXPECT_TRUE(testsupport::IsCharacterDevice(device));
  EXPECT_TRUE(testsupport::IsCharacterDevice(dir / "dev.dat"));
  EXPECT_TRUE(fs::is_symlink(dir / "broken.dat"));
  EXPECT_EQ(KindOfFile(dir / "none.dat").kind, FileKind::Missing);
}

TEST(DosFiles, NamesMatchWithoutRegardToCase) {
  TempDir dir;
  for (const char* name : {"A.DAT", "b.dat", "c.Dat", "d.txt", "e.dat.bak", "xdat", ".hidden.dat"}) dir.Write(name, name);
  fs::create_directory(dir / "Sub.dat");
  dir.Write("Sub.dat/Inner.DAT", "inner");

  std::vector<std::string> names;
  ASSERT_EQ(ListFiles(dir.path(), "*.dat", names), DosError::None);
  // Left out are the directory Sub.dat, the hidden file, xdat for want of a dot, and e.dat.bak,
  // whose name goes on after .dat.
  EXPECT_EQ(names, (std::vector<std::string>{"A.DAT", "b.dat", "c.Dat"}));
  ASSERT_EQ(ListFiles(dir.path(), "?.D*", names), DosError::None);
  // The list is replaced, not added to. e.dat.bak matches now because D* also covers "dat.bak".
  EXPECT_EQ(names, (std::vector<std::string>{"A.DAT", "b.dat", "c.Dat", "e.dat.bak"}));
  ASSERT_EQ(ListFiles(dir.path(), "*.*", names), DosError::None);
  // As in DOS, *.* takes names without a dot too: the five visible files with one, and xdat.
  EXPECT_EQ(names.size(), 6u);
  ASSERT_EQ(ListFiles(dir / "SUB.DAT", "*.DAT", names), DosError::None);
  EXPECT_EQ(names, std::vector<std::string>{"Inner.DAT"});

  EXPECT_EQ(ResolveName(dir.path(), "a.dat"), "A.DAT");
  EXPECT_EQ(ResolveName(dir.path(), "new.dat"), "new.dat");
  // Every part of the path is matched, not just the last one, and the result has the spelling
  // found on the disk.
  EXPECT_EQ(ResolvePath(dir / "SUB.DAT/inner.dat"), dir / "Sub.dat/Inner.DAT");
  EXPECT_EQ(ReadWholeFile(dir / "sub.DAT/INNER.dat").bytes, "inner");
  EXPECT_TRUE(FileExists(dir / "a.dat"));
  EXPECT_FALSE(FileExists(dir / "sub.dat"));
  EXPECT_TRUE(DirectoryExists(dir / "SUB.DAT"));

  // Saving under another case replaces the existing file instead of adding
  // a second one that DOS could not have had.
  ASSERT_EQ(SaveFileReplacing(dir / "a.dat", "replaced"), DosError::None);
  const auto entries = dir.Entries();
  EXPECT_EQ(std::count(entries.begin(), entries.end(), "a.dat"), 0);
  EXPECT_EQ(ReadWholeFile(dir / "A.DAT").bytes, "replaced");
  ASSERT_EQ(DeleteFile(dir / "B.DAT"), DosError::None);
  EXPECT_FALSE(fs::exists(dir / "b.dat"));
}

TEST(DosFiles, DosPathsBecomeHostPaths) {
  EXPECT_EQ(HostPath("\\RADIO\\DATA\\A.DAT"), "/RADIO/DATA/A.DAT");
  EXPECT_TRUE(IsAbsolutePath("/x"));
  EXPECT_TRUE(IsAbsolutePath("\\x"));
  EXPECT_FALSE(IsAbsolutePath("x/y"));
  EXPECT_FALSE(IsAbsolutePath(""));
  EXPECT_EQ(JoinPath("/data/", "a.dat"), "/data/a.dat");
  EXPECT_EQ(JoinPath("/data", "a.dat"), "/data/a.dat");
  // An empty directory means the current one; joining with a bare slash would point to the root.
  EXPECT_EQ(JoinPath("", "a.dat"), "./a.dat");
  EXPECT_TRUE(IsAbsolutePath(CurrentDirectory()));
}

}  // namespace
}  // namespace platform
