#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"
#include "services/ReviewService.h"

// Asks the store's in-app review flow for its rating prompt, once in the life of its object,
// when the object first becomes live. The store decides whether the prompt shows; the game
// learns nothing of the outcome and grants nothing.
class Reviews : public engine::Component {
 public:
  void OnBecomeLive() override;
  static void Describe(engine::Describer<Reviews>& d);

  const std::optional<ReviewTicket>& ticket() const { return _playReviewInfo; }

 private:
  engine::Task RequestReviews();

  ReviewService* _reviewManager = nullptr;
  std::optional<ReviewTicket> _playReviewInfo;
};
