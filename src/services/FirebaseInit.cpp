#include "services/FirebaseInit.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "services/AnalyticsService.h"
#include "services/AppServices.h"

namespace {

// Shared by every check. It may run wherever the check completes and touches no game state.
const AppServices::Continuation& OnDependenciesChecked() {
  static const AppServices::Continuation continuation = [](DependencyStatus status, AppServices& services) {
    if (status == DependencyStatus::Available) services.DefaultInstance();
  };
  return continuation;
}

std::string Why() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an unknown error";
  }
}

}  // namespace

void FirebaseInit::OnBecomeLive() {
  auto* analytics = world().service<AnalyticsService>();
  try {
    auto* services = world().service<AppServices>();
    if (!services) throw std::runtime_error("no app-services provider");
    services->CheckAndFixDependenciesAsync(OnDependenciesChecked());
  } catch (...) {  // an error of any kind goes no further
    world().log().Write(fmt::format("FirebaseInit: the app-services check did not start: {}", Why()));
    if (analytics) analytics->Report("FirebaseInitCatch");
  }
  if (analytics) analytics->Report("finally");
}

void FirebaseInit::Describe(engine::Describer<FirebaseInit>&) {}
