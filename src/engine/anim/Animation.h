#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Registry.h"

namespace engine {

class AnimationClip;

// Plays named clips on its object's subtree. Playing a clip restarts it; one clip plays at a time.
class Animation : public Component {
 public:
  std::vector<AnimationClip*> clips;
  std::string playOnShow;  // clip to play each time the object is shown ("" for none)

  void Play(const std::string& clipName);
  void Stop();
  bool IsPlaying(const std::string& clipName) const;
  bool isPlaying() const { return _playing != nullptr; }
  const std::string& currentClip() const;

  void OnShow() override;
  void OnAnimate() override;
  static void Describe(Describer<Animation>& d);

 private:
  void Apply(double at);
  AnimationClip* _playing = nullptr;
  double _time = 0;
  double _lastEventTime = -1;
};

}  // namespace engine
