#include "services/AdMob.h"

#include <fmt/format.h>

#include "business/Boost.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "engine/ui/SceneControls.h"
#include "services/AnalyticsService.h"
#include "services/DeploymentSettings.h"
#include "state/Keys.h"

void AdMob::OnBecomeLive() {
  _analytics = world().service<AnalyticsService>();
  const auto* settings = world().service<DeploymentSettings>();
  if (!settings) throw engine::EngineError("AdMob needs the deployment settings");
  appID = settings->ads.appId;
  interstitialAdID = settings->ads.interstitialUnitId;
  videoAdID = settings->ads.videoUnitId;
  idBanner = settings->ads.bannerUnitId;
  _ads = world().service<AdsService>();
  // Both services have to be registered before this component goes live. A throw here leaves
  // `videoAd` null, which the later methods check for.
  if (!_ads) throw engine::EngineError("AdMob needs an advertising provider");
  videoAd = &_ads->rewardedVideo();
  _ads->Initialize(appID);
  RequestInterstitialAd();
  LoadVideo();
  AddVideoHandlers();
}

void AdMob::OnDestroy() {
  // The video belongs to the provider and its handlers capture `this`, so they have to come off
  // before the component is gone.
  RemoveVideoHandlers();
  if (interstitialAd) {
    interstitialAd->loaded.Remove(this);
    interstitialAd->opening.Remove(this);
    interstitialAd->closed.Remove(this);
  }
}

AdRequest AdMob::AdRequestBuild() const { return AdRequest{}; }

void AdMob::LoadVideo() {
  if (videoAd) videoAd->Load(AdRequestBuild(), videoAdID);
}

// The loaded handler is there from the start, not only after RequestVideoAd: a load that
// succeeds has to end the retry backoff even when nobody asked for a video. With no video
// asked for it does nothing else.
void AdMob::AddVideoHandlers() {
  if (!videoAd) return;
  // Each runs on the main thread, at the edge of this component like any bound operation.
  auto guarded = [this](const char* what, void (AdMob::*handler)()) {
    // `what` and `handler` are captured by value because the stored callback outlives this call.
    return [this, what, handler] { world().Guard(this, what, [&] { (this->*handler)(); }); };
  };
  videoAd->loaded.Add(this, guarded("video loaded", &AdMob::OnVideoLoaded));
  videoAd->failedToLoad.Add(this, guarded("video failed to load", &AdMob::OnVideoFailedToLoad));
  videoAd->rewardEarned.Add(this, guarded("video reward earned", &AdMob::OnVideoRewardEarned));
  videoAd->closed.Add(this, guarded("video closed", &AdMob::OnVideoClosed));
}

void AdMob::RemoveVideoHandlers() {
  if (!videoAd) return;
  videoAd->loaded.Remove(this);
  videoAd->failedToLoad.Remove(this);
  videoAd->rewardEarned.Remove(this);
  videoAd->closed.Remove(this);
}

void AdMob::RequestVideoAd(int id) {
  rewardID = id;
  if (id == 3) {
    _acceptedEnergy = keys::freeEnergy.Get(world().prefs());
    _acceptedRubies = keys::freeRubies.Get(world().prefs());
  }
  if (!videoAd) return;
  if (videoAd->IsLoaded()) {
    videoAd->Show();
    return;
  }
  _showVideo = true;
  ++_retryGeneration;  // the player asked: load now, not when a waiting retry comes due
  RemoveVideoHandlers();
  LoadVideo();
  AddVideoHandlers();
}

void AdMob::ShowVideoAd() {
  if (!videoAd || !videoAd->IsLoaded()) return;
  if (_analytics) _analytics->Report("ShowVideoAd");
  videoAd->Show();
}

void AdMob::OnVideoLoaded() {
  _backoff.Reset();
  if (_showVideo) ShowVideoAd();
  // Cleared after one showing. Closing that video loads the next one, which would otherwise start
  // playing by itself as soon as it was loaded.
  _showVideo = false;
}

// Retrying at once would hammer the ad network while it has nothing to serve (or the player
// is offline): the wait grows from 1 s to 5 minutes. `_showVideo` stays set, so the video
// still shows as soon as a later load succeeds.
void AdMob::OnVideoFailedToLoad() {
  const double wait = _backoff.Next(world().random());
  world().log().Write(fmt::format("AdMob: no video loaded, trying again in {:.1f} s", wait));
  // Raising the number retires an earlier retry as well, so only the latest one can load.
  StartTask("RetryVideoLoad", RetryVideoLoad(wait, ++_retryGeneration));
}

engine::Task AdMob::RetryVideoLoad(double seconds, int generation) {
  co_await engine::Wait(seconds);
  // With a retry waiting under generation 1, a player's request raises the counter to 2; when the
  // wait ends, 1 no longer matches and the newer load is not replaced.
  if (generation == _retryGeneration) LoadVideo();
}

// A video closed before its end pays nothing, and the offer it was accepted for goes with it.
void AdMob::OnVideoClosed() {
  _acceptedEnergy = BigNum(0);
  _acceptedRubies = 0;
  LoadVideo();
}

void AdMob::OnVideoRewardEarned() {
  auto& prefs = world().prefs();
  keys::viewedAds.Add(prefs, 1);
  if (_analytics) _analytics->Report("ADS", std::to_string(rewardID), "+1");
  switch (rewardID) {
    case 0:
      addRubies(rubiesReward);
      break;
    case 1:
      addCase();
      break;
    case 2:
      addCBoostTime();
      break;
    case 3:
      addAds3();
      break;
    default:
      break;
  }
  LoadVideo();
}

void AdMob::ShowInterstitialAd() {
  if (interstitialAd && interstitialAd->IsLoaded()) interstitialAd->Show();
}

void AdMob::RequestInterstitialAd() {
  if (!_ads) return;
  interstitialAd = _ads->CreateInterstitial(interstitialAdID);
  interstitialAd->Load(AdRequestBuild());
  interstitialAd->loaded.Add(this, [] {});
  interstitialAd->opening.Add(this, [] {});
  interstitialAd->closed.Add(this,
                             [this] { world().Guard(this, "interstitial closed", [&] { OnInterstitialClosed(); }); });
}

void AdMob::OnInterstitialClosed() {
  // RequestInterstitialAd puts a new ad in `interstitialAd`; this copy keeps the closed one alive
  // until the handler returns.
  const std::shared_ptr<InterstitialAd> closed = interstitialAd;
  closed->loaded.Remove(this);
  closed->opening.Remove(this);
  closed->closed.Remove(this);
  RequestInterstitialAd();
}

void AdMob::DestroyInterstitialAd() {
  if (interstitialAd) interstitialAd->Destroy();
}

void AdMob::StartBanner() { RequestBannerAd(); }

void AdMob::RequestBannerAd() {
  if (!_ads) return;
  adBanner = _ads->CreateBanner(idBanner);
  adBanner->Load(AdRequestBuild());
}

void AdMob::DestroyBannerAd() {
  if (adBanner) adBanner->Destroy();
}

void AdMob::addRubies(int count) {
  auto& prefs = world().prefs();
  keys::rubies.Add(prefs, count);
}

void AdMob::addCase() {
  auto& prefs = world().prefs();
  const auto chest = keys::Chest(1);
  chest.Add(prefs, 1);
  controls::Show(chest1Off, false);
  controls::Show(chest1, true);
}

void AdMob::addCBoostTime() {
  auto& prefs = world().prefs();
  const int64_t now = world().clock().Now();
  const int64_t end = BoostEnd(prefs, now);
  keys::timeBoost.Set(prefs, (now < end ? end : now) + boostSeconds);
}

void AdMob::addAds3() {
  auto& prefs = world().prefs();
  keys::energy.Set(prefs, keys::energy.Get(prefs) + _acceptedEnergy);
  keys::rubies.Add(prefs, _acceptedRubies);
  _acceptedEnergy = BigNum(0);
  _acceptedRubies = 0;
  keys::freeRubies.Set(prefs, 0);
  keys::freeEnergy.Set(prefs, BigNum(0));
}

void AdMob::Describe(engine::Describer<AdMob>& d) {
  d.Field("chest1Off", &AdMob::chest1Off)
      .Field("chest1", &AdMob::chest1)
      .Operation("RequestVideoAd", &AdMob::RequestVideoAd)
      .Operation("ShowVideoAd", &AdMob::ShowVideoAd)
      .Operation("ShowInterstitialAd", &AdMob::ShowInterstitialAd)
      .Operation("StartBanner", &AdMob::StartBanner)
      .Operation("RequestBannerAd", &AdMob::RequestBannerAd)
      .Operation("DestroyBannerAd", &AdMob::DestroyBannerAd)
      .Operation("DestroyInterstitialAd", &AdMob::DestroyInterstitialAd)
      .Operation("addRubies", &AdMob::addRubies)
      .Operation("addCase", &AdMob::addCase)
      .Operation("addCBoostTime", &AdMob::addCBoostTime)
      .Operation("addAds3", &AdMob::addAds3);
}
