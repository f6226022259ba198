#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/time/Random.h"
#include "services/AdsService.h"

namespace engine {
class Log;
}

// The desktop's advertising: a rewarded video is a full-screen overlay with a countdown that
// earns its reward when the countdown ends; an interstitial is the same overlay with no reward,
// closable at once; a banner is a strip at the bottom. Loads take `loadSeconds` and fail at
// `failureRate`, drawn from `seed`, so that failed loads can be seen and scripted. Its look
// is the AdOverlay component; time moves through the world's frames.
class LocalAds final : public AdsService, public engine::WorldSystem {
 public:
  struct Config {
    double videoSeconds = 5;
    double loadSeconds = 1;
    double failureRate = 0;
    uint64_t seed = 1;
    double closeAfterReward = 1.5;  // the overlay stays this long after the reward, then closes
  };
  enum class Kind { None, RewardedVideo, Interstitial };
  // What the overlay shows.
  struct Showing {
    Kind kind = Kind::None;
    double secondsLeft = 0;  // of the countdown
    bool rewardEarned = false;
  };

  LocalAds(Config config, engine::Log& log);
  ~LocalAds() override;

  void Initialize(const std::string& appId) override;
  RewardedVideoAd& rewardedVideo() override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
  std::shared_ptr<BannerAd> CreateBanner(const std::string& unitId) override;

  Showing showing() const { return _showing; }
  bool bannerShown() const;
  // The overlay's close control: a rewarded video closed before its countdown ends earns nothing.
  void CloseShowing();
  // Moves loads, countdown and closing on by `seconds`.
  void Update(double seconds);
  void Input(engine::World& world) override { Update(world.time().deltaTime); }

  class Video;
  class Interstitial;
  class Banner;

 private:
  friend class Video;
  friend class Interstitial;
  friend class Banner;
  bool LoadFails();
  void Open(Kind kind, std::shared_ptr<Interstitial> interstitial);

  Config _config;
  engine::Log& _log;
  engine::Random _random;
  std::unique_ptr<Video> _video;
  std::vector<std::weak_ptr<Interstitial>> _interstitials;
  std::vector<std::weak_ptr<Interstitial>> _updating;  // kept with its capacity for each update
  std::vector<std::weak_ptr<Banner>> _banners;
  Showing _showing;
  double _closeIn = 0;  // after the reward
  std::shared_ptr<Interstitial> _shownInterstitial;
};
