/*
 * Converts a cycle progress between a float and its stored decimal text, refusing text that is not
 * a finite number.
 */
#include "business/ProgressText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "state/DecimalText.h"
#include "state/ParseError.h"
#include "state/ReadExactly.h"

std::string WriteProgress(float progress) {
  // The fixed form of a finite float fits with room to spare, so the conversion result is not
  // checked.
  std::array<char, 128> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), progress, std::chars_format::fixed);
  std::string text(buffer.data(), result.ptr);
  // A whole 1 comes out as "1" and becomes "1.0".
  if (text.find('.') == std::string::npos) text += ".0";
  return text;
}

float ReadProgress(std::string_view text) {
  const std::optional<float> value = ReadExactly<float>(DecimalText::TrimSpace(text));
  if (!value || !std::isfinite(*value)) throw ParseError(text, "a cycle progress (a decimal number)");
  return *value;
}
