/*
 * Turns tone names into checked numbers and gives a clip a key for its content. ParseToneName
 * splits the name, reads both numbers with ReadFloat and passes them to CheckTone, so what it
 * returns is already in range. CheckTone can also be called alone, for tones described elsewhere.
 */
#include "engine/audio/AudioClip.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "engine/core/Error.h"

namespace engine {

namespace {
constexpr std::string_view kTonePrefix = "tone:";
// Longer than any feedback sound; keeps a typo from synthesising minutes of audio.
constexpr float kMaxToneSeconds = 10;
constexpr float kMaxToneHz = 20000;

// The whole text must be one finite number: "0.15s" leaves a character over and fails, and "inf",
// which from_chars accepts, is stopped by isfinite.
bool ReadFloat(std::string_view text, float& out) {
  if (text.empty()) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}
}  // namespace

std::string AudioClip::ContentKey() const {
  if (!file.empty()) return "file:" + file;
  return fmt::format("tone:{}:{}:{}", toneHz, toneSeconds, toneEndHz);
}

// Each test is a negated range, so NaN, which fails every such comparison, is refused too.
void CheckTone(const ToneSpec& tone, std::string_view sound) {
  if (!(tone.hz > 0 && tone.hz <= kMaxToneHz))
    throw EngineError(fmt::format("sound \"{}\": the pitch must be above 0 and at most {} Hz", sound, kMaxToneHz));
  if (!(tone.endHz >= 0 && tone.endHz <= kMaxToneHz))
    throw EngineError(fmt::format("sound \"{}\": the end pitch must be 0 (none) to {} Hz", sound, kMaxToneHz));
  if (!(tone.seconds > 0 && tone.seconds <= kMaxToneSeconds))
    throw EngineError(fmt::format("sound \"{}\": the length must be above 0 and at most {} s", sound, kMaxToneSeconds));
}

std::optional<ToneSpec> ParseToneName(std::string_view name) {
  if (!name.starts_with(kTonePrefix)) return std::nullopt;
  const std::string_view rest = name.substr(kTonePrefix.size());
  const size_t colon = rest.find(':');
  ToneSpec tone;
  // Only the first colon splits, so in "tone:880:0.15:3" the length reads as "0.15:3" and is
  // refused.
  if (colon == std::string_view::npos || !ReadFloat(rest.substr(0, colon), tone.hz) ||
      !ReadFloat(rest.substr(colon + 1), tone.seconds))
    throw EngineError(fmt::format("sound \"{}\": a tone is written \"tone:HZ:SECONDS\", e.g. \"tone:880:0.15\"", name));
  CheckTone(tone, name);
  return tone;
}

}  // namespace engine
