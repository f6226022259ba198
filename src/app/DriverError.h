#pragma once
#include <stdexcept>
#include <string>

namespace app {

// A driver command that cannot be carried out; the driver adds the script's name and line.
class DriverError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace app
