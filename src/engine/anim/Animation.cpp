/*
 * Samples a clip's tracks into the objects below its own and calls the clip's events as their
 * times pass. Play resolves the track paths to object ids and applies time zero at once; after
 * that each frame's OnAnimate moves the time on, applies the tracks and then fires the events
 * passed. Tracks and events can run code that plays or stops this same animation, so Play and Stop
 * change a generation number, and a step under way gives up as soon as its own copy no longer
 * matches.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipEventArg.h"
#include "engine/core/World.h"
#include "engine/data/Binding.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// A looping clip much shorter than a frame would fire its events without end.
constexpr int kMaxPassesPerFrame = 64;

template <class F>
void EachTinted(Object& target, F&& tint) {
  for (const auto& c : target.components()) {
    const ControlKind kind = KindOf(*c);
    if (kind == ControlKind::Image) tint(static_cast<Image&>(*c).color);
    if (kind == ControlKind::Text) tint(static_cast<Text&>(*c).color);
  }
}

void SetVector(Vec3& v, const std::array<float, 4>& value, int width) {
  v.x = value[0];
  v.y = value[1];
  if (width > 2) v.z = value[2];
}
}  // namespace

// The shared clips are searched before the inline ones, and the first match wins when a name
// occurs twice.
const AnimationClip* Animation::FindClip(const std::string& clipName) const {
  for (const AnimationClip* clip : clips)
    if (clip && clip->name == clipName) return clip;
  for (const InlineClip& inlineClip : inlineClips)
    if (inlineClip.clip && inlineClip.clip->name == clipName) return inlineClip.clip.get();
  return nullptr;
}

void Animation::Play(const std::string& clipName) {
  const AnimationClip* clip = FindClip(clipName);
  // An unknown name leaves the clip that is playing untouched.
  if (!clip) {
    world().log().Info("{}: no clip \"{}\" to play", DebugName(), clipName);
    return;
  }
  const uint64_t generation = ++_generation;
  _playing = clip;
  _time = 0;
  // Below zero, so that an event at time 0 still counts as later than this; it fires at the first
  // Advance, not here.
  _eventsAfter = -1;
  _targets.clear();
  for (const ClipTrack& track : clip->tracks) {
    Object* target = object().Find(track.path);
    if (!target)
      world().log().Info("{}: clip \"{}\" has a track on \"{}\", which is not there", DebugName(), clipName,
                         track.path);
    // A missing object still takes a slot, because Apply pairs tracks and targets by index.
    _targets.push_back(target ? target->id() : 0);
  }
  Apply(0, generation);
}

void Animation::Stop() {
  ++_generation;
  _playing = nullptr;
}

bool Animation::IsPlaying(const std::string& clipName) const { return _playing && _playing->name == clipName; }

const std::string& Animation::currentClip() const {
  static const std::string none;
  return _playing ? _playing->name : none;
}

void Animation::OnShow() {
  if (!playOnShow.empty()) Play(playOnShow);
}

void Animation::OnHide() { Stop(); }

void Animation::OnAnimate() {
  if (_playing) Advance(world().time().deltaTime);
}

void Animation::Advance(double seconds) {
  const uint64_t generation = _generation;
  const AnimationClip& clip = *_playing;
  double to = _time + seconds;
  const bool ends = !clip.loop && to + kClipTimeSlack >= clip.length;
  if (clip.loop) {
    // A long frame may pass the end several times: each pass fires its events once.
    int passes = 0;
    // With length 1, time 0.9 and a step of 1.3, the target time 2.2 wraps twice to 0.2. Both ends
    // fire their events, but the tracks are sampled only at 0.2.
    while (to + kClipTimeSlack >= clip.length) {
      if (!FireEvents(_eventsAfter, clip.length, generation)) return;
      // The slack lets a pass end slightly before the length, which would otherwise leave a
      // negative time.
      to = std::max(0.0, to - clip.length);
      _eventsAfter = -1;
      // Drops the whole passes still left, and their events with them.
      if (++passes == kMaxPassesPerFrame) to = std::fmod(to, clip.length);
    }
  }
  _time = ends ? clip.length : to;
  // On false, the time and the playing clip may already belong to a new Play, so nothing more is
  // written here.
  if (!Apply(_time, generation)) return;
  if (!FireEvents(_eventsAfter, _time, generation)) return;
  _eventsAfter = _time;
  // Cleared last, since Apply and FireEvents both read the playing clip.
  if (ends) _playing = nullptr;
}

bool Animation::Apply(double at, uint64_t generation) {
  const AnimationClip& clip = *_playing;
  for (size_t i = 0; i < clip.tracks.size() && i < _targets.size(); ++i) {
    Object* target = _targets[i] ? world().FindById(_targets[i]) : nullptr;
    if (!target) {
      // A child made (or remade) after the clip started is picked up by its path.
      target = object().Find(clip.tracks[i].path);
      if (!target) continue;
      _targets[i] = target->id();
    }
    const ClipTrack& track = clip.tracks[i];
    const std::array<float, 4> value = track.Sample(at);
    switch (track.property) {
      case ClipProperty::Position:
        SetVector(target->position, value, track.width);
        break;
      case ClipProperty::Scale:
        SetVector(target->scale, value, track.width);
        break;
      case ClipProperty::Rotation:
        if (track.width == 1)
          target->rotation.z = value[0];
        else
          target->rotation = {value[0], value[1], value[2]};
        break;
      case ClipProperty::Color:
        EachTinted(*target, [&](Color& c) { c = {value[0], value[1], value[2], value[3]}; });
        break;
      case ClipProperty::Alpha:
        EachTinted(*target, [&](Color& c) { c.a = value[0]; });
        break;
      case ClipProperty::Active:
        // Showing or hiding runs other components' hooks, which may play or stop this clip.
        target->SetActive(value[0] >= 0.5f);
        // If the track hid this animation's own object, OnHide has called Stop and no clip is left
        // to apply.
        if (!Current(generation)) return false;
        break;
    }
  }
  return true;
}

bool Animation::FireEvents(double after, double upTo, uint64_t generation) {
  const AnimationClip& clip = *_playing;
  for (const ClipEvent& event : clip.events) {
    if (event.time <= after + kClipTimeSlack) continue;
    // Relies on the events being sorted by time. One within the slack of the upper bound fires
    // now, and the same slack on the lower bound keeps it from firing again next time.
    if (event.time > upTo + kClipTimeSlack) break;
    Fire(event);
    if (!Current(generation)) return false;
  }
  return true;
}

void Animation::Fire(const ClipEvent& event) {
  world().Guard(this, "clip event " + event.component + "." + event.operation, [&] {
    Object* target = object().Find(event.path);
    if (!target) {
      world().log().Info("{}: event {}.{} of clip \"{}\": no object \"{}\"", DebugName(), event.component,
                         event.operation, _playing->name, event.path);
      return;
    }
    EventBinding binding{target, event.component, event.operation, {}};
    const TypeInfo* type = Registry::Get().Find(event.component);
    // The argument is built for the type the operation declares; when the component or operation
    // is not found, the binding is still invoked, with its argument left empty.
    if (const OperationInfo* op = type ? type->FindOperation(event.operation) : nullptr)
      binding.arg = MakeEventArg(event.arg, op->arg, object());
    binding.Invoke(world());
  });
}

void Animation::Describe(Describer<Animation>& d) {
  d.Field("clips", &Animation::clips)
      .Field("inlineClips", &Animation::inlineClips)
      .Field("playOnShow", &Animation::playOnShow)
      .Operation("Play", &Animation::Play)
      .Operation("Stop", &Animation::Stop);
}

}  // namespace engine
