/*
 * Decodes one UTF-8 character by taking the length from its lead byte, gathering six bits from
 * each continuation byte, then rejecting code points that the length or the standard forbids.
 */
#include "engine/core/Utf8.h"

namespace engine {

// The lead byte is read before any bounds check, so `at` must be below text.size().
std::optional<Utf8Char> DecodeUtf8(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  size_t length = 0;
  char32_t code = 0;
  if (lead < 0x80) return Utf8Char{lead, 1};
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    code = lead & 0x1f;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    code = lead & 0x0f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return std::nullopt;
  }
  if (at + length > text.size()) return std::nullopt;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xc0) != 0x80) return std::nullopt;
    code = (code << 6) | (byte(at + i) & 0x3f);
  }
  // E0 80 80 is well formed bit by bit but yields code 0, which belongs in one byte.
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  const bool surrogate = code >= 0xd800 && code <= 0xdfff;
  if (overlong || surrogate || code > 0x10ffff) return std::nullopt;
  return Utf8Char{code, length};
}

}  // namespace engine
