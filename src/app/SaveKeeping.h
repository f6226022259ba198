#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/prefs/PrefValue.h"
#include "engine/prefs/SaveBackups.h"
#include "engine/prefs/SaveKeeper.h"

namespace engine {
class Clock;
class Log;
class PrefStore;
}  // namespace engine

namespace app {

// The app's side of the save's safety: the rolling backups, the offer of the newest good one
// when the save is found damaged, and the requests to restore it, to start over or to import.
class SaveKeeping final : public engine::SaveKeeper {
 public:
  SaveKeeping(std::filesystem::path save, engine::Clock& clock, engine::Log& log);

  // Before the store opens the save: when it is damaged, the newest good backup is offered.
  void LookBeforeOpening();
  // The backups due now (checked every few minutes of play); a failure is logged, never fatal.
  void MakeBackupsWhenDue(engine::PrefStore& store);
  // Between frames: what the save is to hold instead, when a restore, a fresh start or an
  // import was asked for; the backup of what it replaces is made first (nothing is replaced when that fails).
  std::optional<std::map<std::string, engine::PrefValue>> TakeReplacement(engine::PrefStore& store);

  std::optional<int64_t> OfferedBackup() const override;
  void RestoreOffered() override;
  void DeclineOffer() override;
  void StartOver() override;
  void Import(std::map<std::string, engine::PrefValue> values) override;

 private:
  enum class Request { none, restore, startOver, import };

  std::filesystem::path _save;
  engine::Clock& _clock;
  engine::Log& _log;
  engine::SaveBackups _backups;
  std::optional<engine::SaveBackups::Backup> _offer;
  Request _request = Request::none;
  std::map<std::string, engine::PrefValue> _imported;  // while an import is asked for
  int64_t _nextBackupLook = 0;
};

}  // namespace app
