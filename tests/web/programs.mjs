// The game's two headless programs for the node tests: the native build
// (build/topdown) and the web build under node (build-web/topdown.js).
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { promisify } from 'node:util';

const run = promisify(execFile);
const REPO = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
export const NATIVE = path.join(REPO, 'build/topdown');
export const WEB = path.join(REPO, 'build-web/topdown.js');

export function assertBuilt() {
  assert.ok(existsSync(NATIVE), `${NATIVE} is missing: run tools/build.sh`);
  assert.ok(existsSync(WEB), `${WEB} is missing: run tools/build-web.sh`);
}

// Runs one program with the game's arguments; resolves to its standard output.
export async function runGame(program, args) {
  const web = program.endsWith('.js');
  const command = web ? process.execPath : program;
  const argv = web ? ['--no-experimental-fetch', program, ...args] : args;
  const { stdout } = await run(command, argv, {
    maxBuffer: 1 << 26, timeout: 600000, env: { ...process.env, NODE_PATH: '/usr/share/nodejs' } });
  return stdout;
}

export const readDigest = (file) => readFileSync(file, 'utf8').split('\n');

// Fails naming the first fixed step where two digests part.
export function assertSameDigest(native, web) {
  const steps = Math.max(native.length, web.length);
  const first = Array.from({ length: steps }, (_, i) => i).find((i) => native[i] !== web[i]);
  assert.equal(first, undefined,
    `the builds part at step ${first}:\n native ${native[first]}\n web    ${web[first]}`);
}

// The end-of-match ranking table of a headless run.
export function ranking(stdout) {
  const lines = stdout.split('\n');
  const start = lines.findIndex((line) => line.startsWith('Rank '));
  assert.notEqual(start, -1, `no ranking in:\n${stdout}`);
  const end = lines.indexOf('', start);
  return lines.slice(start, end === -1 ? undefined : end);
}
