#include "platform/serial_port.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/dos_error.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

// A pseudo-terminal pair: the port opens the slave side, the test plays the
// radio on the master side.
class PtyPair {
 public:
  PtyPair() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return;
    slavePath_ = ::ptsname(master_);
    // Held open by the test so that the slave's settings can be read back
    // here after the port has set them (they belong to the line, not the fd).
    observer_ = ::open(slavePath_.c_str(), O_RDWR | O_NOCTTY);
  }
  ~PtyPair() {
    CloseMaster();
    if (observer_ >= 0) ::close(observer_);
  }
  bool ok() const { return master_ >= 0 && observer_ >= 0; }
  const std::string& slavePath() const { return slavePath_; }
  void Send(const std::string& bytes) { ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
  std::string Receive(std::size_t count) {
    std::string got;
    char buf[256];
    const auto until = std::chrono::steady_clock::now() + 2s;
    while (got.size() < count && std::chrono::steady_clock::now() < until) {
      const ssize_t n = ::read(master_, buf, sizeof buf);
      if (n > 0) got.append(buf, static_cast<std::size_t>(n));
    }
    return got;
  }
  termios LineSettings() const {
    termios t{};
    ::tcgetattr(observer_, &t);
    return t;
  }
  void CloseMaster() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
  }

 private:
  int master_ = -1;
  int observer_ = -1;
  std::string slavePath_;
};

int WaitFor(SerialPort& port, int count) {
  const auto until = std::chrono::steady_clock::now() + 2s;
  int waiting = 0;
  while ((waiting = port.Waiting(20ms)) < count && std::chrono::steady_clock::now() < until) {
  }
  return waiting;
}

class SerialRoundTrip : public ::testing::TestWithParam<StopBits> {};

TEST_P(SerialRoundTrip, SettingsAndBytesBothWays) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  SerialPort port;
  port.OpenDevice(pty.slavePath(), GetParam());
  ASSERT_TRUE(port.IsOpen());

  const termios t = pty.LineSettings();
  EXPECT_EQ(cfgetispeed(&t), B9600);
  EXPECT_EQ(cfgetospeed(&t), B9600);
  EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
  EXPECT_EQ(t.c_cflag & PARENB, 0u);
  EXPECT_EQ((t.c_cflag & CSTOPB) != 0, GetParam() == StopBits::Two);
  EXPECT_EQ(t.c_cflag & CRTSCTS, 0u);
  EXPECT_NE(t.c_cflag & CLOCAL, 0u);
  EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u);
  EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
  EXPECT_EQ(fcntl(WakeDescriptors().empty() ? -1 : WakeDescriptors().back(), F_GETFL) & O_NONBLOCK, O_NONBLOCK);

  // Every byte value passes untouched, including CR, XON/XOFF and 0xFF.
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  port.Write(all);
  EXPECT_EQ(pty.Receive(all.size()), all);

  pty.Send("\x01" "14" "0040\r");
  ASSERT_EQ(WaitFor(port, 8), 8);
  EXPECT_EQ(port.Read(3), "\x01" "14");
  EXPECT_EQ(port.ReadAll(), "0040\r");
  EXPECT_EQ(port.Waiting(), 0);
}

INSTANTIATE_TEST_SUITE_P(StopBits, SerialRoundTrip, ::testing::Values(StopBits::One, StopBits::Two),
                         [](const auto& info) { return info.param == StopBits::One ? "8N1" : "8N2"; });

TEST(SerialPort, OpenPortIsWatchedByIdleWaitsUntilClosed) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  SerialPort port;
  port.OpenDevice(pty.slavePath());
  ASSERT_EQ(WakeDescriptors().size(), 1u);
  SerialPort moved = std::move(port);
  EXPECT_FALSE(port.IsOpen());
  EXPECT_TRUE(moved.IsOpen());
  moved.Close();
  moved.Close();  // closing a closed port is fine
  EXPECT_TRUE(WakeDescriptors().empty());
}

TEST(SerialPort, LineGoneIsADeviceIoError) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  SerialPort port;
  port.OpenDevice(pty.slavePath());
  pty.Send("AB");
  ASSERT_EQ(WaitFor(port, 2), 2);
  pty.CloseMaster();
  // What arrived before the hang-up is still delivered; then the failure.
  EXPECT_EQ(port.ReadAll(), "AB");
  try {
    port.Waiting(50ms);
    FAIL() << "no error for a line that is gone";
  } catch (const DosException& e) {
    EXPECT_EQ(e.code(), DosError::DeviceIoError);
  }
}

TEST(SerialPort, WriteThatNobodyTakesFailsInsteadOfHanging) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  SerialPort port;
  port.OpenDevice(pty.slavePath());
  const auto start = std::chrono::steady_clock::now();
  try {
    port.Write(std::string(256 * 1024, 'x'));
    FAIL() << "256 KiB went into a pty that nobody reads";
  } catch (const DosException& e) {
    EXPECT_EQ(e.code(), DosError::DeviceIoError);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

TEST(SerialPort, DropInputForgetsWhatArrived) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  SerialPort port;
  port.OpenDevice(pty.slavePath());
  pty.Send("stale");
  ASSERT_GT(WaitFor(port, 5), 0);
  port.DropInput();
  EXPECT_EQ(port.Waiting(50ms), 0);
}

TEST(SerialPort, FailuresToOpenAreDeviceUnavailableAndNameTheDevice) {
  const std::string missing = "/dev/radio-test-no-such-port";
  SerialPort port;
  try {
    port.OpenDevice(missing);
    FAIL();
  } catch (const DosException& e) {
    EXPECT_EQ(e.code(), DosError::DeviceUnavailable);
    EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
  }
  try {
    port.OpenDevice("/dev/null");  // exists, but is no serial line
    FAIL();
  } catch (const DosException& e) {
    EXPECT_EQ(e.code(), DosError::DeviceUnavailable);
    EXPECT_NE(std::string(e.what()).find("/dev/null"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(port.IsOpen());
  EXPECT_THROW(port.Waiting(), DosException);
  EXPECT_THROW(port.Write("x"), DosException);
}

// What the port asks of its modem lines, in place of the ioctl.
struct ModemLineCalls {
  struct Call {
    int fd;
    unsigned long request;
    int bits;
  };
  explicit ModemLineCalls(int refusal = 0) {
    SetModemLineCall([this, refusal](int fd, unsigned long request, int bits) {
      calls.push_back({fd, request, bits});
      if (refusal == 0) return 0;
      errno = refusal;
      return -1;
    });
  }
  ~ModemLineCalls() { SetModemLineCall({}); }
  std::vector<Call> calls;
};

TEST(SerialPort, EveryOpenClearsRtsAndLeavesDtrAlone) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  ModemLineCalls lines;
  SerialPort port;
  port.OpenDevice(pty.slavePath());
  port.OpenDevice(pty.slavePath());  // a reopen, as after a lost line
  ASSERT_EQ(lines.calls.size(), 2u);
  for (const auto& call : lines.calls) {
    EXPECT_GE(call.fd, 0);
    EXPECT_EQ(call.request, static_cast<unsigned long>(TIOCMBIC));
    EXPECT_EQ(call.bits, TIOCM_RTS);
  }
}

// Clearing RTS is a courtesy to the cable: a port that has no modem lines
// or whose driver refuses the call in any way still opens, silently.
TEST(SerialPort, APortThatRefusesTheRtsClearStillOpens) {
  for (int refusal : {ENOTTY, EINVAL, EIO, EOPNOTSUPP, EPERM}) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    ModemLineCalls lines(refusal);
    SerialPort port;
    EXPECT_NO_THROW(port.OpenDevice(pty.slavePath())) << std::strerror(refusal);
    EXPECT_TRUE(port.IsOpen()) << std::strerror(refusal);
    EXPECT_EQ(lines.calls.size(), 1u);
    port.Write("x");
    EXPECT_EQ(pty.Receive(1), "x");
  }
  // The real call on a pseudo-terminal, which has no modem lines.
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  SerialPort port;
  EXPECT_NO_THROW(port.OpenDevice(pty.slavePath()));
}

// The port is the program's alone, even for a user (root) whom the
// exclusive mode of the line doesn't stop: a second open of the same device,
// in this program or another, is refused as a port in use until the first
// is closed.
TEST(SerialPort, ASecondOpenOfThePortIsRefusedAsBusy) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  SerialPort first;
  first.OpenDevice(pty.slavePath());
  SerialPort second;
  try {
    second.OpenDevice(pty.slavePath());
    FAIL() << "the port was opened twice";
  } catch (const DosException& e) {
    EXPECT_EQ(e.code(), DosError::DeviceUnavailable);
    EXPECT_EQ(std::string(e.what()), pty.slavePath() + " is in use by another program");
  }
  EXPECT_FALSE(second.IsOpen());
  EXPECT_TRUE(first.IsOpen());
  // The refused open changed nothing for the first.
  first.Write("ok");
  EXPECT_EQ(pty.Receive(2), "ok");
  first.Close();
  EXPECT_NO_THROW(second.OpenDevice(pty.slavePath()));
  EXPECT_TRUE(second.IsOpen());
}

class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) ::setenv(name, value, 1); else ::unsetenv(name);
  }
  ~EnvVar() {
    if (old_) ::setenv(name_, old_->c_str(), 1); else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SerialPort, DevicePathsComeFromTheEnvironment) {
  {
    EnvVar com1("RADIO_COM1", nullptr);
    EnvVar com2("RADIO_COM2", "");
    EXPECT_EQ(SerialDevicePath(1), "/dev/ttyS0");
    EXPECT_EQ(SerialDevicePath(2), "/dev/ttyS1");
  }
  {
    EnvVar com1("RADIO_COM1", "/dev/ttyUSB0");
    EnvVar com2("RADIO_COM2", "/dev/pts/7");
    EXPECT_EQ(SerialDevicePath(1), "/dev/ttyUSB0");
    EXPECT_EQ(SerialDevicePath(2), "/dev/pts/7");
  }
  EXPECT_EQ(SerialDevicePath(3), "");
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  EnvVar com2("RADIO_COM2", pty.slavePath().c_str());
  SerialPort port;
  port.Open(2, StopBits::Two);
  EXPECT_EQ(port.DevicePath(), pty.slavePath());
  SerialPort none;
  EXPECT_THROW(none.Open(3), DosException);
}

}  // namespace
}  // namespace platform
