/*
 * Builds the game around one save file and takes it down again in an order that protects that
 * file. The constructor loads the settings, takes the save's lock, opens the log, makes the parts
 * that outlive a world, opens the store and then starts the first world. A world and its ads,
 * purchases and review services are made and dropped together, by a restart or when the save's
 * contents are replaced, while the clock, audio and transfer stay. The world is handed plain
 * pointers to these parts, so it has to go before them.
 */
#include "app/GameApp.h"

#include <fmt/format.h>

#include <map>

#include "app/SaveKeeping.h"
#include "app/SceneChoice.h"
#include "app/demo/RegisterAppTypes.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/backends/SdlMixerAudio.h"
#include "engine/backends/SdlTransfer.h"
#include "engine/core/World.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/Registry.h"
#include "engine/data/SceneList.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/FolderTransfer.h"
#include "engine/prefs/SaveFiles.h"
#include "engine/prefs/SaveLock.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "engine/time/Clock.h"
#include "engine/ui/UiSystem.h"
#include "game/RegisterGameTypes.h"
#include "screens/DisplaySettings.h"
#include "services/DeploymentSettings.h"
#include "services/JsonLinesAnalytics.h"
#include "services/LocalAds.h"
#include "services/LocalAppServices.h"
#include "services/LocalReview.h"
#include "services/LocalStore.h"
#include "services/SystemStorePage.h"
#include "services/SystemWebPage.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// Removes the save under each suffix in the list. Errors are dropped, so a file that is not there
// does not stop the start.
void DeleteSave(const fs::path& path) {
  for (const char* suffix : engine::kSaveFileSuffixes) {
    std::error_code ignored;
    fs::remove(engine::WithSuffix(path, suffix), ignored);
  }
}

}  // namespace

fs::path LogPathFor(const fs::path& savePath) { return savePath.parent_path() / "energy-idle.log"; }

GameApp::GameApp(GameConfig config) : _config(std::move(config)) {
  // Loaded before the lock and the log, so that settings that fail to load end the start before
  // the save is touched.
  _settings = std::make_unique<DeploymentSettings>(
      DeploymentSettings::Load(DeploymentSettings::Locate(_config.assetsDir, _config.savePath)));
  std::error_code ignored;
  fs::create_directories(_config.savePath.parent_path(), ignored);
  std::string unlocked;
  try {
    // The lock comes before the log is opened, a fresh save is deleted or the store is opened, so
    // a second copy of the game is turned away before it can disturb the first one's files.
    _lock = std::make_unique<engine::SaveLock>(_config.savePath);
  } catch (const engine::SaveInUse&) {
    throw;
  } catch (const std::exception& e) {
    // A folder that cannot be written: the save is only read until it can, so play goes on.
    unlocked = e.what();
  }
  if (_config.headless) _log.Capture(true);  // the driver's `log` command reads them back
  _log.OpenFile(LogPathFor(_config.savePath));
  // The failure was kept as text because the log was not open yet when the lock was tried.
  if (!unlocked.empty()) _log.Write(fmt::format("save: played without a lock: {}", unlocked));
  if (_config.freshSave) DeleteSave(_config.savePath);

  if (_config.headless) {
    auto clock = std::make_unique<engine::VirtualClock>(_config.epoch);
    // The plain pointer is taken before ownership moves into `_clock`, which knows the object only
    // as a Clock.
    _virtualClock = clock.get();
    _clock = std::move(clock);
    _audio = std::make_unique<engine::SilentAudio>();
    _transfer = std::make_unique<engine::FolderTransfer>(_config.savePath.parent_path());
  } else {
    _transfer = std::make_unique<engine::SdlTransfer>(_config.savePath.parent_path());
    _clock = std::make_unique<engine::RealClock>();
    _audio = std::make_unique<engine::SdlMixerAudio>(_log, _config.assetsDir);
  }
  _music = std::make_unique<engine::MusicPlayer>(*_audio);

  try {
    _analytics = std::make_unique<JsonLinesAnalytics>(JsonLinesAnalytics::BesideSave(_config.savePath), *_clock);
  } catch (const std::exception& e) {
    // `_analytics` stays null here, and StartWorld then registers a null service.
    _log.Write(fmt::format("analytics: {}; events are not kept", e.what()));
  }
  _appServices = std::make_unique<LocalAppServices>(_settings->appServices, _log);
  // The driver and the tests never start a browser.
  _storePage = std::make_unique<SystemStorePage>(_settings->store.PageAddress(), !_config.headless, _log);
  _webPage = std::make_unique<SystemWebPage>(!_config.headless, _log);

  engine::Registry& registry = engine::Registry::Get();
  RegisterGameTypes(registry);
  RegisterAppTypes(registry);

  _saveKeeping = std::make_unique<SaveKeeping>(_config.savePath, *_clock, _log);
  // Has to come before OpenStore, while the save is still as the last run left it.
  _saveKeeping->LookBeforeOpening();
  OpenStore();
  _saveKeeping->MakeBackupsWhenDue(*_store);
  _assets = std::make_unique<engine::AssetLibrary>(_config.assetsDir);
  _scenes = std::make_unique<engine::SceneList>(_config.assetsDir, *_assets);
  StartWorld();
}

GameApp::~GameApp() {
  // The world goes first, so that what it writes while being torn down is part of the flush.
  // Restart, by contrast, undoes such writes.
  StopWorld();
  if (_store) _store->Flush();
}

void GameApp::OpenStore() {
  _store = std::make_unique<engine::SqlitePrefStore>(_config.savePath, _log, _config.saveOptions);
  // Forgotten with the old store, so the new store's notice is shown even if it has the same
  // words.
  _shownNotice.clear();
}

void GameApp::StartWorld() {
  // Each world gets its own seed, yet a run can be repeated: with seed 1 the first world gets 1,
  // and the one after a restart gets 2.
  _world = std::make_unique<engine::World>(*_store, *_clock, _log, _config.seed + static_cast<uint64_t>(_starts++));
  _ui = std::make_unique<engine::UiSystem>(*_world);
  _world->AddSystem(*_ui);
  _physics = std::make_unique<engine::PhysicsWorld>();
  _world->AddSystem(*_physics);
  _world->SetService<engine::PhysicsWorld>(_physics.get());
  _world->SetService<engine::AudioOutput>(_audio.get());
  _world->SetService<engine::MusicPlayer>(_music.get());
  _world->SetService<engine::AssetLibrary>(_assets.get());
  _world->SetService<engine::UiSystem>(_ui.get());
  _world->SetService<AnalyticsService>(_analytics.get());
  _world->SetService<DeploymentSettings>(_settings.get());
  StartServices();
  _world->SetService<engine::SaveKeeper>(_saveKeeping.get());
  _world->SetService<engine::PlatformTransfer>(_transfer.get());
  _world->SetSceneSource(_scenes.get());
  // The stored notation and text size hold from the first frame of whichever scene starts.
  display::Apply(*_store);
  // Comes last, because objects of the scene may ask for the services and systems set above as
  // soon as they load.
  _world->LoadSceneNow(SceneIndexOf(*_scenes, _config.startScene));
}

void GameApp::StartServices() {
  const DeploymentSettings::Ads& ads = _settings->ads;
  // Made anew for every world, unlike `_appServices`, `_storePage` and `_webPage`, which the
  // constructor makes once and which are only registered again here.
  _ads = std::make_unique<LocalAds>(LocalAds::Config{.videoSeconds = ads.videoSeconds,
                                                     .loadSeconds = ads.loadSeconds,
                                                     .failureRate = ads.failureRate,
                                                     .seed = ads.seed},
                                    _log);
  _purchases = std::make_unique<LocalStore>(_settings->products, _log, *_store);
  _review = std::make_unique<LocalReview>();
  for (engine::WorldSystem* system :
       std::initializer_list<engine::WorldSystem*>{_ads.get(), _appServices.get(), _review.get()})
    _world->AddSystem(*system);
  _world->SetService<AdsService>(_ads.get());
  // The same object is registered a second time under its concrete type, for code that needs more
  // than the AdsService interface. The store and the review prompt are handled alike.
  _world->SetService<LocalAds>(_ads.get());
  _world->SetService<AppServices>(_appServices.get());
  _world->SetService<PurchaseService>(_purchases.get());
  _world->SetService<LocalStore>(_purchases.get());
  _world->SetService<StorePage>(_storePage.get());
  _world->SetService<WebPage>(_webPage.get());
  _world->SetService<ReviewService>(_review.get());
  _world->SetService<LocalReview>(_review.get());
}

void GameApp::StopWorld() {
  // The world holds pointers to the systems and services below, so they must still exist while it
  // is destroyed.
  _world.reset();
  _ui.reset();
  _physics.reset();
  _ads.reset();
  _purchases.reset();
  _review.reset();
}

void GameApp::Restart() {
  _store->Flush();
  // A copy taken before the teardown, as the state to return to. If the teardown changes a value
  // from 5 to 6 and adds a key, the key is deleted and the 5 is put back.
  const std::map<std::string, engine::PrefValue> saved = _store->All();
  StopWorld();
  // Back to what is on disk, so that closing the store saves none of the teardown's writes. A
  // set to the value a key already holds is no change, so only what the teardown touched is redone.
  for (const auto& [key, value] : std::map(_store->All()))
    if (!saved.contains(key)) _store->DeleteKey(key);
  for (const auto& [key, value] : saved) _store->Put(key, value);
  // Closed before OpenStore runs. Assigning over it would build the new store while the old one
  // still had the same file open.
  _store.reset();
  OpenStore();
  StartWorld();
}

void GameApp::Flush() { _store->Flush(); }

void GameApp::UseTransfer(std::unique_ptr<engine::PlatformTransfer> transfer) {
  _transfer = std::move(transfer);
  // The world still points to the transfer just destroyed, so it is given the new one at once.
  _world->SetService<engine::PlatformTransfer>(_transfer.get());
}

void GameApp::EndFrame() {
  _music->Step(_world->time().deltaTime);
  _saveKeeping->MakeBackupsWhenDue(*_store);
  // Last in the frame, because it may destroy the world whose delta time is read above.
  if (auto values = _saveKeeping->TakeReplacement(*_store)) ReplaceSave(*values);
}

void GameApp::ReplaceSave(const std::map<std::string, engine::PrefValue>& values) {
  // Stopped before the values are written, so that nothing the old world writes on its way out
  // survives in the new save.
  StopWorld();
  // Loops over a copy, as keys are deleted from the store on the way.
  for (const auto& [key, value] : std::map(_store->All()))
    if (!values.contains(key)) _store->DeleteKey(key);
  for (const auto& [key, value] : values) _store->Put(key, value);
  // On disk before the new world starts. The store itself stays open, unlike in Restart.
  _store->Flush();
  StartWorld();
}

void GameApp::SetInBackground(bool background) { _music->SetInBackground(background); }

std::string GameApp::TakeNotice() {
  std::string notice = _store->Notice();
  // Compared by text, so an unchanged notice is given once. If the store's notice is seen empty in
  // between, the same words count as new again.
  if (notice == _shownNotice) return {};
  _shownNotice = notice;
  return notice;
}

}  // namespace app
