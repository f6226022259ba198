/*
 * Converts between hex colour text and a Color with float channels: each pair of digits is one
 * byte, divided by 255 on reading, multiplied by 255 and rounded on writing.
 */
#include "engine/data/HexColor.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace engine {

std::optional<Color> ParseHexColor(std::string_view text) {
  if (!text.starts_with('#')) return std::nullopt;
  const std::string_view hex = text.substr(1);
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  std::array<float, 4> channels{1, 1, 1, 1};
  for (size_t i = 0; i < hex.size() / 2; ++i) {
    int byte = 0;
    const char* first = hex.data() + i * 2;
    auto [end, error] = std::from_chars(first, first + 2, byte, 16);
    // from_chars stops at the first character that is no hex digit: "2g" parses as 2 without an
    // error, and only the end check rejects it.
    if (error != std::errc() || end != first + 2) return std::nullopt;
    channels[i] = static_cast<float>(byte) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string HexOf(Color color) {
  // Clamping keeps each channel to two digits: 1.5 gives ff, not 17f.
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return fmt::format("#{:02x}{:02x}{:02x}{:02x}", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

}  // namespace engine
