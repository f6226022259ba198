#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine {

// The SDL_mixer calls the game's audio makes. On the desktop the library is opened when the
// window's audio first starts, not linked: its decoders bring some forty libraries that the
// dynamic loader would otherwise bind before main, and a headless run never plays a sound.
// Where nothing is loaded at run time (the browser build), they are the linked functions.
struct SdlMixerLibrary {
  decltype(&Mix_Init) Init;
  decltype(&Mix_Quit) Quit;
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_QuerySpec) QuerySpec;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_MasterVolume) MasterVolume;
  decltype(&Mix_Volume) Volume;
  decltype(&Mix_VolumeMusic) VolumeMusic;
  decltype(&Mix_LoadWAV) LoadWAV;
  decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_GroupAvailable) GroupAvailable;
  decltype(&Mix_GroupOldest) GroupOldest;
  decltype(&Mix_PlayChannel) PlayChannel;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_Playing) Playing;
  decltype(&Mix_LoadMUS) LoadMUS;
  decltype(&Mix_FreeMusic) FreeMusic;
  decltype(&Mix_PlayMusic) PlayMusic;
  decltype(&Mix_HaltMusic) HaltMusic;
  decltype(&Mix_PauseMusic) PauseMusic;
  decltype(&Mix_ResumeMusic) ResumeMusic;
  decltype(&Mix_PlayingMusic) PlayingMusic;
  decltype(&Mix_PausedMusic) PausedMusic;
};

// The library, opened on the first call and kept for the process; nullptr when it cannot be
// opened or lacks a call, with the reason in `error`. Safe to call from any thread.
const SdlMixerLibrary* OpenSdlMixer(std::string& error);

}  // namespace engine
