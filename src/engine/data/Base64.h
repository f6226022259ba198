#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The standard base64 alphabet (A-Z a-z 0-9 + /) with `=` padding.
std::string ToBase64(std::string_view bytes);
// The bytes back; white space anywhere is skipped. Empty for a text that is not base64 (a
// character outside the alphabet, padding missing or in the middle, a length that cannot be).
std::optional<std::string> FromBase64(std::string_view text);

}  // namespace engine
