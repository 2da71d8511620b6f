#pragma once
// Screen snapshots for the toolkit's tests: a rectangle of the screen as text
// (UTF-8) followed, after a blank line, by its attributes as two hex digits a
// cell (background, foreground), compared with a file under
// tests/data/toolkit. UPDATE_SNAPSHOTS=1 rewrites the file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/screen.h"

namespace toolkit::testing {

inline std::string Snapshot(int row1, int col1, int row2, int col2) {
  std::ostringstream shot;
  for (int r = row1; r <= row2; ++r) {
    for (int c = col1; c <= col2; ++c) shot << platform::Cp437ToUtf8(platform::GetCell(r, c).character);
    shot << "\n";
  }
  shot << "\n";
  static constexpr char Hex[] = "0123456789ABCDEF";
  for (int r = row1; r <= row2; ++r) {
    for (int c = col1; c <= col2; ++c) {
      const auto a = platform::GetCell(r, c).attribute;
      shot << Hex[a >> 4] << Hex[a & 15];
    }
    shot << "\n";
  }
  return shot.str();
}

inline void ExpectSnapshot(const std::string& name, const std::string& shot) {
  const char* dir = std::getenv("RADIO_TEST_DATA");
  const std::string path = std::string(dir ? dir : "tests/data") + "/toolkit/" + name;
  if (std::getenv("UPDATE_SNAPSHOTS")) std::ofstream(path) << shot;
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  std::stringstream expected;
  expected << in.rdbuf();
  EXPECT_EQ(shot, expected.str()) << "snapshot " << path;
}

// Every cell of the screen, to compare a screen before and after.
inline std::vector<platform::Cell> AllCells() {
  std::vector<platform::Cell> cells;
  for (int r = 1; r <= platform::ScreenRows; ++r)
    for (int c = 1; c <= platform::ScreenCols; ++c) cells.push_back(platform::GetCell(r, c));
  return cells;
}

// A screen where neighbouring cells differ in character and colour, so that a
// cell put back in the wrong place shows.
inline void FillPattern() {
  for (int r = 1; r <= platform::ScreenRows; ++r)
    for (int c = 1; c <= platform::ScreenCols; ++c)
      platform::PutCell(r, c, {static_cast<std::uint8_t>('a' + (r * 7 + c) % 26),
                               static_cast<std::uint8_t>(0x10 + (r + 3 * c) % 0x60)});
}

// The characters of a row from col1 to col2 (code page 437 bytes).
inline std::string Cells(int row, int col1, int col2) {
  return platform::ScreenRowText(row).substr(static_cast<std::size_t>(col1 - 1),
                                             static_cast<std::size_t>(col2 - col1 + 1));
}

inline std::uint8_t Attr(int row, int col) { return platform::GetCell(row, col).attribute; }

}  // namespace toolkit::testing
