#pragma once
#include <string>

namespace engine {
class Animation;
class AudioClip;
class AudioSource;
class Image;
class Object;
class Slider;
class Text;
class World;
}  // namespace engine

// The few things the business components do to their scene's controls. A reference the scene
// left empty is skipped, so a card without one of its decorations still plays.
namespace controls {
void SetText(engine::Text* text, const std::string& value);
void Show(engine::Object* object, bool shown);
void Play(engine::Animation* animation, const std::string& clip);
void PlayOnce(engine::AudioSource* source, engine::AudioClip* clip);
void SetFill(engine::Image* image, float amount);
void SetValue(engine::Slider* slider, float value);
// Removes at once every object under `parent`, so that fresh copies can take their place.
void DestroyChildren(engine::World& world, engine::Object* parent);
}  // namespace controls
