// A gamepad flies the model: a scripted gamepad stands in for the browser's Gamepad API (a shim
// in the page before its own script runs), calibrated at the first start and in the Joystick menu
// like a real one, and flown with ?controller=joystick-4; the flight recorder's journal of it
// replays on the desktop.
'use strict';
const path = require('path');
const h = require('./helpers.js');

// The scripted gamepad: navigator.getGamepads() gives one gamepad of four axes and eight buttons
// whose values the test sets through window.testPad.
function padShim() {
  const pad = {
    id: 'Volantor test pad (Vendor: 1209 Product: 0001)', index: 0, connected: true, mapping: '',
    timestamp: 0, axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 8 }, () => ({ pressed: false, touched: false, value: 0 })),
  };
  window.testPad = pad;
  navigator.getGamepads = () => [pad, null, null, null];
  window.addEventListener('DOMContentLoaded', () => window.dispatchEvent(new Event('gamepadconnected')));
}

async function setAxes(page, axes) {
  await page.evaluate((a) => { window.testPad.axes = a; window.testPad.timestamp += 1; }, axes);
}


module.exports = {
  name: 'gamepad',
  sequential: true,
  async setUp(c) {
    const { server, base } = await h.servePage();
    c.server = server;
    c.page = await c.browser.newPage();
    await c.page.evaluateOnNewDocument(padShim);
    await c.page.goto(base + '?controller=joystick-4&trace');
  },
  async tearDown(c) {
    c.server.close();
  },
  tests: [
    {
      name: 'gamepad: calibrated at the first start and in the Joystick menu, it flies the model (?controller=joystick-4)',
      async run(c) {
        const page = c.page;
        await h.until('the first pages', () => page.evaluate(() => volantor.presents > 10));
        // The first start's calibration knows only the sticks of the first type (stick A and the
        // throttle); the four axes of joystick-4 are calibrated in Options > Controller > Joystick.
        const calibrate = async () => {
          await h.tap(page, 'Enter', 400); // centred
          for (const axes of [[-1, -1, -1, -1], [1, 1, 1, 1], [0, 0, 0, 0]]) {
            await setAxes(page, axes);
            await h.sleep(400);
          }
          await h.tap(page, 'Enter', 400); // the extremes
        };
        await calibrate();
        await h.until('the top menu', () => h.showsTopMenu(page));
        // Options (past "Lessons"), Controller, Joystick, Calibrate
        for (const key of ['ArrowDown', 'ArrowDown', 'Enter', 'Enter', 'ArrowDown', 'Enter', 'ArrowDown', 'Enter']) await h.tap(page, key);
        await calibrate();
        for (let i = 0; i < 3; ++i) await h.tap(page, 'Escape');
        await h.until('the top menu', () => h.showsTopMenu(page));
        await h.tap(page, 'Escape', 500); // fly
        await setAxes(page, [0, 0, 0, -1]); // full throttle
        let rows = [];
        await h.until('the model above 3 m', async () => {
          rows = await h.traceRows(page);
          return rows.some((r) => r.py > 3);
        }, 25000, 250);
        if (rows[rows.length - 1].controller !== 6) throw new Error('the controller is ' + rows[rows.length - 1].controller);
        await setAxes(page, [0.6, -0.3, 0, -1]);
        await h.until('the stick to reach the model', async () => {
          const last = (await h.traceRows(page)).slice(-1)[0];
          return last.aileron > 0.4 && Math.abs(last.elevator) > 0.1;
        }, 5000);
        const last = (await h.traceRows(page)).slice(-1)[0];
        await setAxes(page, [0, 0, 0, -1]);
        const journal = await page.evaluate(() => volantor.readFile(volantor.flightRecorderPath()));
        if (!/joystick device attach 4 8 [0-9a-f]{32} Volantor test pad/.test(journal))
          throw new Error('the journal holds no gamepad');
        return 'aileron ' + last.aileron.toFixed(3) + ', elevator ' + last.elevator.toFixed(3) + ', thrust ' +
               last.thrust.toFixed(2) + ' N at ' + last.py.toFixed(1) + ' m';
      },
    },
    {
      name: 'gamepad: the journal of the gamepad flight replays on the desktop to the page\'s trace',
      async run(c) {
        const page = c.page;
        await h.tap(page, 'Escape', 500);
        await h.until('the top menu', () => h.showsTopMenu(page));
        // The cursor stands on "Options", where the calibration was left: up past "Lessons" and "Fly"
        // to the last entry.
        await h.exitSimulator(page, 3);
        const pageTrace = await page.evaluate(() => volantor.trace());
        const journal = await page.evaluate(() => volantor.readFile(volantor.flightRecorderPath()));
        const cmp = h.replayOnDesktop(journal, pageTrace, path.join(c.work, 'native-gamepad'));
        return h.howReplayed(cmp);
      },
    },
  ],
};
