// Any bytes as the change log left beside a save: reading it never fails, and what it reads,
// written again as one record after the zeros a sync leaves, reads back as the same changes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/prefs/ChangeLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const engine::ChangeLog::Replay replay = engine::ChangeLog::Parse(bytes);
  if (replay.bytes != size) std::abort();
  const std::string again = engine::ChangeLog::Encode(replay.changes, replay.round);
  const engine::ChangeLog::Replay reread = engine::ChangeLog::Parse(std::string(8192, '\0') + again);
  if (reread.records != 1 || reread.damaged != 0 || reread.round != replay.round) std::abort();
  // The same keys, kinds and values to the bit (a NaN is the same NaN).
  if (engine::ChangeLog::Encode(reread.changes, reread.round) != again) std::abort();
  return 0;
}
