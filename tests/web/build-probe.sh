#!/usr/bin/env bash
# Builds the page probe (tests/web/probe) with Debian's emscripten into
# build-web-page/: web/shell.html as the page, the web/*.js pre-js files, a
# 3 MB packaged file so that the download shows progress. (MINIFY_HTML=0:
# Debian's emcc 3.1.6 calls htmlmin wrongly and fails at -O1 and above.)
set -euo pipefail
cd "$(dirname "$0")/../.."
out=build-web-page
mkdir -p "$out/assets"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
[ -f "$out/assets/blob.bin" ] || head -c 3145728 /dev/urandom > "$out/assets/blob.bin"
emcc -std=c++20 -O1 -fwasm-exceptions -I. \
  tests/web/probe/StandInGame.cpp \
  engine/platform/WebStorage.cpp engine/platform/WindowVisibility.cpp engine/platform/WebTextInput.cpp \
  engine/core/ProcessState.cpp \
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 \
  -sEXPORTED_RUNTIME_METHODS=ccall \
  -lidbfs.js --pre-js web/storage.js --pre-js web/audio.js --pre-js web/keyboard.js \
  --shell-file web/shell.html -sMINIFY_HTML=0 \
  --preload-file "$out/assets/blob.bin@/assets/blob.bin" \
  -o "$out/index.html"
echo "built $out/index.html"
