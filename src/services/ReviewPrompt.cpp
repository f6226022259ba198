/*
 * Passes the player's answer to LocalReview and matches the panel to its promptShown() every
 * frame; without that service the buttons do nothing and the panel stays hidden.
 */
#include "services/ReviewPrompt.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/SceneControls.h"
#include "services/LocalReview.h"

void ReviewPrompt::Rate(int stars) {
  // Zero is NotNow's answer, so a rating of 0 becomes 1; 7 becomes 5.
  if (auto* review = world().service<LocalReview>()) review->Leave(std::clamp(stars, 1, 5));
}

void ReviewPrompt::NotNow() {
  if (auto* review = world().service<LocalReview>()) review->Leave(0);
}

void ReviewPrompt::OnFrame() {
  const auto* review = world().service<LocalReview>();
  controls::Show(panel, review && review->promptShown());
}

void ReviewPrompt::Describe(engine::Describer<ReviewPrompt>& d) {
  d.Field("panel", &ReviewPrompt::panel)
      .Operation("Rate", &ReviewPrompt::Rate)
      .Operation("NotNow", &ReviewPrompt::NotNow);
}
