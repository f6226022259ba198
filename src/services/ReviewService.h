#pragma once
#include <functional>
#include <optional>

// What the store hands out for one in-app review prompt.
struct ReviewTicket {
  int id = 0;
};

// The store's in-app review flow. Both steps complete later, on the main thread; the game
// learns nothing of what the player did in the prompt. A phone build implements it with the
// store's SDK; the desktop has LocalReview.
class ReviewService {
 public:
  virtual ~ReviewService() = default;
  // Completes with a ticket, or with no ticket and an error code.
  virtual void RequestReviewFlow(std::function<void(std::optional<ReviewTicket>, int error)> done) = 0;
  virtual void LaunchReviewFlow(const ReviewTicket& ticket, std::function<void()> done) = 0;
};
