/*
 * Splits a count of seconds into days, hours, minutes and seconds for display, and separately
 * parses a typed count into a signed 64-bit number.
 */
#include "state/MTime.h"

#include <limits>
#include <optional>

#include <fmt/format.h>

#include "state/DecimalText.h"
#include "state/ParseError.h"
#include "state/ReadExactly.h"

std::string MTime::GetTime(int64_t val, const TimeUnits& u) {
  const int64_t days = val / 86400;
  // Each unit is the total in that unit less what the larger ones hold: 93784 gives 26 - 24 = 2
  // hours and 1563 - 1560 = 3 minutes.
  const int64_t hours = val / 3600 - days * 24;
  const int64_t minutes = val / 60 - (val / 3600) * 60;
  const int64_t seconds = val % 60;

  if (val >= 86400)
    return fmt::format("{} {} {} {} {} {} {} {}", days, u.days, hours, u.hours, minutes, u.minutes, seconds, u.seconds);
  // A zero below the largest unit still shows: 3605 gives "1 h. 0 m. 5 s".
  if (hours >= 1) return fmt::format("{} {} {} {} {} {}", hours, u.hours, minutes, u.minutes, seconds, u.seconds);
  if (minutes >= 1) return fmt::format("{} {} {} {}", minutes, u.minutes, seconds, u.seconds);
  return fmt::format("{} {}", seconds, u.secondsAlone);
}

int64_t ParseSeconds(std::string_view text) {
  const DecimalText decimal = DecimalText::Read(text);
  const std::optional<uint64_t> magnitude = ReadExactly<uint64_t>(decimal.digits);

  // The most negative value has one more unit of magnitude than the most positive.
  const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) +
                         (decimal.negative ? 1 : 0);
  // Digits beyond uint64_t leave magnitude empty, so that is tested before the dereference.
  if (!magnitude || *magnitude > limit) throw ParseError(text, "a number of seconds in the 64-bit range");
  if (!decimal.negative) return static_cast<int64_t>(*magnitude);
  // Negate in unsigned arithmetic so that the most negative value does not overflow.
  return static_cast<int64_t>(0 - *magnitude);
}
