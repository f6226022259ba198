#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

class TaskScheduler;

// A timed task: a coroutine that suspends itself with `co_await Wait(seconds)`. Move-only; it
// owns its coroutine frame and destroys it with itself. Started through Component::StartTask,
// which runs its first step at once; the scheduler resumes it when its wait is over.
class Task {
 public:
  struct promise_type {  // NOLINT(readability-identifier-naming): the coroutine protocol names it
    double wakeAt = 0;  // game time at which the next step is due
    TaskScheduler* scheduler = nullptr;
    std::exception_ptr error;

    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Reset();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  bool Valid() const { return static_cast<bool>(_handle); }
  bool Done() const { return !_handle || _handle.done(); }
  Handle handle() const { return _handle; }

 private:
  explicit Task(Handle handle) : _handle(handle) {}
  void Reset() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  Handle _handle;
};

// `co_await Wait(s)`: the next step runs on the first frame at least `s` game seconds later.
// Wait(0) resumes on the next frame.
struct Wait {
  explicit Wait(double s) : seconds(s) {}
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle handle) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace engine
