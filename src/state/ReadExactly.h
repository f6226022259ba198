#pragma once
#include <charconv>
#include <optional>
#include <string_view>

// `text` read as a T by std::from_chars, which must use up every character of it: no white
// space, no "+", nothing left over. Nothing when it does not read so or is out of T's range.
// Callers decide what else they accept (surrounding space, a sign) and what the error says.
template <class T>
std::optional<T> ReadExactly(std::string_view text) {
  T value{};
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value);
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}
