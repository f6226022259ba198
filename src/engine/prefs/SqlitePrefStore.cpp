#include "engine/prefs/SqlitePrefStore.h"

#include "engine/log/Log.h"
#include "engine/prefs/OpenSave.h"
#include "engine/prefs/PrefDbError.h"
#include "engine/prefs/PrefWriter.h"

namespace engine {

SqlitePrefStore::SqlitePrefStore(std::filesystem::path path, Log& log, SqlitePrefOptions options)
    : _path(std::move(path)), _options(std::move(options)) {
  std::unique_ptr<PrefDatabase> db;
  std::string fault;
  std::string notice;
  bool loaded = true;
  try {
    OpenedSave opened = OpenSave(_path, _options.vfs, log);
    db = std::move(opened.db);
    _values = std::move(opened.values);
    notice = std::move(opened.notice);
  } catch (const PrefDbError& error) {
    fault = error.what();
    loaded = LoadReadOnly();
  }
  _writer = std::make_unique<PrefWriter>(_path, log, _options, std::move(db), loaded, fault, notice);
}

SqlitePrefStore::~SqlitePrefStore() { Flush(); }

bool SqlitePrefStore::LoadReadOnly() {
  std::error_code ignored;
  if (!std::filesystem::exists(_path, ignored)) return true;
  // A save in a folder that cannot be written (or on a full disk) may still be read: the game
  // goes on from it and saves once the folder can be written.
  try {
    PrefDatabase reader(_path, _options.vfs, PrefDatabase::Access::readOnly);
    _values = reader.TakeLoaded();
    return true;
  } catch (const PrefDbError&) {
    return false;
  }
}

void SqlitePrefStore::Commit() {
  PrefBatch batch = TakePending();
  if (_writer->TakeSnapshotRequest()) {
    // The memory already holds this frame's changes, so the whole store replaces them.
    batch = {};
    batch.replaceAll = true;
    for (const auto& [key, value] : _values) batch.changes.emplace(key, value);
  }
  if (batch.Empty()) return;
  batch.last = ++_committed;
  _writer->Hand(std::move(batch));
}

void SqlitePrefStore::Flush() {
  const auto deadline = std::chrono::steady_clock::now() + _options.flushTimeout;
  do {
    Commit();
  } while (_writer->Flush(deadline) == PrefWriter::Flushed::wantsWholeStore);
}

std::string SqlitePrefStore::Notice() const { return _writer->Notice(); }

uint64_t SqlitePrefStore::Saved() const { return _writer->Saved(); }

uint64_t SqlitePrefStore::Durable() const { return _writer->Durable(); }

bool SqlitePrefStore::WaitSaved(uint64_t commit, std::chrono::milliseconds timeout) const {
  return _writer->WaitSaved(commit, timeout);
}

}  // namespace engine
