#!/usr/bin/env bash
# The browser tests: the page's own behaviour on a stand-in program
# (page.test.mjs, built here) and the game itself played by touch
# (game.test.mjs, on build-web/ from tools/build-web.sh), in headless
# Chromium through puppeteer-core. Screenshots go to build-web-page/screenshots/.
set -euo pipefail
cd "$(dirname "$0")"
if [ ! -d node_modules/puppeteer-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
./build-probe.sh
node --test page.test.mjs game.test.mjs samematch.test.mjs replay.test.mjs
