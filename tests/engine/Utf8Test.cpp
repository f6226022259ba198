/*
 * Checks the decoder on single characters at offset 0, then the two functions that make text fit
 * to show by writing bytes as \xNN escapes. Both escape broken UTF-8, but only PrintableText also
 * escapes control characters.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/PrintableText.h"
#include "engine/core/Utf8.h"

namespace {

TEST(Utf8, DecodesEachLengthOfCharacter) {
  const struct {
    const char* text;
    char32_t code;
    size_t length;
  } cases[] = {{"A", U'A', 1},
               {"\xC3\xA9", 0xE9, 2},
               {"\xE2\x82\xAC", 0x20AC, 3},
               {"\xF0\x9F\x98\x80", 0x1F600, 4},
               {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4}};
  for (const auto& c : cases) {
    const std::optional<engine::Utf8Char> decoded = engine::DecodeUtf8(c.text, 0);
    ASSERT_TRUE(decoded) << c.text;
    EXPECT_EQ(decoded->code, c.code) << c.text;
    EXPECT_EQ(decoded->length, c.length) << c.text;
  }
}

TEST(Utf8, RefusesWhatIsNotUtf8) {
  // Decoded without checks, several of these would yield a number: C0 80 gives 0, ED A0 80 gives
  // 0xD800 and F4 90 80 80 gives 0x110000.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {{"a stray continuation byte", "\x80"},
               {"an overlong two-byte form", "\xC0\x80"},
               {"an overlong three-byte form", "\xE0\x80\x80"},
               {"a surrogate", "\xED\xA0\x80"},
               {"past U+10FFFF", "\xF4\x90\x80\x80"},
               {"a sequence cut short", "\xE2\x82"},
               {"a lead byte without its continuation",
                "\xC3"
                "A"},
               {"a byte UTF-8 never uses", "\xFF"}};
  for (const auto& c : cases) EXPECT_EQ(engine::DecodeUtf8(c.bytes, 0), std::nullopt) << c.what;
}

TEST(Utf8, PrintableTextEscapesControlsAndBrokenBytesOnly) {
  EXPECT_EQ(engine::PrintableText("caf\xC3\xA9\n\xFF!"), "caf\xC3\xA9\\x0A\\xFF!");
  // The explicit length keeps the zero byte; built from the literal alone, the string would end
  // after "a".
  EXPECT_EQ(engine::PrintableText(std::string("a\0b", 3)), "a\\x00b");
  // E2 82 lacks its third byte, so both bytes are escaped singly, while the newline and the
  // complete E2 82 AC stay.
  EXPECT_EQ(engine::ValidUtf8("line\n\xE2\x82 \xE2\x82\xAC"), "line\n\\xE2\\x82 \xE2\x82\xAC");
}

}  // namespace
