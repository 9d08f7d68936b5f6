// The same seed plays the same match natively (build/topdown) and in the web
// build under node (build-web/topdown.js): the same ranking and, step by step,
// the same state digest. A failure names the first step where the two part.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';

const run = promisify(execFile);
const REPO = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const NATIVE = path.join(REPO, 'build/topdown');
const WEB = path.join(REPO, 'build-web/topdown.js');
const SEEDS = [1, 2, 3, 4];

async function play(program, seed, dir, name) {
  const data = path.join(dir, `${name}-data`);
  const digest = path.join(dir, `${name}.digest`);
  const args = ['--headless', '--seed', String(seed), '--bots', '8', '--match-seconds', '120',
    '--data-dir', data, '--digest', digest];
  const command = program.endsWith('.js') ? process.execPath : program;
  const argv = program.endsWith('.js') ? ['--no-experimental-fetch', program, ...args] : args;
  const { stdout } = await run(command, argv, {
    maxBuffer: 1 << 26, timeout: 600000, env: { ...process.env, NODE_PATH: '/usr/share/nodejs' } });
  return { stdout, digest: readFileSync(digest, 'utf8').split('\n') };
}

for (const seed of SEEDS) {
  test(`seed ${seed} plays the same match natively and in the web build`, async () => {
    assert.ok(existsSync(NATIVE), `${NATIVE} is missing: run tools/build.sh`);
    assert.ok(existsSync(WEB), `${WEB} is missing: run tools/build-web.sh`);
    const dir = mkdtempSync(path.join(tmpdir(), 'samematch-'));
    try {
      const [native, web] = await Promise.all([play(NATIVE, seed, dir, 'native'), play(WEB, seed, dir, 'web')]);
      const steps = Math.max(native.digest.length, web.digest.length);
      const first = Array.from({ length: steps }, (_, i) => i).find((i) => native.digest[i] !== web.digest[i]);
      assert.equal(first, undefined,
        `the builds part at step ${first}:\n native ${native.digest[first]}\n web    ${web.digest[first]}`);
      assert.match(native.stdout, /^Rank /m);
      assert.equal(web.stdout, native.stdout);
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });
}
