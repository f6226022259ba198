#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/task/Task.h"

namespace engine {

class Component;
class Log;
struct FrameTime;

// Runs the timed tasks of every component on the main thread. A step that throws is logged
// with its task's name and ends that task only.
class TaskScheduler {
 public:
  TaskScheduler(const FrameTime& time, Log& log) : _time(time), _log(log) {}
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;
  ~TaskScheduler();

  // Takes the task and runs its first step now.
  void Start(Component* owner, std::string name, Task task);
  // Resumes the tasks whose wait is over; tasks started meanwhile wait for the next call.
  void RunDue();
  void CancelOwnedBy(const Component* owner);
  size_t RunningCount(const Component* owner = nullptr) const;
  double Now() const;

 private:
  struct Entry {
    Component* owner;
    std::string name;
    Task task;
    bool ended = false;
  };
  void Step(Entry& entry);
  void Sweep();

  const FrameTime& _time;
  Log& _log;
  std::vector<std::unique_ptr<Entry>> _entries;
  int _depth = 0;  // > 0 while stepping: ended entries are swept afterwards, never mid-step
};

}  // namespace engine
