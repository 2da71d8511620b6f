#include "platform/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/console.h"
#include "platform/dos_error.h"
#include "platform/fd_io.h"
#include "platform/terminal_console.h"

namespace platform {
namespace {

// A line that takes no byte for this long is taken to be gone. At 9600 baud
// the driver's buffer empties in well under a second.
constexpr std::chrono::milliseconds WriteStall{2000};
// What is read ahead from the device before the program takes it; beyond this
// the kernel keeps the rest.
constexpr std::size_t ReadAhead = 64 * 1024;

std::string ErrnoText(int err) { return std::strerror(err); }

ModemLineCall& ModemLines() {
  static ModemLineCall call;
  return call;
}

int ChangeModemLines(int fd, unsigned long request, int bits) {
  if (ModemLines()) return ModemLines()(fd, request, bits);
  return ::ioctl(fd, request, &bits);
}

[[noreturn]] void ThrowOpenFailure(const std::string& path, int err) {
  switch (err) {
    case EACCES:
    case EPERM:
      throw DosException(DosError::DeviceUnavailable,
                         "No access to " + path +
                             ": the user needs read and write permission for it "
                             "(on Debian, membership of the dialout group)");
    case EBUSY:
      throw DosException(DosError::DeviceUnavailable, path + " is in use by another program");
    case ENOENT:
    case ENODEV:
    case ENXIO:
      throw DosException(DosError::DeviceUnavailable, path + " does not exist");
    default:
      throw DosException(DosError::DeviceUnavailable, "Cannot open " + path + ": " + ErrnoText(err));
  }
}

}  // namespace

void SetModemLineCall(ModemLineCall call) { ModemLines() = std::move(call); }

std::string SerialDevicePath(int comPort) {
  const char* name = comPort == 1 ? "RADIO_COM1" : comPort == 2 ? "RADIO_COM2" : nullptr;
  if (name == nullptr) return "";
  const char* value = std::getenv(name);
  if (value != nullptr && *value != '\0') return value;
  return comPort == 1 ? "/dev/ttyS0" : "/dev/ttyS1";
}

SerialPort::~SerialPort() { Close(); }

SerialPort::SerialPort(SerialPort&& other) noexcept
    : fd_(other.fd_), path_(std::move(other.path_)), buffer_(std::move(other.buffer_)),
      lineGone_(other.lineGone_) {
  other.fd_ = -1;
  other.lineGone_ = false;
}

SerialPort& SerialPort::operator=(SerialPort&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    path_ = std::move(other.path_);
    buffer_ = std::move(other.buffer_);
    lineGone_ = other.lineGone_;
    other.fd_ = -1;
    other.lineGone_ = false;
  }
  return *this;
}

void SerialPort::Open(int comPort, StopBits stopBits) {
  const std::string path = SerialDevicePath(comPort);
  if (path.empty()) {
    throw DosException(DosError::DeviceUnavailable, "COM" + std::to_string(comPort) + " does not exist");
  }
  OpenDevice(path, stopBits);
}

void SerialPort::OpenDevice(const std::string& path, StopBits stopBits) {
  Close();
  FlushScreen();  // an adapter can take a while to open and set up
  // Non-blocking from the start, so that neither the open nor a read waits
  // for a carrier the radio's cable doesn't have.
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) ThrowOpenFailure(path, errno);

  auto fail = [&](const std::string& why) {
    ::close(fd);
    throw DosException(DosError::DeviceUnavailable, path + ": " + why);
  };
  if (!::isatty(fd)) fail("not a serial port");
  // The exclusive mode of the line keeps other programs off, except those
  // of root; the lock keeps off every program that opens ports this way,
  // this one included. It goes with the descriptor.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    ::close(fd);
    ThrowOpenFailure(path, EBUSY);
  }
  if (::ioctl(fd, TIOCEXCL) != 0) fail("cannot be opened exclusively: " + ErrnoText(errno));

  termios tio{};
  if (::tcgetattr(fd, &tio) != 0) fail("cannot read the line settings: " + ErrnoText(errno));
  ::cfmakeraw(&tio);
  tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK | ISTRIP);
  tio.c_iflag |= IGNBRK;
  tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  tio.c_cflag |= CS8 | CLOCAL | CREAD;
  if (stopBits == StopBits::Two) tio.c_cflag |= CSTOPB;
  // With O_NONBLOCK, VMIN 1 makes an empty read EAGAIN; VMIN 0 would make it
  // return 0, the same as the end of file of a line that is gone.
  tio.c_cc[VMIN] = 1;
  tio.c_cc[VTIME] = 0;
  if (::cfsetispeed(&tio, B9600) != 0 || ::cfsetospeed(&tio, B9600) != 0) fail("cannot set 9600 baud");
  if (::tcsetattr(fd, TCSANOW, &tio) != 0) fail("cannot set the line: " + ErrnoText(errno));

  // tcsetattr succeeds when any one of the settings was taken: read them back.
  termios got{};
  if (::tcgetattr(fd, &got) != 0) fail("cannot read the line settings: " + ErrnoText(errno));
  const tcflag_t wanted = CS8 | CLOCAL | CREAD | (stopBits == StopBits::Two ? CSTOPB : 0);
  const tcflag_t checked = CSIZE | PARENB | CSTOPB | CRTSCTS | CLOCAL | CREAD;
  if (::cfgetispeed(&got) != B9600 || ::cfgetospeed(&got) != B9600 || (got.c_cflag & checked) != wanted ||
      (got.c_iflag & (IXON | IXOFF)) != 0) {
    fail(std::string("does not take 9600 baud, 8 data bits, no parity, ") +
         (stopBits == StopBits::Two ? "2" : "1") + " stop bit(s)");
  }
  // The open raises RTS and DTR (and so may the speed set from 0 baud); RTS
  // is suppressed, for a cable that takes power or a control line from it.
  // That is a courtesy to the cable, not a condition of the open: a port
  // without modem lines (a pseudo-terminal) or whose driver refuses the call
  // is used as it is.
  ChangeModemLines(fd, TIOCMBIC, TIOCM_RTS);

  fd_ = fd;
  path_ = path;
  buffer_.clear();
  lineGone_ = false;
  AddWakeDescriptor(fd_);
}

void SerialPort::Close() noexcept {
  if (fd_ < 0) return;
  RemoveWakeDescriptor(fd_);
  ::ioctl(fd_, TIOCNXCL);
  ::close(fd_);
  fd_ = -1;
  buffer_.clear();
  lineGone_ = false;
}

void SerialPort::RequireOpen() const {
  if (fd_ < 0) throw DosException(DosError::DeviceUnavailable, "The serial port is not open");
}

void SerialPort::Fill() {
  RequireOpen();
  char chunk[1024];
  while (!lineGone_ && buffer_.size() < ReadAhead) {
    const ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n > 0) {
      buffer_.append(chunk, static_cast<std::size_t>(n));
      LineWasRead(fd_);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    // End of file or EIO: the cable or the device went away. What arrived
    // before stays readable; the failure comes once it has been taken.
    lineGone_ = true;
  }
  if (lineGone_ && buffer_.empty()) {
    throw DosException(DosError::DeviceIoError, "The line on " + path_ + " is gone");
  }
}

int SerialPort::Waiting(std::chrono::milliseconds wait) {
  Fill();
  if (buffer_.empty() && wait.count() > 0) {
    FlushScreen();
    WaitForDevice(fd_, POLLIN, wait);
    Fill();
  }
  return static_cast<int>(buffer_.size());
}

std::string SerialPort::Read(int count) {
  if (count <= 0) return "";
  if (buffer_.size() < static_cast<std::size_t>(count)) Fill();
  const std::size_t n = std::min(buffer_.size(), static_cast<std::size_t>(count));
  std::string taken = buffer_.substr(0, n);
  buffer_.erase(0, n);
  return taken;
}

std::string SerialPort::ReadAll() {
  Fill();
  std::string taken;
  taken.swap(buffer_);
  return taken;
}

void SerialPort::Write(std::string_view text) {
  RequireOpen();
  ThrowPendingStop();
  switch (WriteAll(fd_, text, WriteStall)) {
    case WriteResult::Done: return;
    case WriteResult::Stalled:
      throw DosException(DosError::DeviceIoError, "Nothing could be sent on " + path_);
    case WriteResult::Failed:
      throw DosException(DosError::DeviceIoError, "Cannot send on " + path_ + ": " + ErrnoText(errno));
  }
}

void SerialPort::DropInput() {
  RequireOpen();
  ::tcflush(fd_, TCIFLUSH);
  LineWasRead(fd_);
  buffer_.clear();
}

}  // namespace platform
