#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"
#include "services/ReviewService.h"

namespace engine {
class PrefStore;
}

// Asks the store's in-app review flow for its rating prompt each time its object is shown (it
// sits on the level-up notice), when a prompt is due: never in the first 15 minutes of play of
// a new game, and at most once in three days. The ask waits its turn in the notice queue, so
// the prompt comes after the notice, not over it. The store decides whether the prompt shows;
// the game learns nothing of the outcome and grants nothing.
class Reviews : public engine::Component {
 public:
  static constexpr int64_t firstAskAfterPlaySeconds = 15 * 60;
  static constexpr int64_t askGapSeconds = 3 * 24 * 60 * 60;

  static bool Due(const engine::PrefStore& prefs, int64_t now);

  void OnShow() override;
  static void Describe(engine::Describer<Reviews>& d);

  const std::optional<ReviewTicket>& ticket() const { return _playReviewInfo; }
  // The prompt was asked for and has not ended yet.
  bool asking() const;

 private:
  void Ask();
  engine::Task RequestReviews();

  ReviewService* _reviewManager = nullptr;
  std::optional<ReviewTicket> _playReviewInfo;
};
