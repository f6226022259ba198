#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class Animation;
class Text;
}  // namespace engine

namespace app {

// The demo scene's counter: a button adds one to a stored count, a text shows it. It proves
// a binding, the store and a text together; the game itself never uses it.
class DemoCounter : public engine::Component {
 public:
  engine::Text* display = nullptr;
  engine::Animation* feedback = nullptr;  // plays `feedbackClip` on each Add
  std::string feedbackClip;

  void Add();
  void AddMany(int count);
  void Reset();

  void OnBecomeLive() override;
  static void Describe(engine::Describer<DemoCounter>& d);

 private:
  void Show();
};

}  // namespace app
