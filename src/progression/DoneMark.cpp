#include "progression/DoneMark.h"

#include <charconv>
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/ui/SceneControls.h"
#include "engine/ui/Text.h"
#include "progression/Missions.h"

namespace {
bool ReadWhole(std::string_view text, int64_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}
}  // namespace

bool DoneMark::IsDone(const std::string& count) {
  const size_t slash = count.find('/');
  if (slash == std::string::npos) return false;
  int64_t done = 0, of = 0;
  const std::string_view text = count;
  return ReadWhole(text.substr(0, slash), done) && ReadWhole(text.substr(slash + 1), of) && done >= of;
}

// Looked at after the frame's updates, and only when the count changed.
void DoneMark::OnLateFrame() {
  if (!count || (_known && count->text == _seen)) return;
  _seen = count->text;
  _known = true;
  // The mission itself knows best: its count shows amounts in the compact display (1.01K/1K).
  const engine::Object* mission = object().parent();
  const auto* goal = mission ? mission->GetComponent<Missions>() : nullptr;
  const bool reached = goal ? goal->Check() : IsDone(_seen);
  count->enabled = !reached;
  controls::Show(done, reached);
}

void DoneMark::Describe(engine::Describer<DoneMark>& d) {
  d.Field("count", &DoneMark::count).Field("done", &DoneMark::done);
}
