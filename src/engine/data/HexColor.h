#pragma once
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// "#rrggbb" or "#rrggbbaa" (alpha 1 when left out); nothing for any other text.
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace engine
