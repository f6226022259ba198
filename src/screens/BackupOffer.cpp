/*
 * Asks the SaveKeeper once, on the first frame, whether it has a backup to offer, and if so passes
 * the panel to the NoticeQueue with the backup's age. Restore and Decline hand the answer to the
 * keeper and hide the panel.
 */
#include "screens/BackupOffer.h"

#include "engine/core/World.h"
#include "engine/prefs/SaveKeeper.h"
#include "engine/time/Clock.h"
#include "engine/ui/SceneControls.h"
#include "engine/ui/Text.h"
#include "screens/NoticeQueue.h"
#include "localisation/ShownText.h"

void BackupOffer::OnFirstFrame() {
  auto* keeper = world().service<engine::SaveKeeper>();
  const auto madeAt = keeper ? keeper->OfferedBackup() : std::nullopt;
  // Hidden before the queue is asked: with no offer it stays away, and hiding it afterwards could
  // undo the queue's Show.
  controls::Show(panel, false);
  if (madeAt && panel) NoticeQueue::Show(world(), panel);
  if (madeAt) controls::SetText(info, ShownDuration(world().clock().Now() - *madeAt));
}

void BackupOffer::Restore() {
  if (auto* keeper = world().service<engine::SaveKeeper>()) keeper->RestoreOffered();
  controls::Show(panel, false);
}

void BackupOffer::Decline() {
  if (auto* keeper = world().service<engine::SaveKeeper>()) keeper->DeclineOffer();
  controls::Show(panel, false);
}

void BackupOffer::Describe(engine::Describer<BackupOffer>& d) {
  d.Field("panel", &BackupOffer::panel)
      .Field("info", &BackupOffer::info)
      .Operation("Restore", &BackupOffer::Restore)
      .Operation("Decline", &BackupOffer::Decline);
}
