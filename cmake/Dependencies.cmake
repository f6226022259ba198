# Every outside library the project uses is found here, and nowhere else.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(GMP REQUIRED IMPORTED_TARGET gmpxx gmp)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_image SDL2_mixer SDL2_gfx)

if(ENERGY_IDLE_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(ENERGY_IDLE_BENCH)
  find_package(benchmark REQUIRED)
endif()
