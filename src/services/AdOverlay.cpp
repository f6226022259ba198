#include "services/AdOverlay.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/SceneControls.h"
#include "engine/ui/Text.h"
#include "services/LocalAds.h"

void AdOverlay::Close() {
  if (auto* ads = world().service<LocalAds>()) ads->CloseShowing();
}

void AdOverlay::OnFrame() {
  const auto* ads = world().service<LocalAds>();
  const LocalAds::Showing showing = ads ? ads->showing() : LocalAds::Showing{};
  controls::Show(video, showing.kind != LocalAds::Kind::None);
  controls::Show(banner, ads && ads->bannerShown());
  if (showing.kind == LocalAds::Kind::None) return;
  const int seconds = static_cast<int>(std::ceil(showing.secondsLeft));
  if (showing.kind == LocalAds::Kind::Interstitial) {
    controls::SetText(title, "Advertisement");
    controls::SetText(countdown, fmt::format("Closes in {} s", seconds));
  } else {
    controls::SetText(title, "Rewarded video");
    controls::SetText(countdown, showing.rewardEarned ? "Reward earned!" : fmt::format("Reward in {} s", seconds));
  }
}

void AdOverlay::Describe(engine::Describer<AdOverlay>& d) {
  d.Field("video", &AdOverlay::video)
      .Field("title", &AdOverlay::title)
      .Field("countdown", &AdOverlay::countdown)
      .Field("banner", &AdOverlay::banner)
      .Operation("Close", &AdOverlay::Close);
}
