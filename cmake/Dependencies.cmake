# Every outside library the project uses is found here, and nowhere else.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(GMP REQUIRED IMPORTED_TARGET gmpxx gmp)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_image)
# SDL_mixer is opened at run time on the desktop, when the window's audio starts
# (engine/backends/SdlMixerLibrary.h); elsewhere it is linked.
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(ENERGY_IDLE_MIXER_FILE "libSDL2_mixer-2.0.so.0")
endif()
if(EMSCRIPTEN)
  # The browser build (tools/web): static libraries built with emscripten into one prefix, whose
  # pkg-config files are the only ones seen, each linked with what it needs in turn (FreeType
  # under SDL_ttf). By their files' paths: emcc would take -lSDL2_mixer for a port to download.
  foreach(lib GMP BULLET SDL2 SDL2_MIXER)
    foreach(name IN LISTS ${lib}_STATIC_LIBRARIES)
      find_library(web_static_${name} NAMES lib${name}.a NO_CMAKE_SYSTEM_PATH)
      if(web_static_${name})
        set_property(TARGET PkgConfig::${lib} APPEND PROPERTY INTERFACE_LINK_LIBRARIES ${web_static_${name}})
      endif()
    endforeach()
  endforeach()
endif()

# The release build serves players too, who install only what playing needs
# (tools/packages-play.txt): there the tests and benchmarks are built when their libraries are
# installed, and left out when they are not.
if(ENERGY_IDLE_DEV_OPTIONAL)
  set(dev_required)
else()
  set(dev_required REQUIRED)
endif()
if(ENERGY_IDLE_TESTS)
  find_package(GTest ${dev_required})
  if(GTest_FOUND)
    include(GoogleTest)
  else()
    message(STATUS "GoogleTest is not installed: the tests are left out (tools/ensure-packages develop)")
    set(ENERGY_IDLE_TESTS OFF)
  endif()
endif()
if(ENERGY_IDLE_BENCH)
  find_package(benchmark ${dev_required})
  if(NOT benchmark_FOUND)
    message(STATUS "Google Benchmark is not installed: the benchmarks are left out (tools/ensure-packages develop)")
    set(ENERGY_IDLE_BENCH OFF)
  endif()
endif()
