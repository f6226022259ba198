#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class Object;
class World;
}  // namespace engine

// The notices and dialogs that open by themselves (a level-up, the welcome back, the review
// prompt, ...) stand one at a time: the next opens when the one standing has closed, and none
// opens while a panel the player opened is shown (any shown Closable: the menu, a shop, the
// chest shop with a chest's reward, a video). One per scene; the
// static helpers reach it through the world, and without one in the scene open at once.
class NoticeQueue : public engine::Component {
 public:
  // One notice: `open` shows it; it stands while `standing` says so. A notice already waiting
  // or standing under the same `name` is not queued again.
  struct Notice {
    std::string name;
    std::function<void()> open;
    std::function<bool()> standing;
  };

  // A notice that is a panel of the scene: shown when its turn comes, standing while shown.
  static void Show(engine::World& world, engine::Object* panel);
  static void Offer(engine::World& world, Notice notice);

  // The name of the notice standing now, or empty; how many wait behind it.
  std::string standingName() const { return _standing ? _standing->name : std::string(); }
  size_t waiting() const { return _waiting.size(); }

  void OnBecomeLive() override;
  void OnDestroy() override;
  void OnFrame() override;
  static void Describe(engine::Describer<NoticeQueue>& d);

 private:
  void Add(Notice notice);
  void OpenNextIfFree();

  std::deque<Notice> _waiting;
  std::optional<Notice> _standing;
};
