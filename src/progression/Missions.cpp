/*
 * Measures a stored counter against the goal text `count` and pays out once the goal is reached.
 * CounterText feeds both the display and Check, so the two agree on the value. GetReward tests
 * again, consumes the counter if `discharge` is set, credits the rewards, moves the chain on and
 * has the board rebuild itself. That rebuild replaces this copy, so nothing here refreshes the
 * display after a claim.
 */
#include "progression/Missions.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/Animation.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneControls.h"
#include "engine/ui/Text.h"
#include "localisation/ShownText.h"
#include "progression/MissionBoard.h"
#include "state/DecimalText.h"
#include "state/Key.h"
#include "state/Keys.h"
#include "state/ParseError.h"
#include "state/ReadExactly.h"
#include "state/ToKMB.h"

namespace {

// Surrounding spaces are dropped first; text that still does not read as a T throws a ParseError
// saying what was expected.
template <class T>
T ReadNumber(std::string_view text, std::string_view expected) {
  if (const std::optional<T> value = ReadExactly<T>(DecimalText::TrimSpace(text))) return *value;
  throw ParseError(text, expected);
}

double ReadAmount(std::string_view text) { return ReadNumber<double>(text, "a mission amount"); }

int32_t ReadTarget(std::string_view text) { return ReadNumber<int32_t>(text, "a mission target (whole number)"); }

}  // namespace

// The result may point into `digits`, so the caller must keep that buffer for as long as it uses
// the view. Twelve characters are enough for the longest 32-bit value, -2147483648, which takes
// 11.
std::string_view Missions::CounterText(Digits& digits) const {
  const auto& prefs = world().prefs();
  if (isString) return prefs.ViewString(nameResources, "0");
  const auto printed = std::to_chars(digits.begin(), digits.end(), prefs.GetInt(nameResources, 0));
  return {digits.data(), static_cast<size_t>(printed.ptr - digits.data())};
}

void Missions::OnBecomeLive() {
  Digits digits;
  const std::string_view value = CounterText(digits);
  // A counter of 15 against a goal of 60 fills 0.25 of the bar.
  controls::SetFill(progress, static_cast<float>(ReadAmount(value) / ReadAmount(count)));
  controls::SetText(info, ToKMB::GetNumber(value) + "/" + ToKMB::GetNumber(count));
  if (button) button->sprite = Check() ? buttonOn : buttonOf;
  controls::SetText(reward, FillIn(ShownText("mission.reward", "+{rubies} rubies\n+{xp} XP"),
                                   {{"rubies", ToKMB::GetNumber(std::to_string(rubiesPerMission))},
                                    {"xp", ToKMB::GetNumber(std::to_string(xp))}}));
}

// The menu's dot asks every half second: the texts are compared as they stand.
bool Missions::Check() const {
  Digits digits;
  return DecimalText::Read(CounterText(digits)) >= DecimalText::Read(count);
}

void Missions::GetReward() {
  // The button's look was set when the copy became live and the counter may have changed since, so
  // the goal is tested again at the press. A goal not reached pays nothing.
  if (!Check()) {
    controls::Play(success, "Check");
    return;
  }
  auto& prefs = world().prefs();
  // Done before the credits: a target that ReadTarget rejects throws here, while nothing has been
  // paid yet.
  if (discharge) SetDischarge();
  keys::rubies.Add(prefs, rubiesPerMission);
  keys::exp.Add(prefs, xp);
  keys::countCompletedQuests.Add(prefs, 1);
  const IntKey::Owned chain{place, 0};
  // Must come before Run, which reads the stored position to pick the next template.
  chain.Add(prefs, 1);
  // The rebuild removes this very copy from the board; it stays in memory until the frame ends.
  if (engine::Object* board = world().Find("Missions"))
    if (auto* create = board->GetComponent<MissionBoard>()) create->Run();
}

// The consumed amount always goes to "viewedAds": only missions on watched ads consume.
void Missions::SetDischarge() {
  auto& prefs = world().prefs();
  // Held in 64 bits so that the negation below cannot overflow.
  const int64_t target = ReadTarget(count);
  // The whole counter is copied first and the target then taken off, so the surplus is kept: 7
  // against a target of 5 leaves 2.
  keys::viewedAds.Set(prefs, IntKey::Owned{nameResources, 0}.Get(prefs));
  keys::viewedAds.Add(prefs, -target);
}

void Missions::Describe(engine::Describer<Missions>& d) {
  d.Field("nameResources", &Missions::nameResources)
      .Field("count", &Missions::count)
      .Field("info", &Missions::info)
      .Field("progress", &Missions::progress)
      .Field("success", &Missions::success)
      .Field("isString", &Missions::isString)
      .Field("buttonOn", &Missions::buttonOn)
      .Field("buttonOf", &Missions::buttonOf)
      .Field("button", &Missions::button)
      .Field("reward", &Missions::reward)
      .Field("place", &Missions::place)
      .Field("discharge", &Missions::discharge)
      .Field("xp", &Missions::xp)
      .Operation("GetReward", &Missions::GetReward)
      .Operation("SetDischarge", &Missions::SetDischarge);
}
