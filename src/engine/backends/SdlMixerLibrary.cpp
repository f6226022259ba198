/*
 * Fills a table with the SDL_mixer functions, in one of two ways chosen at build time. With
 * ENERGY_IDLE_MIXER_FILE defined, Open loads that library and Bind looks up each function by name;
 * otherwise the table holds the addresses of the linked functions. OpenSdlMixer builds the table
 * once, in a function static, and returns the same pointer from then on.
 */
#include "engine/backends/SdlMixerLibrary.h"

#include <SDL.h>
#include <fmt/format.h>

namespace engine {

namespace {

#ifdef ENERGY_IDLE_MIXER_FILE
// An empty error means every call was bound; OpenSdlMixer decides by that alone.
struct Opened {
  SdlMixerLibrary calls{};
  std::string error;
};

template <typename Call>
bool Bind(void* library, const char* name, Call& call, std::string& error) {
  // Call is deduced from the table's member, and nothing checks the looked-up function against it:
  // name and member must agree.
  call = reinterpret_cast<Call>(SDL_LoadFunction(library, name));
  // Only the first missing name is recorded; later ones leave the message as it is.
  if (!call && error.empty()) error = fmt::format("{} has no {}", ENERGY_IDLE_MIXER_FILE, name);
  return call != nullptr;
}

Opened Open() {
  Opened opened;
  void* library = SDL_LoadObject(ENERGY_IDLE_MIXER_FILE);  // kept loaded: chunks and music outlive any owner
  if (!library) {
    opened.error = fmt::format("cannot open {}: {}", ENERGY_IDLE_MIXER_FILE, SDL_GetError());
    return opened;
  }
  SdlMixerLibrary& c = opened.calls;
  std::string& e = opened.error;
  // Bind's result can be ignored here, since a failure leaves its reason in e.
  Bind(library, "Mix_Init", c.Init, e);
  Bind(library, "Mix_Quit", c.Quit, e);
  Bind(library, "Mix_OpenAudio", c.OpenAudio, e);
  Bind(library, "Mix_CloseAudio", c.CloseAudio, e);
  Bind(library, "Mix_QuerySpec", c.QuerySpec, e);
  Bind(library, "Mix_AllocateChannels", c.AllocateChannels, e);
  Bind(library, "Mix_MasterVolume", c.MasterVolume, e);
  Bind(library, "Mix_Volume", c.Volume, e);
  Bind(library, "Mix_VolumeMusic", c.VolumeMusic, e);
  Bind(library, "Mix_LoadWAV", c.LoadWAV, e);
  Bind(library, "Mix_QuickLoad_RAW", c.QuickLoad_RAW, e);
  Bind(library, "Mix_FreeChunk", c.FreeChunk, e);
  Bind(library, "Mix_GroupAvailable", c.GroupAvailable, e);
  Bind(library, "Mix_GroupOldest", c.GroupOldest, e);
  Bind(library, "Mix_PlayChannel", c.PlayChannel, e);
  Bind(library, "Mix_HaltChannel", c.HaltChannel, e);
  Bind(library, "Mix_Playing", c.Playing, e);
  Bind(library, "Mix_LoadMUS", c.LoadMUS, e);
  Bind(library, "Mix_FreeMusic", c.FreeMusic, e);
  Bind(library, "Mix_PlayMusic", c.PlayMusic, e);
  Bind(library, "Mix_HaltMusic", c.HaltMusic, e);
  Bind(library, "Mix_PauseMusic", c.PauseMusic, e);
  Bind(library, "Mix_ResumeMusic", c.ResumeMusic, e);
  Bind(library, "Mix_PlayingMusic", c.PlayingMusic, e);
  Bind(library, "Mix_PausedMusic", c.PausedMusic, e);
  return opened;
}
#endif

}  // namespace

const SdlMixerLibrary* OpenSdlMixer(std::string& error) {
#ifdef ENERGY_IDLE_MIXER_FILE
  // The language runs this initialiser once, even when threads arrive together. A failure is kept
  // as well: later calls report the same error without trying again.
  static const Opened opened = Open();
  error = opened.error;
  return opened.error.empty() ? &opened.calls : nullptr;
#else
  // The values follow the order of the struct's members. Swapping two of the same type, such as
  // Mix_Quit and Mix_CloseAudio, would still compile.
  static const SdlMixerLibrary linked{
      &Mix_Init,          &Mix_Quit,         &Mix_OpenAudio,      &Mix_CloseAudio,     &Mix_QuerySpec,
      &Mix_AllocateChannels, &Mix_MasterVolume, &Mix_Volume,       &Mix_VolumeMusic,    &Mix_LoadWAV,
      &Mix_QuickLoad_RAW, &Mix_FreeChunk,    &Mix_GroupAvailable, &Mix_GroupOldest,    &Mix_PlayChannel,
      &Mix_HaltChannel,   &Mix_Playing,      &Mix_LoadMUS,        &Mix_FreeMusic,      &Mix_PlayMusic,
      &Mix_HaltMusic,     &Mix_PauseMusic,   &Mix_ResumeMusic,    &Mix_PlayingMusic,   &Mix_PausedMusic};
  error.clear();
  return &linked;
#endif
}

}  // namespace engine
