/*
 * Builds the mission board from five template lists, one per chain, with each chain's stored
 * position choosing the template. Run has Reset wrap the finished chains, then empties the slots
 * and instantiates at most one mission per chain. AnyClaimable asks the templates themselves, so
 * it needs no board to be built and moves no stored position.
 */
#include "progression/Create.h"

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

// Chains count from 1. The loops here run up to keys::questChains, so raising that needs a new
// case, or the default throws.
const std::vector<engine::Object*>& Create::Chain(int chain) const {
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

void Create::Run() {
  Reset();
  for (engine::Object* slot : wrap) controls::DestroyChildren(world(), slot);
  auto& prefs = world().prefs();
  for (int chain = 1; chain <= keys::questChains; ++chain) {
    const int32_t index = keys::QuestsCompleted(chain).Get(prefs);
    if (chain == 1) world().log().Write(std::to_string(index));
    const auto& templates = Chain(chain);
    // An empty chain, a position out of range or a null template leaves the slot empty.
    if (index < 0 || static_cast<size_t>(index) >= templates.size() || !templates[index]) continue;
    if (static_cast<size_t>(chain) > wrap.size() || !wrap[chain - 1])
      throw std::out_of_range("the mission board has no slot for chain " + std::to_string(chain));
    world().Instantiate(*templates[index], *wrap[chain - 1]);
  }
}

void Create::Reset() {
  auto& prefs = world().prefs();
  for (int chain = 1; chain <= keys::questChains; ++chain) {
    const auto position = keys::QuestsCompleted(chain);
    // A chain of four missions is finished at position 4, one past its last index, and goes back
    // to 0. Run relies on this, as it would skip the chain at 4.
    if (static_cast<size_t>(position.Get(prefs)) == Chain(chain).size()) position.Set(prefs, 0);
  }
  if (missions)
    if (auto* modernization = missions->GetComponent<Modernization>()) modernization->Check();
}

// Pushed in chain order, so chain 1 is element 0, the indexing AnyClaimable uses.
std::vector<IntKey::Resolved> Create::Positions() {
  std::vector<IntKey::Resolved> positions;
  for (int chain = 1; chain <= keys::questChains; ++chain) positions.push_back(keys::QuestsCompleted(chain).Resolve());
  return positions;
}

bool Create::AnyClaimable() const {
  const auto& prefs = world().prefs();
  for (int chain = 1; chain <= keys::questChains; ++chain) {
    const auto& templates = Chain(chain);
    if (templates.empty()) continue;
    size_t index = static_cast<size_t>(std::max(_positions[chain - 1].Get(prefs), 0));
    if (index == templates.size()) index = 0;  // the chain starts over when the board opens
    if (index >= templates.size() || !templates[index]) continue;
    // The first claimable mission settles the answer, and the chains after it are not looked at.
    if (const auto* mission = templates[index]->GetComponent<Missions>(); mission && mission->Check()) return true;
  }
  return false;
}

void Create::Describe(engine::Describer<Create>& d) {
  d.Field("wrap", &Create::wrap)
      .Field("listN1", &Create::listN1)
      .Field("listN2", &Create::listN2)
      .Field("listN3", &Create::listN3)
      .Field("listN4", &Create::listN4)
      .Field("listN5", &Create::listN5)
      .Field("missions", &Create::missions)
      .Operation("Run", &Create::Run)
      .Operation("Reset", &Create::Reset);
}
