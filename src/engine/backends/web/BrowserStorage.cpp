#include "engine/backends/web/BrowserStorage.h"

#include <emscripten.h>

#include <utility>

namespace engine {

namespace {

std::function<void(BrowserStorage::State)>& Ready() {
  static std::function<void(BrowserStorage::State)> ready;
  return ready;
}

std::function<void()>& Refused() {
  static std::function<void()> refused;
  return refused;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void energy_idle_storage_loaded(int persistent, int owner) {
  if (auto ready = std::exchange(Ready(), {})) ready({persistent != 0, owner != 0});
}

extern "C" EMSCRIPTEN_KEEPALIVE void energy_idle_storage_refused() {
  if (auto refused = std::exchange(Refused(), {})) refused();
}

// The lock is a Web Lock held for the tab's whole life: the browser gives it up when the tab
// closes or crashes, so it is never left stale. Where the browser has no Web Locks, the tab
// owns the save.
// clang-format off
EM_JS(void, energy_idle_storage_load, (const char* folder), {
  const path = UTF8ToString(folder);
  const done = (persistent, owner) => Module.ccall('energy_idle_storage_loaded', null, ['number', 'number'],
                                                    [persistent ? 1 : 0, owner ? 1 : 0]);
  FS.mkdir(path);
  let mounted = false;
  try {
    if (typeof indexedDB === 'undefined') throw new Error('no IndexedDB');
    FS.mount(IDBFS, {}, path);
    mounted = true;
  } catch (e) {
    console.warn('save storage unavailable:', e);
  }
  const read = (owner) => {
    if (!mounted) return done(false, owner);
    FS.syncfs(true, (error) => {
      if (error) console.warn('save storage refused:', error);
      Module.energyIdleStorage = {owner: owner, persistent: !error, busy: false, again: false};
      done(!error, owner);
    });
  };
  if (!navigator.locks) return read(true);
  navigator.locks.request('energy-idle-save', {ifAvailable: true}, (lock) => {
    read(lock !== null);
    // Held until the tab goes: the promise never settles while it lives.
    return lock ? new Promise(() => {}) : undefined;
  });
});

EM_JS(void, energy_idle_storage_persist, (), {
  const storage = Module.energyIdleStorage;
  if (!storage || !storage.owner || !storage.persistent) return;
  if (storage.busy) {
    storage.again = true;
    return;
  }
  storage.busy = true;
  // IndexedDB can abort a write with no error reaching its callback (a quota reached at commit):
  // a write that has not ended after kPatience counts as refused, so later commits still write.
  const kPatience = 8000;
  const write = () => {
    let ended = false;
    const end = (error) => {
      if (ended) return;
      ended = true;
      clearTimeout(timer);
      if (error) {
        console.warn('save not written to storage:', error);
        Module.ccall('energy_idle_storage_refused', null, [], []);
      }
      if (storage.again) {
        storage.again = false;
        return write();
      }
      storage.busy = false;
    };
    const timer = setTimeout(() => end(new Error('the write did not end')), kPatience);
    FS.syncfs(false, end);
  };
  write();
});
// clang-format on

const char* BrowserStorage::Folder() { return "/save"; }

void BrowserStorage::Load(std::function<void(State)> ready) {
  Ready() = std::move(ready);
  energy_idle_storage_load(Folder());
}

void BrowserStorage::Persist() { energy_idle_storage_persist(); }

void BrowserStorage::OnRefused(std::function<void()> refused) { Refused() = std::move(refused); }

}  // namespace engine
