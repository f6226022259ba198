#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Parses scene data; // and /* */ comments are allowed. Throws SceneError
// "`shown`: bad JSON at line L, column C: what is wrong".
nlohmann::json ParseJson(std::string_view text, const std::string& shown);

// Empty when the file does not exist; throws SceneError when it cannot be read or parsed.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, const std::string& shown);

}  // namespace engine
