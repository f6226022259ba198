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

// "[json.exception.parse_error.101] parse error at line 3, column 0: syntax error ..." -> "syntax error ...",
// "[json.exception.out_of_range.406] number overflow parsing '1e999'" -> "number overflow parsing '1e999'"
std::string Detail(const std::string& what) {
  const size_t column = what.find("column");
  if (column == std::string::npos) {
    const size_t tag = what.find("] ");
    return tag == std::string::npos ? what : what.substr(tag + 2);
  }
  const size_t colon = what.find(": ", column);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

// Where a number the library could not hold is written: its message quotes the token.
size_t NumberAt(std::string_view text, const std::string& what) {
  const size_t open = what.find('\'');
  const size_t close = what.rfind('\'');
  if (open == std::string::npos || close <= open) return 0;
  const size_t at = text.find(what.substr(open + 1, close - open - 1));
  return at == std::string_view::npos ? 0 : at + 1;
}

}  // namespace

nlohmann::json ParseJson(std::string_view text, const std::string& shown) {
  // The parser keeps the last of two equal keys; a second "position" or "components" would
  // silently drop the first.
  std::vector<std::set<std::string>> keys;
  const auto watchKeys = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    // Whatever walks the data afterwards (the builder, messages that show a value) recurses.
    if ((event == Event::object_start || event == Event::array_start) && depth >= kMaxJsonDepth)
      throw SceneError(fmt::format("{}: objects and lists are nested deeper than {} levels", shown, kMaxJsonDepth));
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
  } catch (const nlohmann::json::exception& e) {  // a number too large for a double (1e999)
    throw SceneError(
        fmt::format("{}: bad JSON at {}: {}", shown, Where(text, NumberAt(text, e.what())), Detail(e.what())));
  }
}

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, const std::string& shown) {
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (!std::filesystem::exists(status)) return std::nullopt;
  if (!std::filesystem::is_regular_file(status)) throw SceneError(fmt::format("{}: is not a file", shown));
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SceneError(fmt::format("{}: cannot read the file", shown));
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw SceneError(fmt::format("{}: cannot read the file", shown));
  return ParseJson(text, shown);
}

}  // namespace engine
