#pragma once
// A terminal console on the slave side of a pseudo-terminal, installed as the
// active console; the test plays the terminal on the master side.

#include <memory>
#include <string>

#include "platform/terminal_console.h"

namespace testsupport {

class PtyTerminal {
 public:
  explicit PtyTerminal(int rows = 30, int cols = 100);
  ~PtyTerminal();
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  bool ok() const { return console_ != nullptr; }
  int master() const { return master_; }
  int slave() const { return slave_; }
  platform::TerminalConsole& console() { return *console_; }
  // What the terminal sends the program: keys as typed, mouse reports.
  void Type(const std::string& bytes);
  void CloseMaster();

 private:
  int master_ = -1;
  int slave_ = -1;
  std::unique_ptr<platform::TerminalConsole> console_;
};

// An xterm SGR mouse report (any-event tracking): a move with no button
// down, a move with the left button held, the left button pressed or
// released, at a 1-based cell.
std::string MouseMoveReport(int row, int col);
std::string MouseDragReport(int row, int col);
std::string MousePressReport(int row, int col);
std::string MouseReleaseReport(int row, int col);

}  // namespace testsupport
