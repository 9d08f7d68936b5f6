// The same seed plays the same match natively (build/topdown) and in the web
// build under node (build-web/topdown.js): the same ranking and, step by step,
// the same state digest. A failure names the first step where the two part.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { NATIVE, WEB, assertBuilt, assertSameDigest, ranking, readDigest, runGame } from './programs.mjs';

const SEEDS = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12];

async function play(program, seed, dir, name) {
  const digest = path.join(dir, `${name}.digest`);
  const stdout = await runGame(program, ['--headless', '--seed', String(seed), '--bots', '8',
    '--match-seconds', '120', '--data-dir', path.join(dir, `${name}-data`), '--digest', digest]);
  return { stdout, digest: readDigest(digest) };
}

for (const seed of SEEDS) {
  test(`seed ${seed} plays the same match natively and in the web build`, async () => {
    assertBuilt();
    const dir = mkdtempSync(path.join(tmpdir(), 'samematch-'));
    try {
      const [native, web] = await Promise.all([play(NATIVE, seed, dir, 'native'), play(WEB, seed, dir, 'web')]);
      assertSameDigest(native.digest, web.digest);
      assert.deepEqual(ranking(web.stdout), ranking(native.stdout));
      assert.equal(web.stdout, native.stdout);
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });
}
