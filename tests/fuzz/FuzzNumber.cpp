// The number display and the BigNum reader on any text: either a ParseError, or a display that
// agrees with the canonical text of the number read.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "state/BigNum.h"
#include "state/ParseError.h"
#include "state/ToKMB.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  BigNum number;
  try {
    number = BigNum::Parse(text);
  } catch (const ParseError&) {
    try {
      ToKMB::GetNumber(text);
    } catch (const ParseError&) {
      return 0;
    }
    std::abort();  // the display read a text that is no number
  }
  const std::string canonical = number.ToString();
  if (BigNum::Parse(canonical).ToString() != canonical) std::abort();
  if (ToKMB::GetNumber(text) != ToKMB::GetNumber(canonical)) std::abort();
  return 0;
}
