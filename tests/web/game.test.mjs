// The game itself in headless Chromium at phone size, played by touch: the
// page of build-web/ (tools/build-web.sh), driven through the DevTools
// protocol's touch events and read through the game's probe.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { startServer, launchBrowser, openPhonePage, turnPhone, screenshot } from './browser.mjs';

const ROOT = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../build-web');

let browser, server;
before(async () => {
  assert.ok(existsSync(path.join(ROOT, 'index.html')), `${ROOT}/index.html is missing: run tools/build-web.sh`);
  browser = await launchBrowser();
  server = await startServer({ root: ROOT });
});
after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

// What the game says of itself: scene, match state, player, experience.
const probe = (page) => page.evaluate(() => JSON.parse(UTF8ToString(Module._topdown_probe())));

async function until(page, what, predicate, timeout = 60000) {
  const end = Date.now() + timeout;
  let last;
  while (Date.now() < end) {
    try {
      last = await probe(page);
      if (predicate(last)) return last;
    } catch {
      // the program is still loading
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  assert.fail(`${what}: not within ${timeout} ms; the game said ${JSON.stringify(last)}`);
}

// A widget's middle in CSS pixels (the game reports device pixels).
async function centreOf(page, name) {
  const rect = await page.evaluate((n) => {
    const text = UTF8ToString(Module.ccall('topdown_widget_rect', 'number', ['string'], [n]));
    return { ...JSON.parse(text), ratio: window.devicePixelRatio };
  }, name);
  assert.ok(rect.width > 0, `${name} is not on the screen`);
  return { x: (rect.x + rect.width / 2) / rect.ratio, y: (rect.y + rect.height / 2) / rect.ratio };
}

// Touches through the DevTools protocol: several fingers at once, as a phone sends them.
class Fingers {
  constructor(session) {
    this.session = session;
    this.down = new Map();
  }
  send(type) {
    const touchPoints = [...this.down].map(([id, p]) => ({ x: p.x, y: p.y, id, radiusX: 4, radiusY: 4, force: 1 }));
    return this.session.send('Input.dispatchTouchEvent', { type, touchPoints });
  }
  async press(id, p) {
    this.down.set(id, p);
    await this.send('touchStart');
  }
  async move(id, p) {
    this.down.set(id, p);
    await this.send('touchMove');
  }
  async lift(id) {
    this.down.delete(id);
    await this.session.send('Input.dispatchTouchEvent', {
      type: this.down.size ? 'touchEnd' : 'touchEnd',
      touchPoints: [...this.down].map(([i, p]) => ({ x: p.x, y: p.y, id: i })),
    });
  }
  async tap(p, id = 99) {
    await this.press(id, p);
    await new Promise((r) => setTimeout(r, 120));
    await this.lift(id);
  }
}

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// The page hidden or shown as a phone does when the player switches apps.
const setHidden = (page, hidden) => page.evaluate((hidden) => {
  Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
  Object.defineProperty(document, 'visibilityState', { value: hidden ? 'hidden' : 'visible', configurable: true });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

async function openGame(t, query = '', options = {}) {
  const page = await openPhonePage(browser, server.url + query, options);
  page.on('console', (m) => { if (process.env.TOPDOWN_WEB_LOG) console.log('page:', m.text()); });
  t.after(() => page.close());
  return page;
}

test('a phone plays a match by touch, and the profile outlives a reload', { timeout: 240000 }, async (t) => {
  // An autopilot match earns the first experience and saves it, in the
  // browser's storage; the hits it takes shake the phone.
  const page = await openGame(t, '?arg=--autopilot&arg=--match-seconds&arg=30', {
    before: () => {
      window.vibrations = [];
      Object.defineProperty(navigator, 'vibrate', { value: (ms) => { window.vibrations.push(ms); return true; } });
    },
  });
  await until(page, 'the autopilot match', (s) => s.match === 'Started');
  const earned = await until(page, 'experience from the match', (s) => s.scene === 'Menu' || (s.experience ?? 0) > 0, 120000);
  await page.waitForFunction(() => window.vibrations.length > 0, { timeout: 60000 });
  const shaken = await page.evaluate(() => window.vibrations);
  assert.ok(shaken.every((ms) => ms > 0), `vibrations of ${shaken} ms`);
  await pause(1500);  // the save and its flush to IndexedDB
  const saved = (await probe(page)).experience;
  assert.ok(saved > 0, `the autopilot earned nothing: ${JSON.stringify(earned)}`);

  // Reload: the menu shows the same experience.
  await page.goto(server.url, { waitUntil: 'domcontentloaded' });
  const menu = await until(page, 'the menu after the reload', (s) => s.scene === 'Menu');
  assert.equal(menu.experience, saved, 'the profile came back from IndexedDB');
  await pause(1500);
  await screenshot(page, 'web-menu');

  const session = await page.createCDPSession();
  const fingers = new Fingers(session);
  await fingers.tap(await centreOf(page, 'PlayButton'));
  const start = await until(page, 'the match after tapping Play', (s) => s.match === 'Started' && s.player);
  assert.equal(start.player.touchControls, true, 'a touch device plays with the touch controls');

  // The left stick moves the player.
  const stick = await centreOf(page, 'MoveStick');
  await fingers.press(1, stick);
  await fingers.move(1, { x: stick.x + 40, y: stick.y - 20 });
  await pause(1500);
  const moved = await probe(page);
  const distance = Math.hypot(moved.player.x - start.player.x, moved.player.z - start.player.z);
  assert.ok(distance > 1, `the player moved ${distance.toFixed(2)} m`);

  // The right stick, with the left still held, aims and fires: the magazine drops.
  const before = moved.player.rounds;
  const aim = { x: 844 * 0.75, y: 390 * 0.55 };
  await fingers.press(2, aim);
  await fingers.move(2, { x: aim.x + 50, y: aim.y });
  await pause(1200);
  await screenshot(page, 'web-match-sticks');
  const fired = await probe(page);
  await fingers.lift(2);
  await fingers.lift(1);
  assert.ok(fired.player.rounds < before, `the magazine went from ${before} to ${fired.player.rounds}`);

  // A hidden page pauses the match, and showing it again resumes it.
  await setHidden(page, true);
  await until(page, 'the pause of a hidden page', (s) => s.match === 'Paused', 10000);
  await setHidden(page, false);
  await until(page, 'the match again when shown', (s) => s.match === 'Started', 10000);

  // The pause button pauses; hiding and showing the page keeps the player's pause.
  await fingers.tap(await centreOf(page, 'PauseButton'));
  const paused = await until(page, 'the pause', (s) => s.match === 'Paused', 10000);
  await screenshot(page, 'web-pause');
  await setHidden(page, true);
  await pause(300);
  await setHidden(page, false);
  await pause(500);
  assert.equal((await probe(page)).match, 'Paused', 'the player paused it: showing the page does not resume');

  // Reloading in the middle of the match loses none of the profile.
  await pause(500);
  await page.goto(server.url, { waitUntil: 'domcontentloaded' });
  const after = await until(page, 'the menu after the second reload', (s) => s.scene === 'Menu');
  assert.equal(after.experience, paused.experience, 'the experience is what it was before the reload');
});

test('turning the phone keeps the layout', { timeout: 120000 }, async (t) => {
  const page = await openGame(t);
  await until(page, 'the menu', (s) => s.scene === 'Menu');
  for (const size of [{ width: 390, height: 844 }, { width: 915, height: 412 }, { width: 844, height: 390 }]) {
    await turnPhone(page, size);
    await pause(1200);
    const canvas = await page.$eval('#canvas', (c) => ({ width: c.width, height: c.height }));
    assert.deepEqual(canvas, { width: size.width * 2, height: size.height * 2 }, 'the picture follows the screen');
    const play = await centreOf(page, 'PlayButton');
    assert.ok(play.x > 0 && play.x < size.width && play.y > 0 && play.y < size.height,
      `Play at ${JSON.stringify(play)} lies on a ${size.width}x${size.height} screen`);
    if (size.height > size.width) await screenshot(page, 'web-portrait');
  }
});

test("the player's name is typed on the phone's keyboard and kept", { timeout: 120000 }, async (t) => {
  const page = await openGame(t);
  await until(page, 'the menu', (s) => s.scene === 'Menu');
  const fingers = new Fingers(await page.createCDPSession());
  await fingers.tap(await centreOf(page, 'NameField'));
  // The page's own text box takes the focus, so a phone brings up its keyboard.
  await page.waitForFunction(() => document.activeElement && document.activeElement.tagName === 'INPUT', { timeout: 5000 });
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
  await page.keyboard.press('Backspace');
  await page.keyboard.type('Ada');
  await page.keyboard.press('Enter');
  await until(page, 'the new name', (s) => s.name === 'Ada', 10000);
  await pause(1000);
  await page.goto(server.url, { waitUntil: 'domcontentloaded' });
  const again = await until(page, 'the menu after a reload', (s) => s.scene === 'Menu');
  assert.equal(again.name, 'Ada', 'the name outlives the reload');
});

test('the store opens by a tap at phone size', { timeout: 120000 }, async (t) => {
  const page = await openGame(t);
  await until(page, 'the menu', (s) => s.scene === 'Menu');
  const fingers = new Fingers(await page.createCDPSession());
  await fingers.tap(await centreOf(page, 'WeaponsButton'));
  await pause(1500);
  const back = await centreOf(page, 'BackButton');
  assert.ok(back.x > 0, 'the store screen has a back button');
  await screenshot(page, 'web-store');
  await fingers.tap(back);
  await pause(800);
  await centreOf(page, 'PlayButton');  // the main view is back
});

test("the game's sound waits for the first touch, as a phone's browser asks", { timeout: 120000 }, async (t) => {
  const strict = await launchBrowser({ args: ['--autoplay-policy=document-user-activation-required'] });
  t.after(() => strict.close());
  const page = await openPhonePage(strict, server.url);
  // Read through the protocol without a user gesture (puppeteer's evaluate
  // counts as one, and would let the sound start by itself).
  const session = await page.createCDPSession();
  const quietly = async (expression) =>
    (await session.send('Runtime.evaluate', { expression, returnByValue: true })).result.value;
  const sound = 'window.Module && Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"';
  const end = Date.now() + 60000;
  while ((await quietly(sound)) === 'none' && Date.now() < end) await pause(200);
  await pause(1000);
  assert.equal(await quietly(sound), 'suspended', 'no sound before the player touches the page');
  await new Fingers(session).tap({ x: 600, y: 300 });
  await pause(500);
  assert.equal(await quietly(sound), 'running', 'the first touch starts the sound');
});
