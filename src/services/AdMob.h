#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"
#include "services/AdsService.h"
#include "services/RetryBackoff.h"
#include "state/BigNum.h"

namespace engine {
class Object;
}
class AnalyticsService;

// Owns the ads: the rewarded video with its rewards (0: 15 rubies, 1: a chest of the first
// kind, 2: four hours of boost, 3: a life's pending offer), the interstitial and the banner.
// A failed video load is retried after a growing wait (RetryBackoff), not at once.
class AdMob : public engine::Component {
 public:
  static constexpr int rubiesReward = 15;
  static constexpr int boostSeconds = 14400;

  std::shared_ptr<InterstitialAd> interstitialAd;
  RewardedVideoAd* videoAd = nullptr;
  std::string appID;
  std::string interstitialAdID;
  std::string videoAdID;
  std::string idBanner;
  std::shared_ptr<BannerAd> adBanner;
  int rewardID = 0;
  engine::Object* chest1Off = nullptr;
  engine::Object* chest1 = nullptr;

  void RequestVideoAd(int id);
  void ShowVideoAd();
  void ShowInterstitialAd();
  void StartBanner();
  void RequestBannerAd();
  void DestroyBannerAd();
  void DestroyInterstitialAd();
  void addRubies(int count);
  void addCase();
  void addCBoostTime();
  void addAds3();

  bool showVideoPending() const { return _showVideo; }
  const RetryBackoff& backoff() const { return _backoff; }

  void OnBecomeLive() override;
  void OnDestroy() override;
  static void Describe(engine::Describer<AdMob>& d);

 private:
  void RequestInterstitialAd();
  AdRequest AdRequestBuild() const;
  void LoadVideo();
  void AddVideoHandlers();
  void RemoveVideoHandlers();
  void OnVideoLoaded();
  void OnVideoFailedToLoad();
  void OnVideoRewardEarned();
  void OnVideoClosed();
  void OnInterstitialClosed();
  engine::Task RetryVideoLoad(double seconds, int generation);

  AdsService* _ads = nullptr;
  AnalyticsService* _analytics = nullptr;
  bool _showVideo = false;
  RetryBackoff _backoff;
  int _retryGeneration = 0;  // a retry that waited through a newer load does nothing
  // A life's offer the player accepted (reward 3), held from the press on Watch until its
  // video pays or closes: a tap on a life meanwhile withdraws only an offer not yet accepted.
  BigNum _acceptedEnergy;
  int32_t _acceptedRubies = 0;
};
