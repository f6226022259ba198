/*
 * Gives tests a game world in which the test itself plays the outside services. The fixture
 * registers its own service objects with the world; calls such as Load or Buy that reach them are
 * only recorded, or their callback kept. The test then takes the provider's side with
 * CompleteLoad, WatchToTheEnd, Complete or Deliver, which raise the events the game listens to.
 * Build the tree with Obj, activate it with Live, then move clock and world together with Frames
 * or Seconds.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/data/Registry.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/time/Clock.h"
#include "game/RegisterGameTypes.h"
#include "services/AdsService.h"
#include "services/AnalyticsService.h"
#include "services/RecordingAnalytics.h"
#include "services/AppServices.h"
#include "services/DeploymentSettings.h"
#include "services/PurchaseService.h"
#include "services/ReviewService.h"
#include "services/StorePage.h"

namespace services_test {

inline constexpr int64_t kEpoch = 1'700'000'000;

using game_test::RecordingAnalytics;

// A rewarded video that the test drives: loads complete or fail when told, shows are counted.
class ScriptedVideo final : public RewardedVideoAd {
 public:
  int loads = 0;
  int shows = 0;
  bool loading = false;
  bool isLoaded = false;
  void Load(const AdRequest&, const std::string&) override {
    ++loads;
    loading = true;
    // A new load gives up the ad loaded before, so nothing can be shown until CompleteLoad.
    isLoaded = false;
  }
  bool IsLoaded() const override { return isLoaded; }
  void Show() override {
    // A show without a loaded ad is ignored and not counted; each completed load is good for one
    // show.
    if (!isLoaded) return;
    ++shows;
    isLoaded = false;
  }
  void CompleteLoad() {
    // Both flags change before the event is raised, so a handler that calls Load again keeps the
    // state that Load sets.
    loading = false;
    isLoaded = true;
    loaded.Raise();
  }
  void FailLoad() {
    loading = false;
    failedToLoad.Raise();
  }
  // The player watched it to the end and closed it.
  void WatchToTheEnd() {
    // The reward comes before the close, so a handler of `closed` can already tell whether the
    // video was earned.
    rewardEarned.Raise();
    closed.Raise();
  }
};

class ScriptedInterstitial final : public InterstitialAd {
 public:
  void Load(const AdRequest&) override { ++loads; }
  bool IsLoaded() const override { return isLoaded; }
  // Unlike the video, this counts every call, loaded or not; the test sets isLoaded by hand.
  void Show() override { ++shows; }
  void Destroy() override { destroyed = true; }
  bool isLoaded = false, destroyed = false;
  int loads = 0, shows = 0;
};

class ScriptedBanner final : public BannerAd {
 public:
  void Load(const AdRequest&) override { ++loads; }
  void Destroy() override { destroyed = true; }
  int loads = 0;
  bool destroyed = false;
};

class ScriptedAds final : public AdsService {
 public:
  std::string initializedWith;
  ScriptedVideo video;
  // Shared with the game, so a test can still read `destroyed` and the counts after the game has
  // let go of its ad.
  std::vector<std::shared_ptr<ScriptedInterstitial>> interstitials;
  std::vector<std::shared_ptr<ScriptedBanner>> banners;
  void Initialize(const std::string& appId) override { initializedWith = appId; }
  RewardedVideoAd& rewardedVideo() override { return video; }
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string&) override {
    return interstitials.emplace_back(std::make_shared<ScriptedInterstitial>());
  }
  std::shared_ptr<BannerAd> CreateBanner(const std::string&) override {
    return banners.emplace_back(std::make_shared<ScriptedBanner>());
  }
};

class ScriptedAppServices final : public AppServices {
 public:
  bool failToStart = false;
  std::vector<Continuation> pending;
  int defaultInstances = 0;
  void CheckAndFixDependenciesAsync(Continuation then) override {
    // Thrown during the call itself, before anything is queued, so the continuation never runs.
    if (failToStart) throw std::runtime_error("no services here");
    pending.push_back(std::move(then));
  }
  void DefaultInstance() override { ++defaultInstances; }
  void Complete(DependencyStatus status) {
    // The queue is emptied before the first continuation runs. One that asks again is queued for
    // the next Complete and does not grow the list being walked.
    for (auto& then : std::exchange(pending, {})) then(status, *this);
  }
};

class ScriptedStore final : public PurchaseService {
 public:
  std::vector<ProductListing> products{{"n1", "Handful", "$1"}};
  std::vector<std::string> bought;
  engine::Listeners<const CompletedPurchase&> completed;
  const std::vector<ProductListing>& Products() const override { return products; }
  // Buying completes nothing: a purchase arrives only through Deliver, which needs no earlier Buy.
  void Buy(const std::string& productId) override { bought.push_back(productId); }
  void Listen(const void* owner, std::function<void(const CompletedPurchase&)> handler) override {
    completed.Add(owner, std::move(handler));
  }
  void StopListening(const void* owner) override { completed.Remove(owner); }
  void Deliver(std::string product, std::string transaction) { completed.Raise({std::move(product), std::move(transaction)}); }
};

class ScriptedStorePage final : public StorePage {
 public:
  int opened = 0;
  void OpenAppPage() override { ++opened; }
};

class ScriptedReview final : public ReviewService {
 public:
  // Empty until the game asks for a review; the test then calls it with a ticket, or with nullopt
  // for a failure.
  std::function<void(std::optional<ReviewTicket>, int)> request;
  std::function<void()> launch;
  std::optional<ReviewTicket> launchedWith;
  void RequestReviewFlow(std::function<void(std::optional<ReviewTicket>, int)> done) override {
    request = std::move(done);
  }
  void LaunchReviewFlow(const ReviewTicket& ticket, std::function<void()> done) override {
    launchedWith = ticket;
    launch = std::move(done);
  }
};

// A world on a memory store and a virtual clock with every service scripted.
class ServicesWorld : public testing::Test {
 protected:
  ServicesWorld() {
    log.Capture();
    RegisterGameTypes(engine::Registry::Get());
    settings.ads = {.appId = "app-1", .interstitialUnitId = "inter-1", .videoUnitId = "video-1", .bannerUnitId = "banner-1"};
    world.SetService<AnalyticsService>(&analytics);
    world.SetService<DeploymentSettings>(&settings);
    world.SetService<AdsService>(&ads);
    world.SetService<AppServices>(&appServices);
    world.SetService<PurchaseService>(&store);
    world.SetService<StorePage>(&storePage);
    world.SetService<ReviewService>(&review);
  }

  engine::Object& Obj(const std::string& name, engine::Object* parent = nullptr) {
    return world.CreateObject(name, parent);
  }
  void Live() { world.ActivatePending(); }
  void Frames(int count, double seconds = 1.0 / 60) {
    for (int i = 0; i < count; ++i) {
      // The clock moves first, so code run by the frame reads the time at the frame's end.
      clock.Advance(seconds);
      world.Frame(seconds);
    }
  }
  // Steps of 0.1 s, rounded to the nearest whole step: 2 gives 20 frames, 0.25 gives 3, and
  // anything below 0.05 gives none.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 10 + 0.5), 0.1); }

  engine::MemoryPrefStore prefs;
  engine::VirtualClock clock{kEpoch};
  engine::Log log;
  DeploymentSettings settings;
  RecordingAnalytics analytics;
  ScriptedAds ads;
  ScriptedAppServices appServices;
  ScriptedStore store;
  ScriptedStorePage storePage;
  ScriptedReview review;
  engine::World world{prefs, clock, log};  // last: its objects go before the services they use
};

}  // namespace services_test
