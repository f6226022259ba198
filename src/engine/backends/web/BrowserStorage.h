#pragma once
#include <cstdint>
#include <functional>

namespace engine {

// The save's folder in the browser: emscripten's IndexedDB file system, mounted at Folder().
// Load() reads it back before the game starts; Persist() sends what changed to the browser's
// storage (one write in flight at a time, a later request waits for it). A tab that does not
// own the save (another tab holds it) reads it but never writes it.
class BrowserStorage {
 public:
  // Why the save lives in memory only, or empty while it is persisted.
  struct State {
    bool persistent = false;
    bool owner = false;
  };
  static const char* Folder();
  // Mounts, takes the save's lock and reads the storage; then calls `ready` (from the browser's
  // event loop) with what it found.
  static void Load(std::function<void(State)> ready);
  // Writes the folder to the browser's storage, now or right after the write in flight. A write
  // the browser refuses (no room), or one that never ends, calls `refused` once; later commits
  // try again.
  static void Persist();
  static void OnRefused(std::function<void()> refused);
};

}  // namespace engine
