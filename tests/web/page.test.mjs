// The game's web page (web/shell.html with the web/*.js pre-js files) in
// headless Chromium at phone size, with the page probe standing in for the
// game. Build the probe first: tests/web/build-probe.sh (emcc); then
// `npm ci && node --test` in this folder. Screenshots go to
// build-web-page/screenshots/.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import path from 'node:path';
import {
  startServer, launchBrowser, openPhonePage, turnPhone, screenshot, shown, waitForProbe, PORTRAIT, LANDSCAPE,
} from './browser.mjs';

const ROOT = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../build-web-page');
const STORAGE_WARNING = 'Progress cannot be saved in this browser (private mode or storage full): play goes on.';
const built = existsSync(path.join(ROOT, 'index.html'));

let browser;
before(async () => {
  if (built) browser = await launchBrowser({ args: ['--autoplay-policy=document-user-activation-required'] });
});
after(async () => {
  if (browser) await browser.close();
});

// One server per test, closed with it.
async function serve(t, options = {}) {
  const server = await startServer({ root: ROOT, ...options });
  t.after(server.close);
  return server;
}

async function phonePage(t, url, options) {
  const page = await openPhonePage(browser, url, options);
  t.after(() => page.close());
  return page;
}

const text = (page, selector) => page.$eval(selector, (e) => e.textContent.trim());

test('the page', async (t) => {
  assert.ok(built, `${ROOT}/index.html is missing: build the stand-in first (tests/web/build-probe.sh)`);
  await t.test('shows the download progress, then the canvas at the pixel ratio', async (t) => {
    const server = await serve(t, { slow: { '.data': 2500 } });
    const page = await phonePage(t, server.url);
    // Part of the 3 MB file is in: the bar stands between empty and full.
    await page.waitForFunction(() => {
      const v = Number(document.getElementById('progress').getAttribute('aria-valuenow'));
      return v > 0 && v < 100;
    }, { timeout: 15000, polling: 20 });
    assert.ok(await shown(page, '#loading'));
    await screenshot(page, 'loading');

    await waitForProbe(page);
    assert.equal(await shown(page, '#loading'), false);
    assert.equal(await shown(page, '#message'), false);
    const probe = await page.evaluate(() => window.probe);
    assert.equal(probe.webgl2, 1);
    assert.equal(probe.assetBytes, 3 * 1024 * 1024);
    // 844x390 CSS px at a ratio of 2, and the program draws into all of it.
    assert.deepEqual(await page.$eval('#canvas', (c) => [c.width, c.height, c.clientWidth, c.clientHeight]),
                     [1688, 780, 844, 390]);
    assert.deepEqual([probe.drawingWidth, probe.drawingHeight], [1688, 780]);
    const button = await page.$eval('#fullscreen', (b) => [b.offsetWidth, b.offsetHeight]);
    assert.ok(button[0] >= 44 && button[1] >= 44, `fullscreen button ${button}`);
    assert.equal(await shown(page, '#rotate'), false);
    assert.deepEqual(page.errors, []);
    await screenshot(page, 'running');
    // The button takes the page to full screen and steps aside there.
    // The page hears of full screen by its change event, a frame or more
    // after the element is set: wait for both (a timeout fails the test).
    await page.click('#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement === document.documentElement &&
                               getComputedStyle(document.getElementById('fullscreen')).display === 'none',
                               { timeout: 5000 });
    assert.equal(await shown(page, '#fullscreen'), false);
  });

  await t.test('without WebGL 2 it says so and downloads nothing of the game', async (t) => {
    const server = await serve(t);
    const page = await phonePage(t, server.url, {
      before: () => {
        const getContext = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
          return type === 'webgl2' ? null : getContext.call(this, type, ...rest);
        };
      },
    });
    await page.waitForSelector('#message', { visible: true, timeout: 10000 });
    assert.match(await text(page, '#message-text'), /This game needs WebGL 2, which this browser does not offer\./);
    assert.equal(await shown(page, '#loading'), false);
    await new Promise((r) => setTimeout(r, 300));
    assert.deepEqual(server.requests.filter((r) => /\.(js|wasm|data)$/.test(r)), []);
    await screenshot(page, 'no-webgl2');
  });

  await t.test('a file that does not download shows the failure on the page', async (t) => {
    for (const missing of ['index.wasm', 'index.data', 'index.js']) {
      await t.test(missing, async (t) => {
        const server = await serve(t, { missing: [missing] });
        const page = await phonePage(t, server.url);
        await page.waitForSelector('#message', { visible: true, timeout: 20000 });
        assert.equal(await text(page, '#message-title'), 'The game could not be loaded');
        assert.match(await text(page, '#message-text'), /Downloading the game failed/);
        assert.equal(await shown(page, '#loading'), false);
        assert.equal(await page.evaluate(() => !!(window.probe && window.probe.frames)), false);
        if (missing === 'index.wasm') await screenshot(page, 'download-failed');
      });
    }
  });

  await t.test('blocked storage gives one warning and the game plays on from memory', async (t) => {
    const blockers = {
      'open throws': () => {
        IDBFactory.prototype.open = function () { throw new DOMException('blocked', 'InvalidStateError'); };
      },
      'open fails': () => {
        IDBFactory.prototype.open = function () {
          const request = { result: undefined, error: new DOMException('no space', 'QuotaExceededError') };
          setTimeout(() => request.onerror && request.onerror({ target: request, preventDefault() {} }), 10);
          return request;
        };
      },
      'no IndexedDB': () => {
        Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
      },
    };
    for (const [name, block] of Object.entries(blockers)) {
      await t.test(name, async (t) => {
        const server = await serve(t);
        const page = await phonePage(t, server.url, { before: block });
        await waitForProbe(page);
        assert.equal(await text(page, '#storage-warning-text'), STORAGE_WARNING);
        assert.ok(await shown(page, '#storage-warning'));
        assert.equal(await shown(page, '#message'), false);
        const probe = await page.evaluate(() => window.probe);
        assert.deepEqual([probe.persistent, probe.saved, probe.visits], [0, 1, 1]);
        if (name === 'open throws') await screenshot(page, 'storage-warning');
      });
    }
  });

  await t.test('a save that IndexedDB refuses warns once; the next saves still try', async (t) => {
    const server = await serve(t);
    const page = await phonePage(t, server.url);
    await waitForProbe(page);
    await page.waitForFunction(() => !Module.topdownStorage.busy());
    assert.equal(await shown(page, '#storage-warning'), false);
    await page.evaluate(() => {
      IDBObjectStore.prototype.put = function () { throw new DOMException('full', 'QuotaExceededError'); };
    });
    const flushed = () => page.evaluate(() => Module.topdownStorage.flushes());
    const before = await flushed();
    assert.equal(await page.evaluate(() => Module.ccall('probe_save', 'number', ['string', 'string'], ['a.txt', 'x'])), 1);
    await page.waitForSelector('#storage-warning', { visible: true, timeout: 10000 });
    await page.click('#storage-warning-close');
    await page.evaluate(() => Module.ccall('probe_save', 'number', ['string', 'string'], ['b.txt', 'y']));
    await page.waitForFunction((n) => Module.topdownStorage.flushes() >= n + 2, {}, before);
    assert.equal(await shown(page, '#storage-warning'), false);
  });

  await t.test('saves outlive a reload, and saves made during a sync reach IndexedDB too', async (t) => {
    const server = await serve(t);
    const page = await phonePage(t, server.url);
    await waitForProbe(page);
    assert.equal(await page.evaluate(() => window.probe.persistent), 1);
    const first = await page.evaluate(() => window.probe.visits);
    // Three saves at once: one sync runs, the others wait for one more pass.
    await page.evaluate(() => {
      for (const [name, value] of [['a.txt', '1'], ['b.txt', '2'], ['c.txt', '3']])
        Module.ccall('probe_save', 'number', ['string', 'string'], [name, value]);
    });
    await page.waitForFunction(() => !Module.topdownStorage.busy());
    await page.reload({ waitUntil: 'domcontentloaded' });
    await waitForProbe(page);
    assert.equal(await page.evaluate(() => window.probe.visits), first + 1);
    const files = await page.evaluate(() => ['a.txt', 'b.txt', 'c.txt'].map(
      (n) => FS.analyzePath('/persistent/topdown/' + n).exists ? FS.readFile('/persistent/topdown/' + n, { encoding: 'utf8' }) : null));
    assert.deepEqual(files, ['1', '2', '3']);
    assert.equal(await shown(page, '#storage-warning'), false);
  });

  await t.test('held upright it asks to turn the phone; turned, the canvas follows', async (t) => {
    const server = await serve(t);
    const page = await phonePage(t, server.url, { size: PORTRAIT });
    await waitForProbe(page);
    assert.ok(await shown(page, '#rotate'));
    assert.equal(await text(page, '#rotate'), 'Turn your phone sideways');
    await screenshot(page, 'rotate-hint');
    await turnPhone(page, LANDSCAPE);
    await page.waitForFunction(() => window.probe.drawingWidth === 1688 && window.probe.drawingHeight === 780);
    assert.equal(await shown(page, '#rotate'), false);
    await turnPhone(page, PORTRAIT);
    await page.waitForFunction(() => window.probe.drawingWidth === 780 && window.probe.drawingHeight === 1688);
    assert.ok(await shown(page, '#rotate'));
  });

  await t.test('the first touch starts the sound; a hidden page is silent and tells the game', async (t) => {
    const server = await serve(t);
    // Nothing may touch the page before the contexts are made: puppeteer's
    // evaluate counts as a gesture. The page's own timer makes them and says so.
    const page = await openPhonePage(browser, null, {
      before: () => {
        const untracked = AudioContext; // made before the page's script, as SDL2's might be
        const wait = setInterval(() => {
          if (!window.Module || !Module.topdownAudio) return;
          clearInterval(wait);
          Module.SDL2 = { audioContext: new untracked() };
          window.madeByGame = new AudioContext();
          console.log('audio-made ' + Module.topdownAudio.contexts().map((c) => c.state).join(' '));
        }, 5);
      },
    });
    t.after(() => page.close());
    const made = new Promise((resolve) => page.on('console', (m) => m.text().startsWith('audio-made') && resolve(m.text())));
    await page.goto(server.url, { waitUntil: 'domcontentloaded' });
    assert.equal(await made, 'audio-made suspended suspended');
    await waitForProbe(page);
    assert.equal(await page.evaluate(() => Module.topdownAudio.waitingForGesture()), true);
    await page.touchscreen.tap(400, 200);
    await page.waitForFunction(() => Module.topdownAudio.contexts().every((c) => c.state === 'running'));
    await page.waitForFunction(() => !Module.topdownAudio.waitingForGesture());

    const setHidden = (hidden) => page.evaluate((hidden) => {
      Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: hidden ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    await page.waitForFunction(() => Module.topdownAudio.contexts().every((c) => c.state === 'suspended'));
    await setHidden(false);
    await page.waitForFunction(() => Module.topdownAudio.contexts().every((c) => c.state === 'running'));
    // The game heard it at once, not at its next frame.
    assert.deepEqual(await page.evaluate(() => window.probe.visibility), ['hidden', 'shown']);
  });

  await t.test("the name field brings up the phone's keyboard over it and takes what is typed", async (t) => {
    const server = await serve(t);
    const page = await phonePage(t, server.url);
    await waitForProbe(page);
    await page.evaluate(() => {
      window.keysSeenByGame = 0;
      window.addEventListener('keydown', () => window.keysSeenByGame++);
      Module._probe_open_text(100, 300, 400, 60);
    });
    // Over the field: drawing-buffer pixels (origin bottom-left) halved into CSS px.
    const box = await page.$eval('#topdown-text-input', (e) => {
      const r = e.getBoundingClientRect();
      return [r.left, r.top, r.width, r.height, document.activeElement === e];
    });
    assert.deepEqual(box, [50, 210, 200, 30, true]);
    await page.keyboard.type('Zoë');
    await page.waitForFunction(() => window.probe.typed === 'PlayerZoë');
    await page.keyboard.press('Backspace');
    await page.waitForFunction(() => window.probe.typed === 'PlayerZo');
    await screenshot(page, 'keyboard');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => (window.probe.edits || []).length === 1);
    assert.equal(await shown(page, '#topdown-text-input'), false);
    assert.equal(await page.evaluate(() => window.keysSeenByGame), 0);
  });
});
