#include "services/LocalAppServices.h"

#include <fmt/format.h>

#include "engine/core/Threads.h"
#include "engine/log/Log.h"

LocalAppServices::LocalAppServices(DeploymentSettings::AppServices config, engine::Log& log)
    : _config(std::move(config)), _log(log) {}

LocalAppServices::~LocalAppServices() {
  for (std::thread& check : _checks) check.join();
}

void LocalAppServices::CheckAndFixDependenciesAsync(Continuation then) {
  // Only copies cross to the thread; it touches nothing of the game.
  auto check = [this, config = _config, then = std::move(then)] {
    const bool complete = !config.projectId.empty() && !config.appId.empty() && !config.apiKey.empty();
    const std::lock_guard lock(_mutex);
    _completed.emplace_back(complete ? DependencyStatus::Available : DependencyStatus::UnavailableInvalid, then);
  };
  if constexpr (engine::kThreadsBuild)
    _checks.emplace_back(std::move(check));
  else
    check();
}

void LocalAppServices::Poll() {
  std::vector<std::pair<DependencyStatus, Continuation>> completed;
  {
    const std::lock_guard lock(_mutex);
    // Taken out under the lock but run after it, so a continuation can start another check without
    // holding up its thread.
    completed.swap(_completed);
  }
  for (auto& [status, then] : completed) then(status, *this);
}

void LocalAppServices::DefaultInstance() {
  if (std::exchange(_up, true)) return;
  _log.Write(fmt::format("app services: up for project {}", _config.projectId));
}
