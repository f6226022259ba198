// SDL's audio for the browser calls two helpers of emscripten's that are linked only when some
// library function asks for them; this one does. autoResumeAudioContext starts the sound with
// the page's first touch or key, as browsers allow.
mergeInto(LibraryManager.library, {
  energy_idle_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  energy_idle_sdl_helpers: function() {},
});
