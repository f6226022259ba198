/*
 * Checks and converts the JSON argument of a clip event. The clip loader runs EventArgProblem
 * once, and MakeEventArg converts the same value each time the event fires without checking it
 * again, so both switches must agree on what a kind accepts.
 */
#include "engine/anim/ClipEventArg.h"

#include <fmt/format.h>

#include "engine/core/Object.h"

namespace engine {

std::string EventArgProblem(const nlohmann::json& arg, ArgKind kind) {
  auto expected = [&](const char* what) {
    return fmt::format("the operation takes {}, the event gives {}", what, detail::JsonKind(arg));
  };
  switch (kind) {
    case ArgKind::None:
      return arg.is_null() ? "" : expected("no argument");
    case ArgKind::Int:
      // Refuses 2.0, which JSON holds as a floating-point number.
      return arg.is_number_integer() ? "" : expected("a whole number");
    case ArgKind::Float:
      return arg.is_number() ? "" : expected("a number");
    case ArgKind::Text:
      return arg.is_string() ? "" : expected("a text");
    case ArgKind::Bool:
      return arg.is_boolean() ? "" : expected("a bool");
    case ArgKind::Object:
      // Null is allowed and means no object.
      return arg.is_null() || arg.is_string() ? "" : expected("an object path");
  }
  return "unknown argument kind";
}

OperationArg MakeEventArg(const nlohmann::json& arg, ArgKind kind, const Object& animated) {
  switch (kind) {
    case ArgKind::None:
      return std::monostate{};
    case ArgKind::Int:
      return arg.get<int>();
    case ArgKind::Float:
      return arg.get<float>();
    case ArgKind::Text:
      return arg.get<std::string>();
    case ArgKind::Bool:
      return arg.get<bool>();
    case ArgKind::Object:
      // The path is resolved at each firing, so it finds the object that is there at that moment.
      return arg.is_string() ? animated.Find(arg.get<std::string>()) : static_cast<Object*>(nullptr);
  }
  return std::monostate{};
}

}  // namespace engine
