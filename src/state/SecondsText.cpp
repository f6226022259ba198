#include "state/SecondsText.h"

#include <cmath>
#include <optional>

#include "state/DecimalText.h"
#include "state/ParseError.h"
#include "state/ReadExactly.h"

int64_t ReadSeconds(std::string_view text) {
  std::string_view number = DecimalText::TrimSpace(text);
  // from_chars takes a leading "-" but not a "+".
  if (!number.empty() && number.front() == '+' && (number.size() < 2 || number[1] != '-')) {
    number.remove_prefix(1);
  }
  const std::optional<double> seconds = ReadExactly<double>(number);
  // 2^63 is exact in a double; anything from there up does not fit.
  constexpr double kLimit = 9223372036854775808.0;
  if (!seconds || !std::isfinite(*seconds) || *seconds >= kLimit || *seconds < -kLimit) {
    throw ParseError(text, "a number of seconds");
  }
  return static_cast<int64_t>(*seconds);
}
