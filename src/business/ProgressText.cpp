#include "business/ProgressText.h"

#include <array>
#include <charconv>
#include <cmath>

#include "state/DecimalText.h"
#include "state/ParseError.h"

std::string WriteProgress(float progress) {
  std::array<char, 128> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), progress, std::chars_format::fixed);
  std::string text(buffer.data(), result.ptr);
  if (text.find('.') == std::string::npos) text += ".0";
  return text;
}

float ReadProgress(std::string_view text) {
  const std::string_view number = DecimalText::TrimSpace(text);
  float value = 0;
  const char* last = number.data() + number.size();
  const auto [end, error] = std::from_chars(number.data(), last, value);
  if (number.empty() || error != std::errc() || end != last || !std::isfinite(value)) {
    throw ParseError(text, "a cycle progress (a decimal number)");
  }
  return value;
}
