#include "engine/prefs/SaveCode.h"

#include <fmt/format.h>

#include <charconv>
#include <cstring>

#include "engine/data/Base64.h"
#include "engine/prefs/ByteCoding.h"

namespace engine {

// The body, every number big-endian:
//   u32 CRC-32 (IEEE) of everything after it
//   i64 madeAt
//   varint the number of keys, then for each key, in key order:
//     u8 kind ('i' int32, 'f' float, 't' text), varint key length, the key's bytes,
//     then the value: 4 bytes for an int32 or a float's bits, or a varint length and the text's bytes.
// A varint is 7 bits a byte, low bits first, the top bit set on every byte but the last.

namespace {

using Fault = SaveCodeError::Fault;

[[noreturn]] void Damaged(const std::string& why) {
  throw SaveCodeError(Fault::damaged, fmt::format("the save code is damaged ({}): was it copied whole?", why));
}

PrefValue ReadValue(ByteReader& reader, char kind) {
  switch (kind) {
    case 'i':
      return static_cast<int32_t>(static_cast<uint32_t>(reader.BigEndian(4)));
    case 'f':
      return FloatOf(static_cast<uint32_t>(reader.BigEndian(4)));
    case 't':
      return std::string(reader.Bytes());
    default:
      Damaged("a value of an unknown kind");
  }
}

// The body of a code whose text was sound; a ByteCodingError when it ends too soon.
SaveCode ReadBody(std::string_view body) {
  ByteReader reader(body);
  const auto crc = static_cast<uint32_t>(reader.BigEndian(4));
  const std::string_view rest = body.substr(4);
  if (Crc32(rest) != crc) Damaged("its checksum does not match");

  SaveCode code;
  code.madeAt = static_cast<int64_t>(reader.BigEndian(8));
  const uint64_t count = reader.Varint();
  // Each key takes at least three bytes (kind, length, value), so a larger count cannot be.
  if (count > reader.Left() / 3) Damaged("it ends too soon");
  for (uint64_t i = 0; i < count; ++i) {
    const char kind = reader.Take(1)[0];
    std::string key(reader.Bytes());
    PrefValue value = ReadValue(reader, kind);
    if (!code.values.emplace(std::move(key), std::move(value)).second) Damaged("a key comes twice");
  }
  if (!reader.AtEnd()) Damaged("bytes after its last key");
  if (code.values.empty()) throw SaveCodeError(Fault::empty, "the save code holds no game");
  return code;
}

std::string_view TrimSpace(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\f\v";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

}  // namespace

std::string WriteSaveCode(const SaveCode& code) {
  std::string rest;
  PutBigEndian(rest, static_cast<uint64_t>(code.madeAt), 8);
  PutVarint(rest, code.values.size());
  for (const auto& [key, value] : code.values) {
    const char kind = std::holds_alternative<int32_t>(value) ? 'i' : std::holds_alternative<float>(value) ? 'f' : 't';
    rest += kind;
    PutBytes(rest, key);
    if (const auto* number = std::get_if<int32_t>(&value)) PutBigEndian(rest, static_cast<uint32_t>(*number), 4);
    if (const auto* real = std::get_if<float>(&value)) PutBigEndian(rest, BitsOf(*real), 4);
    if (const auto* text = std::get_if<std::string>(&value)) PutBytes(rest, *text);
  }
  std::string body;
  PutBigEndian(body, Crc32(rest), 4);
  body += rest;
  return fmt::format("{}{}:{}", SaveCode::kPrefix, SaveCode::kFormat, ToBase64(body));
}

bool LooksLikeSaveCode(std::string_view text) { return TrimSpace(text).starts_with(SaveCode::kPrefix); }

SaveCode ReadSaveCode(std::string_view text) {
  text = TrimSpace(text);
  if (text.size() > SaveCode::kLargest)
    throw SaveCodeError(Fault::notACode, "it is not a save code of this game (too large to be one)");
  if (!text.starts_with(SaveCode::kPrefix)) throw SaveCodeError(Fault::notACode, "it is not a save code of this game");
  text.remove_prefix(SaveCode::kPrefix.size());
  const size_t colon = text.find(':');
  int format = 0;
  const std::string_view formatText = text.substr(0, colon);
  const auto [end, parsed] = std::from_chars(formatText.data(), formatText.data() + formatText.size(), format);
  if (colon == std::string_view::npos || formatText.empty() || parsed != std::errc() ||
      end != formatText.data() + formatText.size() || format < 1) {
    // A format too large for an int is a newer one too; anything else is damage to the prefix.
    if (parsed == std::errc::result_out_of_range)
      format = SaveCode::kFormat + 1;
    else
      Damaged("its version is unreadable");
  }
  if (format > SaveCode::kFormat)
    throw SaveCodeError(Fault::newer, fmt::format("the save code was made by a newer version of the game (format {}); "
                                                  "update the game to read it",
                                                  formatText));

  const std::optional<std::string> body = FromBase64(text.substr(colon + 1));
  if (!body) Damaged("a character that does not belong in it");
  try {
    return ReadBody(*body);
  } catch (const ByteCodingError& error) {
    Damaged(error.what());
  }
}

}  // namespace engine
