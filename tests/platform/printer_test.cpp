#include "platform/printer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace platform {
namespace {

namespace fs = std::filesystem;

class PrinterTarget {
 public:
  PrinterTarget() {
    std::string pattern = (fs::temp_directory_path() / "lpt1.XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
  }
  ~PrinterTarget() {
    ClosePrinter();
    PrinterStatus();  // takes a failure the test left latched
    ::unsetenv("RADIO_LPT1");
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string File(const std::string& name) const { return dir_ + "/" + name; }
  void Set(const std::string& target) const { ::setenv("RADIO_LPT1", target.c_str(), 1); }
  std::string Contents(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  std::string dir_;
};

constexpr std::uint8_t Ready = printer_status::NotBusy | printer_status::Selected;
constexpr std::uint8_t FaultBits = printer_status::IoError | printer_status::TimeOut | printer_status::OutOfPaper;

TEST(Printer, FileTargetIsAppendedTo) {
  PrinterTarget lpt;
  lpt.Set(lpt.File("out.prn"));
  EXPECT_EQ(PrinterStatus(), Ready);
  ASSERT_EQ(LPrint("  \r\n"), DosError::None);  // LPRINT opens the printer itself
  ASSERT_EQ(LPrint("page 1\r\n\f"), DosError::None);
  ASSERT_EQ(ClosePrinter(), DosError::None);
  ASSERT_EQ(OpenPrinter(), DosError::None);
  ASSERT_EQ(LPrint("again\r\n"), DosError::None);
  ASSERT_EQ(ClosePrinter(), DosError::None);
  EXPECT_EQ(ClosePrinter(), DosError::None);
  EXPECT_EQ(lpt.Contents("out.prn"), "  \r\npage 1\r\n\fagain\r\n");
}

TEST(Printer, TargetThatCannotBeOpenedIsAFault) {
  PrinterTarget lpt;
  lpt.Set(lpt.File("no-such-dir/out.prn"));
  EXPECT_NE(PrinterStatus() & FaultBits, 0);
  EXPECT_NE(LPrint("x"), DosError::None);
  EXPECT_NE(LPrint("y"), DosError::None);
  EXPECT_NE(PrinterStatus() & FaultBits, 0);
  ClosePrinter();
  lpt.Set("|radio-test-no-such-spooler -d lp0");
  EXPECT_NE(PrinterStatus() & FaultBits, 0);
  EXPECT_EQ(OpenPrinter(), DosError::DeviceUnavailable);
}

TEST(Printer, PipeFeedsTheCommandAndReportsItsFailure) {
  PrinterTarget lpt;
  lpt.Set("|cat > '" + lpt.File("piped.prn") + "'");
  EXPECT_EQ(PrinterStatus(), Ready);
  ASSERT_EQ(LPrint("line\r\n"), DosError::None);
  ASSERT_EQ(ClosePrinter(), DosError::None);
  EXPECT_EQ(lpt.Contents("piped.prn"), "line\r\n");

  lpt.Set("|exit 3");
  ASSERT_EQ(OpenPrinter(), DosError::None);
  LPrint("x");
  EXPECT_NE(ClosePrinter(), DosError::None);
  EXPECT_NE(PrinterStatus() & FaultBits, 0);  // the error handler still finds it

  // A command that stops reading: the write fails, the program lives on.
  lpt.Set("|true");
  ASSERT_EQ(OpenPrinter(), DosError::None);
  DosError error = DosError::None;
  for (int i = 0; i < 64 && error == DosError::None; ++i) error = LPrint(std::string(64 * 1024, 'x'));
  EXPECT_EQ(error, DosError::DeviceIoError);
  ClosePrinter();
}

}  // namespace
}  // namespace platform
