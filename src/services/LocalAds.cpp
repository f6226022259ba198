#include "services/LocalAds.h"

#include <fmt/format.h>

#include "engine/log/Log.h"

namespace {

enum class LoadEnd { Pending, Loaded, Failed };

// A load in progress counts down to its outcome.
struct Loading {
  bool active = false;
  bool loaded = false;
  double secondsLeft = 0;

  void Start(double seconds) { *this = {.active = true, .loaded = false, .secondsLeft = seconds}; }
  // Pending until the update in which the load's time runs out; then `fails()` decides, once.
  template <class Fails>
  LoadEnd Advance(double seconds, Fails&& fails) {
    if (!active || (secondsLeft -= seconds) > 0) return LoadEnd::Pending;
    active = false;
    loaded = !fails();
    return loaded ? LoadEnd::Loaded : LoadEnd::Failed;
  }
};

}  // namespace

class LocalAds::Video final : public RewardedVideoAd {
 public:
  explicit Video(LocalAds& ads) : _ads(ads) {}
  void Load(const AdRequest&, const std::string&) override {
    _state.Start(_ads._config.loadSeconds);
  }
  bool IsLoaded() const override { return _state.loaded; }
  void Show() override {
    if (!_state.loaded || _ads._showing.kind != Kind::None) return;
    _state = {};  // a shown video is used up; the next one needs a load
    _ads.Open(Kind::RewardedVideo, nullptr);
  }
  void Update(double seconds) {
    const LoadEnd end = _state.Advance(seconds, [this] { return _ads.LoadFails(); });
    if (end == LoadEnd::Loaded) loaded.Raise();
    if (end != LoadEnd::Failed) return;
    _ads._log.Write("ads: no rewarded video could be loaded");
    failedToLoad.Raise();
  }

 private:
  LocalAds& _ads;
  Loading _state;
};

class LocalAds::Interstitial final : public InterstitialAd, public std::enable_shared_from_this<Interstitial> {
 public:
  explicit Interstitial(LocalAds& ads) : _ads(ads) {}
  void Load(const AdRequest&) override {
    if (!_destroyed) _state.Start(_ads._config.loadSeconds);
  }
  bool IsLoaded() const override { return _state.loaded && !_destroyed; }
  void Show() override {
    if (!IsLoaded() || _ads._showing.kind != Kind::None) return;
    _state = {};
    _ads.Open(Kind::Interstitial, shared_from_this());
    opening.Raise();
  }
  void Destroy() override {
    _destroyed = true;
    _state = {};
  }
  void Update(double seconds) {
    const LoadEnd end = _state.Advance(seconds, [this] { return _ads.LoadFails(); });
    if (end == LoadEnd::Loaded) loaded.Raise();
    if (end == LoadEnd::Failed) _ads._log.Write("ads: no interstitial could be loaded");
  }

 private:
  LocalAds& _ads;
  Loading _state;
  bool _destroyed = false;
};

class LocalAds::Banner final : public BannerAd {
 public:
  explicit Banner(LocalAds& ads) : _ads(ads) {}
  void Load(const AdRequest&) override {
    if (!_destroyed) _state.Start(_ads._config.loadSeconds);
  }
  void Destroy() override {
    _destroyed = true;
    _state = {};
  }
  bool shown() const { return _state.loaded && !_destroyed; }
  // A banner that fails to load simply stays away.
  void Update(double seconds) {
    _state.Advance(seconds, [this] { return _ads.LoadFails(); });
  }

 private:
  LocalAds& _ads;
  Loading _state;
  bool _destroyed = false;
};

// The video receives a reference to this object while it is still being built; its constructor
// only stores it.
LocalAds::LocalAds(Config config, engine::Log& log)
    : _config(config), _log(log), _random(config.seed), _video(std::make_unique<Video>(*this)) {}

// Defined here, where Video is a complete type, because the unique_ptr needs that to delete it.
LocalAds::~LocalAds() = default;

void LocalAds::Initialize(const std::string& appId) { _log.Write(fmt::format("ads: local provider for {}", appId)); }

RewardedVideoAd& LocalAds::rewardedVideo() { return *_video; }

std::shared_ptr<InterstitialAd> LocalAds::CreateInterstitial(const std::string&) {
  auto ad = std::make_shared<Interstitial>(*this);
  _interstitials.push_back(ad);
  return ad;
}

std::shared_ptr<BannerAd> LocalAds::CreateBanner(const std::string&) {
  auto banner = std::make_shared<Banner>(*this);
  _banners.push_back(banner);
  return banner;
}

bool LocalAds::LoadFails() { return _random.Range(0.0f, 1.0f) < _config.failureRate; }

bool LocalAds::bannerShown() const {
  for (const auto& weak : _banners)
    if (auto banner = weak.lock(); banner && banner->shown()) return true;
  return false;
}

void LocalAds::Open(Kind kind, std::shared_ptr<Interstitial> interstitial) {
  _showing = {.kind = kind, .secondsLeft = _config.videoSeconds, .rewardEarned = false};
  _shownInterstitial = std::move(interstitial);
}

void LocalAds::CloseShowing() {
  const Kind kind = _showing.kind;
  // Cleared before the events are raised, so that a handler of closed can show the next ad. With
  // nothing on show, no event follows.
  _showing = {};
  // The ad raising its event is kept alive through its handlers, which may replace it.
  const std::shared_ptr<Interstitial> interstitial = std::move(_shownInterstitial);
  if (kind == Kind::RewardedVideo) _video->closed.Raise();
  if (kind == Kind::Interstitial && interstitial) interstitial->closed.Raise();
}

void LocalAds::Update(double seconds) {
  _video->Update(seconds);
  std::erase_if(_interstitials, [](const auto& weak) { return weak.expired(); });
  // An ad's handlers may create ads: the ones updated are those there were before.
  _updating.assign(_interstitials.begin(), _interstitials.end());
  for (const auto& weak : _updating)
    if (auto ad = weak.lock()) ad->Update(seconds);
  std::erase_if(_banners, [](const auto& weak) { return weak.expired(); });
  // Walks the list itself, without a copy: a banner's update raises no events, so no handler can
  // add to the list meanwhile.
  for (const auto& weak : _banners)
    if (auto banner = weak.lock()) banner->Update(seconds);

  if (_showing.kind == Kind::None) return;
  if (_showing.secondsLeft > 0) {
    // Stops at exactly 0, which is how later updates know that the countdown is over and only the
    // closing delay remains.
    _showing.secondsLeft = std::max(0.0, _showing.secondsLeft - seconds);
    if (_showing.secondsLeft > 0) return;
    if (_showing.kind == Kind::Interstitial) return CloseShowing();
    _showing.rewardEarned = true;
    // Set before the event and counted from the next update on. With the default of 1.5 and
    // updates of 0.5, the overlay closes on the third update after the reward.
    _closeIn = _config.closeAfterReward;
    _video->rewardEarned.Raise();
    return;
  }
  if (_showing.rewardEarned && (_closeIn -= seconds) <= 0) CloseShowing();
}
