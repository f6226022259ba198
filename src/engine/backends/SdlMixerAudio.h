#pragma once
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioOutput.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class Log;
struct SdlMixerLibrary;

// Sounds through SDL_mixer. Without a usable audio device (a machine with no sound card, CI)
// it says so once in the log and plays nothing; it never throws for that. The device opens on a
// thread of its own (where the build has threads), beside the rest of the game's start: each
// call waits until it has opened or failed to (a few milliseconds at most). After a failure
// SDL's audio is stopped on that thread, which waits for SDL's device watch to end (up to a
// tenth of a second with ALSA).
class SdlMixerAudio final : public AudioOutput {
 public:
  // `assetRoot` is the folder that clip files are named from ("sounds/coins.wav").
  explicit SdlMixerAudio(Log& log, std::filesystem::path assetRoot = {});
  ~SdlMixerAudio() override;
  SdlMixerAudio(const SdlMixerAudio&) = delete;
  SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

  void PlayOneShot(const AudioClip& clip, float volume) override;
  void SetMasterVolume(float volume) override;
  float masterVolume() const override { return _masterVolume; }
  void PlayMusic(const AudioClip* piece) override;
  void SetMusicVolume(float volume) override;
  void PauseMusic(bool paused) override;

  bool isOpen() const {
    Settle();
    return _open;
  }
  // Sounds loaded or synthesised so far (each once, whatever the number of plays).
  size_t cachedSounds() const { return _sounds.size(); }
  // Sounds still sounding.
  int soundsPlaying() const;
  // A music piece is playing and not paused.
  bool musicPlaying() const;

 private:
  struct Sound;
  void Open(std::promise<void>& known);
  // Waits until the device has opened or failed to.
  void Settle() const { _known.wait(); }
  Sound* SoundFor(const AudioClip& clip);
  std::unique_ptr<Sound> Load(const AudioClip& clip);
  std::unique_ptr<Sound> Synthesize(const AudioClip& clip);
  std::filesystem::path PathOf(const AudioClip& clip) const;
  void StopMusic();

  Log& _log;
  std::filesystem::path _assetRoot;
  const SdlMixerLibrary* _mix = nullptr;  // set by Open before the device is known
  bool _subsystemStarted = false;
  bool _open = false;
  int _sampleRate = 0;
  unsigned short _format = 0;
  int _channels = 0;
  float _masterVolume = 1;
  std::unordered_map<std::string, std::unique_ptr<Sound>> _sounds;  // by AudioClip::ContentKey
  Mix_Music* _music = nullptr;  // streamed from its file while it plays
  bool _musicPaused = false;
  std::shared_future<void> _known;  // ready once the device opened or failed to
  std::thread _opener;
};

}  // namespace engine
