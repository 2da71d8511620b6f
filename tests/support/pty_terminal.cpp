/*
 * Opens a pseudo-terminal, installs a console on its slave side, and writes a test's keys and
 * mouse reports to the master.
 */
#include "support/pty_terminal.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include "platform/console.h"

namespace testsupport {

PtyTerminal::PtyTerminal(int rows, int cols) {
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(cols);
  if (::openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) {
    ADD_FAILURE() << "no pseudo-terminal";
    return;
  }
  // In the default mode the line would echo typed bytes, hold them until a newline and turn \x03
  // into a signal.
  termios raw{};
  ::tcgetattr(slave_, &raw);
  ::cfmakeraw(&raw);
  ::tcsetattr(slave_, TCSANOW, &raw);
  console_ = std::make_unique<platform::TerminalConsole>(slave_, slave_, "radio", true);
  platform::SetActiveConsole(console_.get());
  platform::ResetConsoleState();
}

PtyTerminal::~PtyTerminal() {
  // The active console is cleared before the object it points to is destroyed, and the slave is
  // closed only after the console using it.
  platform::SetActiveConsole(nullptr);
  console_.reset();
  CloseMaster();
  if (slave_ >= 0) ::close(slave_);
}

void PtyTerminal::Type(const std::string& bytes) {
  ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

// Resetting to -1 lets the destructor call this again after a test has hung up.
void PtyTerminal::CloseMaster() {
  if (master_ >= 0) ::close(master_);
  master_ = -1;
}

namespace {
// The report puts the column before the row: Report(35, 5, 12, 'M') gives ESC [<35;12;5M.
std::string Report(int code, int row, int col, char final) {
  return "\x1b[<" + std::to_string(code) + ";" + std::to_string(col) + ";" + std::to_string(row) + final;
}
}  // namespace

// 32 marks motion and 3 no button, so 35; a drag adds 0 for the left button.
std::string MouseMoveReport(int row, int col) { return Report(35, row, col, 'M'); }
std::string MouseDragReport(int row, int col) { return Report(32, row, col, 'M'); }
std::string MousePressReport(int row, int col) { return Report(0, row, col, 'M'); }
std::string MouseReleaseReport(int row, int col) { return Report(0, row, col, 'm'); }

}  // namespace testsupport
