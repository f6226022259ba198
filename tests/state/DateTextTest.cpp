#include <gtest/gtest.h>

#include "state/DateText.h"

// The day in UTC, whatever the device's time zone: the edges of a day, a leap day, the epoch
// and the day before it.
TEST(DateText, TheCalendarDayInUtc) {
  const struct {
    int64_t unixSeconds;
    const char* expected;
  } cases[] = {
      {0, "1970-01-01"},          {-1, "1969-12-31"},         {951782400, "2000-02-29"},
      {951868799, "2000-02-29"},  {951868800, "2000-03-01"},  {1700000000, "2023-11-14"},
      {1798761599, "2026-12-31"}, {1798761600, "2027-01-01"},
  };
  for (const auto& c : cases) EXPECT_EQ(DateText(c.unixSeconds), c.expected) << c.unixSeconds;
}
