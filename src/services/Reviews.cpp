/*
 * Runs the store's two-step review flow as a task: it asks for a ticket, polls with Wait(0) until
 * the completion sets a shared flag, then launches the prompt with that ticket and polls again.
 */
#include "services/Reviews.h"

#include <memory>

#include "engine/core/World.h"

void Reviews::OnBecomeLive() { StartTask("RequestReviews", RequestReviews()); }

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
  // No ticket means the request failed; the error code is dropped and the task ends without a
  // retry.
  if (!request->ticket) co_return;

  // ticket() holds a value only from here until the launch completes.
  _playReviewInfo = request->ticket;
  auto launched = std::make_shared<bool>(false);
  _reviewManager->LaunchReviewFlow(*_playReviewInfo, [launched] { *launched = true; });
  while (!*launched) co_await engine::Wait(0);
  _playReviewInfo.reset();
}

void Reviews::Describe(engine::Describer<Reviews>&) {}
