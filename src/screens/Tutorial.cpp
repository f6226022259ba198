/*
 * Keeps the on-screen hints in line with one number, the step stored in the prefs, which is read
 * afresh each time instead of being cached. Continue moves that number through a table of allowed
 * moves and updates the hints at once. OnLateFrame then corrects the current step's hints as
 * panels open and close, while the Check task, once a second, hides everything and shows the step
 * again whenever it differs from `_prevStep`.
 */
#include "screens/Tutorial.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/SceneControls.h"
#include "screens/OpenPanels.h"
#include "screens/Swipe.h"
#include "screens/TutorialHint.h"
#include "state/Keys.h"

namespace {

Swipe* SwipeOn(engine::Object* object) { return object ? object->GetComponent<Swipe>() : nullptr; }

// What Continue(n) needs and does: the step it must find (any, when `from` is absent), the
// step it stores, and whether it shows the new step's hints or only hides them all.
struct Advance {
  int n;
  bool anyStep;
  int from;
  int to;
  bool showHints;
};
// Rows are matched by `n`, and -1 is a real step, a pause without hints: Continue(-1) turns step 3
// into -1, and Continue(4) then turns -1 into 4. No row stores 7, so Continue(8) works only once
// something else has stored it.
constexpr Advance kAdvances[] = {
    {1, true, 0, 1, true},  {3, true, 0, 3, true},  {-1, false, 3, -1, false}, {4, false, -1, 4, true},
    {5, false, 4, 5, true}, {6, false, 5, 6, true}, {8, false, 7, 8, true},
};

}  // namespace

void Tutorial::OnBecomeLive() {
  On();
  StartTask("Check", Check());
}

void Tutorial::On() {
  if (keys::step.Get(world().prefs()) > count) return;
  HideAll();
  SetStep();
}

void Tutorial::HideAll() {
  for (const auto* hints : Hints())
    for (engine::Object* object : *hints) controls::Show(object, false);
}

void Tutorial::SetStep() { ShowStepHints(); }

void Tutorial::OnLateFrame() { ShowStepHints(); }

void Tutorial::ShowStepHints() {
  const int32_t step = keys::step.Get(world().prefs());
  // Steps outside 0 to 7, such as the pause at -1, show nothing; the check also keeps the array
  // index in range.
  if (step < 0 || step > 7) return;
  for (engine::Object* object : *Hints()[static_cast<size_t>(step)]) {
    if (!object) continue;
    const bool shown = !Covered(*object);
    // Runs every frame, so Show is called only on a change.
    if (object->activeSelf() != shown) controls::Show(object, shown);
  }
}

engine::Task Tutorial::Check() {
  for (;;) {
    const int32_t step = keys::step.Get(world().prefs());
    if (step == count)
      if (Swipe* s = SwipeOn(swipe)) s->OnSleep();
    if (step != _prevStep) On();
    co_await engine::Wait(1);
  }
}

std::array<const std::vector<engine::Object*>*, 9> Tutorial::Hints() const {
  return {&step0, &step1, &step2, &step3, &step4, &step5, &step6, &step7, &step8};
}

bool Tutorial::Covered(const engine::Object& hint) {
  const auto* asked = hint.GetComponent<TutorialHint>();
  // One open panel that holds none of the controls is enough to cover the hint, even if another
  // panel holds one.
  return OpenPanels::Any(world(), [&](const engine::Object& panel) {
    if (!asked) return true;
    for (const engine::Object* control : asked->asks)
      if (control && control->IsInside(panel)) return false;
    return true;
  });
}

void Tutorial::Continue(int n) {
  auto& prefs = world().prefs();
  const int32_t step = keys::step.Get(prefs);
  if (step >= count) return;
  for (const Advance& advance : kAdvances) {
    if (advance.n != n) continue;
    // A report that comes at the wrong step is dropped: Continue(5) at step 3 changes nothing.
    if (!advance.anyStep && step != advance.from) return;
    keys::step.Set(prefs, advance.to);
    if (!advance.showHints) return HideAll();
    On();
    if (n == 8)
      if (Swipe* s = SwipeOn(controller)) s->OffSleep();
    return;
  }
}

void Tutorial::Describe(engine::Describer<Tutorial>& d) {
  d.Field("controller", &Tutorial::controller)
      .Field("swipe", &Tutorial::swipe)
      .Field("step0", &Tutorial::step0)
      .Field("step1", &Tutorial::step1)
      .Field("step2", &Tutorial::step2)
      .Field("step3", &Tutorial::step3)
      .Field("step4", &Tutorial::step4)
      .Field("step5", &Tutorial::step5)
      .Field("step6", &Tutorial::step6)
      .Field("step7", &Tutorial::step7)
      .Field("step8", &Tutorial::step8)
      .Field("step9", &Tutorial::step9)
      .Field("count", &Tutorial::count)
      .Operation("Continue", &Tutorial::Continue)
      .Operation("On", &Tutorial::On)
      .Operation("HideAll", &Tutorial::HideAll)
      .Operation("SetStep", &Tutorial::SetStep);
}
