#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// What a key holds: an int, a float or a text. Each key keeps the kind it was last written
// with; a getter of another kind returns its default.
using PrefValue = std::variant<int32_t, float, std::string>;

}  // namespace engine
