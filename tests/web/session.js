// A pilot's first session in the page, each test going on from the one before: the first start's
// calibration and the top menu, a flight with Q held to take off, Escape back, Options > Weather
// and the next flight's wind, "Exit Simulator", "Save flight" and the saved journal replayed by
// the desktop program, a reload that keeps the calibration, the settings, the logbook and the flight
// recorder's journal, and ?no-settings.
'use strict';
const fs = require('fs');
const path = require('path');
const h = require('./helpers.js');

const CALIBRATION = '/persist/config/volantor/joystick.cal';
const SETTINGS = '/persist/config/volantor/settings.conf';
const LOGBOOK = '/persist/state/volantor/logbook.csv';


// The rows of the flight that began after `before` rows.
async function rowsAfter(page, before) {
  return (await h.traceRows(page)).slice(before);
}

// Escape from the top menu: the wind of the flight's fifth frame in km/h, then Escape back.
async function flightWindKmh(page) {
  const before = (await h.traceRows(page)).length;
  await h.tap(page, 'Escape', 500);
  let rows = [];
  await h.until('a flight', async () => {
    rows = await rowsAfter(page, before);
    return rows.length > 20;
  });
  await h.tap(page, 'Escape', 500);
  await h.until('the top menu', () => h.showsTopMenu(page));
  return Math.hypot(rows[5].wind_x, rows[5].wind_z) * 3.6;
}

module.exports = {
  name: 'session',
  sequential: true,
  async setUp(c) {
    await h.openGroupPage(c);
    c.downloads = path.join(c.work, 'downloads');
    fs.mkdirSync(c.downloads);
    const cdp = await c.page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: c.downloads });
  },
  async tearDown(c) {
    c.server.close();
  },
  tests: [
    {
      name: 'session: the page loads, the first start asks for the calibration, then the top menu "Volantor"',
      async run(c) {
        await c.page.goto(c.base + '?trace');
        await h.until('the first pages', () => c.page.evaluate(() => volantor.presents > 10));
        if (await h.showsTopMenu(c.page)) throw new Error('the top menu came before the calibration');
        await h.answerCalibration(c.page);
        await h.until('the top menu', () => h.showsTopMenu(c.page));
        const cal = await c.page.evaluate((f) => Array.from(Module.FS.readFile(f)), CALIBRATION);
        if (cal.length !== 32) throw new Error('joystick.cal holds ' + cal.length + ' bytes');
        c.state.calibration = cal;
        if (c.pageError) throw new Error(c.pageError);
      },
    },
    {
      name: 'session: Escape starts a flight; Q held opens the throttle and the model takes off',
      async run(c) {
        await h.tap(c.page, 'Escape', 500);
        await h.until('the flight', async () => (await h.traceRows(c.page)).length > 30);
        if (!(await c.page.evaluate(() => volantor.captureWanted))) throw new Error('the pointer is not asked for in flight');
        await c.page.keyboard.down('KeyQ');
        await h.sleep(1500);
        await c.page.keyboard.up('KeyQ');
        let rows = [];
        await h.until('the model above 3 m', async () => {
          rows = await h.traceRows(c.page);
          return rows.some((r) => r.py > 3);
        }, 25000, 250);
        const thrust = Math.max(...rows.map((r) => r.thrust));
        if (!(thrust > 5)) throw new Error('the thrust reached only ' + thrust + ' N');
        // The step follows the real frame time: frames at 60 Hz give steps of 1/60 s.
        const steps = rows.slice(-120).map((r) => r.dt).sort((a, b) => a - b);
        const step = steps[Math.floor(steps.length / 2)];
        if (!(step > 0.014 && step < 0.02)) throw new Error('the step is ' + step + ' s: frames are not paced at 60 Hz');
        // The mouse, the pointer locked to the picture, moves the stick: 200 counts to the right.
        if (!(await c.page.evaluate(() => document.pointerLockElement === document.getElementById('screen'))))
          throw new Error('the pointer is not locked in flight');
        let x = 400; // the pointer is locked: only its motion counts
        const moves = async (dx) => {
          for (let i = 0; i < 10; ++i) {
            x += dx;
            await c.page.mouse.move(x, 380);
            await h.sleep(30);
          }
        };
        await c.page.mouse.move(x, 380);
        await moves(20);
        await h.until('the aileron to follow the mouse', async () => (await h.traceRows(c.page)).slice(-1)[0].aileron > 0.1, 3000);
        const aileron = (await h.traceRows(c.page)).slice(-1)[0].aileron;
        await moves(-20);
        return 'full thrust ' + thrust.toFixed(2) + ' N, ' + rows.length + ' frames to 3 m, steps of ' + step.toFixed(4) +
               ' s; aileron ' + aileron.toFixed(3) + ' after the mouse moved right';
      },
    },
    {
      name: 'session: Escape returns to the menu',
      async run(c) {
        await h.tap(c.page, 'Escape', 500);
        await h.until('the top menu', () => h.showsTopMenu(c.page));
        const a = (await h.traceRows(c.page)).length;
        await h.sleep(600);
        const b = (await h.traceRows(c.page)).length;
        if (a !== b) throw new Error('the flight goes on in the menu (' + a + ' then ' + b + ' rows)');
        if (await c.page.evaluate(() => volantor.captureWanted)) throw new Error('the menu keeps the pointer');
        c.state.firstFlightRows = b;
      },
    },
    {
      name: 'session: Options > Weather changes the wind of the next flight',
      async run(c) {
        const first = (await h.traceRows(c.page)).slice(-1)[0];
        const before = Math.hypot(first.wind_x, first.wind_z);
        // Options (past "Lessons"), Weather
        for (const key of ['ArrowDown', 'ArrowDown', 'Enter', 'ArrowDown', 'ArrowDown', 'Enter']) await h.tap(c.page, key);
        for (let i = 0; i < 5; ++i) await h.tap(c.page, 'ArrowRight'); // 5 km/h to 10 km/h
        await h.tap(c.page, 'Escape');
        await h.tap(c.page, 'Escape');
        await h.until('the top menu', () => h.showsTopMenu(c.page));
        await h.tap(c.page, 'Escape', 500); // fly
        let rows = [];
        await h.until('the second flight', async () => {
          rows = await rowsAfter(c.page, c.state.firstFlightRows);
          return rows.length > 20;
        });
        const wind = Math.hypot(rows[5].wind_x, rows[5].wind_z);
        if (Math.abs(before - 5 / 3.6) > 1e-3 || Math.abs(wind - 10 / 3.6) > 1e-3)
          throw new Error('the wind was ' + before + ' m/s and is ' + wind + ' m/s');
        await h.tap(c.page, 'Escape', 500);
        await h.until('the top menu', () => h.showsTopMenu(c.page));
        return 'wind ' + before.toFixed(3) + ' m/s, then ' + wind.toFixed(3) + ' m/s';
      },
    },
    {
      name: 'session: "Exit Simulator", "Save flight" downloads the journal; the desktop replays it to the page\'s trace',
      async run(c) {
        // The cursor stands on "Options", where the Weather menu was left: up past "Lessons" and "Fly"
        // to the last entry.
        await h.exitSimulator(c.page, 3);
        const pageTrace = await c.page.evaluate(() => volantor.trace());
        const journal = await h.saveFlight(c.page, c.downloads);
        c.state.journal = journal;
        const cmp = h.replayOnDesktop(journal, pageTrace, path.join(c.work, 'native-session'));
        return 'the page\'s flight: ' + h.howReplayed(cmp);
      },
    },
    {
      name: 'session: a reload keeps what the page keeps: the calibration, the settings, the logbook, the flight recorder\'s journal',
      async run(c) {
        const logbook = await c.page.evaluate((f) => volantor.readFile(f), LOGBOOK);
        if (!logbook || logbook.split('\n').filter((l) => l && !l.startsWith('#')).length < 2)
          throw new Error('the logbook holds no flight:\n' + logbook);
        await c.page.evaluate(() => volantor.keepStorage());
        await c.page.reload();
        // No calibration is asked for: the menu comes without a key.
        await h.until('the top menu without a calibration', () => h.showsTopMenu(c.page), 20000);
        const kept = await c.page.evaluate((files) => {
          const dir = volantor.flightRecorderPath().replace(/\/[^/]*$/, '');
          return {
            cal: Array.from(Module.FS.readFile(files[0])),
            before: volantor.readFile(dir + '/last-run.1.journal'),
            settings: volantor.readFile(files[1]),
            logbook: volantor.readFile(files[2]),
          };
        }, [CALIBRATION, SETTINGS, LOGBOOK]);
        if (JSON.stringify(kept.cal) !== JSON.stringify(c.state.calibration)) throw new Error('joystick.cal changed');
        if (kept.before !== c.state.journal) throw new Error('the run before is not kept as last-run.1.journal');
        if (kept.logbook !== logbook) throw new Error('the logbook is not kept:\n' + kept.logbook);
        if (!/^wind-speed = 10$/m.test(kept.settings || '')) throw new Error('settings.conf holds no wind of 10 km/h:\n' + kept.settings);
        // The Weather menu's wind, kept in settings.conf, is the next flight's.
        const wind = await flightWindKmh(c.page);
        if (Math.abs(wind - 10) > 1e-3) throw new Error('the wind after the reload is ' + wind + ' km/h');
        c.state.settings = kept.settings;
        return 'wind ' + wind.toFixed(2) + ' km/h after the reload; the logbook\'s ' + logbook.split('\n').length + ' lines kept';
      },
    },
    {
      name: 'session: ?no-settings flies with the default settings and writes none',
      async run(c) {
        await c.page.evaluate(() => volantor.keepStorage());
        await c.page.goto(c.base + '?no-settings&trace');
        await h.until('the top menu', () => h.showsTopMenu(c.page), 20000);
        const wind = await flightWindKmh(c.page);
        if (Math.abs(wind - 5) > 1e-3) throw new Error('the wind with ?no-settings is ' + wind + ' km/h');
        // Options (past "Lessons"), Weather: the wind up 5 km/h, then a flight and "Exit Simulator".
        for (const key of ['ArrowDown', 'ArrowDown', 'Enter', 'ArrowDown', 'ArrowDown', 'Enter']) await h.tap(c.page, key);
        for (let i = 0; i < 5; ++i) await h.tap(c.page, 'ArrowRight');
        await h.tap(c.page, 'Escape');
        await h.tap(c.page, 'Escape');
        await h.until('the top menu', () => h.showsTopMenu(c.page));
        const changed = await flightWindKmh(c.page);
        await h.shot(c.page, 'no-settings-menu');
        await h.exitSimulator(c.page, 3); // the cursor stands on "Options"

        const settings = await c.page.evaluate((f) => volantor.readFile(f), SETTINGS);
        if (settings !== c.state.settings) throw new Error('settings.conf was written:\n' + settings);
        return 'wind ' + wind.toFixed(2) + ' km/h, then ' + changed.toFixed(2) + ' km/h; settings.conf left as it was';
      },
    },
  ],
};
