/*
 * Turns bytes into base64 text and back. Both ways work on groups of three bytes, held as 24 bits
 * of one integer and cut into four digits of 6 bits. The decoder finds a digit's value in a table
 * made at compile time from the alphabet the encoder indexes, so the two cannot disagree.
 */
#include "engine/data/Base64.h"

#include <array>
#include <cstdint>

namespace engine {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kNotBase64 = -1;

// Turns the alphabet round: 'A' gets 0, 'a' 26 and '/' 63, and the other byte values keep
// kNotBase64.
constexpr std::array<int, 256> MakeValues() {
  std::array<int, 256> values{};
  for (int& value : values) value = kNotBase64;
  for (size_t i = 0; i < kAlphabet.size(); ++i) values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
  return values;
}
constexpr std::array<int, 256> kValues = MakeValues();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::string ToBase64(std::string_view bytes) {
  std::string text;
  // Four characters for every group begun: 4 bytes give (4 + 2) / 3 * 4 = 8.
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t left = bytes.size() - i;
    // Through unsigned char first: where char is signed, 0xff would widen to a negative number and
    // set bits outside its place.
    uint32_t group = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
    if (left > 1) group |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    if (left > 2) group |= static_cast<unsigned char>(bytes[i + 2]);
    text += kAlphabet[(group >> 18) & 63];
    text += kAlphabet[(group >> 12) & 63];
    text += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
    text += left > 2 ? kAlphabet[group & 63] : '=';
  }
  return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  uint32_t group = 0;
  int inGroup = 0;
  int padding = 0;
  for (const char c : text) {
    if (IsSpace(c)) continue;
    if (c == '=') {
      // Padding ends the text: only one or two, and only in the last two places of a group.
      if (++padding > 2 || inGroup + padding > 4 || inGroup < 2) return std::nullopt;
      continue;
    }
    if (padding > 0) return std::nullopt;
    const int value = kValues[static_cast<unsigned char>(c)];
    if (value == kNotBase64) return std::nullopt;
    group = (group << 6) | static_cast<uint32_t>(value);
    if (++inGroup == 4) {
      bytes += static_cast<char>((group >> 16) & 0xff);
      bytes += static_cast<char>((group >> 8) & 0xff);
      bytes += static_cast<char>(group & 0xff);
      group = 0;
      inGroup = 0;
    }
  }
  // Every group whole: the last one padded to four characters.
  if (inGroup != 0 && inGroup + padding != 4) return std::nullopt;
  // The last group's bits past its bytes must be zero, so that each byte string has one text.
  if (inGroup == 2) {
    // Two digits hold 12 bits, one byte and 4 spare: "TQ==" gives 0x4d0 and so the byte 0x4d,
    // while "TR==" gives 0x4d1 and is refused.
    if (group & 0xf) return std::nullopt;
    bytes += static_cast<char>((group >> 4) & 0xff);
  } else if (inGroup == 3) {
    if (group & 0x3) return std::nullopt;
    bytes += static_cast<char>((group >> 10) & 0xff);
    bytes += static_cast<char>((group >> 2) & 0xff);
  }
  return bytes;
}

}  // namespace engine
