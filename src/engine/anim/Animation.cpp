#include "engine/anim/Animation.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/World.h"

namespace engine {

void Animation::Play(const std::string& clipName) {
  for (AnimationClip* clip : clips)
    if (clip && clip->name == clipName) {
      _playing = clip;
      _time = 0;
      _lastEventTime = -1;
      Apply(0);
      return;
    }
}

void Animation::Stop() { _playing = nullptr; }

bool Animation::IsPlaying(const std::string& clipName) const { return _playing && _playing->name == clipName; }

const std::string& Animation::currentClip() const {
  static const std::string none;
  return _playing ? _playing->name : none;
}

void Animation::OnShow() {
  if (!playOnShow.empty()) Play(playOnShow);
}

void Animation::OnAnimate() {
  if (!_playing) return;
  _time += world().time().deltaTime;
  if (_time >= _playing->length) {
    if (_playing->loop && _playing->length > 0) {
      while (_time >= _playing->length) _time -= _playing->length;
    } else {
      Apply(_playing->length);
      _playing = nullptr;
      return;
    }
  }
  Apply(_time);
}

void Animation::Apply(double) {}

void Animation::Describe(Describer<Animation>& d) {
  d.Field("clips", &Animation::clips)
      .Field("playOnShow", &Animation::playOnShow)
      .Operation("Play", &Animation::Play)
      .Operation("Stop", &Animation::Stop);
}

}  // namespace engine
