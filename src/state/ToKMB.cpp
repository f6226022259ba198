#include "state/ToKMB.h"

#include <algorithm>

#include "state/DecimalText.h"

namespace {

// Suffix of 1000^k for k = 1 to 30. Upper-case K, M, B, T come first; the lower-case k and m
// further on are different rows.
constexpr std::string_view kSuffixes = "KMBTabcdefghijklmnopqrstuvwxyz";
constexpr size_t kRows = kSuffixes.size();
static_assert(kRows == 30);

}  // namespace

// Works on the digits themselves: dividing by 1000^k only moves the decimal point, so the row,
// the rounding and the carries need no big-number arithmetic.
std::string ToKMB::GetNumber(std::string_view positiveString) {
  const DecimalText value = DecimalText::Read(positiveString);
  const size_t n = value.digits.size();
  if (value.negative || n <= 3) {
    std::string plain;
    plain.reserve(n + 1);
    if (value.negative) plain += '-';
    plain += value.digits;
    return plain;
  }

  // The row is fixed before rounding, so 999999 shows as 1000K rather than 1M.
  const size_t k = std::min(kRows, (n - 1) / 3);
  const size_t integerDigits = n - 3 * k;

  // The integer part and two decimals, then rounded on the third decimal.
  std::string text;
  text.reserve(integerDigits + 5);
  text.append(value.digits.substr(0, integerDigits + 2));
  if (value.digits[integerDigits + 2] >= '5') {
    size_t i = text.size();
    while (i > 0 && text[i - 1] == '9') text[--i] = '0';
    if (i == 0) {
      text.insert(text.begin(), '1');
    } else {
      ++text[i - 1];
    }
  }

  const char tenths = text[text.size() - 2];
  const char hundredths = text.back();
  text.resize(text.size() - 2);
  if (hundredths != '0') {
    text += '.';
    text += tenths;
    text += hundredths;
  } else if (tenths != '0') {
    text += '.';
    text += tenths;
  }
  text += kSuffixes[k - 1];
  return text;
}
