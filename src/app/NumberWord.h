#pragma once
#include <cmath>
#include <optional>
#include <string_view>
#include <type_traits>

#include "state/ReadExactly.h"

namespace app {

// A number as a script writes it: the whole word, one optional leading "+", and for a
// fractional kind a finite value. Nothing when it does not read so; the caller names the word.
template <class T>
std::optional<T> ReadNumberWord(std::string_view word) {
  if (word.starts_with('+')) word.remove_prefix(1);
  const std::optional<T> value = ReadExactly<T>(word);
  if constexpr (std::is_floating_point_v<T>) {
    if (value && !std::isfinite(*value)) return std::nullopt;
  }
  return value;
}

}  // namespace app
