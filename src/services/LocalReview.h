#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/World.h"
#include "services/ReviewService.h"

// The desktop's in-app review: a request completes on the next frame with a ticket; the launch
// shows a small rating prompt (its look is the ReviewPrompt component) and completes when the
// player leaves it. What the player chose is kept from the game, as a store does.
class LocalReview final : public ReviewService, public engine::WorldSystem {
 public:
  void RequestReviewFlow(std::function<void(std::optional<ReviewTicket>, int error)> done) override;
  void LaunchReviewFlow(const ReviewTicket& ticket, std::function<void()> done) override;

  bool promptShown() const { return static_cast<bool>(_launched); }
  // The prompt's controls: a rating of 1 to 5 stars, or 0 for "not now".
  void Leave(int stars);
  int lastStars() const { return _lastStars; }
  void Poll();
  void Input(engine::World&) override { Poll(); }

 private:
  std::vector<std::function<void(std::optional<ReviewTicket>, int)>> _requests;
  std::function<void()> _launched;
  int _nextTicket = 1;
  int _lastStars = 0;
};
