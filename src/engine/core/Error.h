#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A fault in how the engine was used (bad path, unknown type, wrong argument kind). Caught at
// the edge of hooks, task steps and bound operations like any other exception.
class EngineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
