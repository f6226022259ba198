#include "engine/prefs/SaveCode.h"

#include <fmt/format.h>

#include <charconv>
#include <cstring>

#include "engine/data/Base64.h"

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

uint32_t Crc32(std::string_view bytes) {
  uint32_t crc = 0xffffffffu;
  for (const char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void PutBigEndian(std::string& out, uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

void PutVarint(std::string& out, uint64_t value) {
  while (value >= 0x80) {
    out += static_cast<char>((value & 0x7f) | 0x80);
    value >>= 7;
  }
  out += static_cast<char>(value);
}

void PutBytes(std::string& out, std::string_view bytes) {
  PutVarint(out, bytes.size());
  out += bytes;
}

// A float's bits and back (the browser's C++ library has no std::bit_cast yet).
uint32_t BitsOf(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

float FloatOf(uint32_t bits) {
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

[[noreturn]] void Damaged(const std::string& why) {
  throw SaveCodeError(Fault::damaged, fmt::format("the save code is damaged ({}): was it copied whole?", why));
}

// Reads the body front to back; every read checks what is left first.
class BodyReader {
 public:
  explicit BodyReader(std::string_view body) : _left(body) {}

  bool AtEnd() const { return _left.empty(); }
  size_t Left() const { return _left.size(); }

  uint64_t BigEndian(int bytes) {
    const std::string_view taken = Take(static_cast<size_t>(bytes));
    uint64_t value = 0;
    for (const char c : taken) value = (value << 8) | static_cast<unsigned char>(c);
    return value;
  }

  uint64_t Varint() {
    uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const auto byte = static_cast<unsigned char>(Take(1)[0]);
      value |= static_cast<uint64_t>(byte & 0x7f) << shift;
      if ((byte & 0x80) == 0) return value;
    }
    Damaged("a number runs on");
  }

  std::string_view Bytes() {
    const uint64_t size = Varint();
    if (size > _left.size()) Damaged("it ends too soon");
    return Take(static_cast<size_t>(size));
  }

  std::string_view Take(size_t size) {
    if (size > _left.size()) Damaged("it ends too soon");
    const std::string_view taken = _left.substr(0, size);
    _left.remove_prefix(size);
    return taken;
  }

 private:
  std::string_view _left;
};

PrefValue ReadValue(BodyReader& reader, char kind) {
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
  BodyReader reader(*body);
  const auto crc = static_cast<uint32_t>(reader.BigEndian(4));
  const std::string_view rest = std::string_view(*body).substr(4);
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

}  // namespace engine
