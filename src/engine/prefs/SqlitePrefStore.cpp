#include "engine/prefs/SqlitePrefStore.h"

#include <fmt/format.h>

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
  try {
    OpenedSave opened = OpenSave(_path, _options.vfs, log);
    db = std::move(opened.db);
    Load(std::move(opened.values));
    notice = std::move(opened.notice);
  } catch (const PrefDbError& error) {
    fault = error.what();
    LoadReadOnly(log, fault);
  }
  _writer = std::make_unique<PrefWriter>(_path, log, _options, std::move(db), fault, notice);
}

SqlitePrefStore::~SqlitePrefStore() { Flush(); }

void SqlitePrefStore::LoadReadOnly(Log& log, const std::string& fault) {
  std::error_code ignored;
  if (!std::filesystem::exists(_path, ignored)) return;
  // A save on a full disk or in a folder that cannot be written may still be read: the game
  // goes on from it and saves once the file can be written.
  try {
    Load(OpenSave(_path, _options.vfs, log, PrefDatabase::Access::readOnly).values);
  } catch (const PrefDbError& error) {
    // A file damaged as a whole holds nothing to go on from; it is moved aside once it can be.
    if (error.Damaged()) return;
    throw PrefDbError(error.Code(),
                      fmt::format("The save {} cannot be read ({}; {}). The game does not start without it, so as "
                                  "not to begin a new game over it: free some space or check the folder, then "
                                  "start again.",
                                  _path.string(), fault, error.what()));
  }
}

void SqlitePrefStore::Commit() {
  PrefBatch& batch = Pending();
  if (_writer->TakeSnapshotRequest()) {
    // The memory already holds this frame's changes, so the whole store replaces them.
    batch.Clear();
    batch.replaceAll = true;
    for (const auto& [key, value] : All()) batch.Note(key, &value);
  }
  if (!batch.Empty()) {
    batch.last = ++_committed;
    _writer->Hand(batch);
  }
  // Without a writer thread, what is due (a commit, a sync) is written here, between frames.
  _writer->Pump();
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
