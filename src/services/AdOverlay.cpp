/*
 * Polls LocalAds every frame and mirrors its state onto the scene, keeping none of its own: the
 * overlay follows an ad's start, countdown and end without events, and Close only passes the
 * request on. The texts are rewritten only while an ad is showing.
 */
#include "services/AdOverlay.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/SceneControls.h"
#include "engine/ui/Text.h"
#include "localisation/ShownText.h"
#include "services/LocalAds.h"

void AdOverlay::Close() {
  if (auto* ads = world().service<LocalAds>()) ads->CloseShowing();
}

void AdOverlay::OnFrame() {
  const auto* ads = world().service<LocalAds>();
  const LocalAds::Showing showing = ads ? ads->showing() : LocalAds::Showing{};
  controls::Show(video, showing.kind != LocalAds::Kind::None);
  // Set before the early return below, since the banner can be up with no full-screen ad.
  controls::Show(banner, ads && ads->bannerShown());
  if (showing.kind == LocalAds::Kind::None) return;
  // Rounded up, so 4.2 s left reads 5 and 0 appears only when no time is left.
  const std::string left = std::to_string(static_cast<int>(std::ceil(showing.secondsLeft)));
  if (showing.kind == LocalAds::Kind::Interstitial) {
    controls::SetText(title, ShownText("platform.banner", "Advertisement"));
    controls::SetText(countdown, FillIn(ShownText("platform.closesIn", "Closes in {seconds} s"), {{"seconds", left}}));
  } else {
    controls::SetText(title, ShownText("platform.playTitle", "Rewarded video"));
    controls::SetText(countdown, showing.rewardEarned
                                     ? ShownText("platform.rewardEarned", "Reward earned!")
                                     : FillIn(ShownText("platform.rewardIn", "Reward in {seconds} s"), {{"seconds", left}}));
  }
}

void AdOverlay::Describe(engine::Describer<AdOverlay>& d) {
  d.Field("video", &AdOverlay::video)
      .Field("title", &AdOverlay::title)
      .Field("countdown", &AdOverlay::countdown)
      .Field("banner", &AdOverlay::banner)
      .Operation("Close", &AdOverlay::Close);
}
