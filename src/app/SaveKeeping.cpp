/*
 * Guards the save with backups and swaps its contents on request. A damaged save found before
 * opening leads to an offer, which holds up the routine backups until it is declined or a
 * replacement goes through. The requests only set a mark and store what they need; the next
 * TakeReplacement acts on it, keeping a copy of the present save before it returns the values to
 * put in its place.
 */
#include "app/SaveKeeping.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/prefs/PrefDbError.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/SaveFile.h"
#include "engine/time/Clock.h"

namespace app {

namespace fs = std::filesystem;

namespace {
constexpr int64_t kBackupLookEvery = 300;  // seconds; the hourly copy is then at most 5 minutes late
}  // namespace

SaveKeeping::SaveKeeping(fs::path save, engine::Clock& clock, engine::Log& log)
    : _save(std::move(save)), _clock(clock), _log(log), _backups(_save) {}

void SaveKeeping::LookBeforeOpening() {
  std::error_code ignored;
  if (!fs::exists(_save, ignored)) return;
  try {
    engine::ReadWholeSave(_save);
  } catch (const engine::PrefDbError& e) {
    // An error that is not damage makes no offer, since the save itself may be sound.
    if (!e.Damaged()) return;
    _offer = _backups.NewestGood();
    if (_offer) _log.Write(fmt::format("save: damaged; the backup {} is offered", _offer->file.string()));
  }
}

void SaveKeeping::MakeBackupsWhenDue(engine::PrefStore& store) {
  const int64_t now = _clock.Now();
  // While a restore is on offer the backups stay as they are: the newest good one must not be
  // rotated out by copies of the new save.
  if (_offer || now < _nextBackupLook) return;
  // Set before the attempt, so a failed one waits as well: after a look at 1000, calls do nothing
  // until 1300.
  _nextBackupLook = now + kBackupLookEvery;
  try {
    // A copy takes the file as it stands: the store first puts everything in it.
    _backups.MakeDue(now, [&] { store.Flush(); });
  } catch (const std::exception& e) {
    _log.Write(fmt::format("save: no backup made: {}", e.what()));
  }
}

std::optional<std::map<std::string, engine::PrefValue>> SaveKeeping::TakeReplacement(engine::PrefStore& store) {
  // Cleared before the work, so a failure is not tried again each frame; it has to be asked for
  // anew.
  const Request request = std::exchange(_request, Request::none);
  if (request == Request::none) return std::nullopt;
  const char* why = request == Request::restore  ? "before-restore"
                    : request == Request::import ? "before-import"
                                                 : "before-start-over";
  try {
    // Stays empty for a fresh start; the caller must tell that empty map from nullopt, which means
    // that nothing is replaced.
    std::map<std::string, engine::PrefValue> values;
    if (request == Request::restore) {
      if (!_offer) return std::nullopt;
      values = engine::ReadWholeSave(_offer->file);
    }
    if (request == Request::import) values = std::exchange(_imported, {});
    store.Flush();
    const fs::path kept = _backups.Keep(why, _clock.Now());
    _log.Write(fmt::format("save: {} the save was kept as {}", why, kept.string()));
    if (request == Request::restore) _log.Write(fmt::format("save: restored from {}", _offer->file.string()));
    if (request == Request::import) _log.Write(fmt::format("save: imported {} keys", values.size()));
    // Reached only once the copy is kept, so a failed restore leaves the offer standing. The zero
    // lets the next MakeBackupsWhenDue look at once.
    _offer.reset();
    _nextBackupLook = 0;
    return values;
  } catch (const std::exception& e) {
    _log.Write(fmt::format("save: nothing replaced, as no backup of it could be kept: {}", e.what()));
    return std::nullopt;
  }
}

std::optional<int64_t> SaveKeeping::OfferedBackup() const {
  if (!_offer) return std::nullopt;
  return _offer->madeAt;
}

void SaveKeeping::RestoreOffered() {
  if (_offer) _request = Request::restore;
}

void SaveKeeping::DeclineOffer() {
  _offer.reset();
  _nextBackupLook = 0;
}

void SaveKeeping::StartOver() { _request = Request::startOver; }

void SaveKeeping::Import(std::map<std::string, engine::PrefValue> values) {
  _imported = std::move(values);
  _request = Request::import;
}

}  // namespace app
