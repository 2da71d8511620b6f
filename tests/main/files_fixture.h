#pragma once
// The frame fixture with a directory of its own for data and settings files,
// which is also the current directory while the test runs (the settings files
// live there). Its name holds no "." and no capital letter, so a test can
// type it into the dialogs (which take neither) and find it by case.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "frame_fixture.h"
#include "platform/dos_files.h"

namespace mz::testing {

namespace fs = std::filesystem;

inline std::string GoldenDir() {
  if (const char* dir = std::getenv("RADIO_TEST_DATA")) return std::string(dir) + "/files/";
  const std::string here = __FILE__;
  return here.substr(0, here.rfind('/')) + "/../data/files/";
}

inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

inline std::string GoldenBytes(const std::string& name) { return ReadBytes(GoldenDir() + name); }

class FilesTest : public FrameTest {
 protected:
  FilesTest() {
    static int serial = 0;
    dir_ = fs::temp_directory_path() /
           ("mzfiles" + std::to_string(::getpid()) + "n" + std::to_string(++serial));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    previous_ = fs::current_path();
    fs::current_path(dir_);
  }
  ~FilesTest() override {
    platform::InjectFileFault(platform::DosError::None);
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  const fs::path& dir() const { return dir_; }
  std::string DirText() const { return dir_.string(); }
  // The directory as the dialogs' fields take it: capitals, "\" for "/".
  std::string TypedDir() const {
    std::string typed = DirText();
    for (char& c : typed) {
      if (c == '/') c = '\\';
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return typed;
  }

  void Type(const std::string& text) { console.PushText(text); }

 private:
  fs::path dir_;
  fs::path previous_;
};

}  // namespace mz::testing
