#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Objects and lists within one another, at most; the shipped scenes use about 16.
constexpr int kMaxJsonDepth = 128;

// Parses scene data; // and /* */ comments are allowed. Throws SceneError
// "`shown`: bad JSON at line L, column C: what is wrong", also for nesting past kMaxJsonDepth.
nlohmann::json ParseJson(std::string_view text, const std::string& shown);

// Empty when the file does not exist; throws SceneError when it cannot be read or parsed.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, const std::string& shown);

}  // namespace engine
