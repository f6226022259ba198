/*
 * Puts param values into a copy of a template's JSON. SubstituteParams walks arrays and objects
 * down to their texts, and SubstituteText turns each into a param's own value or a new text.
 * Object keys are copied unchanged and UsesParams ignores them too, so both agree on where a "$"
 * counts.
 */
#include "engine/data/TemplateParams.h"

#include <fmt/format.h>

#include <cctype>
#include <vector>

#include "engine/data/Suggest.h"

namespace engine {

namespace {

std::vector<std::string> Names(const nlohmann::json& params) {
  std::vector<std::string> names;
  for (const auto& [key, _] : params.items()) names.push_back(key);
  return names;
}

const nlohmann::json& Param(const nlohmann::json& params, std::string_view name, const std::string& text) {
  auto it = params.find(std::string(name));
  if (it == params.end())
    throw ParamError(fmt::format("unknown param \"{}\" in \"{}\"{} (the template's params: {})", name, text,
                                 DidYouMean(name, Names(params)), JoinNames(Names(params))));
  return *it;
}

// Texts go in without quotes, other values as compact JSON: 5 becomes 5 and null becomes null.
std::string AsText(const nlohmann::json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

nlohmann::json SubstituteText(const std::string& text, const nlohmann::json& params) {
  if (text.find('$') == std::string::npos) return text;
  // The value keeps its JSON type here, so "$cost" can yield a number or an object. "$5" is no
  // param name and falls through to the loop, which keeps it.
  if (text.size() > 1 && IsParamName(std::string_view(text).substr(1))) return Param(params, text.substr(1), text);
  std::string out;
  // With cost 5, "$$${cost}!" gives "$5!": the pair is taken first, then the braces.
  for (size_t i = 0; i < text.size(); ++i) {
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (text[i] == '$' && next == '$') {
      out += '$';
      ++i;
    } else if (text[i] == '$' && next == '{') {
      const size_t close = text.find('}', i + 2);
      if (close == std::string::npos) throw ParamError(fmt::format("\"${{\" without \"}}\" in \"{}\"", text));
      out += AsText(Param(params, std::string_view(text).substr(i + 2, close - i - 2), text));
      i = close;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

bool IsParamName(std::string_view name) {
  // The casts matter because the character tests are undefined for negative char values.
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

bool UsesParams(const nlohmann::json& value) {
  // "$5" counts as well, which costs a copy but changes no result.
  if (value.is_string()) return value.get_ref<const std::string&>().find('$') != std::string::npos;
  if (value.is_array() || value.is_object())
    for (const auto& item : value)
      if (UsesParams(item)) return true;
  return false;
}

nlohmann::json SubstituteParams(const nlohmann::json& value, const nlohmann::json& params) {
  if (value.is_string()) return SubstituteText(value.get_ref<const std::string&>(), params);
  if (value.is_array()) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& item : value) out.push_back(SubstituteParams(item, params));
    return out;
  }
  if (value.is_object()) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, item] : value.items()) out[key] = SubstituteParams(item, params);
    return out;
  }
  return value;
}

}  // namespace engine
