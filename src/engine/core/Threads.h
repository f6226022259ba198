#pragma once

namespace engine {

// Whether this build can start threads: a browser build without them cannot, and what would
// run on a thread of its own runs on the game thread there instead.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsBuild = false;
#else
inline constexpr bool kThreadsBuild = true;
#endif

}  // namespace engine
