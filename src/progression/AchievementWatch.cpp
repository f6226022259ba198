/*
 * Pays out achievements first and announces them separately, with the two halves joined by a queue
 * of prepared texts. A one-second task runs Check, which stores dates and rubies at once and
 * passes what it found to Announce. OfferNextToast, retried from OnFrame, keeps at most one
 * request in NoticeQueue, whose callback enters ShowNextToast to fill and activate the toast. The
 * rubies are credited whether or not the toast ever shows.
 */
#include "progression/AchievementWatch.h"

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "engine/ui/SceneControls.h"
#include "engine/ui/Text.h"
#include "localisation/ShownText.h"
#include "progression/Achievement.h"
#include "screens/NoticeQueue.h"
#include "state/Keys.h"
#include "state/ParseError.h"

void AchievementWatch::OnBecomeLive() {
  // Becoming live again could otherwise leave an earlier Watch loop running beside the new one.
  StopTasks();
  StartTask("Watch", Watch());
}

engine::Task AchievementWatch::Watch() {
  for (;;) {
    Check();
    co_await engine::Wait(1);
  }
}

void AchievementWatch::Check() {
  if (!table) return;
  auto& prefs = world().prefs();
  const int64_t now = world().clock().Now();
  std::vector<const Achievement*> reached;
  int rubies = 0;
  for (const auto& row : table->children()) {
    const auto* achievement = row->GetComponent<Achievement>();
    if (!achievement || !IsDue(*achievement)) continue;
    keys::AchievementReached(achievement->name).Set(prefs, now);
    keys::rubies.Add(prefs, achievement->rubies);
    reached.push_back(achievement);
    // This sum only feeds the toast; the credit was made row by row above.
    rubies += achievement->rubies;
  }
  if (!reached.empty()) Announce(reached, rubies);
}

bool AchievementWatch::IsDue(const Achievement& achievement) {
  try {
    return achievement.Due(world().prefs(), _measures);
  } catch (const ParseError& error) {
    // The others go on; the log names it once a session, not every second.
    if (_unreadable.insert(achievement.name).second)
      world().log().Write("achievement " + achievement.name + ": its count cannot be read: " + error.what());
    return false;
  }
}

void AchievementWatch::Announce(const std::vector<const Achievement*>& reached, int rubies) {
  // Three achievements worth 10, 20 and 5 rubies make one toast, with a count of 3 and a reward of
  // 35.
  const std::string title = reached.size() == 1 ? ShownText(reached.front()->TitleKey(), reached.front()->name)
                                                : FillIn(ShownText("achievements.toastMany", "{count} achievements"),
                                                         {{"count", std::to_string(reached.size())}});
  _toasts.push_back({title, FillIn(ShownText("achievements.toastReward", "Rubies: +{rubies}"),
                                   {{"rubies", std::to_string(rubies)}})});
  OfferNextToast();
}

void AchievementWatch::OnFrame() { OfferNextToast(); }

void AchievementWatch::OfferNextToast() {
  // OnFrame comes back here, so giving up while a toast is pending or still active only delays the
  // next one.
  if (_offered || _toasts.empty() || !toast || toast->activeInHierarchy()) return;
  // Set before the call: were the callback run from within Offer, its clearing of the flag must
  // come last.
  _offered = true;
  // By id, as the queue keeps its panels: a watch whose scene went meanwhile shows nothing.
  const uint64_t id = object().id();
  engine::World& world = this->world();
  NoticeQueue::Offer(world, {"achievement toast",
                             [&world, id] {
                               if (engine::Object* watch = world.FindById(id))
                                 if (auto* self = watch->GetComponent<AchievementWatch>()) self->ShowNextToast();
                             },
                             [] { return false; }});
}

void AchievementWatch::ShowNextToast() {
  // Cleared ahead of the early return, or no later toast could be offered.
  _offered = false;
  if (_toasts.empty() || !toast) return;
  controls::SetText(toastTitle, _toasts.front().title);
  controls::SetText(toastReward, _toasts.front().reward);
  // front() is a reference into the queue, so the entry goes only once both texts are set.
  _toasts.pop_front();
  toast->SetActive(true);
}

void AchievementWatch::Describe(engine::Describer<AchievementWatch>& d) {
  d.Field("table", &AchievementWatch::table)
      .Field("toast", &AchievementWatch::toast)
      .Field("toastTitle", &AchievementWatch::toastTitle)
      .Field("toastReward", &AchievementWatch::toastReward)
      .Operation("Check", &AchievementWatch::Check);
}
