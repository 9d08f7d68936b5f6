#!/usr/bin/env bash
# Builds the game's third-party libraries for the web (WebAssembly, Debian's
# emscripten 3.1.6) from Debian bookworm source packages, into a cache outside
# the clone, and assembles them into one prefix. A library is rebuilt only
# when its Debian version, its recipe below or a library it builds against
# changes; a second run does no work.
#
#   tools/web-deps.sh                 build what is missing, print the prefix
#   tools/web-deps.sh --print-prefix  print only the prefix path
#   tools/web-deps.sh --check         also configure, build and run tools/web/check
#   tools/web-deps.sh --refresh       re-read the Debian source lists first
#   tools/web-deps.sh -j N            parallel jobs (default: cores, at most 8)
#
# The cache is ${TOPDOWN_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/topdown-web}.
# A CMake project finds everything in the prefix with this configure line
# (the one tools/web/check is configured with):
#
#   PREFIX=$(tools/web-deps.sh --print-prefix)
#   NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build-web -G Ninja \
#     -DCMAKE_BUILD_TYPE=Release \
#     -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
#     -DCMAKE_CXX_FLAGS=-fwasm-exceptions -DCMAKE_EXE_LINKER_FLAGS=-fwasm-exceptions \
#     "-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node;--no-experimental-fetch"
#
# The emulator runs tests (add_test, ctest) under node. emcmake's default adds
# --experimental-wasm-threads, which Node 20 refuses; and emscripten 3.1.6
# loads the .wasm with fetch() whenever there is one, which Node 20 has but
# cannot use on a file path.
#
# emcmake points pkg-config at emscripten's own folder and ignores
# PKG_CONFIG_LIBDIR; CMake's pkg_check_modules adds $PREFIX/lib/pkgconfig
# through CMAKE_PREFIX_PATH. Outside CMake use
# PKG_CONFIG_LIBDIR="$PREFIX/lib/pkgconfig" pkg-config --cflags --libs sdl2 imgui.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
WEB="$ROOT/tools/web"
CACHE="${TOPDOWN_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/topdown-web}"
PREFIX="$CACHE/prefix"

JOBS=$(nproc)
if [ "$JOBS" -gt 8 ]; then JOBS=8; fi
CHECK=0
REFRESH=0
while [ $# -gt 0 ]; do
  case "$1" in
    --print-prefix) echo "$PREFIX"; exit 0 ;;
    --check) CHECK=1 ;;
    --refresh) REFRESH=1 ;;
    -j) shift; JOBS="${1:?-j needs a number}" ;;
    -j*) JOBS="${1#-j}" ;;
    -h|--help) sed -n '2,/^set -euo/p' "${BASH_SOURCE[0]}" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
    *) echo "web-deps: unknown argument: $1 (see --help)" >&2; exit 2 ;;
  esac
  shift
done
case "$JOBS" in ''|*[!0-9]*|0) echo "web-deps: -j wants a positive number, not '$JOBS'" >&2; exit 2 ;; esac

say() { echo "web-deps: $*"; }
die() { echo "web-deps: ERROR: $*" >&2; exit 1; }

# What this script needs from Debian, installed by tools/install-deps.sh when missing.
PACKAGES=(
  emscripten nodejs python3 dpkg-dev xz-utils cmake ninja-build make pkg-config
  nlohmann-json3-dev libglm-dev libcli11-dev libtweeny-dev
)
install_missing_packages() {
  "$ROOT/tools/install-deps.sh" "${PACKAGES[@]}" || die "installing the packages failed: ${PACKAGES[*]}"
}

# ---------------------------------------------------------------------------
# Source packages, through an apt configuration of our own: our deb-src lines,
# our lists and package cache inside $CACHE; the system's sources stay as they are.
APT=(apt-get -c "$WEB/apt/apt.conf"
  -o "Dir::Etc::SourceList=$WEB/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o "Dir::State::Lists=$CACHE/apt-lists" -o "Dir::Cache=$CACHE/apt-cache")
# As root apt drops to the _apt user to download, and that user cannot enter
# a cache under /root.
if [ "$(id -u)" -eq 0 ]; then APT+=(-o APT::Sandbox::User=root); fi

refresh_source_lists() {
  local stamp="$CACHE/apt-lists/.updated"
  mkdir -p "$CACHE/apt-lists/partial" "$CACHE/apt-cache/archives/partial"
  # The lists are re-read once a day (or on --refresh) so that a warm run
  # needs no network and a new Debian upload is still picked up.
  if [ "$REFRESH" -eq 0 ] && [ -e "$stamp" ] && [ -z "$(find "$stamp" -mmin +1440)" ]; then
    return 0
  fi
  say "reading the Debian source lists ($WEB/apt/sources.list)"
  if "${APT[@]}" -qq update >"$CACHE/logs/apt-update.log" 2>&1; then
    touch "$stamp"
  elif [ -e "$stamp" ]; then
    say "WARNING: could not refresh the source lists (see $CACHE/logs/apt-update.log); using the ones from $(date -r "$stamp")"
  else
    cat "$CACHE/logs/apt-update.log" >&2
    die "apt-get update with $WEB/apt/sources.list failed"
  fi
}

declare -A VERSION=()
# One apt call tells the version apt-get source would fetch for every package.
resolve_source_versions() {
  local out file name ver
  out=$("${APT[@]}" -qq source --only-source --print-uris "$@" 2>&1) ||
    { echo "$out" >&2; die "apt-get source --print-uris failed for: $*"; }
  while read -r _ file _; do
    case "$file" in *.dsc) ;; *) continue ;; esac
    name="${file%%_*}"
    ver="${file#*_}"
    VERSION[$name]="${ver%.dsc}"
  done <<<"$out"
  for name in "$@"; do
    [ -n "${VERSION[$name]:-}" ] || die "no source package '$name' in $WEB/apt/sources.list"
  done
}

# ---------------------------------------------------------------------------
# Build helpers. A C++ library is built with -O2 -fwasm-exceptions (wasm's
# own exceptions: the frozen system library cache has them as the "-except"
# variants; emscripten's JavaScript exceptions would route every call that
# may throw through a JS trampoline), a C library with plain -O2; all
# static, no threads.
CFLAGS_WEB="-O2"
CXXFLAGS_WEB="-O2 -fwasm-exceptions"

em_configure() { # SRC BUILD DEST [cmake args...]
  local src=$1 build=$2 dest=$3
  shift 3
  # -fwasm-exceptions in CMAKE_CXX_FLAGS also reaches the projects' own try_compile checks.
  emcmake cmake -S "$src" -B "$build" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$CFLAGS_WEB -DNDEBUG" \
    -DCMAKE_CXX_FLAGS=-fwasm-exceptions -DCMAKE_CXX_FLAGS_RELEASE="$CFLAGS_WEB -DNDEBUG" \
    -DCMAKE_INSTALL_PREFIX="$dest" -DCMAKE_INSTALL_LIBDIR=lib \
    -DBUILD_SHARED_LIBS=OFF "$@"
}
# C++ code built with -fwasm-exceptions carries the "exception-handling"
# feature in each object's target_features section, and calls no JavaScript
# invoke_* wrapper (that would be emscripten's JavaScript exceptions, which do
# not link with wasm's). (grep reads the whole input: with -q the writer
# would die of SIGPIPE under pipefail.)
assert_exceptions() { # DEST
  grep -a 'exception-handling' "$1"/lib/*.a >/dev/null ||
    { echo "web-deps: $1 was built without -fwasm-exceptions" >&2; return 1; }
  ! emnm "$1"/lib/*.a 2>/dev/null | grep ' U invoke_' >/dev/null ||
    { echo "web-deps: $1 was built with JavaScript exceptions" >&2; return 1; }
}
em_build() { # BUILD [targets...]
  local build=$1
  shift
  local targets=()
  if [ $# -gt 0 ]; then targets=(--target "$@"); fi
  cmake --build "$build" -j "$JOBS" "${targets[@]}"
}

# Each build_X gets: $1 unpacked Debian source, $2 build folder, $3 install
# folder; DEP_<package> holds the install folder of each library it needs.

# SDL's configure runs some 150 compile-and-link checks, each a full emcc
# link here (about two minutes). Their results depend only on emscripten, so
# they are recorded once (tools/web/sdl2-emscripten-checks.cmake) and
# preloaded while emscripten's version matches the recorded one; checks that
# a newer SDL adds still run.
SDL_CHECKS="$WEB/sdl2-emscripten-checks.cmake"
record_sdl_checks() { # CMAKECACHE OUT
  {
    echo "# emscripten $EMCC_VERSION"
    echo "# Results of SDL2 ${VERSION[libsdl2]}'s configure checks under this emscripten, preloaded by"
    echo "# tools/web-deps.sh (cmake -C) to skip them. Written by tools/web-deps.sh when the"
    echo "# emscripten version above does not match; copy its new file here to refresh it."
    grep -E '^(HAVE_[A-Z0-9_]*|LIBC_IS_GLIBC|STDC_HEADERS):INTERNAL=' "$1" | sort |
      sed -E 's/^([A-Z0-9_]+):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/'
  } >"$2"
}

build_libsdl2() {
  # CMake's configure is much quicker than autotools'. Emscripten's own
  # video (WebGL through EGL/GLES2, touch, mouse, keyboard), audio, joystick
  # (gamepad API), filesystem and power back ends; touch events are part of
  # the events subsystem and registered on the canvas by the emscripten video
  # back end. The dummy video/audio drivers stay: they run headless under node.
  local preload=()
  if head -n 1 "$SDL_CHECKS" 2>/dev/null | grep -qxF "# emscripten $EMCC_VERSION"; then
    preload=(-C "$SDL_CHECKS")
  fi
  em_configure "$1" "$2" "$3" "${preload[@]}" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_STATIC_PIC=OFF \
    -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL_INSTALL_TESTS=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF \
    -DSDL_DISKAUDIO=OFF -DSDL_OFFSCREEN=OFF -DSDL_HIDAPI=OFF \
    -DSDL_CCACHE=OFF -DSDL_WERROR=OFF -DSDL2_DISABLE_UNINSTALL=ON
  if [ ${#preload[@]} -eq 0 ]; then
    record_sdl_checks "$2/CMakeCache.txt" "$CACHE/sdl2-emscripten-checks.cmake"
    echo "web-deps: SDL's checks ran in full; their results are in $CACHE/sdl2-emscripten-checks.cmake" >&3
  fi
  em_build "$2"
  cmake --install "$2"
  # The canvas touch handlers must be in (SDL_FINGER* events on phones).
  emnm "$3/lib/libSDL2.a" 2>/dev/null | grep ' U emscripten_set_touchstart_callback_on_thread$' >/dev/null
}

build_bullet() {
  # Only the three libraries the game links (no demos, extras, Bullet3,
  # soft bodies or tests), single precision; headers in include/bullet as
  # Debian has them.
  em_configure "$1" "$2" "$3" \
    -DUSE_DOUBLE_PRECISION=OFF -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF \
    -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
    -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF
  em_build "$2" LinearMath BulletCollision BulletDynamics
  local lib
  for lib in LinearMath BulletCollision BulletDynamics; do
    cmake -DCMAKE_INSTALL_PREFIX="$3" -P "$2/src/$lib/cmake_install.cmake"
  done
  install -m 0644 "$1/src/btBulletCollisionCommon.h" "$1/src/btBulletDynamicsCommon.h" "$3/include/bullet/"
  assert_exceptions "$3"
}

build_recastnavigation() {
  em_configure "$1" "$2" "$3" \
    -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
  em_build "$2" Recast Detour DetourCrowd DetourTileCache
  local lib
  for lib in Recast Detour DetourCrowd DetourTileCache; do
    cmake -DCMAKE_INSTALL_PREFIX="$3" -P "$2/$lib/cmake_install.cmake"
  done
  assert_exceptions "$3"
}

build_libstb() {
  # Debian's libstb.a: the implementations of stb's headers (stb_image_write,
  # stb_truetype, stb_rect_pack, ...), built by its Makefile. Dear ImGui's
  # font code and the game's PNG writer link against it, as they do natively.
  # emcc makes implicit declarations errors, and stb_dxt uses memcpy without
  # including string.h.
  cp -a "$1/." "$2/"
  local args=(MULTIARCH=wasm32-emscripten LIBDIR=lib PREFIX="$3" CFLAGS="$CFLAGS_WEB -fwrapv -include string.h")
  emmake make -C "$2" -j "$JOBS" libstb.a stb.pc "${args[@]}"
  emmake make -C "$2" install-static install-header "${args[@]}"
}

build_imgui() {
  # Debian's Makefile and layout (include/imgui, include/imgui/backends,
  # libimgui.a, imgui.pc needing stb), with the core, the demo, imgui_stdlib
  # and the two back ends the game uses: SDL2 (built against our SDL2) and
  # OpenGL3 on WebGL2 (GL ES 3). No FreeType on the web.
  cp -a "$1/." "$2/"
  local srcs=(imgui.cpp imgui_demo.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp
    misc/cpp/imgui_stdlib.cpp backends/imgui_impl_sdl.cpp backends/imgui_impl_opengl3.cpp)
  local headers=(imconfig.h imgui.h imgui_internal.h imstb_rectpack.h imstb_textedit.h
    imstb_truetype.h misc/cpp/imgui_stdlib.h)
  local backends=(backends/imgui_impl_sdl.h backends/imgui_impl_opengl3.h
    backends/imgui_impl_opengl3_loader.h)
  local args=(MULTIARCH=wasm32-emscripten LIBDIR=lib PREFIX="$3" VERSION="${VERSION[imgui]%%+*}"
    LIBS=sdl2 CXXFLAGS="$CXXFLAGS_WEB" SRCS="${srcs[*]}" HEADERS="${headers[*]}"
    HEADERS_BACKENDS="${backends[*]}")
  export CPPFLAGS="-DIMGUI_IMPL_OPENGL_ES3 -I$DEP_libstb/include"
  export EM_PKG_CONFIG_PATH="$DEP_libsdl2/lib/pkgconfig"
  emmake make -C "$2" -j "$JOBS" libimgui.a imgui.pc "${args[@]}"
  emmake make -C "$2" install "${args[@]}"
  unset CPPFLAGS EM_PKG_CONFIG_PATH
  # Code that includes the back end's header must see the same GL flavour.
  sed -i 's|^Cflags: .*|& -DIMGUI_IMPL_OPENGL_ES3|' "$3/lib/pkgconfig/imgui.pc"
  assert_exceptions "$3"
  # GL ES 3 binds vertex arrays itself; the ES 2 path would use the OES extension.
  emnm "$3/lib/libimgui.a" 2>/dev/null | grep ' U glBindVertexArray$' >/dev/null
}

build_googletest() {
  em_configure "$1" "$2" "$3" \
    -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=ON \
    -Dgtest_build_tests=OFF -Dgmock_build_tests=OFF -Dgtest_build_samples=OFF
  em_build "$2"
  cmake --install "$2"
  assert_exceptions "$3"
}

build_fmtlib() {
  em_configure "$1" "$2" "$3" \
    -DFMT_DOC=OFF -DFMT_TEST=OFF -DFMT_FUZZ=OFF -DFMT_INSTALL=ON
  em_build "$2"
  cmake --install "$2"
  assert_exceptions "$3"
}

build_spdlog() {
  # Against our fmt, as Debian builds it (SPDLOG_FMT_EXTERNAL, no bundled
  # copy). Without -pthread emscripten's std::mutex is a no-op stub.
  rm -rf "$1/include/spdlog/fmt/bundled"
  em_configure "$1" "$2" "$3" \
    -DCMAKE_PREFIX_PATH="$DEP_fmtlib" -DCMAKE_FIND_ROOT_PATH="$DEP_fmtlib" \
    -DSPDLOG_FMT_EXTERNAL=ON -DSPDLOG_BUILD_SHARED=OFF -DSPDLOG_INSTALL=ON \
    -DSPDLOG_BUILD_EXAMPLE=OFF -DSPDLOG_BUILD_EXAMPLE_HO=OFF \
    -DSPDLOG_BUILD_TESTS=OFF -DSPDLOG_BUILD_TESTS_HO=OFF -DSPDLOG_BUILD_BENCH=OFF
  em_build "$2"
  cmake --install "$2"
  # Its pkg-config file asks for -pthread, which would turn on wasm threads
  # (shared memory) for the whole program; the CMake target takes Threads::Threads,
  # which is empty here.
  sed -i 's/ -pthread//' "$3/lib/pkgconfig/spdlog.pc"
  assert_exceptions "$3"
}

build_mbedtls() {
  # libmbedcrypto only. Debian's config.h changes, less threading (none on
  # our web build).
  local opt
  for opt in MBEDTLS_DEPRECATED_WARNING MBEDTLS_HAVEGE_C MBEDTLS_MD2_C MBEDTLS_MD4_C \
    MBEDTLS_CMAC_C MBEDTLS_SSL_DTLS_SRTP; do
    python3 "$1/scripts/config.py" -f "$1/include/mbedtls/config.h" set "$opt"
  done
  em_configure "$1" "$2" "$3" \
    -DENABLE_PROGRAMS=OFF -DENABLE_TESTING=OFF -DMBEDTLS_FATAL_WARNINGS=OFF \
    -DUSE_STATIC_MBEDTLS_LIBRARY=ON -DUSE_SHARED_MBEDTLS_LIBRARY=OFF -DLINK_WITH_PTHREAD=OFF
  em_build "$2" mbedcrypto
  install -d "$3/lib" "$3/include/mbedtls" "$3/include/psa"
  install -m 0644 "$2/library/libmbedcrypto.a" "$3/lib/"
  install -m 0644 "$1"/include/mbedtls/*.h "$3/include/mbedtls/"
  install -m 0644 "$1"/include/psa/*.h "$3/include/psa/"
}

# Header-only libraries come from the installed Debian -dev packages: only
# the package's own headers, CMake configs and pkg-config files, with /usr
# turned into the install folder (their CMake configs are relative already).
copy_dev_package() { # PACKAGE DEST
  local pkg=$1 dest=$2 f rel
  while read -r f; do
    [ -f "$f" ] || continue
    case "$f" in
      /usr/include/*) rel="include/${f#/usr/include/}" ;;
      /usr/share/cmake/*) rel="share/cmake/${f#/usr/share/cmake/}" ;;
      /usr/lib/cmake/*) rel="lib/cmake/${f#/usr/lib/cmake/}" ;;
      /usr/lib/*/cmake/*) rel="lib/cmake/${f#/usr/lib/*/cmake/}" ;;
      /usr/share/pkgconfig/*.pc | /usr/lib/pkgconfig/*.pc | /usr/lib/*/pkgconfig/*.pc)
        rel="lib/pkgconfig/${f##*/}" ;;
      *) continue ;;
    esac
    install -D -m 0644 "$f" "$dest/$rel"
  done < <(dpkg-query -L "$pkg")
  [ -d "$dest/include" ] || { echo "web-deps: $pkg installed no headers" >&2; return 1; }
  local text
  while IFS= read -r -d '' text; do
    sed -i -E "s#(^|[=\"' ;]|-I|-L)/usr(/|\$|[\"' ;])#\1$dest\2#g" "$text"
  done < <(find "$dest" -type f \( -name '*.pc' -o -name '*.cmake' \) -print0)
}

# ---------------------------------------------------------------------------
# The libraries, in build order: "kind name deps...". kind is src (a Debian
# source package built above) or dev (a Debian -dev package copied).
LIBS=(
  "src libsdl2"
  "src libstb"
  "src imgui libsdl2 libstb"
  "src bullet"
  "src recastnavigation"
  "src googletest"
  "src fmtlib"
  "src spdlog fmtlib"
  "src mbedtls"
  "dev nlohmann-json3-dev"
  "dev libglm-dev"
  "dev libcli11-dev"
  "dev libtweeny-dev"
)

declare -A KEY=() STAMP=()
STEP=""
LOG=""
on_error() {
  local rc=$?
  # A failing command substitution reports through the shell that ran it.
  if [ "$BASHPID" != "$$" ]; then exit "$rc"; fi
  # fd 3 is the terminal's stderr: the failing step's own output goes to its log.
  {
    echo "web-deps: ERROR: ${STEP:-a step} failed (exit $rc)"
    if [ -n "$LOG" ] && [ -s "$LOG" ]; then
      echo "web-deps: last lines of $LOG:"
      tail -n 30 "$LOG" | cut -c1-400 | sed 's/^/    /'
      echo "web-deps: full log: $LOG"
    fi
  } >&3
  exit "$rc"
}

# What a built library depends on: its Debian version, its recipe (the shell
# functions that build it), emscripten's version and the stamps of the
# libraries it is built against. Any change rebuilds it.
stamp_for() { # KIND NAME DEPS...
  local kind=$1 name=$2
  shift 2
  local recipe dep
  if [ "$kind" = src ]; then
    recipe=$(declare -f em_configure em_build assert_exceptions "build_$name")
    if [ "$name" = libsdl2 ]; then
      recipe+=$(declare -f record_sdl_checks)
      if [ -f "$SDL_CHECKS" ]; then recipe+=$(cat "$SDL_CHECKS"); fi
    fi
  else
    recipe=$(declare -f copy_dev_package)
  fi
  {
    echo "package: $name ${VERSION[$name]}"
    echo "emscripten: $EMCC_VERSION"
    echo "flags: $CFLAGS_WEB / $CXXFLAGS_WEB"
    echo "recipe: $(echo "$recipe" | sha256sum | cut -c1-16)"
    for dep in "$@"; do
      echo "built against: ${KEY[$dep]} $(echo "${STAMP[$dep]}" | sha256sum | cut -c1-16)"
    done
  }
}

build_one() { # INDEX TOTAL KIND NAME DEPS...
  local index=$1 total=$2 kind=$3 name=$4
  shift 4
  STEP="preparing $name"
  local key="$name-${VERSION[$name]}"
  local dest="$CACHE/pkg/$key" stamp
  stamp=$(stamp_for "$kind" "$name" "$@")
  KEY[$name]=$key
  STAMP[$name]=$stamp
  local label
  label=$(printf '[%2d/%d] %-22s %s' "$index" "$total" "$name" "${VERSION[$name]}")
  if [ -f "$dest/.web-deps-stamp" ] && [ "$(cat "$dest/.web-deps-stamp")" = "$stamp" ]; then
    say "$label: cached"
    return 0
  fi
  local work="$CACHE/work/$key" start=$SECONDS dep
  LOG="$CACHE/logs/$key.log"
  rm -rf "$work" "$dest"
  mkdir -p "$work/build" "$dest"
  : >"$LOG"
  for dep in "$@"; do
    printf -v "DEP_$dep" '%s' "$CACHE/pkg/${KEY[$dep]}"
  done
  if [ "$kind" = src ]; then
    say "$label: fetching the source package"
    STEP="apt-get source $name"
    (cd "$work" && exec "${APT[@]}" -q source --only-source "$name") >>"$LOG" 2>&1
    local src
    src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name "$name-*" | head -n 1)
    [ -n "$src" ] || { STEP="unpacking $name"; false; }
    say "$label: building (log: $LOG)"
    STEP="building $name ${VERSION[$name]}"
    "build_$name" "$src" "$work/build" "$dest" >>"$LOG" 2>&1
  else
    say "$label: copying the installed package"
    STEP="copying $name"
    copy_dev_package "$name" "$dest" >>"$LOG" 2>&1
  fi
  echo "$stamp" >"$dest/.web-deps-stamp"
  rm -rf "$work"
  # Older versions of the same package are of no further use.
  local old
  for old in "$CACHE/pkg/$name"-[0-9]*; do
    if [ -e "$old" ] && [ "$old" != "$dest" ]; then rm -rf "$old"; fi
  done
  say "$label: built in $((SECONDS - start)) s"
  LOG=""
}

# One prefix with everything: hard links into the packages' folders (a file
# that two packages both install is an error), and the pkg-config and CMake
# files that name a package's folder rewritten to name the prefix.
assemble_prefix() {
  local manifest="" entry name key
  for entry in "${LIBS[@]}"; do
    read -r _ name _ <<<"$entry"
    manifest+="${KEY[$name]} $(echo "${STAMP[$name]}" | sha256sum | cut -c1-16)"$'\n'
  done
  if [ -f "$PREFIX/.web-deps-manifest" ] && [ "$(cat "$PREFIX/.web-deps-manifest")" = "${manifest%$'\n'}" ]; then
    say "prefix up to date"
    return 0
  fi
  STEP="assembling the prefix"
  local clashes
  clashes=$(for entry in "${LIBS[@]}"; do
    read -r _ name _ <<<"$entry"
    (cd "$CACHE/pkg/${KEY[$name]}" && find include lib share -type f 2>/dev/null || true)
  done | sort | uniq -d)
  [ -z "$clashes" ] || die "more than one library installs: $clashes"
  local next="$CACHE/prefix.next"
  rm -rf "$next"
  mkdir -p "$next/include" "$next/lib/pkgconfig" "$next/lib/cmake" "$next/share"
  for entry in "${LIBS[@]}"; do
    read -r _ name _ <<<"$entry"
    key=${KEY[$name]}
    local d
    for d in include lib share; do
      if [ -d "$CACHE/pkg/$key/$d" ]; then cp -al "$CACHE/pkg/$key/$d" "$next/"; fi
    done
  done
  local f
  while IFS= read -r -d '' f; do
    if grep -q "$CACHE/pkg/" "$f"; then
      sed -i "s#$CACHE/pkg/[^/\"' ;:]*#$PREFIX#g" "$f"
    fi
  done < <(find "$next/lib" "$next/share" -type f \( -name '*.pc' -o -name '*.cmake' \) -print0)
  # Nothing may point back into the build machine's /usr (its glibc headers
  # would break the wasm build) or into the per-package folders.
  local leaks
  leaks=$(grep -rlE "$CACHE/pkg/|(^|[=\"' ;]|-I|-L)/usr/(include|lib)" "$next/lib/pkgconfig" "$next/lib/cmake" "$next/share" 2>/dev/null || true)
  [ -z "$leaks" ] || die "these files still point outside the prefix: $leaks"
  echo "${manifest%$'\n'}" >"$next/.web-deps-manifest"
  rm -rf "$CACHE/prefix.old"
  if [ -e "$PREFIX" ]; then mv "$PREFIX" "$CACHE/prefix.old"; fi
  mv "$next" "$PREFIX"
  rm -rf "$CACHE/prefix.old"
  say "prefix assembled"
}

run_check() {
  local build
  build=$(mktemp -d "${TMPDIR:-/tmp}/topdown-web-check.XXXXXX")
  LOG="$CACHE/logs/check.log"
  : >"$LOG"
  STEP="configuring tools/web/check"
  say "check: configuring tools/web/check in $build"
  emcmake cmake -S "$WEB/check" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DCMAKE_CXX_FLAGS=-fwasm-exceptions -DCMAKE_EXE_LINKER_FLAGS=-fwasm-exceptions \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" >>"$LOG" 2>&1
  STEP="building tools/web/check"
  say "check: building"
  cmake --build "$build" -j "$JOBS" >>"$LOG" 2>&1
  STEP="running tools/web/check under node"
  say "check: running under node"
  ctest --test-dir "$build" --output-on-failure 2>&1 | tee -a "$LOG"
  rm -rf "$build"
  LOG=""
}

main() {
  install_missing_packages
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
  mkdir -p "$CACHE/logs" "$CACHE/pkg" "$CACHE/work"
  exec 9>"$CACHE/.lock"
  if ! flock -n 9; then
    say "waiting for another web-deps run on $CACHE"
    flock 9
  fi
  exec 3>&2
  set -E
  trap on_error ERR
  STEP="running emcc"
  # Debian's version too: an update of the package may change its system headers.
  EMCC_VERSION="$(emcc -dumpversion) (Debian $(dpkg-query -W -f='${Version}' emscripten))"
  say "cache $CACHE, $JOBS jobs, emscripten $EMCC_VERSION"
  STEP="reading the source lists"
  refresh_source_lists
  local sources=() entry kind name
  for entry in "${LIBS[@]}"; do
    read -r kind name _ <<<"$entry"
    if [ "$kind" = src ]; then sources+=("$name"); fi
  done
  STEP="resolving the source versions"
  resolve_source_versions "${sources[@]}"
  for entry in "${LIBS[@]}"; do
    read -r kind name _ <<<"$entry"
    if [ "$kind" = dev ]; then
      VERSION[$name]=$(dpkg-query -W -f='${Version}' "$name")
    fi
  done
  local i=0 start=$SECONDS
  for entry in "${LIBS[@]}"; do
    i=$((i + 1))
    # shellcheck disable=SC2086
    build_one "$i" "${#LIBS[@]}" $entry
  done
  assemble_prefix
  rm -rf "$CACHE/work"
  say "done in $((SECONDS - start)) s"
  if [ "$CHECK" -eq 1 ]; then run_check; fi
  echo "$PREFIX"
}

main
