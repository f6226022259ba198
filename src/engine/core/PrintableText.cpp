/*
 * Copies text one character at a time, writing the bytes DecodeUtf8 rejects as hex escapes, with
 * control bytes escaped too on request.
 */
#include "engine/core/PrintableText.h"

#include <fmt/format.h>

#include "engine/core/Utf8.h"

namespace engine {

namespace {

std::string Escaped(std::string_view text, bool controls) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    const std::optional<Utf8Char> decoded = DecodeUtf8(text, at);
    const size_t length = decoded ? decoded->length : 0;
    if (length == 0 || (controls && (c < 0x20 || c == 0x7f))) {
      // One byte is escaped and decoding resumes at the next, so the bytes C3 41 give \xC3
      // followed by A.
      out += fmt::format("\\x{:02X}", c);
      ++at;
    } else {
      out.append(text.substr(at, length));
      at += length;
    }
  }
  return out;
}

}  // namespace

std::string PrintableText(std::string_view text) { return Escaped(text, true); }

std::string ValidUtf8(std::string_view text) { return Escaped(text, false); }

}  // namespace engine
