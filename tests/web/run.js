#!/usr/bin/env node
// The browser tests: the web build (build-web/) in Debian's chromium, headless, driven through
// puppeteer-core as a pilot drives the page: the menus, a flight, the storage across a reload, a
// gamepad, the demo, and journals replayed in the page against the desktop program (build/).
//   node tests/web/run.js [NAME...]      (names: parts of the tests' names; none: every test)
// Prints one line a test and "web: N passed, N failed" last; exits 1 when any failed.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');

try {
  require.resolve('puppeteer-core');
} catch (e) {
  console.log('web: tests/web\'s npm packages are missing: run scripts/setup --web');
  process.exit(1);
}
const h = require('./helpers.js');
const groups = [require('./session.js'), require('./gamepad.js'), require('./journals.js'), require('./school.js')];

async function runGroup(group, chromium, filters, results) {
  const tests = group.tests.filter((t) => filters.length === 0 || filters.some((f) => t.name.includes(f)));
  if (tests.length === 0) return;
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'volantor-web-'));
  const browser = await h.launch(chromium);
  const context = { browser, work, state: {} };
  let broken = null; // a group's tests build on each other: after a failure the rest are not run
  try {
    if (group.setUp) await group.setUp(context);
    for (const t of tests) {
      const start = Date.now();
      if (broken) {
        results.push({ name: t.name, ok: false, why: 'not run: ' + broken + ' failed' });
        continue;
      }
      try {
        const note = await t.run(context);
        results.push({ name: t.name, ok: true, ms: Date.now() - start, note });
      } catch (e) {
        results.push({ name: t.name, ok: false, ms: Date.now() - start, why: e.stack || String(e) });
        if (group.sequential) broken = t.name;
      }
    }
  } catch (e) {
    results.push({ name: group.name + ' (set-up)', ok: false, why: e.stack || String(e) });
  } finally {
    if (group.tearDown) await group.tearDown(context).catch(() => {});
    await browser.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
}

async function main() {
  const chromium = h.findChromium();
  if (!chromium) {
    console.log('web: skipped: no chromium to test the page in (scripts/setup --web installs Debian\'s chromium)');
    return 0;
  }
  for (const need of [['build-web/volantor.wasm', 'scripts/web --build-only'], ['build/volantor', 'scripts/build']])
    if (!fs.existsSync(path.join(h.ROOT, need[0]))) {
      console.log('web: ' + need[0] + ' is missing: run ' + need[1] + ' first');
      return 1;
    }
  const filters = process.argv.slice(2);
  const started = Date.now();
  // The groups run side by side, each in a browser of its own.
  const byGroup = groups.map(() => []);
  await Promise.all(groups.map((g, i) => runGroup(g, chromium, filters, byGroup[i])));
  const results = [].concat(...byGroup);
  for (const r of results) {
    const time = r.ms !== undefined ? ' (' + (r.ms / 1000).toFixed(1) + ' s)' : '';
    console.log((r.ok ? 'ok      ' : 'FAILED  ') + r.name + time);
    if (r.note) console.log(r.note.replace(/^/gm, '        '));
    if (!r.ok) console.log(r.why.replace(/^/gm, '        '));
  }
  const passed = results.filter((r) => r.ok).length;
  console.log('web: the browser tests took ' + ((Date.now() - started) / 1000).toFixed(0) + ' s');
  console.log('web: ' + passed + ' passed, ' + (results.length - passed) + ' failed');
  return passed === results.length && results.length > 0 ? 0 : 1;
}

main().then((code) => process.exit(code), (e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
