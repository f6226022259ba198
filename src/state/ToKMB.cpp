#include "state/ToKMB.h"

#include <algorithm>

#include "state/DecimalText.h"

namespace {

// Suffix of 1000^k for k = 1 to 30. Upper-case K, M, B, T come first; the lower-case k and m
// further on are different rows.
constexpr std::string_view kSuffixes = "KMBTabcdefghijklmnopqrstuvwxyz";
constexpr size_t kRows = kSuffixes.size();
static_assert(kRows == 30);

// The player's choice, for every display of an amount (set from the settings).
ToKMB::Notation gNotation = ToKMB::Notation::letters;

// The first `integerDigits` digits, then two decimals rounded half away from zero on the next
// digit, trailing zeros dropped: ("123456", 3) -> "123.46", ("999995", 3) -> "1000". Works on
// the digits themselves: dividing by a power of ten only moves the decimal point.
std::string Rounded(std::string_view digits, size_t integerDigits) {
  std::string text;
  text.reserve(integerDigits + 5);
  text.append(digits.substr(0, integerDigits + 2));
  if (digits[integerDigits + 2] >= '5') {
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
  return text;
}

}  // namespace

void ToKMB::SetNotation(Notation notation) { gNotation = notation; }

ToKMB::Notation ToKMB::notation() { return gNotation; }

std::string ToKMB::GetNumber(std::string_view positiveString) { return GetNumber(positiveString, gNotation); }

std::string ToKMB::GetNumber(std::string_view positiveString, Notation notation) {
  const DecimalText value = DecimalText::Read(positiveString);
  const size_t n = value.digits.size();
  if (value.negative || n <= 3) {
    std::string plain;
    plain.reserve(n + 1);
    if (value.negative) plain += '-';
    plain += value.digits;
    return plain;
  }

  if (notation == Notation::scientific) {
    size_t exponent = n - 1;
    std::string mantissa = Rounded(value.digits, 1);
    // 9.995e5 rounds up to 10: written as 1e6.
    if (mantissa.size() >= 2 && mantissa[1] != '.') {
      mantissa = "1";
      ++exponent;
    }
    return mantissa + 'e' + std::to_string(exponent);
  }

  // The row is fixed before rounding, so 999999 shows as 1000K rather than 1M.
  const size_t k = std::min(kRows, (n - 1) / 3);
  return Rounded(value.digits, n - 3 * k) + kSuffixes[k - 1];
}
