// The box over a business's upgrade controls, and the long press that repeats upgrades.
#include "business/N1.h"
#include "engine/anim/Animation.h"
#include "engine/core/World.h"
#include "engine/ui/SceneControls.h"
#include "state/Keys.h"

namespace {
constexpr double kPointerResetPeriod = 4;  // seconds
}  // namespace

void N1::BoxIsOpen() {
  controls::Show(box, !_boxIsOpen);
  controls::Show(upgradeBlock, _boxIsOpen);
  _boxIsOpenCheck = true;
}

void N1::BoxOpen() {
  const auto key = keys::business::boxIsOpen.For(nName);
  key.Set(world().prefs(), 1);
  _boxIsOpen = key.Get(world().prefs()) == 1;
  _boxIsOpenCheck = false;  // the next frame shows the upgrade controls
  controls::Play(expAnim, "Exp");
}

void N1::TouchOn() { _touch = true; }

void N1::TouchOff() { _touch = false; }

void N1::LongClick() {
  const engine::Input& pointer = world().input();
  if (pointer.pointerDown()) _clicking = true;
  if (_clicking) {
    if (pointer.pointerHeld()) {
      _totalDownTime += static_cast<float>(world().time().deltaTime);
      if (_totalDownTime >= clickDuration) _longOn = true;
    }
    if (_longOn && _touch) Upgrade();
  }
  if (pointer.pointerUp()) {
    _totalDownTime = 0;
    _clicking = false;
    _longOn = false;
  }
}

// A long press repeats only until the next step, even with the pointer still on the control:
// the pointer has to leave and enter again.
engine::Task N1::PointerReset() {
  for (;;) {
    _touch = false;
    co_await engine::Wait(kPointerResetPeriod);
  }
}
