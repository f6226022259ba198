#include "state/ToKMB.h"

#include <algorithm>
#include <cstddef>

#include "state/DecimalText.h"

namespace {

// Suffix of 1000^k for k = 1 to 30. Upper-case K, M, B, T come first; the lower-case k and m
// further on are different rows.
constexpr std::string_view kSuffixes = "KMBTabcdefghijklmnopqrstuvwxyz";
constexpr size_t kRows = kSuffixes.size();
static_assert(kRows == 30);

// The player's choice, for every display of an amount (set from the settings).
ToKMB::Notation gNotation = ToKMB::Notation::letters;

// The first `integerDigits` digits, then `decimals` decimals rounded half away from zero on the
// next digit, trailing zeros dropped: ("123456", 3, 2) -> "123.46", ("999995", 3, 2) -> "1000".
// Works on the digits themselves: dividing by a power of ten only moves the decimal point.
// `digits` holds at least integerDigits + decimals + 1 digits.
std::string Rounded(std::string_view digits, size_t integerDigits, size_t decimals) {
  std::string text;
  text.reserve(integerDigits + decimals + 3);
  text.append(digits.substr(0, integerDigits + decimals));
  if (digits[integerDigits + decimals] >= '5') {
    size_t i = text.size();
    while (i > 0 && text[i - 1] == '9') text[--i] = '0';
    if (i == 0) {
      text.insert(text.begin(), '1');
    } else {
      ++text[i - 1];
    }
  }

  size_t fractionEnd = text.size();
  const size_t point = fractionEnd - decimals;
  while (fractionEnd > point && text[fractionEnd - 1] == '0') --fractionEnd;
  if (fractionEnd == point) {
    text.resize(point);
  } else {
    text.resize(fractionEnd);
    text.insert(text.begin() + static_cast<std::ptrdiff_t>(point), '.');
  }
  return text;
}

// `mantissa` times ten to `exponent`, as "1.23e6". The mantissa has at most `wholeDigits`
// digits before its point (1 in scientific notation, 3 in engineering); one that rounded up past
// them (9.995e5 to 10, 999.5e3 to 1000) is written as 1 with the exponent that follows: 1e6.
std::string WithExponent(std::string mantissa, size_t exponent, size_t wholeDigits) {
  const size_t whole = std::min(mantissa.find('.'), mantissa.size());
  if (whole > wholeDigits) {
    mantissa = "1";
    exponent += wholeDigits;
  }
  return mantissa + 'e' + std::to_string(exponent);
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

  // Both notations with an exponent show three significant digits.
  if (notation == Notation::scientific) return WithExponent(Rounded(value.digits, 1, 2), n - 1, 1);
  if (notation == Notation::engineering) {
    const size_t exponent = (n - 1) / 3 * 3;
    const size_t integerDigits = n - exponent;
    return WithExponent(Rounded(value.digits, integerDigits, 3 - integerDigits), exponent, 3);
  }

  // The row is fixed before rounding, so 999999 shows as 1000K rather than 1M.
  const size_t k = std::min(kRows, (n - 1) / 3);
  return Rounded(value.digits, n - 3 * k, 2) + kSuffixes[k - 1];
}
