/*
 * Works out what one achievement row shows and whether its rubies are due, reading the stored
 * values without writing any. The stored date decides whether it is reached; the count matters
 * only until then. The parsed goal and the resolved date key are cached beside the text they came
 * from, and made again when that text changes. The field check at loading goes through the same
 * goal parsing that Due and Refresh use later.
 */
#include "progression/Achievement.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/SceneControls.h"
#include "engine/ui/Text.h"
#include "progression/AchievementMeasure.h"
#include "state/DateText.h"
#include "state/Keys.h"
#include "state/ParseError.h"
#include "state/ToKMB.h"

namespace {

// The share of the goal done, 0 to 1, in ten-thousandths so that it takes no floating point
// past a double's range.
float Share(const BigNum& progress, const BigNum& goal) {
  // This and the next test leave only a progress between 0 and the goal, so the quotient stays
  // within 0 to 10000 and fits an int. They also keep a goal of zero from being divided by. For 1
  // of 3 it is 3333, giving 0.3333.
  if (progress >= goal) return 1;
  if (progress.Sign() <= 0) return 0;
  const BigNum parts = progress * BigNum(10000) / goal;
  return static_cast<float>(std::stoi(parts.ToString())) / 10000;
}

}  // namespace

// Resolves the keys of all the measures for this single read; Due takes a ready set instead.
BigNum Achievement::Progress(const engine::PrefStore& prefs) const { return achievement_measure::Read(measure, prefs); }

const BigNum& Achievement::Goal() const {
  if (!_goal || _goalOf != target) {
    // Emptied first, so that after a failed parse the old goal cannot be returned for the new
    // text; the next call tries again.
    _goal.reset();
    _goal.emplace(target);  // throws, keeping nothing, for a target that does not read
    _goalOf = target;
  }
  return *_goal;
}

const TimeKey::Resolved& Achievement::ReachedKey() const {
  if (!_reachedKey || _keyOf != name) {
    _reachedKey = keys::AchievementReached(name).Resolve();
    _keyOf = name;
  }
  return *_reachedKey;
}

bool Achievement::Reached(const engine::PrefStore& prefs) const { return ReachedKey().Has(prefs); }

std::string Achievement::DateShown(const engine::PrefStore& prefs) const {
  if (!Reached(prefs)) return {};
  try {
    return DateText(ReachedKey().Get(prefs, 0));
  } catch (const ParseError&) {
    return {};
  }
}

bool Achievement::Due(const engine::PrefStore& prefs, const achievement_measure::Measures& measures) const {
  // The date is tested first, so a reached achievement never reads its count and a damaged count
  // cannot throw for it.
  return !Reached(prefs) && measures.Read(measure, prefs) >= Goal();
}

void Achievement::Refresh() {
  const auto& prefs = world().prefs();
  const BigNum& goal = Goal();
  const bool reached = Reached(prefs);
  // Starting from the goal fills a reached row without reading the count.
  BigNum progress = goal;
  if (!reached) {
    try {
      // Capped, so a count of 7 against a goal of 5 shows as 5/5.
      progress = std::min(Progress(prefs), goal);
    } catch (const ParseError&) {
      progress = BigNum(0);  // a damaged count shows as none; the watch names it in the log
    }
  }
  controls::SetFill(bar, Share(progress, goal));
  controls::SetText(figures, ToKMB::GetNumber(progress.ToString()) + "/" + ToKMB::GetNumber(target));
  controls::SetText(date, DateShown(prefs));
  controls::Show(done, reached);
}

void Achievement::Describe(engine::Describer<Achievement>& d) {
  d.Field("name", &Achievement::name)
      .Field("measure", &Achievement::measure)
      .Field("target", &Achievement::target)
      .Field("rubies", &Achievement::rubies)
      .Field("bar", &Achievement::bar)
      .Field("figures", &Achievement::figures)
      .Field("date", &Achievement::date)
      .Field("done", &Achievement::done)
      .Check([](const Achievement& a) {
        if (a.name.empty()) throw engine::FieldValueError("name", "must name the achievement");
        if (!achievement_measure::Known(a.measure))
          throw engine::FieldValueError("measure",
                                        "\"" + a.measure + "\" is not one of " + achievement_measure::Names());
        std::optional<BigNum> goal;
        try {
          goal = a.Goal();
        } catch (const ParseError&) {
          throw engine::FieldValueError("target", "must be a whole number, found \"" + a.target + "\"");
        }
        // A goal of 0 would be met by a count of 0, making the achievement due from the very
        // start.
        if (*goal < BigNum(1)) throw engine::FieldValueError("target", "must be 1 or more, found " + a.target);
        if (a.rubies < 0)
          throw engine::FieldValueError("rubies", "must be 0 or more, found " + std::to_string(a.rubies));
      });
}
