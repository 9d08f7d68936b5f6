// Helpers for driving the game's web page in headless Chromium: a small
// static file server on 127.0.0.1, the browser, a phone-sized page and
// screenshots. The page tests use them with the page probe; tests of the
// real game's build use them the same way with another `root`.
import { createServer } from 'node:http';
import { mkdtempSync, rmSync, mkdirSync, statSync, createReadStream } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.png': 'image/png',
};

// Serves `root` on a free port of 127.0.0.1. `missing`: file names answered
// with 404 (a failed download); `slow`: {'.data': ms} spreads a file of that
// extension over about that long, in 16 pieces (a slow connection).
// `requests` lists every path asked for.
export async function startServer({ root, missing = [], slow = {} }) {
  const requests = [];
  const server = createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const name = decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname);
    requests.push(name);
    const file = path.join(root, path.normalize(name));
    let size = -1;
    try {
      if (file.startsWith(path.resolve(root)) && statSync(file).isFile()) size = statSync(file).size;
    } catch {}
    if (size < 0 || missing.includes(path.basename(name))) {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found');
      return;
    }
    const ext = path.extname(file);
    res.writeHead(200, {
      'Content-Type': TYPES[ext] || 'application/octet-stream',
      'Content-Length': size,
      'Cache-Control': 'no-store',
    });
    const spread = slow[ext];
    if (!spread) {
      createReadStream(file).pipe(res);
      return;
    }
    const piece = Math.ceil(size / 16);
    let sent = 0;
    const stream = createReadStream(file, { highWaterMark: piece });
    stream.on('data', (chunk) => {
      stream.pause();
      res.write(chunk);
      sent += chunk.length;
      setTimeout(() => stream.resume(), sent < size ? spread / 16 : 0);
    });
    stream.on('end', () => res.end());
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    requests,
    close: () => new Promise((resolve) => {
      server.closeAllConnections();
      server.close(resolve);
    }),
  };
}

// Headless Chromium on a fresh profile (removed by close()). `args` adds
// switches, such as an autoplay policy.
export async function launchBrowser({ args = [] } = {}) {
  const profile = mkdtempSync(path.join(tmpdir(), 'topdown-chromium-'));
  const switches = [
    '--headless=new',
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    `--user-data-dir=${profile}`,
    ...args,
  ];
  if (process.getuid?.() === 0) switches.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: switches,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

export const LANDSCAPE = { width: 844, height: 390 };
export const PORTRAIT = { width: 390, height: 844 };

// A phone's page: 844x390 CSS px by default, a pixel ratio of 2, touch.
// `before` runs in the page before any of its scripts (to take features away).
export async function openPhonePage(browser, url, { size = LANDSCAPE, before, beforeArg } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ ...size, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.errors = errors;
  if (before) await page.evaluateOnNewDocument(before, beforeArg);
  if (url) await page.goto(url, { waitUntil: 'domcontentloaded' });
  return page;
}

// Turns the phone: the viewport changes as the browser's does.
export async function turnPhone(page, size) {
  await page.setViewport({ ...size, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
}

export const SCREENSHOTS = process.env.TOPDOWN_WEB_SCREENSHOTS ||
  path.resolve(path.dirname(new URL(import.meta.url).pathname), '../../build-web-page/screenshots');

export async function screenshot(page, name) {
  mkdirSync(SCREENSHOTS, { recursive: true });
  const file = path.join(SCREENSHOTS, `${name}.png`);
  await page.screenshot({ path: file });
  return file;
}

// Whether an element is shown (laid out with a size, not display: none).
export function shown(page, selector) {
  return page.$eval(selector, (e) => {
    const r = e.getBoundingClientRect();
    return getComputedStyle(e).display !== 'none' && r.width > 0 && r.height > 0;
  }).catch(() => false);
}

export function waitForProbe(page, predicate = 'window.probe && window.probe.frames > 2', timeout = 30000) {
  return page.waitForFunction(predicate, { timeout, polling: 50 });
}
