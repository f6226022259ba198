/*
 * Checks how a count of seconds is shown as days, hours, minutes and seconds, and how such a count
 * is read from text. The cases sit on either side of each unit's boundary and at both ends of
 * int64_t.
 */
#include "state/MTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "state/ParseError.h"

namespace {

TEST(MTime, GetTime) {
  struct Case {
    int64_t seconds;
    std::string shown;
  };
  // Once a larger unit appears, the smaller ones are written even when zero. Below zero just the
  // remainder of the division by 60 is shown, with its sign: -75 gives -15 and -60 gives 0.
  const Case cases[] = {
      {0, "0 S"},
      {59, "59 S"},
      {60, "1 m. 0 s"},
      {61, "1 m. 1 s"},
      {3599, "59 m. 59 s"},
      {3600, "1 h. 0 m. 0 s"},
      {86399, "23 h. 59 m. 59 s"},
      {86400, "1 d. 0 h. 0 m. 0 s"},
      {90061, "1 d. 1 h. 1 m. 1 s"},
      {864000, "10 d. 0 h. 0 m. 0 s"},
      // Negative durations (clock set back) fall through to the seconds form.
      {-1, "-1 S"},
      {-75, "-15 S"},
      {-60, "0 S"},
      {-90000, "0 S"},
      {std::numeric_limits<int64_t>::max(), "106751991167300 d. 15 h. 30 m. 7 s"},
      {std::numeric_limits<int64_t>::min(), "-8 S"},
  };
  for (const auto& c : cases) EXPECT_EQ(MTime::GetTime(c.seconds), c.shown) << c.seconds;
}

TEST(MTime, GetTimeWritesTheGivenUnitMarks) {
  // The fourth mark follows seconds after larger units, the fifth seconds standing alone.
  const TimeUnits units{"D", "H", "M", "sec", "only"};
  EXPECT_EQ(MTime::GetTime(90061, units), "1 D 1 H 1 M 1 sec");
  EXPECT_EQ(MTime::GetTime(3661, units), "1 H 1 M 1 sec");
  EXPECT_EQ(MTime::GetTime(61, units), "1 M 1 sec");
  EXPECT_EQ(MTime::GetTime(7, units), "7 only");
}

TEST(MTime, ParseSecondsReadsSignedWholeNumbers) {
  EXPECT_EQ(ParseSeconds("90061"), 90061);
  EXPECT_EQ(ParseSeconds("  -75 "), -75);
  EXPECT_EQ(ParseSeconds("+0042"), 42);
  EXPECT_EQ(ParseSeconds("9223372036854775807"), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(ParseSeconds("-9223372036854775808"), std::numeric_limits<int64_t>::min());
}

TEST(MTime, ParseSecondsRejectsJunkAndOutOfRange) {
  // The two 19-digit texts lie one step outside the int64_t range, so clamping or wrapping would
  // be caught.
  for (std::string_view bad : {"", "-", "1.5", "90s", "1e3", "9223372036854775808",
                               "-9223372036854775809", "99999999999999999999999"}) {
    try {
      ParseSeconds(bad);
      ADD_FAILURE() << "accepted \"" << bad << "\"";
    } catch (const ParseError& e) {
      EXPECT_NE(std::string(e.what()).find("\"" + std::string(bad) + "\""), std::string::npos)
          << e.what();
    }
  }
}

}  // namespace
