#pragma once
#include <compare>
#include <string_view>

// A whole number in decimal, read without converting it: the sign and the significant digits of
// the text. BigNum and the compact display both start here, so both accept exactly the same texts.
class DecimalText {
 public:
  bool negative = false;
  // Digits without leading zeros; "0" for zero. Points into the text that was read.
  std::string_view digits;

  // Accepts surrounding white space and one leading "+" or "-", then at least one digit, and
  // nothing else. Throws ParseError naming the text otherwise. "-0" reads as zero, not negative.
  static DecimalText Read(std::string_view text);

  // The text without the white space around it; the same white space Read skips.
  static std::string_view TrimSpace(std::string_view text);

  // The numbers' order, from their digits: no BigNum is made for a comparison.
  friend std::strong_ordering operator<=>(const DecimalText& a, const DecimalText& b);
};
