# The game for the browser: one page (tools/web.d/page), the game compiled to WebAssembly, its
# assets packed in one file that the page loads, and the save kept in the browser's storage.
file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/app/web/*.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/engine/backends/web/*.cpp)
# Headers the browser's C++ library lacks, ahead of its own.
target_include_directories(engine BEFORE PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/engine/backends/web/compat)
add_executable(energy-idle-web ${WEB_SOURCES})
target_link_libraries(energy-idle-web PRIVATE app project_warnings)
set_target_properties(energy-idle-web PROPERTIES OUTPUT_NAME game SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY
                                                 ${CMAKE_BINARY_DIR}/page)
# The game throws and catches (a bad scene, a damaged save): exceptions are on everywhere.
target_compile_options(engine PUBLIC -fexceptions -Wno-deprecated-experimental-coroutine)
target_link_options(engine PUBLIC -fexceptions)
set(WEB_ASSETS ${CMAKE_SOURCE_DIR}/assets)
# The fonts the desktop takes from the system (fonts-dejavu-core), at the same paths in the page.
set(WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(WEB_FONT_FILES)
foreach(font IN LISTS WEB_FONTS)
  list(APPEND WEB_FONT_FILES "SHELL:--preload-file ${font}@${font}")
endforeach()
target_link_options(
  energy-idle-web PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,FS
  -sEXIT_RUNTIME=0
  "SHELL:--js-library ${CMAKE_CURRENT_SOURCE_DIR}/engine/backends/web/sdl-helpers.js"
  -sENVIRONMENT=web
  -lidbfs.js
  "SHELL:--preload-file ${WEB_ASSETS}@/assets"
  ${WEB_FONT_FILES}
  "SHELL:--exclude-file '*.md'")
set_property(TARGET energy-idle-web APPEND PROPERTY LINK_DEPENDS ${WEB_ASSETS}/scenes/build.json
                                                          ${CMAKE_CURRENT_SOURCE_DIR}/engine/backends/web/sdl-helpers.js)
