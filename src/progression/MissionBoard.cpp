/*
 * Turns each chain's stored position into a mission copy in that chain's slot. Run lets Reset wrap
 * finished chains first, then empties the slots and fills them from the templates. AnyClaimable
 * works without the copies: it asks the templates at the stored positions, so it does not need the
 * board to have been built.
 */
#include "progression/MissionBoard.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/SceneControls.h"
#include "progression/Missions.h"
#include "progression/Modernization.h"
#include "state/Keys.h"

const std::vector<engine::Object*>& MissionBoard::Chain(int chain) const {
  switch (chain) {
    case 1:
      return listN1;
    case 2:
      return listN2;
    case 3:
      return listN3;
    case 4:
      return listN4;
    case 5:
      return listN5;
    default:
      throw std::out_of_range("there is no mission chain " + std::to_string(chain));
  }
}

void MissionBoard::Run() {
  Reset();
  for (engine::Object* slot : wrap) controls::DestroyChildren(world(), slot);
  auto& prefs = world().prefs();
  for (int chain = 1; chain <= keys::questChains; ++chain) {
    const int32_t index = keys::QuestsCompleted(chain).Get(prefs);
    if (chain == 1) world().log().Write(std::to_string(index));
    const auto& templates = Chain(chain);
    // Reset has already turned a position one past the end into 0. A position still out of range,
    // or an unset template, leaves the slot empty.
    if (index < 0 || static_cast<size_t>(index) >= templates.size() || !templates[index]) continue;
    if (static_cast<size_t>(chain) > wrap.size() || !wrap[chain - 1])
      throw std::out_of_range("the mission board has no slot for chain " + std::to_string(chain));
    world().Instantiate(*templates[index], *wrap[chain - 1]);
  }
}

void MissionBoard::Reset() {
  auto& prefs = world().prefs();
  for (int chain = 1; chain <= keys::questChains; ++chain) {
    const auto position = keys::QuestsCompleted(chain);
    // Five templates have positions 0 to 4, so 5 means the last mission was claimed and becomes 0.
    // A larger or a negative position does not match and is left alone.
    if (static_cast<size_t>(position.Get(prefs)) == Chain(chain).size()) position.Set(prefs, 0);
  }
  // A claim raises the completed count just before it calls Run, so the modernization button and
  // bar are brought up to date here.
  if (missions)
    if (auto* modernization = missions->GetComponent<Modernization>()) modernization->Check();
}

// Chain 1 lands at index 0, which is why AnyClaimable reads `chain - 1`. Static, because it runs
// as a member initializer while the board is still being constructed.
std::vector<IntKey::Resolved> MissionBoard::Positions() {
  std::vector<IntKey::Resolved> positions;
  for (int chain = 1; chain <= keys::questChains; ++chain) positions.push_back(keys::QuestsCompleted(chain).Resolve());
  return positions;
}

bool MissionBoard::AnyClaimable() const {
  const auto& prefs = world().prefs();
  for (int chain = 1; chain <= keys::questChains; ++chain) {
    const auto& templates = Chain(chain);
    if (templates.empty()) continue;
    size_t index = static_cast<size_t>(std::max(_positions[chain - 1].Get(prefs), 0));
    if (index == templates.size()) index = 0;  // the chain starts over when the board opens
    if (index >= templates.size() || !templates[index]) continue;
    // Asking a template is enough: Check reads only stored counters and the template's own fields,
    // none of its display objects.
    if (const auto* mission = templates[index]->GetComponent<Missions>(); mission && mission->Check()) return true;
  }
  return false;
}

void MissionBoard::Describe(engine::Describer<MissionBoard>& d) {
  d.Field("wrap", &MissionBoard::wrap)
      .Field("listN1", &MissionBoard::listN1)
      .Field("listN2", &MissionBoard::listN2)
      .Field("listN3", &MissionBoard::listN3)
      .Field("listN4", &MissionBoard::listN4)
      .Field("listN5", &MissionBoard::listN5)
      .Field("missions", &MissionBoard::missions)
      .Operation("Run", &MissionBoard::Run)
      .Operation("Reset", &MissionBoard::Reset);
}
