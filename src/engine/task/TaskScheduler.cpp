/*
 * Drives coroutine tasks on game time. Start runs a first step at once, a Wait inside a step
 * stores the wake time in the task's promise, and RunDue resumes what is due. Ended tasks are only
 * marked, and Sweep frees them once no step is running.
 */
#include "engine/task/TaskScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/log/Log.h"
#include "engine/time/FrameTime.h"

namespace engine {

namespace {
// Frame times are sums of float steps; a wait of one second at 60 fps must end on frame 60.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void Wait::await_suspend(Task::Handle handle) const noexcept {
  auto& promise = handle.promise();
  // Counted from the current game time, not from the missed wake time, so late frames add up over
  // repeated waits.
  promise.wakeAt = (promise.scheduler ? promise.scheduler->Now() : 0) + seconds;
}

TaskScheduler::~TaskScheduler() { _entries.clear(); }

double TaskScheduler::Now() const { return _time.time; }

void TaskScheduler::Start(Component* owner, std::string name, Task task) {
  if (!task.Valid()) return;
  // Set before the first step, since a Wait in it already reads the clock.
  task.handle().promise().scheduler = this;
  _entries.push_back(std::make_unique<Entry>(Entry{owner, std::move(name), std::move(task)}));
  // Entries live on the heap, so this reference holds even if the step starts tasks and the vector
  // grows.
  Entry& entry = *_entries.back();
  Step(entry);
  // A Start made from inside a step leaves the sweep to the outermost call.
  if (_depth == 0) Sweep();
}

void TaskScheduler::Step(Entry& entry) {
  ++_depth;
  auto handle = entry.task.handle();
  handle.resume();
  --_depth;
  if (auto error = handle.promise().error) {
    std::string what = "unknown error";
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    _log.Write("task " + entry.name + " of " + (entry.owner ? entry.owner->DebugName() : "?") +
               " ended: " + what);
    entry.ended = true;
  } else if (handle.done()) {
    entry.ended = true;
  }
}

void TaskScheduler::RunDue() {
  // Fixed beforehand, so tasks added by a step are not resumed in this pass.
  const size_t count = _entries.size();
  const double now = Now();
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = *_entries[i];
    if (entry.ended || entry.task.handle().promise().wakeAt > now + kTimeSlack) continue;
    Step(entry);
  }
  if (_depth == 0) Sweep();
}

void TaskScheduler::CancelOwnedBy(const Component* owner) {
  // A step may cancel its own owner; marking keeps the running coroutine's frame alive until it
  // suspends.
  for (auto& entry : _entries)
    if (entry->owner == owner) entry->ended = true;
  if (_depth == 0) Sweep();
}

size_t TaskScheduler::RunningCount(const Component* owner) const {
  return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(), [&](const auto& e) {
    return !e->ended && (owner == nullptr || e->owner == owner);
  }));
}

void TaskScheduler::Sweep() {
  std::erase_if(_entries, [](const auto& e) { return e->ended; });
}

}  // namespace engine
