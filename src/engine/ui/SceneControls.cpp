/*
 * Small null-tolerant wrappers through which game code changes its scene's controls, each passing
 * its value on unchanged.
 */
#include "engine/ui/SceneControls.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace controls {

void SetText(engine::Text* text, const std::string& value) {
  if (text) text->text = value;
}

void Show(engine::Object* object, bool shown) {
  if (object) object->SetActive(shown);
}

void Play(engine::Animation* animation, const std::string& clip) {
  if (animation) animation->Play(clip);
}

void PlayOnce(engine::AudioSource* source, engine::AudioClip* clip) {
  if (source) source->PlayOneShot(clip);
}

// An image that is a slider's `fillImage` loses this amount at that slider's next late frame.
void SetFill(engine::Image* image, float amount) {
  if (image) image->fillAmount = amount;
}

void SetValue(engine::Slider* slider, float value) {
  if (slider) slider->SetValue(value);
}

// Reads the list afresh each round, because every DestroyNow must shrink it for the loop to end.
void DestroyChildren(engine::World& world, engine::Object* parent) {
  if (!parent) return;
  while (!parent->children().empty()) world.DestroyNow(*parent->children().back());
}

}  // namespace controls
