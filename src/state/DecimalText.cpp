/*
 * Checks and trims a decimal text into a sign and a view of its digits, and orders two such
 * results without converting them. Read drops white space, sign and leading zeros in that order;
 * the comparison relies on that form, because it takes digit count for size.
 */
#include "state/DecimalText.h"

#include "state/ParseError.h"

namespace {

constexpr bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A character below '0' wraps to a large value: '/' gives 255, so one test covers both ends.
constexpr bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') <= 9; }

}  // namespace

std::string_view DecimalText::TrimSpace(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsSpace(text[begin])) ++begin;
  while (end > begin && IsSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

DecimalText DecimalText::Read(std::string_view text) {
  const std::string_view trimmed = TrimSpace(text);
  size_t begin = 0;
  const size_t end = trimmed.size();

  DecimalText result;
  if (begin < end && (trimmed[begin] == '+' || trimmed[begin] == '-')) {
    result.negative = trimmed[begin] == '-';
    ++begin;
  }
  if (begin == end) throw ParseError(text, "a whole number");
  // One test after the loop rather than a branch per digit: this runs on every display refresh.
  unsigned stray = 0;
  for (size_t i = begin; i < end; ++i) stray |= IsDigit(trimmed[i]) ? 0u : 1u;
  if (stray != 0) throw ParseError(text, "a whole number");

  while (begin + 1 < end && trimmed[begin] == '0') ++begin;
  result.digits = trimmed.substr(begin, end - begin);
  // "-000" becomes plain "0", so it compares equal to "0".
  if (result.digits == "0") result.negative = false;
  return result;
}

std::strong_ordering operator<=>(const DecimalText& a, const DecimalText& b) {
  if (a.negative != b.negative) return a.negative ? std::strong_ordering::less : std::strong_ordering::greater;
  // Without leading zeros, a longer magnitude is the larger one.
  std::strong_ordering magnitude = a.digits.size() <=> b.digits.size();
  if (magnitude == 0) magnitude = a.digits.compare(b.digits) <=> 0;
  // For negatives the order turns round: -12 has the longer magnitude and is less than -7.
  return a.negative ? 0 <=> magnitude : magnitude;
}
