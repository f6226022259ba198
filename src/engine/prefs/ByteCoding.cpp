/*
 * Appends numbers and byte strings to a string and reads them back. ByteReader's reads all advance
 * through Take, so its length check covers them. Nothing written names its own type, so reads must
 * follow the order of the writes.
 */
#include "engine/prefs/ByteCoding.h"

#include <cstring>

namespace engine {

uint32_t Crc32(std::string_view bytes) {
  uint32_t crc = 0xffffffffu;
  for (const char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    // The subtraction gives all ones when the low bit is set, else zero, so the polynomial is
    // mixed in without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void PutBigEndian(std::string& out, uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

void PutVarint(std::string& out, uint64_t value) {
  while (value >= 0x80) {
    // 300 becomes 0xAC 0x02: the low seven bits (0x2C) with the top bit set, then 300 >> 7 = 2.
    out += static_cast<char>((value & 0x7f) | 0x80);
    value >>= 7;
  }
  out += static_cast<char>(value);
}

void PutBytes(std::string& out, std::string_view bytes) {
  PutVarint(out, bytes.size());
  out += bytes;
}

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

uint64_t ByteReader::BigEndian(int bytes) {
  const std::string_view taken = Take(static_cast<size_t>(bytes));
  uint64_t value = 0;
  for (const char c : taken) value = (value << 8) | static_cast<unsigned char>(c);
  return value;
}

uint64_t ByteReader::Varint() {
  uint64_t value = 0;
  // At most ten bytes are read; of the tenth, at shift 63, only the lowest bit fits.
  for (int shift = 0; shift < 64; shift += 7) {
    const auto byte = static_cast<unsigned char>(Take(1)[0]);
    value |= static_cast<uint64_t>(byte & 0x7f) << shift;
    if ((byte & 0x80) == 0) return value;
  }
  throw ByteCodingError("a number runs on");
}

std::string_view ByteReader::Bytes() {
  const uint64_t size = Varint();
  // Compared in 64 bits, before the cast could shorten the length where size_t is 32 bits.
  if (size > _left.size()) throw ByteCodingError("it ends too soon");
  return Take(static_cast<size_t>(size));
}

std::string_view ByteReader::Take(size_t size) {
  if (size > _left.size()) throw ByteCodingError("it ends too soon");
  // A view into the caller's bytes, not a copy: those must outlive it.
  const std::string_view taken = _left.substr(0, size);
  _left.remove_prefix(size);
  return taken;
}

}  // namespace engine
