/*
 * Turns vertical strokes into page changes. OnFrame measures a stroke from press to release and
 * calls SetPage, which picks the clips for one step; ShowPage can also jump two pages. Both end in
 * ChangePage, which sets _sleep and _settling, hides the old objects, starts the clips and leaves
 * Settle to show the new page's objects after kSettleSeconds.
 */
#include "screens/Swipe.h"

#include <utility>

#include "engine/anim/Animation.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/FieldValue.h"
#include "engine/ui/SceneControls.h"
#include "state/Keys.h"

namespace {

void Stop(engine::Animation* animation) {
  if (animation) animation->Stop();
}

}  // namespace

// The start goes through the same Settle as a page change, which shows the current page's objects
// and sets _sleep from the stored step.
void Swipe::OnBecomeLive() { StartTask("Settle", Settle()); }

void Swipe::OnFrame() {
  const engine::Input& input = world().input();
  const float y = input.pointerPosition().y;
  // Only a press made, and held to its release, while swipes are accepted is a stroke: one
  // that began while locked or during a page change would measure from a stale start.
  if (input.pointerDown()) {
    _time = 0;
    _startY = y;
    _pressCounts = true;
  }
  // Checked after the press is recorded, so a press made while sleeping is cancelled in the same
  // frame and its release after waking does nothing.
  if (sleeping()) {
    _pressCounts = false;
    return;
  }
  _time += static_cast<float>(world().time().deltaTime);
  // pointerUp is tested first, so the exchange uses up the press only on release; a stroke that
  // proves too slow is used up too.
  if (!input.pointerUp() || !std::exchange(_pressCounts, false) || _time > kMaxSeconds) return;
  const float dy = y - _startY;
  // Both bounds are exclusive: a stroke of exactly kMinDistance or kMaxDistance turns no page.
  if (dy > kMinDistance && dy < kMaxDistance) {
    SetPage(+1);
    _startY = 0;
  } else if (dy < -kMinDistance && dy > -kMaxDistance) {
    SetPage(-1);
    _startY = 0;
  }
}

void Swipe::SetPage(int page) {
  const int newPage = _currentPage + page;
  if (newPage < 0 || newPage >= kPages) return;
  // Clips go by the page being left. For a step of one, only page 1 has two ways out: -1 plays
  // Camera4 with Upgrade4, +1 plays Camera1 with Upgrade2.
  switch (_currentPage) {
    case 0:
      ChangePage(newPage, "Camera", "Upgrade1");
      break;
    case 1:
      if (page == -1)
        ChangePage(newPage, "Camera4", "Upgrade4");
      else
        ChangePage(newPage, "Camera1", "Upgrade2");
      break;
    default:
      ChangePage(newPage, "Camera3", "Upgrade3");
      break;
  }
}

void Swipe::ShowPage(int page) {
  if (page < 0 || page >= kPages || page == _currentPage) return;
  // Jumps of two have their own clips: 0 to 2 plays Camera02, 2 to 0 plays Camera20.
  if (page - _currentPage == 2) return ChangePage(page, "Camera02", "Upgrade02");
  if (_currentPage - page == 2) return ChangePage(page, "Camera20", "Upgrade20");
  SetPage(page - _currentPage);
}

void Swipe::ChangePage(int newPage, const char* cameraClip, const char* upgradeClip) {
  for (engine::Object* spawner : lifes) {
    if (!spawner) continue;
    // Lives are known here only by their type and field names.
    if (engine::Component* life = spawner->GetComponentByType("Life"))
      engine::SetFieldValue(*life, "screen", newPage + 1);
  }
  _sleep = true;
  _settling = true;
  Stop(anim);
  Stop(animUpgrade);
  for (engine::Object* object : listHide) controls::Show(object, false);
  for (engine::Object* object : listScale)
    if (object) object->scale = {0, 0, 0};
  controls::Play(anim, cameraClip);
  controls::Play(animUpgrade, upgradeClip);
  // Settle reads this after its wait to choose which list to show.
  _currentPage = newPage;
  StartTask("Settle", Settle());
}

engine::Task Swipe::Settle() {
  co_await engine::Wait(kSettleSeconds);
  for (engine::Object* object : ShowList(_currentPage)) {
    if (!object) continue;
    controls::Show(object, true);
    // Undoes the zero scale ChangePage gave to listScale; an object missing from this page's list
    // stays at zero.
    object->scale = {1, 1, 1};
  }
  // Below step 8 swipes stay locked even after the page has settled.
  _sleep = keys::step.Get(world().prefs()) < 8;
  _settling = false;
}

const std::vector<engine::Object*>& Swipe::ShowList(int page) const {
  if (page == 1) return listShow1;
  if (page == 2) return listShow2;
  return listShow0;
}

void Swipe::Init() { _startY = 0; }
// OnSleep clears the flag and OffSleep sets it; either lasts until ChangePage or Settle writes it
// again.
void Swipe::OnSleep() { _sleep = false; }
void Swipe::OffSleep() { _sleep = true; }

void Swipe::Describe(engine::Describer<Swipe>& d) {
  d.Field("lifes", &Swipe::lifes)
      .Field("listHide", &Swipe::listHide)
      .Field("listScale", &Swipe::listScale)
      .Field("listShow0", &Swipe::listShow0)
      .Field("listShow1", &Swipe::listShow1)
      .Field("listShow2", &Swipe::listShow2)
      .Field("anim", &Swipe::anim)
      .Field("animUpgrade", &Swipe::animUpgrade)
      .Operation("SetPage", &Swipe::SetPage)
      .Operation("ShowPage", &Swipe::ShowPage)
      .Operation("Init", &Swipe::Init)
      .Operation("OnSleep", &Swipe::OnSleep)
      .Operation("OffSleep", &Swipe::OffSleep);
}
