#pragma once
#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {

class Component;

// Sets a plain field (number, text, flag, vector) of a component by its registered name, as a
// scene would: for code that knows another component only by its type and field names. Throws
// EngineError when the component has no such field or the value does not suit it.
void SetFieldValue(Component& component, std::string_view field, const nlohmann::json& value);

}  // namespace engine
