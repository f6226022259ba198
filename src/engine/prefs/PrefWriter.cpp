#include "engine/prefs/PrefWriter.h"

#include <fmt/format.h>
#include <pthread.h>
#include <sched.h>

#include <utility>

#include "engine/log/Log.h"
#include "engine/prefs/OpenSave.h"

namespace engine {

namespace {

// While Flush() waits at exit, a failing save is retried this often, whatever the pause.
constexpr std::chrono::milliseconds kHurriedRetry{50};

}  // namespace

PrefWriter::PrefWriter(std::filesystem::path path, Log& log, SqlitePrefOptions options,
                       std::unique_ptr<PrefDatabase> db, const std::string& fault, std::string notice)
    : _path(std::move(path)), _log(log), _options(std::move(options)), _db(std::move(db)), _notice(std::move(notice)) {
  if (!_db) Faulted(fault);
  if (_options.writerThread) _thread = std::thread([this] { Run(); });
}

PrefWriter::~PrefWriter() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _wake.notify_one();
  if (_thread.joinable()) _thread.join();
  if (!_inbox.Empty()) _carry.Merge(_inbox);
  if (!_carry.Empty())
    _log.Write(fmt::format("{} changes could not be written to the save {} and are lost.", _carry.changes.size(),
                           _path.string()));
}

void PrefWriter::Hand(PrefBatch& batch) {
  {
    std::lock_guard lock(_mutex);
    _inbox.Merge(batch);
    batch.TakeStorage(_inbox);
    if (_pacing) return;
    _kicked = true;
  }
  _wake.notify_one();
}

bool PrefWriter::TakeSnapshotRequest() {
  std::lock_guard lock(_mutex);
  return std::exchange(_snapshotWanted, false);
}

PrefWriter::Flushed PrefWriter::Flush(Clock::time_point deadline) {
  if (!_thread.joinable()) {
    const bool done = PumpUntil(deadline, [&] { return _snapshotWanted || (_inbox.Empty() && _idle); });
    std::lock_guard lock(_mutex);
    if (_snapshotWanted) return Flushed::wantsWholeStore;
    return done ? Flushed::saved : Flushed::failed;
  }
  std::unique_lock lock(_mutex);
  ++_flushers;
  _kicked = true;
  _wake.notify_one();
  // At least one pass of the writer, which looks for the file even when nothing is left to write.
  const uint64_t after = _passes;
  const bool done = _done.wait_until(
      lock, deadline, [&] { return _snapshotWanted || (_passes > after && _inbox.Empty() && _idle); });
  --_flushers;
  if (_snapshotWanted) return Flushed::wantsWholeStore;
  return done ? Flushed::saved : Flushed::failed;
}

bool PrefWriter::WaitSaved(uint64_t commit, std::chrono::milliseconds timeout) {
  if (!_thread.joinable()) return PumpUntil(Clock::now() + timeout, [&] { return _saved >= commit; });
  std::unique_lock lock(_mutex);
  return _done.wait_for(lock, timeout, [&] { return _saved >= commit; });
}

uint64_t PrefWriter::Saved() const {
  std::lock_guard lock(_mutex);
  return _saved;
}

uint64_t PrefWriter::Durable() const {
  std::lock_guard lock(_mutex);
  return _durable;
}

std::string PrefWriter::Notice() const {
  std::lock_guard lock(_mutex);
  return _notice;
}

void PrefWriter::Pump(bool hurry) {
  if (_thread.joinable()) return;
  std::unique_lock lock(_mutex);
  Step(lock, hurry);
}

template <typename Done>
bool PrefWriter::PumpUntil(Clock::time_point deadline, Done done) {
  std::unique_lock lock(_mutex);
  for (;;) {
    Step(lock, true);
    if (done()) return true;
    if (Clock::now() >= deadline) return false;
    // A failing save is retried every kHurriedRetry: no need to spin in between.
    lock.unlock();
    std::this_thread::sleep_for(kHurriedRetry / 5);
    lock.lock();
  }
}

void PrefWriter::Run() {
#ifdef __linux__
  // Handing a batch over wakes this thread; as a batch thread it does not preempt the game
  // thread that woke it, and runs beside it or after it instead.
  const sched_param batch{};
  pthread_setschedparam(pthread_self(), SCHED_BATCH, &batch);
#endif
  std::unique_lock lock(_mutex);
  while (!_stopping) {
    const auto wake = NextWake(_flushers > 0);
    const auto woken = [&] { return _kicked || _stopping; };
    _pacing = wake && _flushers == 0 && CanWrite();
    if (wake)
      _wake.wait_until(lock, *wake, woken);
    else
      _wake.wait(lock, woken);
    _pacing = false;
    if (_stopping) break;
    Step(lock, _flushers > 0);
  }
}

void PrefWriter::Step(std::unique_lock<std::mutex>& lock, bool hurry) {
  _kicked = false;
  // What the writer took last time was emptied into _carry: its kept storage goes to the game.
  std::swap(_taken, _inbox);
  const bool took = !_taken.Empty();
  if (took) _idle = false;
  lock.unlock();
  if (took) {
    if (!_unsynced) {
      _unsynced = true;
      _unsyncedSince = Clock::now();
    }
    _carry.Merge(_taken);
  }
  Work(hurry);
  lock.lock();
  _saved = _written;
  _durable = _synced;
  _idle = _carry.Empty() && !_unsynced;
  ++_passes;
  _done.notify_all();
}

bool PrefWriter::CanWrite() const {
  // After the file was started anew, only a whole-store batch may go into it: a crash must
  // never leave a new file that holds part of the game.
  return !_carry.Empty() && (!_needSnapshot || _carry.replaceAll);
}

void PrefWriter::Work(bool hurry) {
  const auto now = Clock::now();
  const bool syncDue = _unsynced && (hurry || now - _unsyncedSince >= _options.syncEvery);
  // A sync takes what waits along, so that it covers every change taken so far.
  const bool commitDue = CanWrite() && (hurry || syncDue || now - _lastCommit >= _options.commitEvery);
  // A flush (the exit's above all) looks for the file even with nothing to write: a save removed
  // just before the game closes is written again from memory, not left for a new game to start.
  const bool lookDue = hurry && _db;
  if (!commitDue && !syncDue && !lookDue) return;
  if (_faulted && now < RetryAt(hurry)) return;
  _lastAttempt = now;
  try {
    if (_db && (CanWrite() || lookDue) && _db->HasMoved()) LostTheFile();
    if (!_db) Connect();
    if (commitDue && CanWrite()) {
      _db->Apply(_carry);
      if (_carry.replaceAll) _needSnapshot = false;
      _written = _carry.last;
      _carry.Clear();
      _taken.TakeStorage(_carry);
      _lastCommit = now;
    }
    // Power loss: commits run with synchronous=NORMAL, so each is atomic (the WAL frames carry
    // checksums and a commit mark) but not on the device until synced. Syncing the WAL makes
    // them durable, so a power failure loses at most the changes of the last syncEvery (1 s by
    // default) plus the time of the sync itself, and never leaves half a batch. At exit a
    // checkpoint also moves them into the file.
    if (syncDue) {
      if (hurry)
        _db->Checkpoint();
      else
        _db->SyncJournal();
      _synced = _written;
      _unsynced = !_carry.Empty();
      _unsyncedSince = now;
    }
    Recovered();
  } catch (const std::exception& error) {
    // Whatever went wrong, the batches stay kept and the file is tried again later.
    _db.reset();
    Faulted(error.what());
  }
}

void PrefWriter::LostTheFile() {
  _db.reset();
  // SQLite leaves the journal of a moved file at the path, as the store leaves its change log;
  // they are this game's own, already in the lost file and in memory, and would be replayed
  // into whatever stands there now.
  for (const char* suffix : kSaveFileSuffixes) {
    std::error_code ignored;
    if (*suffix) std::filesystem::remove(WithSuffix(_path, suffix), ignored);
  }
  _lostFile = true;
  Say(fmt::format("The save {} was removed or replaced while the game ran; it is written again from the game's memory.",
                  _path.string()));
}

void PrefWriter::Connect() {
  // Whatever now stands where the lost save was is another game's: it is kept, not written into.
  std::error_code ignored;
  if (_lostFile && std::filesystem::exists(std::filesystem::symlink_status(_path, ignored))) {
    const auto aside = MoveSaveAside(_path, "replaced");
    Say(fmt::format("The file found in place of the save {} was moved aside to {}.", _path.string(), aside.string()));
  }
  _lostFile = false;
  OpenedSave opened = OpenSave(_path, _options.vfs, _log);
  if (!opened.notice.empty()) {
    std::lock_guard lock(_mutex);
    _notice = opened.notice;
  }
  if (opened.created) {
    // The file went missing, or was moved aside as damaged, while the game ran: the new one
    // must get the whole store, not just the changes kept since.
    _needSnapshot = true;
    std::lock_guard lock(_mutex);
    _snapshotWanted = true;
  }
  _db = std::move(opened.db);
}

void PrefWriter::Faulted(const std::string& reason) {
  const auto now = Clock::now();
  if (!_faulted) {
    _faulted = true;
    _pause = _options.firstRetry;
    Say(
        fmt::format("Saving paused: the save {} cannot be written ({}). The game goes on and keeps "
                    "its changes; they are saved once the file can be written again.",
                    _path.string(), reason));
  } else {
    _pause = std::min(_pause * 2, _options.maxRetry);
  }
  _retryAt = now + _pause;
}

void PrefWriter::Recovered() {
  if (!_faulted) return;
  _faulted = false;
  Say(fmt::format("Saving resumed: the save {} is written again.", _path.string()));
}

void PrefWriter::Say(const std::string& message) {
  _log.Write(message);
  std::lock_guard lock(_mutex);
  _notice = message;
}

std::optional<PrefWriter::Clock::time_point> PrefWriter::NextWake(bool hurry) const {
  if (!CanWrite() && !_unsynced) return std::nullopt;
  auto wake = Clock::now();
  if (!hurry) {
    if (_unsynced) wake = _unsyncedSince + _options.syncEvery;
    if (CanWrite()) wake = std::min(wake, _lastCommit + _options.commitEvery);
  }
  if (_faulted) wake = std::max(wake, RetryAt(hurry));
  return wake;
}

PrefWriter::Clock::time_point PrefWriter::RetryAt(bool hurry) const {
  return hurry ? std::min(_retryAt, _lastAttempt + kHurriedRetry) : _retryAt;
}

}  // namespace engine
