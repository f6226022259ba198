#pragma once
#include <functional>

// What the app-services SDK reports of its dependencies.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailableOther
};

// The platform's app services, checked once at launch. A phone build implements it with the
// platform's SDK; the desktop has LocalAppServices.
class AppServices {
 public:
  using Continuation = std::function<void(DependencyStatus, AppServices&)>;
  virtual ~AppServices() = default;
  // Starts checking (and repairing where it can) the dependencies; `then` runs with the status
  // once the check completes. Throws when the check cannot be started.
  virtual void CheckAndFixDependenciesAsync(Continuation then) = 0;
  // The default app; the first access brings the app services up.
  virtual void DefaultInstance() = 0;
};
