// The same seed plays the same match natively (build/topdown) and in the web
// build under node (build-web/topdown.js): the same ranking and, step by step,
// the same state digest. A failure names the first step where the two part.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { NATIVE, WEB, assertBuilt, assertSameDigest, ranking, readDigest, runGame } from './programs.mjs';

// Seeds 1-12 as the batches play them, and two crowded arenas with the
// autopilot at either end of its skill.
const MATCHES = [
  ...Array.from({ length: 12 }, (_, i) => ({ seed: i + 1, bots: 8, seconds: 120, skill: 'average' })),
  { seed: 5, bots: 30, seconds: 90, skill: 'expert' },
  { seed: 9, bots: 16, seconds: 180, skill: 'newcomer' },
];

async function play(program, match, dir, name) {
  const digest = path.join(dir, `${name}.digest`);
  const stdout = await runGame(program, ['--headless', '--seed', String(match.seed), '--bots', String(match.bots),
    '--match-seconds', String(match.seconds), '--autopilot-skill', match.skill,
    '--data-dir', path.join(dir, `${name}-data`), '--digest', digest]);
  return { stdout, digest: readDigest(digest) };
}

for (const match of MATCHES) {
  test(`seed ${match.seed} with ${match.bots} bots (${match.skill} autopilot) plays the same match natively and in the web build`, async () => {
    assertBuilt();
    const dir = mkdtempSync(path.join(tmpdir(), 'samematch-'));
    try {
      const [native, web] = await Promise.all([play(NATIVE, match, dir, 'native'), play(WEB, match, dir, 'web')]);
      assertSameDigest(native.digest, web.digest);
      assert.deepEqual(ranking(web.stdout), ranking(native.stdout));
      assert.equal(web.stdout, native.stdout);
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  });
}
