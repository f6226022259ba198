// One line of a driver script: split into words, then the store commands on what it holds.
// A DriverError is the answer to a bad line; anything else is a fault.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "app/DriverError.h"
#include "app/ScriptLine.h"
#include "app/StoreCommands.h"
#include "engine/prefs/MemoryPrefStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const app::ScriptLine line(std::string_view(reinterpret_cast<const char*>(data), size));
    // The driver takes the rest of a line after its first words only.
    for (size_t i = 0; i <= std::min<size_t>(line.size(), 3); ++i) {
      line.Rest(i);
      line.Slice(i, line.size());
    }
    engine::MemoryPrefStore store;
    if (line.size() >= 4) app::SetStored(store, line[1], line[2], line[3]);
    if (line.size() >= 2) app::GetStored(store, line[1]);
    app::DumpStore(store);
  } catch (const app::DriverError&) {
  }
  return 0;
}
