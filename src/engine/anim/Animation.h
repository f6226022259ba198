#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/InlineClip.h"
#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {

struct ClipEvent;

// Plays named clips on its object's subtree, one at a time: playing a clip restarts it and
// replaces the one playing. A clip that ends leaves its last values applied; hiding the object
// stops the clip where it is.
class Animation : public Component {
 public:
  std::vector<AnimationClip*> clips;
  std::vector<InlineClip> inlineClips;
  std::string playOnShow;  // clip to play each time the object is shown ("" for none)

  void Play(const std::string& clipName);
  void Stop();
  bool IsPlaying(const std::string& clipName) const;
  bool isPlaying() const { return _playing != nullptr; }
  const std::string& currentClip() const;
  double time() const { return _time; }  // seconds into the clip playing
  // The named clip among `clips` and `inlineClips`, or null.
  const AnimationClip* FindClip(const std::string& clipName) const;

  void OnShow() override;
  void OnHide() override;
  void OnAnimate() override;
  static void Describe(Describer<Animation>& d);

 private:
  // Moves the clip on by `seconds`: applies the tracks and fires the events passed.
  void Advance(double seconds);
  // False when a track or event played, stopped or hid this animation meanwhile.
  bool Apply(double at, uint64_t generation);
  bool FireEvents(double after, double upTo, uint64_t generation);
  void Fire(const ClipEvent& event);
  bool Current(uint64_t generation) const { return generation == _generation && !isDestroyed(); }

  const AnimationClip* _playing = nullptr;
  std::vector<uint64_t> _targets;  // per track: id of the object it moves, 0 when missing
  double _time = 0;
  double _eventsAfter = -1;  // events later than this and up to _time are due
  uint64_t _generation = 0;
};

}  // namespace engine
