#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/PrefValue.h"
#include "engine/prefs/SqlitePrefOptions.h"

class AnalyticsService;
class LocalAds;
class LocalAppServices;
class LocalReview;
class LocalStore;
class SystemStorePage;
class SystemWebPage;
struct DeploymentSettings;

namespace engine {
class AssetLibrary;
class AudioOutput;
class Clock;
class MusicPlayer;
class PhysicsWorld;
class PlatformTransfer;
class SaveLock;
class SceneList;
class SqlitePrefStore;
class UiSystem;
class VirtualClock;
class World;
}  // namespace engine

namespace app {

class SaveKeeping;

struct GameConfig {
  std::filesystem::path assetsDir;
  std::filesystem::path savePath;  // the store's file
  bool freshSave = false;          // delete the save (and its journal) before opening it
  uint64_t seed = 1;
  // Headless: a virtual wall clock starting at `epoch`, moved by frames and `clock` jumps, and
  // sounds only recorded. Window: the real clock and SDL_mixer.
  bool headless = true;
  int64_t epoch = 0;
  // The scene the game starts in (and restarts in): an index or a name of the build list.
  std::string startScene = "0";
  // How often the store is written and synced (the balance simulator's save, thrown away after
  // its run, is written seldom).
  engine::SqlitePrefOptions saveOptions;
};

// The start-up shared by the window and the driver: the save, the log beside it, the clock,
// the assets and build list, the world with its systems and services, and scene 0.
class GameApp {
 public:
  // Throws SceneError when scene 0 does not load (nothing of it is kept), SettingsError for a
  // settings file that does not parse or lacks a value, SaveInUse (having written nothing) when
  // another copy of the game holds the save, and std::exception for any other start-up failure.
  explicit GameApp(GameConfig config);
  // Flushes the store.
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  engine::World& world() { return *_world; }
  engine::Log& log() { return _log; }
  engine::SqlitePrefStore& store() { return *_store; }
  engine::UiSystem& ui() { return *_ui; }
  engine::SceneList& scenes() { return *_scenes; }
  engine::AssetLibrary& assets() { return *_assets; }
  engine::AudioOutput& audio() { return *_audio; }
  engine::MusicPlayer& music() { return *_music; }
  // Null in the window.
  engine::VirtualClock* virtualClock() { return _virtualClock; }
  const DeploymentSettings& settings() const { return *_settings; }
  // The desktop's store, for the driver to deliver purchases as a store would.
  LocalStore& purchases() { return *_purchases; }
  const GameConfig& config() const { return _config; }
  // How a save code leaves and comes in: the window's clipboard and the save's folder, the
  // same with a clipboard in memory for the driver, or what the platform puts in its place.
  engine::PlatformTransfer& transfer() { return *_transfer; }
  void UseTransfer(std::unique_ptr<engine::PlatformTransfer> transfer);

  // As if the app were killed right after its last commit and started again on the same save:
  // everything written so far is saved, the world goes (writes made while it is torn down are
  // undone, since a killed app never makes them), the save is opened again from disk, and a
  // new world loads scene 0. The clock keeps its time.
  void Restart();
  // Commits and waits until the save is on disk.
  void Flush();
  // After each frame: the music's fades, the save's backups when due, and a restore or fresh
  // start the game asked for, which replaces the world (callers look up world() again).
  void EndFrame();
  // The app went to the background (the window lost its focus or was minimised, the page was
  // hidden) or came back: the music pauses and goes on.
  void SetInBackground(bool background);
  // What the store last reported for the player (a damaged save moved aside, saving paused or
  // resumed), once: empty when there is nothing new.
  std::string TakeNotice();

 private:
  void OpenStore();
  void StartWorld();
  void StartServices();
  void StopWorld();
  // A new world on a save that holds `values` and nothing else.
  void ReplaceSave(const std::map<std::string, engine::PrefValue>& values);

  GameConfig _config;
  // Held from before anything touches the save until after the last write to it.
  std::unique_ptr<engine::SaveLock> _lock;
  engine::Log _log;
  std::unique_ptr<engine::Clock> _clock;
  engine::VirtualClock* _virtualClock = nullptr;
  std::unique_ptr<engine::AudioOutput> _audio;
  std::unique_ptr<engine::PlatformTransfer> _transfer;  // outlives worlds, as the system's clipboard does
  std::unique_ptr<engine::MusicPlayer> _music;  // goes before the output it plays through
  std::unique_ptr<DeploymentSettings> _settings;
  std::unique_ptr<AnalyticsService> _analytics;  // null when its file cannot be written
  std::unique_ptr<LocalAppServices> _appServices;
  std::unique_ptr<SystemStorePage> _storePage;
  std::unique_ptr<SystemWebPage> _webPage;
  // A restart is a new process: the ads, the store's open flows and the prompt start afresh.
  std::unique_ptr<LocalAds> _ads;
  std::unique_ptr<LocalStore> _purchases;
  std::unique_ptr<LocalReview> _review;
  std::unique_ptr<SaveKeeping> _saveKeeping;
  std::unique_ptr<engine::SqlitePrefStore> _store;
  std::unique_ptr<engine::AssetLibrary> _assets;
  std::unique_ptr<engine::SceneList> _scenes;
  std::unique_ptr<engine::PhysicsWorld> _physics;  // outlives the world, whose objects leave it
  std::unique_ptr<engine::UiSystem> _ui;
  std::unique_ptr<engine::World> _world;
  std::string _shownNotice;
  int _starts = 0;
};

// The log's file: beside the save.
std::filesystem::path LogPathFor(const std::filesystem::path& savePath);

}  // namespace app
