#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {
class Object;
}

// Leads a new player through the first minute: shows the hint objects of the stored "step",
// shows them again every second should anything hide them, moves the step on when a bound
// control reports that the hint was followed, and at the end lets the pages be swiped. A hint
// stands aside while a panel is open over what it points at (Settings, a shop, a notice): it
// shows only under no panel, or inside the panel that holds the control it asks for.
class Tutorial : public engine::Component {
 public:
  engine::Object* controller = nullptr;  // its Swipe is locked on entering step 8
  engine::Object* swipe = nullptr;       // its Swipe is unlocked once the step is `count`
  // The hints of each step; step0 for a new game, before the first business is built.
  std::vector<engine::Object*> step0, step1, step2, step3, step4, step5, step6, step7, step8;
  std::vector<engine::Object*> step9;  // declared with the others; never shown
  int32_t count = 10;

  // The player did what hint `n` asked.
  void Continue(int n);
  void On();
  void HideAll();
  void SetStep();

  void OnBecomeLive() override;
  void OnLateFrame() override;
  static void Describe(engine::Describer<Tutorial>& d);

 private:
  engine::Task Check();
  // step0 ... step8, by step.
  std::array<const std::vector<engine::Object*>*, 9> Hints() const;
  // Shows the stored step's hints that no open panel covers and hides those it covers.
  void ShowStepHints();
  // Whether an open panel is drawn over `hint`: one that holds none of the controls it asks for.
  bool Covered(const engine::Object& hint);

  int32_t _prevStep = 0;
};
