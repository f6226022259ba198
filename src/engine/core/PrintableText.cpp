/*
 * Copies text sequence by sequence, writing rejected bytes as \xNN; both public functions share
 * one loop and differ in whether control bytes are rejected too.
 */
#include "engine/core/PrintableText.h"

#include <fmt/format.h>

namespace engine {

namespace {

// Length of the valid UTF-8 sequence starting at `at`, or 0.
size_t SequenceLength(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  size_t length = 0;
  char32_t code = 0;
  if (lead < 0x80) return 1;
  // 0xc0 and 0xc1 could only start overlong forms of ASCII, so they may not lead.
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
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xc0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3f);
  }
  // E0 80 80 decodes to 0, which fits in one byte, and ED A0 80 to the surrogate 0xd800; both are
  // refused here.
  const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
  const bool surrogate = code >= 0xd800 && code <= 0xdfff;
  return overlong || surrogate || code > 0x10ffff ? 0 : length;
}

std::string Escaped(std::string_view text, bool controls) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    const size_t length = SequenceLength(text, at);
    // A bad lead costs one byte, not its whole announced length, so bytes C3 41 come out as \xC3
    // followed by a plain A.
    if (length == 0 || (controls && (c < 0x20 || c == 0x7f))) {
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
