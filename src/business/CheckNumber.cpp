/*
 * Turns the digits in `n2` into a compact number in `n1`, over and over, through a task started on
 * the first frame.
 */
#include "business/CheckNumber.h"

#include <string>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "state/ToKMB.h"

namespace {
// Appended as text, so "5" becomes 5 followed by 21 zeros without any arithmetic; an empty input
// leaves the zeros alone.
const std::string kTimes10To21(21, '0');

std::string TextOf(const engine::Text* text) { return text ? text->text : std::string(); }
}  // namespace

void CheckNumber::OnFirstFrame() { StartTask("CheckRes", CheckRes()); }

engine::Task CheckNumber::CheckRes() {
  for (;;) {
    world().log().Write(TextOf(n1));
    world().log().Write(TextOf(n2));
    const std::string shown = ToKMB::GetNumber(TextOf(n2) + kTimes10To21);
    if (n1) n1->text = shown;
    co_await engine::Wait(0.1);
  }
}

void CheckNumber::Describe(engine::Describer<CheckNumber>& d) {
  d.Field("n1", &CheckNumber::n1).Field("n2", &CheckNumber::n2);
}
