#pragma once
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "services/AppServices.h"
#include "services/DeploymentSettings.h"

namespace engine {
class Log;
}

// The desktop's app services: the dependency check runs on a thread of its own (it looks the
// configuration over, as an SDK would its libraries; on the game thread in a build without
// threads) and its status is handed back to the main thread, where the continuation runs on the
// next frame.
class LocalAppServices final : public AppServices, public engine::WorldSystem {
 public:
  LocalAppServices(DeploymentSettings::AppServices config, engine::Log& log);
  ~LocalAppServices() override;

  void CheckAndFixDependenciesAsync(Continuation then) override;
  void DefaultInstance() override;
  bool isUp() const { return _up; }
  // Runs the continuations of the checks that completed.
  void Poll();
  void Input(engine::World&) override { Poll(); }

 private:
  DeploymentSettings::AppServices _config;
  engine::Log& _log;
  std::mutex _mutex;
  std::vector<std::pair<DependencyStatus, Continuation>> _completed;  // guarded by _mutex
  std::vector<std::thread> _checks;  // joined when the services go
  bool _up = false;
};
