#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"
#include "state/BigNum.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

// The welcome-back screen: after more than five minutes away, shows how long the player was
// gone and the energy waiting in the built businesses. It sums what the businesses have
// already credited for the time away, so it must become live after them (it sits after the
// business pages in the scene).
//
// Beside those figures it sums up the absence: each business that earned while away, with the
// amount it credited (the business's own figure, never worked out again here), and their sum.
class LastActivityScreen : public engine::Component {
 public:
  static constexpr int64_t awaySeconds = 300;

  int32_t countBuildings = 21;
  engine::Object* back = nullptr;
  engine::Text* time = nullptr;
  engine::Text* totalUI = nullptr;
  // The summary: a row (children "Name" and "Amount") for each business that earned, filled
  // from the first, the rows left over hidden; the sum of them; and the block holding it all,
  // hidden when nothing earned.
  std::vector<engine::Object*> earnedRows;
  engine::Text* earnedTotal = nullptr;
  engine::Object* earnedBlock = nullptr;

  struct Earned {
    std::string prefix;
    BigNum amount;
  };
  // What the summary shows, in the businesses' order.
  const std::vector<Earned>& earned() const { return _earned; }
  const BigNum& earnedSum() const { return _earnedSum; }

  void OnBecomeLive() override;
  static void Describe(engine::Describer<LastActivityScreen>& d);

 private:
  void SumUpTheAbsence();
  void ShowSummary();

  std::vector<Earned> _earned;
  BigNum _earnedSum;
};
