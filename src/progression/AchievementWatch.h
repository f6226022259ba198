#pragma once
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"
#include "engine/task/Task.h"
#include "progression/AchievementMeasure.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

class Achievement;

// Watches the achievement table (the Achievement rows under `table`) at the start and once a
// second after. Each achievement whose count has come to its target is reached there and then:
// its date is stored and its rubies given in the same frame, so neither a restart nor a
// modernization gives them again, and a save from before achievements gets the ones it has
// already earned on its first check, once. What one check reached is announced by one toast:
// the achievement's name, or how many when there were several. Toasts wait their turn in the
// notice queue, one after the other, but hold no notice back while they show.
class AchievementWatch : public engine::Component {
 public:
  engine::Object* table = nullptr;
  engine::Object* toast = nullptr;
  engine::Text* toastTitle = nullptr;
  engine::Text* toastReward = nullptr;

  // Reaches every achievement that is due.
  void Check();

  // Shows the next toast waiting (the notice queue calls it in its turn).
  void ShowNextToast();

  void OnBecomeLive() override;
  void OnFrame() override;
  static void Describe(engine::Describer<AchievementWatch>& d);

 private:
  engine::Task Watch();
  // Due, or false when its count cannot be read (named in the log once).
  bool IsDue(const Achievement& achievement);
  void Announce(const std::vector<const Achievement*>& reached, int rubies);

  void OfferNextToast();

  struct Toast {
    std::string title, reward;
  };
  std::deque<Toast> _toasts;          // announced, not shown yet
  bool _offered = false;              // the front one waits in the notice queue
  std::set<std::string> _unreadable;  // achievements whose count was found damaged
  const achievement_measure::Measures _measures;
};
