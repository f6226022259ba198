#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class Animation;
class Object;
}  // namespace engine

// The three stacked pages of the main screen: a quick vertical stroke of the pointer moves to
// the neighbouring page, the camera animation carries the view there, the old page's content
// hides, and 0.75 s later the new page's content shows. Locked until the tutorial's step 8.
class Swipe : public engine::Component {
 public:
  // A stroke counts when it is released within this many seconds and is longer than the
  // shorter and shorter than the longer distance, in canvas units (a phone's pixels).
  static constexpr float kMaxSeconds = 0.2f;
  static constexpr float kMinDistance = 100;
  static constexpr float kMaxDistance = 1000;
  static constexpr double kSettleSeconds = 0.75;
  static constexpr int kPages = 3;

  std::vector<engine::Object*> lifes;  // each carries a LifeSpawner whose `screen` follows the page
  std::vector<engine::Object*> listHide;
  std::vector<engine::Object*> listScale;
  std::vector<engine::Object*> listShow0;
  std::vector<engine::Object*> listShow1;
  std::vector<engine::Object*> listShow2;
  engine::Animation* anim = nullptr;         // "Camera", "Camera1", "Camera3", "Camera4"
  engine::Animation* animUpgrade = nullptr;  // "Upgrade1" to "Upgrade4"

  // Moves by `page` pages (+1 next, -1 previous); a page outside 0 to 2 changes nothing.
  void SetPage(int page);
  // Goes to page `page` (0 to 2) from wherever the view is, for the page buttons: a neighbour
  // as SetPage does, two pages away with the clips "Camera02"/"Upgrade02" or "Camera20"/"Upgrade20".
  void ShowPage(int page);
  void Init();
  void OnSleep();   // swipes are accepted, once a page change has settled
  void OffSleep();  // swipes are ignored

  int currentPage() const { return _currentPage; }
  bool sleeping() const { return _sleep || _settling; }

  void OnBecomeLive() override;
  void OnFrame() override;
  static void Describe(engine::Describer<Swipe>& d);

 private:
  void ChangePage(int newPage, const char* cameraClip, const char* upgradeClip);
  engine::Task Settle();
  const std::vector<engine::Object*>& ShowList(int page) const;

  float _startY = 0;
  int _currentPage = 0;
  bool _sleep = true;
  bool _settling = false;     // a page change has not yet settled, whatever OnSleep says
  bool _pressCounts = false;  // the press being held began while swipes were accepted
  float _time = 0;
};
