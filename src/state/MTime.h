#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The unit marks of a duration; the defaults are the English ones.
struct TimeUnits {
  std::string days = "d.";
  std::string hours = "h.";
  std::string minutes = "m.";
  std::string seconds = "s";
  std::string secondsAlone = "S";  // the mark when only seconds are shown
};

// The duration display: "1 d. 2 h. 3 m. 4 s" down to "4 S".
class MTime {
 public:
  // `val` seconds, split with division truncating toward zero; the largest non-zero unit and
  // every smaller one are shown. Negative values fall through to the seconds-only form.
  static std::string GetTime(int64_t val, const TimeUnits& units = {});
};

// A count of seconds typed by a person (designer tools): a whole number with an optional sign
// and surrounding white space, within the 64-bit range. Throws ParseError naming the text.
int64_t ParseSeconds(std::string_view text);
