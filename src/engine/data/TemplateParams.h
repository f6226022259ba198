#pragma once
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace engine {

// A "$name" that names no param, or a "${" without its "}".
class ParamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A copy of a template's object with its params put in: a text that is exactly "$name" becomes
// the param's value (any JSON), "${name}" inside a longer text becomes the param's text, and
// "$$" stands for a single "$". A "$" followed by anything else ("$5") is kept as written.
// Values put in are not searched again. `params` is a JSON object of every param's value.
nlohmann::json SubstituteParams(const nlohmann::json& value, const nlohmann::json& params);

// True when some text in `value` holds a "$": only then can SubstituteParams change anything.
bool UsesParams(const nlohmann::json& value);

// True for a name a param may have ("prefix", "cost2", "_x").
bool IsParamName(std::string_view name);

}  // namespace engine
