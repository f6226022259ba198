/*
 * Keeps two pieces, the one playing and the one wanted, and moves from one to the other over many
 * steps. Request only records the wish unless nothing plays; Step lowers the fade to 0, lets Start
 * swap the pieces, then raises it again.
 */
#include "engine/audio/MusicPlayer.h"

#include <algorithm>

#include "engine/audio/AudioOutput.h"

namespace engine {

MusicPlayer::MusicPlayer(AudioOutput& output) : _output(output) {}

void MusicPlayer::Request(const AudioClip* piece) {
  if (piece) {
    _wanted = *piece;
    _wantedKey = piece->ContentKey();
  } else {
    _wanted.reset();
    _wantedKey.clear();
  }
  if (!_playing && _wanted) Start();
}

void MusicPlayer::SetVolume(float volume) {
  _volume = std::clamp(volume, 0.0f, 1.0f);
  Apply();
}

void MusicPlayer::SetInBackground(bool background) {
  _background = background;
  _output.PauseMusic(background);
}

void MusicPlayer::Step(double seconds) {
  if (seconds <= 0) return;
  // A step of 0.15 s against a fade of 0.6 s moves `_fade` by 0.25, so four of them complete it.
  const double step = seconds / kFadeSeconds;
  if (SameAsWanted()) {
    if (!_playing || _fade >= 1) return;
    _fade = std::min(1.0, _fade + step);
  } else {
    _fade = std::max(0.0, _fade - step);
    if (_fade == 0) Start();
  }
  Apply();
}

bool MusicPlayer::SameAsWanted() const {
  if (!_playing || !_wanted) return !_playing && !_wanted;
  return _playingKey == _wantedKey;
}

// The wanted piece from its start, silent: the next steps fade it in.
void MusicPlayer::Start() {
  _playing = _wanted;
  _playingKey = _wantedKey;
  _fade = 0;
  // The volume goes to 0 before the piece starts, or its first moment would sound at the old
  // level.
  Apply();
  _output.PlayMusic(_playing ? &*_playing : nullptr);
}

void MusicPlayer::Apply() { _output.SetMusicVolume(heard()); }

}  // namespace engine
