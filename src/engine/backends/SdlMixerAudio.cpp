#include "engine/backends/SdlMixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ToneSynth.h"
#include "engine/backends/SdlMixerLibrary.h"
#include "engine/core/Threads.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
constexpr int kSampleRate = 44100;
constexpr int kMixChannels = 16;   // sounds that can overlap
constexpr int kChunkBytes = 1024;  // short: feedback sounds should follow the tap at once

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

// A loaded chunk; for a tone also the samples it plays from (SDL_mixer does not own them).
struct SdlMixerAudio::Sound {
  explicit Sound(const SdlMixerLibrary& mix) : mix(mix) {}
  const SdlMixerLibrary& mix;
  Mix_Chunk* chunk = nullptr;
  std::vector<Uint8> samples;
  ~Sound() {
    if (chunk) mix.FreeChunk(chunk);
  }
};

SdlMixerAudio::SdlMixerAudio(Log& log, std::filesystem::path assetRoot) : _log(log), _assetRoot(std::move(assetRoot)) {
  std::promise<void> known;
  _known = known.get_future().share();
  if constexpr (kThreadsBuild) {
    _opener = std::thread([this, known = std::move(known)]() mutable {
      Open(known);
      SDL_TLSCleanup();  // SDL frees a thread's error text itself only on threads it started
    });
  } else {
    Open(known);
  }
}

void SdlMixerAudio::Open(std::promise<void>& known) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    _log.Info("audio: no sound device ({}); the game plays silently", SDL_GetError());
    known.set_value();
    return;
  }
  std::string error;
  _mix = OpenSdlMixer(error);
  if (!_mix) {
    _log.Info("audio: {}; the game plays silently", error);
    known.set_value();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  _mix->Init(MIX_INIT_OGG);  // WAV needs nothing; without the OGG decoder only OGG files fail
  if (_mix->OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kChunkBytes) != 0) {
    _log.Info("audio: cannot open the sound device ({}); the game plays silently", Mix_GetError());
    known.set_value();  // nothing below is seen by the calls
    // Left running, SDL's audio would go on looking for devices that this game never opens
    // (with ALSA a thread reads the whole sound configuration every five seconds).
    _mix->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  _subsystemStarted = true;
  _open = true;
  _mix->QuerySpec(&_sampleRate, &_format, &_channels);
  _mix->AllocateChannels(kMixChannels);
  known.set_value();
}

SdlMixerAudio::~SdlMixerAudio() {
  if (_opener.joinable()) _opener.join();
  StopMusic();
  if (_open) _mix->HaltChannel(-1);
  _sounds.clear();  // chunks go before the device
  if (_open) _mix->CloseAudio();
  if (_subsystemStarted) {
    _mix->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlMixerAudio::SetMasterVolume(float volume) {
  Settle();
  _masterVolume = std::clamp(volume, 0.0f, 1.0f);
  if (_open) _mix->MasterVolume(MixVolume(_masterVolume));
}

void SdlMixerAudio::PlayOneShot(const AudioClip& clip, float volume) {
  Settle();
  if (!_open) return;
  Sound* sound = SoundFor(clip);
  if (!sound || !sound->chunk) return;
  // A free channel, else the one playing longest: a new tap's sound wins over an old one.
  int channel = _mix->GroupAvailable(-1);
  if (channel < 0) channel = _mix->GroupOldest(-1);
  if (channel < 0) channel = 0;
  _mix->Volume(channel, MixVolume(volume));  // set before it starts, so it never blips loud
  if (_mix->PlayChannel(channel, sound->chunk, 0) < 0)
    _log.Info("audio: cannot play \"{}\": {}", clip.name, Mix_GetError());
}

void SdlMixerAudio::PlayMusic(const AudioClip* piece) {
  Settle();
  StopMusic();
  if (!_open || !piece) return;
  if (piece->file.empty()) {
    _log.Info("audio: the music \"{}\" names no file", piece->name);
    return;
  }
  const std::filesystem::path file = PathOf(*piece);
  _music = _mix->LoadMUS(file.string().c_str());
  if (!_music) {
    _log.Info("audio: cannot load the music \"{}\" from {}: {}", piece->name, file.string(), Mix_GetError());
    return;
  }
  if (_mix->PlayMusic(_music, -1) < 0) {
    _log.Info("audio: cannot play the music \"{}\": {}", piece->name, Mix_GetError());
    return;
  }
  if (_musicPaused) _mix->PauseMusic();
}

void SdlMixerAudio::SetMusicVolume(float volume) {
  Settle();
  if (_open) _mix->VolumeMusic(MixVolume(volume));
}

void SdlMixerAudio::PauseMusic(bool paused) {
  Settle();
  _musicPaused = paused;
  if (!_open || !_music) return;
  if (paused) {
    _mix->PauseMusic();
  } else {
    _mix->ResumeMusic();
  }
}

void SdlMixerAudio::StopMusic() {
  if (!_music) return;
  _mix->HaltMusic();
  _mix->FreeMusic(_music);
  _music = nullptr;
}

int SdlMixerAudio::soundsPlaying() const {
  Settle();
  return _open ? _mix->Playing(-1) : 0;
}

bool SdlMixerAudio::musicPlaying() const {
  Settle();
  return _music && _mix->PlayingMusic() && !_mix->PausedMusic();
}

SdlMixerAudio::Sound* SdlMixerAudio::SoundFor(const AudioClip& clip) {
  const std::string key = clip.ContentKey();
  auto it = _sounds.find(key);
  if (it == _sounds.end()) it = _sounds.emplace(key, Load(clip)).first;  // a failure is kept too: logged once
  return it->second.get();
}

std::unique_ptr<SdlMixerAudio::Sound> SdlMixerAudio::Load(const AudioClip& clip) {
  if (clip.file.empty()) {
    if (clip.isTone()) return Synthesize(clip);
    _log.Info("audio: \"{}\" names no file and no tone", clip.name);
    return nullptr;
  }
  const std::filesystem::path file = PathOf(clip);
  auto sound = std::make_unique<Sound>(*_mix);
  sound->chunk = _mix->LoadWAV(file.string().c_str());
  if (!sound->chunk) {
    _log.Info("audio: cannot load \"{}\" from {}: {}", clip.name, file.string(), Mix_GetError());
    return nullptr;
  }
  return sound;
}

std::filesystem::path SdlMixerAudio::PathOf(const AudioClip& clip) const {
  const std::filesystem::path named(clip.file);
  return named.is_absolute() ? named : _assetRoot / named;
}

std::unique_ptr<SdlMixerAudio::Sound> SdlMixerAudio::Synthesize(const AudioClip& clip) {
  const std::vector<int16_t> mono = SynthesizeTone({clip.toneHz, clip.toneEndHz, clip.toneSeconds}, _sampleRate);
  if (mono.empty()) return nullptr;
  // Made as mono 16-bit, converted to whatever the device settled on.
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, _sampleRate, _format, static_cast<Uint8>(_channels), _sampleRate) < 0) {
    _log.Info("audio: cannot convert the tone \"{}\": {}", clip.name, SDL_GetError());
    return nullptr;
  }
  auto sound = std::make_unique<Sound>(*_mix);
  const size_t bytes = mono.size() * sizeof(int16_t);
  sound->samples.resize(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(sound->samples.data(), mono.data(), bytes);
  cvt.buf = sound->samples.data();
  cvt.len = static_cast<int>(bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    _log.Info("audio: cannot convert the tone \"{}\": {}", clip.name, SDL_GetError());
    return nullptr;
  }
  const auto length = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);
  sound->samples.resize(length);
  sound->chunk = _mix->QuickLoad_RAW(sound->samples.data(), length);
  if (!sound->chunk) {
    _log.Info("audio: cannot make the tone \"{}\": {}", clip.name, Mix_GetError());
    return nullptr;
  }
  return sound;
}

}  // namespace engine
