#include "services/LocalReview.h"

#include <utility>

void LocalReview::RequestReviewFlow(std::function<void(std::optional<ReviewTicket>, int error)> done) {
  _requests.push_back(std::move(done));
}

void LocalReview::LaunchReviewFlow(const ReviewTicket&, std::function<void()> done) {
  // A prompt already open ends first, as a store shows one at a time.
  if (auto open = std::exchange(_launched, nullptr)) open();
  _launched = std::move(done);
}

void LocalReview::Leave(int stars) {
  _lastStars = stars;
  if (auto done = std::exchange(_launched, nullptr)) done();
}

void LocalReview::Poll() {
  for (auto& done : std::exchange(_requests, {})) done(ReviewTicket{_nextTicket++}, 0);
}
