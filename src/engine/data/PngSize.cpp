/*
 * Reads a picture's width and height from the first 24 bytes of a PNG file, without decoding the
 * picture. A file that cannot be opened, has the wrong header or gives a size out of range ends in
 * an AssetError.
 */
#include "engine/data/PngSize.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <string_view>

#include "engine/data/AssetError.h"

namespace engine {

namespace {
constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t BigEndian(const unsigned char* at) {
  // The high byte comes first: 00 00 01 40 is 320. Widening before the shift keeps a first byte of
  // 0x80 or more out of an int's sign bit.
  return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | uint32_t{at[3]};
}
}  // namespace

// Signature (8 bytes), then the IHDR chunk: length (4), "IHDR" (4), width (4), height (4).
PngSize ReadPngSize(const std::filesystem::path& file, const std::string& shown) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw AssetError(fmt::format("cannot read {}", shown));
  std::array<unsigned char, 24> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  // A file shorter than 24 bytes fails on gcount before its zero-filled rest is compared.
  const bool isPng = in.gcount() == static_cast<std::streamsize>(head.size()) &&
                     std::equal(kSignature.begin(), kSignature.end(), head.begin()) &&
                     std::string_view(reinterpret_cast<const char*>(head.data() + 12), 4) == "IHDR";
  if (!isPng) throw AssetError(fmt::format("{} is not a PNG picture", shown));
  const uint32_t width = BigEndian(head.data() + 16), height = BigEndian(head.data() + 20);
  // A side of exactly 1 << 24 still passes; the limit keeps both casts to int below in range.
  if (width == 0 || height == 0 || width > 1u << 24 || height > 1u << 24)
    throw AssetError(fmt::format("{}: a PNG header with a bad size ({} x {})", shown, width, height));
  return {static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace engine
