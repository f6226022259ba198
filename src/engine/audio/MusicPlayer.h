#pragma once
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioOutput;

// The music of the whole run. It outlives scenes and worlds: a scene that asks for the piece
// already playing changes nothing, and one that asks for another fades the first out, then the
// new one in. The Music slider sets its volume; while the app is in the background (the window
// lost its focus or was minimised, the page is hidden) the music is paused.
class MusicPlayer {
 public:
  static constexpr double kFadeSeconds = 0.6;  // each way
  // Until the Music slider's stored value arrives (the businesses' scene brings it).
  static constexpr float kFirstVolume = 0.5f;

  explicit MusicPlayer(AudioOutput& output);

  // What should play from now on; null: silence (after a fade).
  void Request(const AudioClip* piece);
  void SetVolume(float volume);
  float volume() const { return _volume; }
  void SetInBackground(bool background);
  bool inBackground() const { return _background; }
  // Moves the fades on by `seconds`.
  void Step(double seconds);

  // The piece playing (empty for none) and how loud, the volume times its fade, 0 to 1.
  std::string playing() const { return _playing ? _playing->name : std::string(); }
  float heard() const { return _volume * static_cast<float>(_fade); }

 private:
  bool SameAsWanted() const;
  void Start();
  void Apply();

  AudioOutput& _output;
  // Copies: the assets a scene named can go with its world while their music plays on.
  std::optional<AudioClip> _playing;
  std::optional<AudioClip> _wanted;
  // Their content keys, made when they change: each frame compares them.
  std::string _playingKey, _wantedKey;
  double _fade = 0;  // 0 silent to 1 full
  float _volume = kFirstVolume;
  bool _background = false;
};

}  // namespace engine
