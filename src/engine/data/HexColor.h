#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// "#rrggbb" or "#rrggbbaa" (alpha 1 when left out); nothing for any other text.
std::optional<Color> ParseHexColor(std::string_view text);
// The same form back, always with its alpha: "#2a9d4bff".
std::string HexOf(Color color);

}  // namespace engine
