#pragma once
// Fixed-length text fields. Every text of the programming data has a width:
// a shorter value is padded with blanks on the right, a longer one is cut.
// FixedText<N> keeps that rule in its type, so whatever is assigned to a field
// (a literal, a std::string, a typed edit-field text) is stored padded or cut,
// and the data file, the print-outs and the radio image always see N
// characters. PadCut does the same for plain strings.

#include <array>
#include <string>
#include <string_view>

namespace mz {

// text padded with blanks on the right to width characters, or cut there.
std::string PadCut(std::string_view text, int width);
// text without its trailing blanks.
std::string TrimRight(std::string_view text);
// text without its leading blanks.
std::string TrimLeft(std::string_view text);
// text without blanks at either end.
std::string TrimBlanks(std::string_view text);

template <int N>
class FixedText {
  static_assert(N > 0, "a text field holds at least one character");

 public:
  static constexpr int width = N;

  constexpr FixedText() { chars_.fill(' '); }
  // Conversions from any text: the value is padded or cut to N characters.
  constexpr FixedText(std::string_view text) { Assign(text); }  // NOLINT: implicit on purpose
  constexpr FixedText(const char* text) : FixedText(std::string_view(text)) {}
  FixedText(const std::string& text) : FixedText(std::string_view(text)) {}
  template <int M>
  constexpr FixedText(const FixedText<M>& other) : FixedText(other.view()) {}

  // All N characters, blanks included.
  constexpr std::string_view view() const { return std::string_view(chars_.data(), N); }
  constexpr operator std::string_view() const { return view(); }
  std::string str() const { return std::string(view()); }
  // The value without its trailing blanks.
  std::string Trimmed() const { return TrimRight(view()); }
  constexpr bool IsBlank() const {
    for (char c : chars_) {
      if (c != ' ') return false;
    }
    return true;
  }

  // Character i (0-based) of the field.
  constexpr char At(int i) const { return chars_.at(static_cast<std::size_t>(i)); }

  // Compares as stored: "SYS1" equals "SYS1    ".
  friend constexpr bool operator==(const FixedText&, const FixedText&) = default;

 private:
  constexpr void Assign(std::string_view text) {
    chars_.fill(' ');
    for (std::size_t i = 0; i < text.size() && i < chars_.size(); ++i) chars_[i] = text[i];
  }

  std::array<char, N> chars_{};
};

}  // namespace mz
