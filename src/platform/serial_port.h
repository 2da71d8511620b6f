#pragma once
// COM1 and COM2. The device behind each comes from RADIO_COM1 / RADIO_COM2
// (default /dev/ttyS0 and /dev/ttyS1), so a USB cable or a pseudo-terminal
// serves as well as a built-in port. The line is raw 9600 baud, 8 data bits,
// no parity, one or two stop bits, no flow control, CLOCAL, opened for this
// program alone (the line's exclusive mode and a lock on the device: a second
// open, by this program or another, is refused as in use), with RTS cleared
// where the port lets it be (DTR stays as the open leaves it).
//
// Failures are thrown as DosException: DeviceUnavailable when the port can't
// be opened or set (detail names the device; a permission failure says the
// user needs access to it), DeviceIoError when the line is gone (end of file
// or EIO on a read, a failed write).

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class StopBits { One = 1, Two = 2 };

std::string SerialDevicePath(int comPort);  // 1 or 2

// The call that changes a port's modem lines, ioctl(fd, request, &bits) with
// TIOCMBIC or TIOCMBIS: -1 with errno set when the port refuses. Tests put
// their own in its place to see what every open asks of the port; an empty
// one puts ioctl back.
using ModemLineCall = std::function<int(int fd, unsigned long request, int bits)>;
void SetModemLineCall(ModemLineCall call);

class SerialPort {
 public:
  SerialPort() = default;
  ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;
  SerialPort(SerialPort&& other) noexcept;
  SerialPort& operator=(SerialPort&& other) noexcept;

  // Opens COM1 or COM2 at 9600 baud, 8 data bits, no parity.
  void Open(int comPort, StopBits stopBits = StopBits::One);
  // Opens a device path directly (tests and the tuning program's probes).
  void OpenDevice(const std::string& path, StopBits stopBits = StopBits::One);
  void Close() noexcept;  // closing a closed port is fine
  bool IsOpen() const { return fd_ >= 0; }
  const std::string& DevicePath() const { return path_; }

  // The count of characters waiting (LOC). When none is waiting it first waits
  // up to `wait` for the line (and flushes the screen before it does), so a
  // polling cycle costs time on the line, not CPU. A stop request ends the
  // wait and is thrown (StopSignal, see terminal_console.h).
  int Waiting(std::chrono::milliseconds wait = std::chrono::milliseconds{0});
  // Takes up to count waiting characters without waiting (INPUT$ of what LOC
  // reported).
  std::string Read(int count);
  std::string ReadAll();
  // Sends the whole text before it returns. After a stop request nothing is
  // sent until the request has been thrown (StopSignal).
  void Write(std::string_view text);
  // Drops whatever has arrived and not been read.
  void DropInput();

 private:
  int fd_ = -1;
  std::string path_;
  std::string buffer_;     // read from the device, not yet taken
  bool lineGone_ = false;  // end of file or EIO seen; thrown once buffer_ is empty
  void Fill();
  void RequireOpen() const;
};

}  // namespace platform
