#pragma once
#include <string>
#include <string_view>

// The compact display of an amount: 1.5K, 12.07M, 3z, or, for players who prefer it,
// scientific notation (1.5e3, 1.21e7, 3e90) or engineering notation, whose exponents go in
// threes (1.5e3, 12.1e6, 3e90). Every amount the game shows is written here.
class ToKMB {
 public:
  enum class Notation { letters, scientific, engineering };

  // `positiveString` is the decimal text of a BigNum (a leading "-" and surrounding white space
  // are accepted). Values of 999 or less, and every negative value, come back as plain digits;
  // larger ones are divided by the largest power of 1000 in the table, rounded half away from
  // zero to two decimals, with trailing zeros dropped, plus the suffix of that power. In the
  // scientific notation the value is divided by the largest power of ten instead, rounded the
  // same way, and followed by "e" and that power; in the engineering notation by the largest
  // power of ten whose exponent is a multiple of three, rounded to three significant digits
  // (12345 -> 12.3e3). Throws ParseError for text that is not a whole number.
  static std::string GetNumber(std::string_view positiveString);
  static std::string GetNumber(std::string_view positiveString, Notation notation);

  // The notation that GetNumber uses everywhere amounts are shown: the player's setting.
  static void SetNotation(Notation notation);
  static Notation notation();
};
