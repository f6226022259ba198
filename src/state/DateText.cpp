/*
 * Formats a Unix time as its UTC calendar day.
 */
#include "state/DateText.h"

#include <fmt/format.h>

#include <chrono>

std::string DateText(int64_t unixSeconds) {
  using namespace std::chrono;
  // Floor rounds down, so -1 is 1969-12-31, not 1970-01-01.
  const year_month_day day{floor<days>(sys_seconds{seconds{unixSeconds}})};
  return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                     static_cast<unsigned>(day.day()));
}
