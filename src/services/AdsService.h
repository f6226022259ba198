#pragma once
#include <memory>
#include <string>

#include "engine/core/Listeners.h"

// The advertising SDK as the game uses it: a rewarded video, interstitials and banners. A phone
// build implements it with the platform's SDK; the desktop has LocalAds. Every call and every
// event happens on the main thread.

// An ad request with the default options: no targeting, no keywords.
struct AdRequest {};

// The one shared rewarded video.
class RewardedVideoAd {
 public:
  virtual ~RewardedVideoAd() = default;
  // Starts loading a video for the ad unit; a load already under way is replaced.
  virtual void Load(const AdRequest& request, const std::string& unitId) = 0;
  virtual bool IsLoaded() const = 0;
  // Shows the loaded video; nothing when none is loaded.
  virtual void Show() = 0;

  engine::Listeners<> loaded;
  engine::Listeners<> failedToLoad;
  engine::Listeners<> rewardEarned;
  engine::Listeners<> closed;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void Load(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;

  engine::Listeners<> loaded;
  engine::Listeners<> opening;
  engine::Listeners<> closed;
};

// A banner of the standard size at the bottom of the screen, shown once loaded.
class BannerAd {
 public:
  virtual ~BannerAd() = default;
  virtual void Load(const AdRequest& request) = 0;
  virtual void Destroy() = 0;
};

class AdsService {
 public:
  virtual ~AdsService() = default;
  virtual void Initialize(const std::string& appId) = 0;
  virtual RewardedVideoAd& rewardedVideo() = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
  virtual std::shared_ptr<BannerAd> CreateBanner(const std::string& unitId) = 0;
};
