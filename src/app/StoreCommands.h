#pragma once
#include <string>

namespace engine {
class PrefStore;
}

namespace app {

// The driver's view of the store: `set KEY int|float|text VALUE`, `get KEY`, `dump`.

// Stores `value` read as `kind` ("int", "float" or "text"). Throws DriverError on an unknown
// kind or a value that does not read as it.
void SetStored(engine::PrefStore& store, const std::string& key, const std::string& kind,
               const std::string& value);

// The stored value as text (ints in decimal, floats in their shortest exact form), or
// "(absent)" when the key is not stored.
std::string GetStored(const engine::PrefStore& store, const std::string& key);

// Every stored key as one line of JSON: {"energy": {"kind": "text", "value": "150"}, ...}.
std::string DumpStore(const engine::PrefStore& store);

}  // namespace app
