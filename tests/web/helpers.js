// What the browser tests and the web benchmark share: Debian's chromium started headless through
// puppeteer-core, the page served from build-web/, the page's canvas read by colour, its trace, and
// the desktop program run beside it.
'use strict';
const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('../../scripts/web-server.js');

const ROOT = path.resolve(__dirname, '../..');

// The chromium to drive: $VOLANTOR_CHROMIUM, else the first of these on PATH; null when none.
function findChromium() {
  if (process.env.VOLANTOR_CHROMIUM) return process.env.VOLANTOR_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    const r = spawnSync('sh', ['-c', 'command -v ' + name], { encoding: 'utf8' });
    if (r.status === 0 && r.stdout.trim()) return r.stdout.trim();
  }
  return null;
}

// A headless chromium of its own (a new, empty profile, removed by close()). This machine's
// network is closed: chromium's background connections are turned off. Its sandbox cannot start
// as root, so only then is it turned off.
async function launch(chromium, options = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'volantor-chromium-'));
  const args = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows', '--window-size=' + (options.width || 960) + ',' + (options.height || 760)];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, args, userDataDir: profile,
    defaultViewport: { width: options.width || 960, height: options.height || 760 }, headless: true });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// build-web/ on a free port of 127.0.0.1, with extra folders below their prefixes.
async function servePage(mounts = {}) {
  const server = await serve(path.join(ROOT, 'build-web'), 0, mounts);
  return { server, base: 'http://127.0.0.1:' + server.address().port + '/' };
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls until test() is true; fails with what it waited for after timeoutMs.
async function until(what, test, timeoutMs = 20000, everyMs = 100) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    if (await test()) return;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await sleep(everyMs);
  }
}

// The page's palette colours the tests look for.
const YELLOW = [0xff, 0xff, 0x55], LIGHT_BLUE = [0x55, 0x55, 0xff], WHITE = [0xff, 0xff, 0xff];

// How many canvas pixels of the colour lie on the page's rectangle (x0, y0)-(x1, y1) of the
// 640 x 350 page, found through the 4:3 area the page fills in the canvas.
async function countColour(page, [x0, y0, x1, y1], rgb) {
  return page.evaluate((box, rgb) => {
    const c = document.getElementById('screen');
    const w = c.width, h = c.height;
    let aw = w, ah = Math.floor(w * 3 / 4);
    if (ah > h) { ah = h; aw = Math.floor(h * 4 / 3); }
    const ax = Math.floor((w - aw) / 2), ay = Math.floor((h - ah) / 2);
    const left = ax + Math.floor(box[0] * aw / 640), top = ay + Math.floor(box[1] * ah / 350);
    const right = ax + Math.ceil(box[2] * aw / 640), bottom = ay + Math.ceil(box[3] * ah / 350);
    const data = c.getContext('2d').getImageData(left, top, right - left, bottom - top).data;
    let n = 0;
    for (let i = 0; i < data.length; i += 4)
      if (data[i] === rgb[0] && data[i + 1] === rgb[1] && data[i + 2] === rgb[2]) ++n;
    return n;
  }, [x0, y0, x1, y1], rgb);
}

// The top menu: the title "Volantor" in yellow at (50, 50) and the four entries below the
// highlighted "Fly" in light blue.
async function showsTopMenu(page) {
  return (await countColour(page, [45, 45, 230, 75], YELLOW)) > 150 &&
         (await countColour(page, [95, 120, 300, 215], LIGHT_BLUE)) > 300;
}

// A key pressed and let go, then time for the program's menus to take it alone.
async function tap(page, code, afterMs = 250) {
  await page.keyboard.press(code, { delay: 60 });
  await sleep(afterMs);
}

// The rows of a trace as objects of numbers, and the text's lines (for byte comparisons).
// Comment lines ("# model TRAINER", where the flown model is named) are left out.
function parseTrace(text) {
  const lines = text.split('\n').filter((l) => l.length > 0 && !l.startsWith('#'));
  if (lines.length === 0) return [];
  const names = lines[0].split(',');
  return lines.slice(1).map((line) => {
    const v = line.split(',').map(Number);
    const row = {};
    names.forEach((n, i) => { row[n] = v[i]; });
    return row;
  });
}

// The page's trace so far, as rows.
async function traceRows(page) {
  return parseTrace(await page.evaluate(() => volantor.trace()));
}

// Two traces compared value by value: each within a relative 1e-4 or an absolute 1e-6, whichever
// is larger. The largest differences, and the first row and column beyond the tolerance. Columns
// named in `ignore` are left out.
function compareTraces(a, b, ignore = []) {
  const ra = parseTrace(a), rb = parseTrace(b);
  const result = { rows: [ra.length, rb.length], identical: a === b, maxAbs: 0, maxRel: 0, first: null, ignore };
  if (ra.length !== rb.length || ra.length === 0) {
    result.first = 'the traces have ' + ra.length + ' and ' + rb.length + ' rows';
    return result;
  }
  const comments = (t) => t.split('\n').filter((l) => l.startsWith('#')).join('\n');
  if (comments(a) !== comments(b)) {
    result.first = 'the traces name other models: ' + JSON.stringify(comments(a)) + ' and ' + JSON.stringify(comments(b));
    return result;
  }
  for (let i = 0; i < ra.length; ++i)
    for (const name of Object.keys(ra[i]).filter((n) => !ignore.includes(n))) {
      const x = ra[i][name], y = rb[i][name];
      const diff = Math.abs(x - y);
      const scale = Math.max(Math.abs(x), Math.abs(y));
      result.maxAbs = Math.max(result.maxAbs, diff);
      if (scale > 0) result.maxRel = Math.max(result.maxRel, diff / scale);
      if (!(diff <= Math.max(1e-4 * scale, 1e-6)) && !result.first)
        result.first = 'row ' + (i + 1) + ' ' + name + ': ' + x + ' and ' + y;
    }
  return result;
}

// The desktop program (build/volantor), headless, in a folder of its own with its own
// configuration and state folders; returns its status and output.
function runNative(args, workDir) {
  const program = path.join(ROOT, 'build', 'volantor');
  fs.mkdirSync(workDir, { recursive: true });
  const env = Object.assign({}, process.env, {
    XDG_CONFIG_HOME: path.join(workDir, 'config'), XDG_STATE_HOME: path.join(workDir, 'state'),
    XDG_DATA_HOME: path.join(workDir, 'share'),
  });
  const r = spawnSync(program, ['--headless', '--data', path.join(ROOT, 'data'), ...args],
    { cwd: workDir, env, encoding: 'utf8', timeout: 120000 });
  return { status: r.status, out: r.stdout, err: r.stderr };
}

// With $VOLANTOR_WEB_SHOTS set to a folder, the page as the pilot sees it, written there as NAME.png
// (for a look at what a test saw); nothing otherwise.
async function shot(page, name) {
  const dir = process.env.VOLANTOR_WEB_SHOTS;
  if (dir) await page.screenshot({ path: path.join(dir, name + '.png') });
}

// "Save flight" clicked: waits for the download into `downloads` (a folder of the page's
// downloads, empty of journals before) to hold the whole flight recorder's journal; returns its text.
async function saveFlight(page, downloads) {
  const stored = await page.evaluate(() => volantor.readFile(volantor.flightRecorderPath()));
  if (stored === null) throw new Error('the page has recorded no flight');
  const before = new Set(fs.readdirSync(downloads));
  await page.click('#save');
  let saved = null;
  await until('the download', () => {
    const files = fs.readdirSync(downloads).filter((f) => f.endsWith('.journal') && !before.has(f));
    if (files.length === 1) saved = path.join(downloads, files[0]);
    return saved !== null;
  });
  await until('the whole download', () => fs.readFileSync(saved, 'utf8') === stored, 5000);
  return stored;
}

// A journal of the page's replayed by the desktop program in `workDir`: its trace compared with the
// page's (compareTraces); throws when the replay fails, warns, or the traces differ.
function replayOnDesktop(journal, pageTrace, workDir) {
  fs.mkdirSync(workDir, { recursive: true });
  fs.writeFileSync(path.join(workDir, 'page.journal'), journal);
  const r = runNative(['--replay', 'page.journal', '--trace', 'native.csv'], workDir);
  if (r.status !== 0) throw new Error('the desktop replay ended with ' + r.status + ': ' + r.err);
  if (/warning|another version|other data/i.test(r.err)) throw new Error('the desktop warns: ' + r.err);
  const cmp = compareTraces(pageTrace, fs.readFileSync(path.join(workDir, 'native.csv'), 'utf8'));
  if (cmp.first) throw new Error(cmp.first);
  return cmp;
}

// The first start's calibration, once its first pages are up, answered as a pilot with no
// joystick does: Return twice.
async function answerCalibration(page) {
  await until('the first pages', () => page.evaluate(() => volantor.presents > 10));
  await tap(page, 'Enter', 400); // centre
  await tap(page, 'Enter', 400); // the extremes
}

// A group's page served and opened: c.server, c.base, c.page, and c.pageError, the page's last
// uncaught error.
async function openGroupPage(c) {
  const { server, base } = await servePage();
  c.server = server;
  c.base = base;
  c.page = await c.browser.newPage();
  c.page.on('pageerror', (e) => { c.pageError = e.message; });
}

// How a desktop replay's trace compared with the page's, for a test's note.
function howReplayed(cmp) {
  return cmp.rows[0] + ' frames replayed by the desktop: ' +
         (cmp.identical ? 'byte-identical trace' : 'largest difference ' + cmp.maxAbs.toExponential(2));
}

// "Exit Simulator" from the top menu, `ups` entries above it from the cursor; waits for the run's
// end, which must be a good one.
async function exitSimulator(page, ups) {
  for (let i = 0; i < ups; ++i) await tap(page, 'ArrowUp');
  await tap(page, 'Enter');
  await until('the end of the run', () => page.evaluate(() => volantor.ended));
  const status = await page.evaluate(() => volantor.status);
  if (status !== 0) throw new Error('the run ended with status ' + status);
}

module.exports = {
  ROOT, findChromium, launch, servePage, sleep, until, countColour, showsTopMenu, tap, parseTrace, traceRows,
  compareTraces, runNative, shot, saveFlight, replayOnDesktop, answerCalibration, openGroupPage, howReplayed,
  exitSimulator, YELLOW, LIGHT_BLUE, WHITE,
};
