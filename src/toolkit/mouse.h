#pragma once
// The mouse: a thin layer over the driver's services. Whether a driver is
// there is decided once, on the first call; without one every operation does
// nothing and the toolkit works from the keyboard alone.

#include <cstdint>

namespace toolkit {

// Performs a driver call with the function number and the three argument
// words, and returns the driver's four result words in the same variables.
void CallMouseDriver(int& func, int& w2, int& w3, int& w4);

void ResetMouse();
void ShowMousePointer();
void HideMousePointer();
// Row and column of the pointer's cell (from 1) and the two buttons (-1 down,
// 0 up). Without a driver both buttons are up and row/col are left alone.
void ReadMouse(int& row, int& col, int& leftDown, int& rightDown);
// Keeps the pointer inside a rectangle of cells.
void SetMouseArea(int row1, int col1, int row2, int col2);

bool MouseDriverPresent();
// Forgets the driver test (for tests that start a new console).
void ForgetMouseDriver();

// Hides the pointer for the lifetime of the object: every screen write of the
// toolkit is bracketed so.
class MouseHidden {
 public:
  MouseHidden() { HideMousePointer(); }
  ~MouseHidden() { ShowMousePointer(); }
  MouseHidden(const MouseHidden&) = delete;
  MouseHidden& operator=(const MouseHidden&) = delete;
};

}  // namespace toolkit
