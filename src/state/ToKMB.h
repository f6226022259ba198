#pragma once
#include <string>
#include <string_view>

// The compact display of an energy amount: 1.5K, 12.07M, 3z.
class ToKMB {
 public:
  // `positiveString` is the decimal text of a BigNum (a leading "-" and surrounding white space
  // are accepted). Values of 999 or less, and every negative value, come back as plain digits;
  // larger ones are divided by the largest power of 1000 in the table, rounded half away from
  // zero to two decimals, with trailing zeros dropped, plus the suffix of that power.
  // Throws ParseError for text that is not a whole number.
  static std::string GetNumber(std::string_view positiveString);
};
