#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// One character of UTF-8 text: its code point and how many bytes it takes.
struct Utf8Char {
  char32_t code = 0;
  size_t length = 0;
};

// The character starting at byte `at`, or nullopt where the bytes are not valid UTF-8 (a
// stray continuation byte, a sequence cut short, an overlong form, a surrogate, anything past
// U+10FFFF).
std::optional<Utf8Char> DecodeUtf8(std::string_view text, size_t at);

}  // namespace engine
