#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/data/Registry.h"

namespace engine {

class Object;

// What is wrong with a clip event's written argument for an operation taking `kind`; empty
// when it fits. An object argument is a path from the animated object.
std::string EventArgProblem(const nlohmann::json& arg, ArgKind kind);

// The argument to call with; `animated` resolves an object path (null when not found).
OperationArg MakeEventArg(const nlohmann::json& arg, ArgKind kind, const Object& animated);

}  // namespace engine
