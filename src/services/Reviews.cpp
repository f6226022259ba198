/*
 * Takes a shown object to the store's review prompt in three steps. OnShow offers a notice when
 * Due allows it, the queue's turn calls Ask, and Ask stamps the time and starts RequestReviews, a
 * task that waits for the ticket and then for the prompt to end. asking() is true while that task
 * runs, and the offered notice passes it to the queue as its second callback.
 */
#include "services/Reviews.h"

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/time/Clock.h"
#include "screens/NoticeQueue.h"
#include "state/Keys.h"

bool Reviews::Due(const engine::PrefStore& prefs, int64_t now) {
  if (keys::statsSecondsPlayed.Get(prefs) < firstAskAfterPlaySeconds) return false;
  // A first ask has no stamp and is due on play time alone; after one at 1000, the next is due
  // from 260200.
  return !keys::reviewAskedAt.Has(prefs) || now - keys::reviewAskedAt.Get(prefs, now) >= askGapSeconds;
}

void Reviews::OnShow() {
  if (asking() || !Due(world().prefs(), world().clock().Now())) return;
  // By id: the queue may outlast this object by a step when the scene goes.
  engine::World& w = world();
  const uint64_t id = object().id();
  const auto mine = [&w, id]() -> Reviews* {
    engine::Object* holder = w.FindById(id);
    return holder ? holder->GetComponent<Reviews>() : nullptr;
  };
  NoticeQueue::Offer(w, {"review",
                         [mine] {
                           if (Reviews* reviews = mine()) reviews->Ask();
                         },
                         [mine] {
                           const Reviews* reviews = mine();
                           return reviews && reviews->asking();
                         }});
}

void Reviews::Ask() {
  // Checked again, since another ask may have been stamped while this offer waited its turn.
  if (!Due(world().prefs(), world().clock().Now())) return;
  // Stamped before the request, so one that yields no ticket also uses up the three days.
  keys::reviewAskedAt.Set(world().prefs(), world().clock().Now());
  StartTask("RequestReviews", RequestReviews());
}

engine::Task Reviews::RequestReviews() {
  _reviewManager = world().service<ReviewService>();
  if (!_reviewManager) co_return;
  // The completions may come after this object is gone; they only ever touch this state.
  struct Request {
    bool done = false;
    std::optional<ReviewTicket> ticket;
  };
  auto request = std::make_shared<Request>();
  _reviewManager->RequestReviewFlow([request](std::optional<ReviewTicket> ticket, int) {
    request->ticket = ticket;
    request->done = true;
  });
  while (!request->done) co_await engine::Wait(0);
  if (!request->ticket) co_return;

  _playReviewInfo = request->ticket;
  auto launched = std::make_shared<bool>(false);
  _reviewManager->LaunchReviewFlow(*_playReviewInfo, [launched] { *launched = true; });
  while (!*launched) co_await engine::Wait(0);
  _playReviewInfo.reset();
}

bool Reviews::asking() const { return world().tasks().RunningCount(this) > 0; }

void Reviews::Describe(engine::Describer<Reviews>&) {}
