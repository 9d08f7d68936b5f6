// The web build's budgets, each measured against its baseline in the same run:
//   download   the page's files after gzip -9, against 3 MiB;
//   node       a 300 s headless match under node against the native program, against 2x;
//   frame      a match frame in headless Chromium (SwiftShader) at 844x390 against the native
//              program's frame under Xvfb (llvmpipe) at the same size, against 1.5x.
// Run from the source tree after tools/build.sh and tools/build-web.sh:
//   node bench/web/budgets.mjs [--rounds N] [--seconds S] [--bots B] [--skip-frame]
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { startServer, launchBrowser } from '../../tests/web/browser.mjs';

const ROOT = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const WEB = path.join(ROOT, 'build-web');
const NATIVE = path.join(ROOT, 'build', 'topdown');
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
};
const rounds = Number(option('--rounds', 3));
const seconds = option('--seconds', '60');
const bots = option('--bots', '8');
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const MiB = 1024 * 1024;
let failed = false;
const verdict = (ok) => {
  if (!ok) failed = true;
  return ok ? 'within budget' : 'OVER BUDGET';
};

// 1. What the page downloads.
{
  let total = 0;
  console.log('Download (gzip -9):');
  for (const name of ['index.html', 'index.js', 'index.wasm', 'index.data']) {
    const raw = readFileSync(path.join(WEB, name));
    const packed = gzipSync(raw, { level: 9 }).length;
    total += packed;
    console.log(`  ${name.padEnd(11)} ${(raw.length / MiB).toFixed(2)} MiB -> ${(packed / MiB).toFixed(2)} MiB`);
  }
  console.log(`  total ${(total / MiB).toFixed(2)} MiB of 3.00 MiB: ${verdict(total <= 3 * MiB)}`);
}

// 2. A headless match, native and under node, alternating in the same run.
// The budget's match has no bots, so both play the same 300 s whatever the
// seed does on each (with bots the two can differ: one player may die sooner);
// with bots the figure is per frame, each program's start-up taken off.
function headless(command, commandArgs, matchSeconds, matchBots) {
  const data = mkdtempSync(path.join(tmpdir(), 'topdown-bench-'));
  const start = process.hrtime.bigint();
  const run = spawnSync(command, [...commandArgs, '--headless', '--seed', '2', '--match-seconds', matchSeconds,
    '--bots', matchBots, '--data-dir', data], { encoding: 'utf8' });
  const wall = Number(process.hrtime.bigint() - start) / 1e9;
  rmSync(data, { recursive: true, force: true });
  const m = /Simulated ([\d.]+) s in (\d+) frames/.exec(run.stdout);
  if (run.status !== 0 || !m) throw new Error(`${command} failed (${run.status}): ${run.stderr.slice(-400)}`);
  return { wall, simulated: Number(m[1]), frames: Number(m[2]) };
}
{
  const programs = {
    native: [NATIVE, []],
    node: [process.execPath, ['--no-experimental-fetch', path.join(WEB, 'topdown.js')]],
  };
  const runs = { native: { full: [], bots: [], start: [] }, node: { full: [], bots: [], start: [] } };
  for (let i = 0; i < rounds; ++i)
    for (const [name, [command, commandArgs]] of Object.entries(programs)) {
      runs[name].full.push(headless(command, commandArgs, '300', '0'));
      runs[name].bots.push(headless(command, commandArgs, seconds, bots));
      runs[name].start.push(headless(command, commandArgs, '0.05', '0'));
    }
  const full = (name) => median(runs[name].full.map((r) => r.wall));
  const perFrame = (name) => {
    const start = median(runs[name].start.map((r) => r.wall));
    return median(runs[name].bots.map((r) => ((r.wall - start) / r.frames) * 1000));
  };
  console.log(`Headless match, seed 2, ${rounds} rounds each, alternating:`);
  for (const name of ['native', 'node']) {
    console.log(`  ${name.padEnd(6)} 300 s with no bots: ${full(name).toFixed(2)} s (${(300 / full(name)).toFixed(0)} sim s per s);` +
      ` ${bots} bots: ${perFrame(name).toFixed(3)} ms per frame past start-up`);
  }
  const ratio = full('node') / full('native');
  console.log(`  ${bots} bots, node / native per frame: ${(perFrame('node') / perFrame('native')).toFixed(2)}x`);
  console.log(`  the 300 s match, node / native: ${ratio.toFixed(2)}x of 2.00x: ${verdict(ratio <= 2)}`);
}

// 3. A match frame at 844x390: headless Chromium on SwiftShader against the native program on llvmpipe.
function parseFrames(text) {
  const m = /median ([\d.]+) ms\s+p95 ([\d.]+) ms/.exec(text);
  const fps = /mean [\d.]+ ms \(([\d.]+) fps\)/.exec(text);
  return m ? { median: Number(m[1]), p95: Number(m[2]), fps: Number(fps[1]) } : null;
}
async function browserFrame() {
  const server = await startServer({ root: WEB });
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 1 });
    let text = '';
    page.on('console', (m) => { text += m.text() + '\n'; });
    await page.goto(`${server.url}?arg=--frame-benchmark&arg=--no-save`, { waitUntil: 'domcontentloaded' });
    const end = Date.now() + 300000;
    while (!parseFrames(text) && Date.now() < end) await new Promise((r) => setTimeout(r, 250));
    const result = parseFrames(text);
    if (!result) throw new Error('the page printed no frame figures:\n' + text.slice(-800));
    return result;
  } finally {
    await browser.close();
    await server.close();
  }
}
function nativeFrame() {
  const data = mkdtempSync(path.join(tmpdir(), 'topdown-bench-'));
  try {
    const out = execFileSync('xvfb-run', ['-a', '-s', '-screen 0 1280x800x24', NATIVE, '--frame-benchmark',
      '--window-size', '844x390', '--data-dir', data], { encoding: 'utf8', maxBuffer: 1 << 24, stdio: ['ignore', 'pipe', 'ignore'] });
    const result = parseFrames(out);
    if (!result) throw new Error('the native program printed no frame figures');
    return result;
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
}
if (!args.includes('--skip-frame')) {
  const native = [], web = [];
  for (let i = 0; i < Math.max(1, Math.min(rounds, 2)); ++i) {
    native.push(nativeFrame());
    web.push(await browserFrame());
  }
  // Mean frame times (1000 / fps): run back to back, the browser queues its
  // drawing and waits for it every few frames, so its median hides the cost.
  const n = median(native.map((r) => 1000 / r.fps)), w = median(web.map((r) => 1000 / r.fps));
  console.log('Match frame at 844x390 (mean frame time, median of the rounds):');
  console.log(`  native, llvmpipe      ${n.toFixed(2)} ms (${median(native.map((r) => r.fps)).toFixed(1)} fps, p95 ${median(native.map((r) => r.p95)).toFixed(2)} ms)`);
  console.log(`  Chromium, SwiftShader ${w.toFixed(2)} ms (${median(web.map((r) => r.fps)).toFixed(1)} fps, p95 ${median(web.map((r) => r.p95)).toFixed(2)} ms)`);
  console.log(`  browser / native ${(w / n).toFixed(2)}x of 1.50x: ${verdict(w / n <= 1.5)}`);
}
process.exitCode = failed ? 1 : 0;
