#include "engine/data/JsonFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <unordered_set>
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

// Builds the value as the library's own parser does, and refuses what the builder must not
// see: a key written twice in one object (the parser would silently keep the last, dropping a
// first "position" or "components") and nesting deeper than whatever walks the data afterwards
// (the builder, messages that show a value) can recurse. Keys are checked against the earlier
// keys of their object, kept in one list for all the open objects while they are few.
class CheckedParse {
 public:
  using json = nlohmann::json;
  CheckedParse(json& result, const std::string& shown) : _dom(result, true), _shown(shown) {}

  bool null() { return _dom.null(); }
  bool boolean(bool value) { return _dom.boolean(value); }
  bool number_integer(json::number_integer_t value) { return _dom.number_integer(value); }
  bool number_unsigned(json::number_unsigned_t value) { return _dom.number_unsigned(value); }
  bool number_float(json::number_float_t value, const json::string_t& text) { return _dom.number_float(value, text); }
  bool string(json::string_t& value) { return _dom.string(value); }
  bool binary(json::binary_t& value) { return _dom.binary(value); }
  bool start_object(std::size_t elements) {
    Open();
    _objects.push_back({_keys.size(), nullptr});
    return _dom.start_object(elements);
  }
  bool key(json::string_t& name) {
    OpenObject& object = _objects.back();
    if (object.manyKeys) {
      if (!object.manyKeys->insert(name).second) Twice(name);
    } else {
      for (size_t i = object.firstKey; i < _keys.size(); ++i)
        if (_keys[i] == name) Twice(name);
      _keys.push_back(name);
      if (_keys.size() - object.firstKey > kFewKeys) {
        object.manyKeys = std::make_unique<std::unordered_set<std::string>>(_keys.begin() + object.firstKey, _keys.end());
        _keys.resize(object.firstKey);
      }
    }
    return _dom.key(name);
  }
  bool end_object() {
    --_depth;
    _keys.resize(_objects.back().firstKey);
    _objects.pop_back();
    return _dom.end_object();
  }
  bool start_array(std::size_t elements) {
    Open();
    return _dom.start_array(elements);
  }
  bool end_array() {
    --_depth;
    return _dom.end_array();
  }
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
    return _dom.parse_error(position, token, error);
  }

 private:
  // An object's keys, searched in turn while there are at most kFewKeys, then hashed.
  static constexpr size_t kFewKeys = 32;
  struct OpenObject {
    size_t firstKey;
    std::unique_ptr<std::unordered_set<std::string>> manyKeys;
  };

  [[noreturn]] void Twice(const std::string& name) const {
    throw SceneError(fmt::format("{}: key \"{}\" is written twice in one object", _shown, name));
  }
  void Open() {
    if (_depth >= kMaxJsonDepth)
      throw SceneError(fmt::format("{}: objects and lists are nested deeper than {} levels", _shown, kMaxJsonDepth));
    ++_depth;
  }

  nlohmann::detail::json_sax_dom_parser<json> _dom;
  const std::string& _shown;
  int _depth = 0;
  std::vector<std::string> _keys;
  std::vector<OpenObject> _objects;
};

}  // namespace

nlohmann::json ParseJson(std::string_view text, const std::string& shown) {
  nlohmann::json result;
  CheckedParse checked(result, shown);
  try {
    nlohmann::json::sax_parse(text, &checked, nlohmann::json::input_format_t::json, true, true);
  } catch (const nlohmann::json::parse_error& e) {
    throw SceneError(fmt::format("{}: bad JSON at {}: {}", shown, Where(text, e.byte), Detail(e.what())));
  } catch (const nlohmann::json::exception& e) {  // a number too large for a double (1e999)
    throw SceneError(
        fmt::format("{}: bad JSON at {}: {}", shown, Where(text, NumberAt(text, e.what())), Detail(e.what())));
  }
  return result;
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
