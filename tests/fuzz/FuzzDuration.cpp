// Durations: the seconds reader on any text, and the display of whatever it reads (or of the
// first eight bytes taken as a number, which reaches the 64-bit ends).
#include <cstdint>
#include <cstring>
#include <string_view>

#include "state/MTime.h"
#include "state/ParseError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size >= sizeof(int64_t)) {
    int64_t seconds = 0;
    std::memcpy(&seconds, data, sizeof seconds);
    MTime::GetTime(seconds);
  }
  try {
    MTime::GetTime(ParseSeconds(std::string_view(reinterpret_cast<const char*>(data), size)));
  } catch (const ParseError&) {
  }
  return 0;
}
