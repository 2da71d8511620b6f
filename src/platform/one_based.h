#pragma once
// Fixed-size tables indexed the way the radio's data is numbered: from 1 (or
// from another first index) up to a last index, with every index checked.

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace platform {

template <typename T, int Last, int First = 1>
class Table {
  static_assert(Last >= First, "a table holds at least one entry");

 public:
  static constexpr int first = First;
  static constexpr int last = Last;
  static constexpr std::size_t size = static_cast<std::size_t>(Last - First + 1);

  constexpr T& operator[](int index) { return items_[Offset(index)]; }
  constexpr const T& operator[](int index) const { return items_[Offset(index)]; }

  static constexpr bool Contains(int index) { return index >= First && index <= Last; }

  constexpr void Fill(const T& value) { items_.fill(value); }

  constexpr auto begin() { return items_.begin(); }
  constexpr auto end() { return items_.end(); }
  constexpr auto begin() const { return items_.begin(); }
  constexpr auto end() const { return items_.end(); }

  friend constexpr bool operator==(const Table&, const Table&) = default;

 private:
  static constexpr std::size_t Offset(int index) {
    if (!Contains(index)) {
      throw std::out_of_range("table index " + std::to_string(index) + " outside " +
                              std::to_string(First) + ".." + std::to_string(Last));
    }
    return static_cast<std::size_t>(index - First);
  }

  std::array<T, size> items_{};
};

}  // namespace platform
