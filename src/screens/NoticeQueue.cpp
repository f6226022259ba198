/*
 * Opens notices first come, first served. Show wraps a panel as a Notice, Offer hands it to the
 * world's queue, and OpenNextIfFree, run on each add and each frame, moves the front one from
 * _waiting to _standing once nothing stands and no panel is open.
 */
#include "screens/NoticeQueue.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "screens/OpenPanels.h"

void NoticeQueue::Show(engine::World& world, engine::Object* panel) {
  if (!panel) return;
  // By id: a panel that went meanwhile (the scene reloading) is simply not shown.
  const uint64_t id = panel->id();
  Offer(world, {panel->Path(),
                [&world, id] {
                  if (engine::Object* shown = world.FindById(id)) shown->SetActive(true);
                },
                [&world, id] {
                  const engine::Object* shown = world.FindById(id);
                  return shown && shown->activeInHierarchy();
                }});
}

void NoticeQueue::Offer(engine::World& world, Notice notice) {
  if (auto* queue = world.service<NoticeQueue>()) return queue->Add(std::move(notice));
  if (notice.open) notice.open();
}

void NoticeQueue::Add(Notice notice) {
  const auto same = [&](const Notice& other) { return other.name == notice.name; };
  // A repeat is dropped whole: the callbacks of the first one stay.
  if ((_standing && same(*_standing)) || std::any_of(_waiting.begin(), _waiting.end(), same)) return;
  _waiting.push_back(std::move(notice));
  // A notice whose turn has come opens at once, in the step that offered it.
  OpenNextIfFree();
}

void NoticeQueue::OnBecomeLive() { world().SetService<NoticeQueue>(this); }

void NoticeQueue::OnDestroy() {
  // Only the registered queue clears the service, so another that has taken its place keeps it.
  if (world().service<NoticeQueue>() == this) world().SetService<NoticeQueue>(nullptr);
}

void NoticeQueue::OnFrame() { OpenNextIfFree(); }

void NoticeQueue::OpenNextIfFree() {
  // A notice without a `standing` callback counts as closed at the next check.
  if (_standing && !(_standing->standing && _standing->standing())) _standing.reset();
  if (_standing || _waiting.empty() || OpenPanels::Any(world())) return;
  _standing = std::move(_waiting.front());
  _waiting.pop_front();
  // Already out of _waiting here, so an Add made from inside `open` cannot take this same notice
  // again.
  if (_standing->open) _standing->open();
}

void NoticeQueue::Describe(engine::Describer<NoticeQueue>&) {}
