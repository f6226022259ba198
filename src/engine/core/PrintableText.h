#pragma once
#include <string>
#include <string_view>

namespace engine {

// The text as one printable line: control bytes and bytes that are not valid UTF-8 are written
// as \xNN (a NUL would end a message early, a line break would split it). Valid UTF-8 and
// everything else stay as they are.
std::string PrintableText(std::string_view text);
// The same for bytes that are not valid UTF-8 only (JSON output escapes controls itself).
std::string ValidUtf8(std::string_view text);

}  // namespace engine
