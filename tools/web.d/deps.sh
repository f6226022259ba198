# Builds every C/C++ library the game links with emscripten, from Debian's own source packages
# at the versions the desktop build uses, into a cache outside the repository. Sourced by
# tools/web; each library is built once and reused while its recipe and version stay the same.
#
# Layout of the cache ($WEB_CACHE):
#   apt/        a private apt configuration for the source lists (the machine's own is untouched)
#   src/        unpacked sources, one folder per package and version
#   prefix/     the installed static libraries, headers and pkg-config files
#   stamps/     one file per library: the version and recipe it was built from
#   checks/     the configure checks' answers of a build that had none kept for its emcc version
#
# tools/web.d/patches/ holds our own changes to a library's source for the browser.
#
# The answers of the SDL2 (CMake) and GMP (autoconf) configure checks are kept in the repository
# for one emcc version (tools/web.d/checks/emcc-VERSION/): each check is one emcc run, and
# together they cost minutes of a first build. With another emcc version the checks run, and
# their answers are left in checks/ of the cache to be copied there.

deps_log() { printf 'web deps: %s\n' "$*" >&2; }

# The Debian source package and version behind an installed binary package.
deps_source_of() {
  dpkg-query -W -f='${source:Package}=${source:Version}' "$1" 2>/dev/null \
    || { echo "web deps: $1 is not installed (tools/ensure-packages installs it)" >&2; return 1; }
}

# A private apt setup that knows the deb-src entries of the machine's own Debian suites.
deps_apt_setup() {
  local apt="$WEB_CACHE/apt"
  mkdir -p "$apt/lists/partial" "$apt/archives/partial"
  if [[ ! -s "$apt/sources.list" ]]; then
    local codename
    codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
    printf 'deb-src http://deb.debian.org/debian %s main\n' "$codename" "$codename-updates" >"$apt/sources.list"
    printf 'deb-src http://deb.debian.org/debian-security %s-security main\n' "$codename" >>"$apt/sources.list"
  fi
  APT_PRIVATE=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=/nonexistent"
               -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt" -o "Debug::NoLocking=1" -o "APT::Sandbox::User=$(id -un)")
  if [[ ! -e "$apt/lists/.updated" ]]; then
    deps_log "reading Debian's source lists"
    apt-get "${APT_PRIVATE[@]}" update -qq >&2
    touch "$apt/lists/.updated"
  fi
}

# Unpacks the source of `binary`'s package (with Debian's patches) and prints its folder.
deps_fetch() {
  local binary="$1" wanted name version dir
  wanted="$(deps_source_of "$binary")" || return 1
  name="${wanted%%=*}" version="${wanted#*=}"
  dir="$WEB_CACHE/src/$name-${version//[:~]/_}"
  # Two chains of libraries build at once: one fetches at a time.
  local lock
  mkdir -p "$WEB_CACHE/src" && exec {lock}>"$WEB_CACHE/src/.lock" && flock "$lock"
  if [[ ! -e "$dir/.unpacked" ]]; then
    deps_apt_setup
    rm -rf "$dir" "$dir.dl" && mkdir -p "$dir.dl"
    deps_log "fetching $name $version"
    # apt has checked every file against the archive's signed index; the .dsc's own signature
    # would need Debian's keyring, which this machine need not have.
    (cd "$dir.dl" && apt-get "${APT_PRIVATE[@]}" source --download-only -qq "$wanted" >&2) \
      && dpkg-source --no-check -x "$dir.dl"/*.dsc "$dir" >/dev/null \
      || { deps_log "cannot fetch or unpack $name $version"; return 1; }
    rm -rf "$dir.dl" "$WEB_CACHE/src/${name}_"*.orig*.tar.* "$WEB_CACHE/src/${name}_"*.debian.tar.*
    touch "$dir/.unpacked"
  fi
  exec {lock}>&-
  echo "$dir"
}

# Runs `recipe_NAME SRC` unless the stamp says this version was built by this very recipe.
deps_build() {
  local name="$1" binary="$2" recipe="recipe_$1" stamp src want
  stamp="$WEB_CACHE/stamps/$name"
  want="$(deps_source_of "$binary") $({ declare -f "$recipe" deps_cmake; echo "$WEB_DEP_CXXFLAGS"
    cat "$WEB_CHECKS/$name".* "$here/patches/$name"-*.patch 2>/dev/null || true; } | sha256sum | cut -c1-16) $WEB_EMCC_VERSION"
  [[ -e "$stamp" && "$(cat "$stamp")" == "$want" ]] && return 0
  src=""
  if [[ "$name" != headers ]]; then src="$(deps_fetch "$binary")" || return 1; fi
  deps_log "building $name"
  local started=$SECONDS
  rm -rf "$WEB_CACHE/build/$name" && mkdir -p "$WEB_CACHE/build/$name"
  # The recipe's output goes to its log; file descriptor 3 still reaches the terminal.
  (cd "$WEB_CACHE/build/$name" && "$recipe" "$src") 3>&2 >"$WEB_CACHE/build/$name.log" 2>&1 \
    || { deps_log "$name failed; its log: $WEB_CACHE/build/$name.log"; tail -n 30 "$WEB_CACHE/build/$name.log" >&2; return 1; }
  rm -rf "$WEB_CACHE/build/$name"
  mkdir -p "$WEB_CACHE/stamps" && echo "$want" >"$stamp"
  deps_log "built $name in $((SECONDS - started)) s"
}

# Each recipe runs where `set -e` does not hold (its failure is caught): its steps are chained
# with && so that the first one to fail is its result.

# The flags every library is built with: small and fast, no debug information; C++ exceptions
# that the game catches may pass through the C++ libraries.
WEB_DEP_CFLAGS="-Os -g0"
WEB_DEP_CXXFLAGS="$WEB_DEP_CFLAGS -fexceptions"

deps_cmake() {
  local src="$1"; shift
  emcmake cmake "$src" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_INSTALL_PREFIX="$WEB_PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$WEB_PREFIX" -DCMAKE_PREFIX_PATH="$WEB_PREFIX" \
    -DCMAKE_C_FLAGS_MINSIZEREL="$WEB_DEP_CFLAGS -DNDEBUG" -DCMAKE_CXX_FLAGS_MINSIZEREL="$WEB_DEP_CXXFLAGS -DNDEBUG" \
    -DBUILD_SHARED_LIBS=OFF "$@"
}
deps_cmake_build() { cmake --build . -j"$WEB_JOBS" "$@" && cmake --install .; }

# The kept answers of `name`'s configure checks for this emcc version, or nothing.
WEB_CHECKS="$here/checks/emcc-$WEB_EMCC_VERSION"
deps_checks() { [[ -s "$WEB_CHECKS/$1" ]] && echo "$WEB_CHECKS/$1"; }

# Keeps the answers a build found by running its checks (stdin) in the cache, to be copied to
# the repository's checks/ for this emcc version.
deps_keep_checks() {
  local file="$1" kept="$WEB_CACHE/checks/emcc-$WEB_EMCC_VERSION/$1"
  mkdir -p "$(dirname "$kept")" && cat >"$kept"
  deps_log "no kept configure answers for emcc $WEB_EMCC_VERSION: the ones found are in $kept," \
    "copy it to tools/web.d/checks/emcc-$WEB_EMCC_VERSION/ to skip the checks next time" 2>&3
}

# Our own changes to a library's source for the browser, tools/web.d/patches/NAME-*.patch, made
# to a copy of it in the build folder; prints the folder to build from.
deps_patched() {
  local name="$1" src="$2" patches=("$here/patches/$1"-*.patch)
  [[ -e "${patches[0]}" ]] || { echo "$src"; return 0; }
  cp -a "$src" patched || return
  for file in "${patches[@]}"; do patch -s -d patched -p1 <"$file" || return; done
  echo "$PWD/patched"
}

# Only what the game uses: video, events, audio and timers (no joystick, haptics, sensors,
# power or locale).
recipe_sdl2() {
  local checks src
  checks="$(deps_checks sdl2.cmake)" || true
  src="$(deps_patched sdl2 "$1")" || return
  deps_cmake "$src" ${checks:+-C "$checks"} -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF \
    -DSDL_POWER=OFF -DSDL_LOCALE=OFF && deps_cmake_build || return
  [[ -n "$checks" ]] || sed -nE 's/^(HAVE_[A-Za-z0-9_]+|LIBC_IS_GLIBC|STDC_HEADERS):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/p' \
    CMakeCache.txt | deps_keep_checks sdl2.cmake
}

recipe_freetype() {
  deps_cmake "$1" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    && deps_cmake_build
}

recipe_sdl2_ttf() {
  deps_cmake "$1" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    && deps_cmake_build
}

# PNG and SVG only: stb_image and nanosvg ship inside SDL_image's own source.
recipe_sdl2_image() {
  deps_cmake "$1" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
    && deps_cmake_build
}

# WAV and OGG Vorbis (the game's music and effects), the latter through the stb_vorbis decoder
# inside SDL_mixer's own source, so no other library is needed.
recipe_sdl2_mixer() {
  deps_cmake "$1" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON \
    && deps_cmake_build
}

recipe_fmt() {
  deps_cmake "$1" -DFMT_TEST=OFF -DFMT_DOC=OFF -DFMT_INSTALL=ON \
    && deps_cmake_build
}

# The four libraries the physics links, nothing of the demos or extras.
recipe_bullet() {
  deps_cmake "$1" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF \
    -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON \
    -DUSE_DOUBLE_PRECISION=OFF \
    && deps_cmake_build
}

# The amalgamation is generated from the full tree (needs tclsh), then compiled alone.
recipe_sqlite() {
  local src="$1"
  "$src/configure" --disable-tcl --disable-readline >/dev/null && make -j"$WEB_JOBS" sqlite3.c sqlite3.h \
    && emcc $WEB_DEP_CFLAGS -DNDEBUG -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
      -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_DEPRECATED -c sqlite3.c -o sqlite3.o \
    && emar rcs libsqlite3.a sqlite3.o && install -D -m644 libsqlite3.a "$WEB_PREFIX/lib/libsqlite3.a" \
    && install -D -m644 sqlite3.h "$WEB_PREFIX/include/sqlite3.h" || return
  install -D -m644 "$src/src/sqlite3ext.h" "$WEB_PREFIX/include/sqlite3ext.h" 2>/dev/null || true
}

# Generic C limbs (no assembly for wasm); the C++ class interface too. Debian's source drops
# generated documentation makefiles, so the build files are regenerated first, as Debian does.
# The kept answers are those about emscripten's compiler and C library, none about the build
# machine's own tools.
WEB_GMP_CHECKS='^(ac_cv_(header|func|type|sizeof|c|lib|search|member|have_decl|sys)_|ac_cv_prog_(cc|cxx)_|gmp_cv_|lt_cv_prog_compiler)'
recipe_gmp() {
  local src="$1" checks
  cp -a "$src/." . && autoreconf -fi >/dev/null 2>&1 || return
  checks="$(deps_checks gmp.cache)" && cp "$checks" config.cache
  emconfigure ./configure --cache-file=config.cache --host=none --build="$(gcc -dumpmachine)" \
    --disable-assembly --enable-cxx --disable-shared --enable-static --prefix="$WEB_PREFIX" CC_FOR_BUILD=gcc \
    CFLAGS="$WEB_DEP_CFLAGS" CXXFLAGS="$WEB_DEP_CXXFLAGS" && emmake make -j"$WEB_JOBS" && emmake make install || return
  [[ -n "$checks" ]] || grep -E "$WEB_GMP_CHECKS" config.cache | grep -v for_build | deps_keep_checks gmp.cache
}

# Header-only libraries are the same on every platform: the installed Debian packages' headers.
recipe_headers() {
  local cli11
  cli11="$(dpkg -L libcli11-dev | grep -m1 'CLI11Config.cmake$')" && mkdir -p "$WEB_PREFIX/include" \
    && cp -a /usr/include/nlohmann /usr/include/CLI "$WEB_PREFIX/include/" && mkdir -p "$WEB_PREFIX/share/cmake" \
    && cp -a /usr/share/cmake/nlohmann_json "$WEB_PREFIX/share/cmake/" \
    && cp -a "$(dirname "$cli11")" "$WEB_PREFIX/share/cmake/CLI11"
}

# SDL's satellite libraries install no pkg-config file from their CMake builds; the game finds
# every library through one, so they are written here (cheap, on every run).
deps_write_pc() {
  local name="$1" binary="$2" lib="$3" requires="$4" version
  version="$(dpkg-query -W -f='${Version}' "$binary" | sed 's/^[0-9]*://; s/[+~-].*//')"
  mkdir -p "$WEB_PREFIX/lib/pkgconfig"
  local file="$WEB_PREFIX/lib/pkgconfig/$name.pc"
  cat >"$file.new" <<PC
prefix=$WEB_PREFIX
Name: $name
Description: $name built for the browser
Version: $version
Requires: sdl2
Requires.private: $requires
Libs: -L\${prefix}/lib -l$lib
Cflags: -I\${prefix}/include/SDL2
PC
  # Replaced only when it changed: another build may be reading it.
  if cmp -s "$file.new" "$file"; then rm "$file.new"; else mv "$file.new" "$file"; fi
}

deps_build_all() {
  mkdir -p "$WEB_PREFIX"
  # One build of the libraries at a time per cache: two trees building at once wait in turn.
  exec {WEB_LOCK}>"$WEB_CACHE/.lock"
  flock "$WEB_LOCK"
  deps_build headers nlohmann-json3-dev
  # Two chains at once, each library's own build parallel too: a configure step runs one check
  # at a time, and the other chain keeps the second core busy meanwhile.
  (deps_build sdl2 libsdl2-dev && deps_build freetype libfreetype-dev && deps_build sdl2_ttf libsdl2-ttf-dev \
    && deps_build sdl2_image libsdl2-image-dev && deps_build sdl2_mixer libsdl2-mixer-dev) &
  local sdl=$!
  (deps_build gmp libgmp-dev && deps_build sqlite libsqlite3-dev && deps_build bullet libbullet-dev \
    && deps_build fmt libfmt-dev) &
  local rest=$! failed=0
  wait "$sdl" || failed=1
  wait "$rest" || failed=1
  ((failed == 0)) || { flock -u "$WEB_LOCK"; return 1; }
  deps_write_pc SDL2_ttf libsdl2-ttf-dev SDL2_ttf freetype2
  deps_write_pc SDL2_image libsdl2-image-dev SDL2_image ""
  deps_write_pc SDL2_mixer libsdl2-mixer-dev SDL2_mixer ""
  flock -u "$WEB_LOCK"
}
