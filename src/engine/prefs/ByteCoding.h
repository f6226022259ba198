#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// The pieces of the save's binary texts (the save code, the change log): CRC-32, big-endian
// numbers, varints (7 bits a byte, low bits first, the top bit set on every byte but the last)
// and length-prefixed bytes, written onto a string and read back with every length checked.

uint32_t Crc32(std::string_view bytes);
void PutBigEndian(std::string& out, uint64_t value, int bytes);
void PutVarint(std::string& out, uint64_t value);
void PutBytes(std::string& out, std::string_view bytes);
// A float's bits and back (the browser's C++ library has no std::bit_cast yet).
uint32_t BitsOf(float value);
float FloatOf(uint32_t bits);

// What a ByteReader throws when the bytes end too soon or a number runs on.
class ByteCodingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads bytes front to back; every read checks what is left first.
class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : _left(bytes) {}

  bool AtEnd() const { return _left.empty(); }
  size_t Left() const { return _left.size(); }
  uint64_t BigEndian(int bytes);
  uint64_t Varint();
  std::string_view Bytes();
  std::string_view Take(size_t size);

 private:
  std::string_view _left;
};

}  // namespace engine
