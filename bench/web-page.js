#!/usr/bin/env node
// The page's size and speed in a browser (the web build in build-web/, Debian's chromium headless
// through tests/web's puppeteer-core): what a pilot downloads, the time from opening the page to
// its first top-menu frame, and the CPU that 30 s of flight at 60 Hz take. It drives a browser in
// real time, so it is a script of figures, not a test and not a Google Benchmark program.
//   node bench/web-page.js [SECONDS]     (the flight's length, default 30)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { execFileSync } = require('child_process');
const h = require('../tests/web/helpers.js');

const FILES = ['index.html', 'volantor-page.js', 'volantor.js', 'volantor.wasm', 'volantor.data'];
const LOADS = 5;

// The CPU seconds so far of a process and every process below it (/proc, Linux).
function treeCpuSeconds(rootPid) {
  const tick = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }).trim());
  const stats = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const text = fs.readFileSync('/proc/' + entry + '/stat', 'utf8');
      const f = text.slice(text.lastIndexOf(')') + 2).split(' ');
      stats.set(Number(entry), { ppid: Number(f[1]), cpu: (Number(f[11]) + Number(f[12])) / tick });
    } catch (e) {
      // gone meanwhile
    }
  }
  let total = 0;
  const below = (pid) => {
    total += stats.get(pid) ? stats.get(pid).cpu : 0;
    for (const [child, s] of stats) if (s.ppid === pid) below(child);
  };
  below(rootPid);
  return total;
}

// Marks the first present whose picture shows the top menu's yellow title (read from the
// pixels the page is about to show, so no polling delay is measured).
function menuWatch() {
  window.volantorFirstMenuMs = null;
  window.volantorPresentHook = (image) => {
    if (window.volantorFirstMenuMs !== null) return;
    const w = image.width, h = image.height;
    let aw = w, ah = Math.floor(w * 3 / 4);
    if (ah > h) { ah = h; aw = Math.floor(h * 4 / 3); }
    const ax = Math.floor((w - aw) / 2), ay = Math.floor((h - ah) / 2);
    let yellow = 0;
    for (let y = Math.floor(45 * ah / 350); y < Math.ceil(75 * ah / 350); ++y)
      for (let x = Math.floor(45 * aw / 640); x < Math.ceil(230 * aw / 640); ++x) {
        const i = ((ay + y) * w + ax + x) * 4;
        if (image.data[i] === 255 && image.data[i + 1] === 255 && image.data[i + 2] === 85) ++yellow;
      }
    if (yellow > 150) window.volantorFirstMenuMs = performance.now();
  };
}

async function main() {
  const seconds = Number(process.argv[2] || 30);
  const chromium = h.findChromium();
  if (!chromium || !fs.existsSync(path.join(h.ROOT, 'build-web/volantor.wasm'))) {
    console.error('web-page.js needs chromium and the web build (scripts/web --build-only)');
    return 1;
  }
  console.log('The page\'s download (build-web/):');
  let raw = 0, packed = 0;
  for (const name of FILES) {
    const bytes = fs.readFileSync(path.join(h.ROOT, 'build-web', name));
    const gz = zlib.gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    packed += gz;
    console.log('  ' + name.padEnd(18) + String(bytes.length).padStart(9) + ' bytes, ' + String(gz).padStart(8) + ' gzipped');
  }
  console.log('  ' + 'in all'.padEnd(18) + String(raw).padStart(9) + ' bytes, ' + String(packed).padStart(8) + ' gzipped');

  const { server, base } = await h.servePage();
  const browser = await h.launch(chromium);
  try {
    // The first start's calibration once, so that the loads measured come straight to the menu.
    const first = await browser.newPage();
    await first.goto(base);
    await h.until('the calibration', () => first.evaluate(() => volantor.presents > 10));
    await h.tap(first, 'Enter', 400);
    await h.tap(first, 'Enter', 400);
    await h.until('the top menu', () => h.showsTopMenu(first));
    await first.evaluate(() => volantor.keepStorage());
    await first.close();

    const times = [];
    let page = null;
    for (let i = 0; i < LOADS; ++i) {
      if (page) await page.close();
      page = await browser.newPage();
      await page.evaluateOnNewDocument(menuWatch);
      await page.goto(base);
      await h.until('the top menu', () => page.evaluate(() => window.volantorFirstMenuMs !== null), 30000, 20);
      times.push(await page.evaluate(() => window.volantorFirstMenuMs));
    }
    times.sort((a, b) => a - b);
    console.log('Opening the page to its first top-menu frame, ' + LOADS + ' loads from 127.0.0.1: median ' +
      times[Math.floor(LOADS / 2)].toFixed(0) + ' ms (' + times[0].toFixed(0) + '-' + times[LOADS - 1].toFixed(0) + ')');

    // A flight: Escape, full throttle to take off, then 60 %.
    await h.tap(page, 'Escape', 500);
    await page.keyboard.down('KeyQ');
    await h.sleep(1500);
    await page.keyboard.up('KeyQ');
    const cdp = await page.createCDPSession();
    await cdp.send('Performance.enable');
    const metric = async () => {
      const m = (await cdp.send('Performance.getMetrics')).metrics;
      return Object.fromEntries(m.map((x) => [x.name, x.value]));
    };
    const pid = browser.process().pid;
    const cpu0 = treeCpuSeconds(pid), m0 = await metric(), p0 = await page.evaluate(() => volantor.presents);
    const t0 = Date.now();
    await h.sleep(seconds * 1000);
    const cpu1 = treeCpuSeconds(pid), m1 = await metric(), p1 = await page.evaluate(() => volantor.presents);
    const wall = (Date.now() - t0) / 1000;
    const frames = p1 - p0;
    console.log(seconds + ' s of flight at ' + (frames / wall).toFixed(1) + ' frames a second:');
    console.log('  the whole browser (every chromium process): ' + ((cpu1 - cpu0) / wall).toFixed(3) + ' cores');
    console.log('  the page\'s main thread busy: ' + ((m1.TaskDuration - m0.TaskDuration) / wall).toFixed(3) +
      ' cores, ' + ((m1.TaskDuration - m0.TaskDuration) / frames * 1000).toFixed(2) + ' ms a frame, of it the program\'s script ' +
      ((m1.ScriptDuration - m0.ScriptDuration) / frames * 1000).toFixed(2) + ' ms');
    console.log('  the page\'s JavaScript heap: ' + (m1.JSHeapUsedSize / 1048576).toFixed(1) + ' MB used');
  } finally {
    await browser.close();
    server.close();
  }
  return 0;
}

main().then((code) => process.exit(code), (e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
