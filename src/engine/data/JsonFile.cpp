#include "engine/data/JsonFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "engine/data/SceneError.h"

namespace engine {

namespace {

// The library reports where its lexer stopped, which can be past the faulty token's line;
// the byte offset points at the token itself.
std::string Where(std::string_view text, size_t byte) {
  const size_t at = std::min(byte == 0 ? 0 : byte - 1, text.empty() ? 0 : text.size() - 1);
  const std::string_view before = text.substr(0, at);
  const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
  const size_t lineStart = before.rfind('\n');
  const size_t column = lineStart == std::string_view::npos ? at + 1 : at - lineStart;
  return fmt::format("line {}, column {}", line, column);
}

// "[json.exception.parse_error.101] parse error at line 3, column 0: syntax error ..." -> "syntax error ..."
std::string Detail(const std::string& what) {
  const size_t column = what.find("column");
  const size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

nlohmann::json ParseJson(std::string_view text, const std::string& shown) {
  // The parser keeps the last of two equal keys; a second "position" or "components" would
  // silently drop the first.
  std::vector<std::set<std::string>> keys;
  const auto watchKeys = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    if (event == Event::object_start) keys.emplace_back();
    if (event == Event::object_end) keys.pop_back();
    if (event == Event::key && !keys.back().insert(parsed.get<std::string>()).second)
      throw SceneError(fmt::format("{}: key \"{}\" is written twice in one object", shown, parsed.get<std::string>()));
    return true;
  };
  try {
    return nlohmann::json::parse(text, watchKeys, true, true);
  } catch (const nlohmann::json::parse_error& e) {
    throw SceneError(fmt::format("{}: bad JSON at {}: {}", shown, Where(text, e.byte), Detail(e.what())));
  }
}

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, const std::string& shown) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SceneError(fmt::format("{}: cannot read the file", shown));
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw SceneError(fmt::format("{}: cannot read the file", shown));
  return ParseJson(text, shown);
}

}  // namespace engine
