// A match recorded by the desktop build (build/topdown --record) replays in
// the web build under node (build-web/topdown.js --replay) to the same
// ranking, step by step. The recording is made on a profile one match old:
// the replay starts on an empty data folder, so the level, the experience
// and the options it plays with come from the recording alone.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { NATIVE, WEB, assertBuilt, assertSameDigest, ranking, readDigest, runGame } from './programs.mjs';

// Everything after the first line, which says "Recorded ..." or "Replaying ...".
const afterFirstLine = (stdout) => stdout.slice(stdout.indexOf('\n') + 1);

test('a desktop recording replays in the web build to the same ranking', async () => {
  assertBuilt();
  const dir = mkdtempSync(path.join(tmpdir(), 'replay-'));
  try {
    const profile = path.join(dir, 'desktop-data');
    const recording = path.join(dir, 'match.rec');
    await runGame(NATIVE, ['--headless', '--seed', '3', '--bots', '4', '--match-seconds', '30',
      '--data-dir', profile]);
    const recorded = await runGame(NATIVE, ['--headless', '--seed', '11', '--bots', '6', '--match-seconds', '60',
      '--autopilot-skill', 'expert', '--data-dir', profile, '--record', recording,
      '--digest', path.join(dir, 'native.digest')]);
    assert.match(recorded, /^Recorded \d+ frames/);

    const replayed = await runGame(WEB, ['--headless', '--replay', recording,
      '--data-dir', path.join(dir, 'web-data'), '--digest', path.join(dir, 'web.digest')]);
    assert.match(replayed, /^Replaying .*: seed 11, \d+ frames/);
    assertSameDigest(readDigest(path.join(dir, 'native.digest')), readDigest(path.join(dir, 'web.digest')));
    assert.deepEqual(ranking(replayed), ranking(recorded));
    // The profile report too: the replay played on the recorded profile.
    assert.equal(afterFirstLine(replayed), afterFirstLine(recorded));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
