// The flight school and the hangar in the page, each test going on from the one before in one
// browser: ?lesson=1 flies the first lesson at once, ?model=glider flies the glider, and a lesson of
// the pilot's own kept in the page's storage flies by its name after a reload; each flight's
// journal, as the page saves it, replays on the desktop to the page's trace.
'use strict';
const path = require('path');
const h = require('./helpers.js');

const OWN_LESSONS = '/persist/share/volantor/lessons';
// A lesson of the pilot's own: started in the air, passed after four seconds with the wings level.
const OWN_LESSON = ['title Glide straight', 'brief Keep the wings level for four seconds.', 'position 0 40 0',
  'heading 270', 'speed 50', 'goal hold bank <= 30 deg from start to time >= 4 s | Wings level for 4 s', ''].join('\n');

// The lesson's result line on the page's output ("lesson 1 01-TakeOff: passed").
async function lessonResult(page) {
  let line, ended, log;
  await h.until('the lesson\'s result', async () => {
    [log, ended] = await page.evaluate(() => [volantor.log, volantor.ended]);
    line = log.find((l) => /^lesson \d+ /.test(l));
    return line !== undefined || ended;
  }, 40000, 250);
  if (line === undefined) throw new Error('the run ended without a lesson:\n' + log.slice(-5).join('\n'));
  return line;
}

// The run's journal, as "Save flight" downloads it (the flight recorder's), replayed on the
// desktop against the page's trace. (A browser downloads a second file from a site only when the
// pilot agrees, which a headless one never does: the session's test clicks "Save flight".)
async function replaySaved(c, name) {
  const journal = await c.page.evaluate(() => volantor.readFile(volantor.flightRecorderPath()));
  return h.replayOnDesktop(journal, await c.page.evaluate(() => volantor.trace()), path.join(c.work, 'native-' + name));
}

// From the lesson's result ("Retry", "Next lesson", "Menu"; the cursor on the second) to the top
// menu, then "Exit Simulator"; the run's journal replayed on the desktop.
async function endLessonAndReplay(c, name) {
  await h.tap(c.page, 'ArrowRight');
  await h.tap(c.page, 'Enter', 500);
  await h.until('the top menu', () => h.showsTopMenu(c.page));
  await h.exitSimulator(c.page, 1);
  return replaySaved(c, name);
}

module.exports = {
  name: 'school',
  sequential: true,
  async setUp(c) {
    await h.openGroupPage(c);
  },
  async tearDown(c) {
    c.server.close();
  },
  tests: [
    {
      name: 'school: ?lesson=1 flies the first lesson at once; its journal replays on the desktop to the page\'s trace',
      async run(c) {
        await c.page.goto(c.base + '?lesson=1&trace');
        await h.answerCalibration(c.page);
        await h.until('the lesson\'s flight', async () => (await h.traceRows(c.page)).length > 30);
        await c.page.keyboard.down('KeyQ');
        await h.sleep(1500);
        await c.page.keyboard.up('KeyQ');
        const result = await lessonResult(c.page);
        if (result !== 'lesson 1 01-TakeOff: passed') throw new Error('the lesson ended: ' + result);
        await h.sleep(500);
        await h.shot(c.page, 'lesson-result');
        const cmp = await endLessonAndReplay(c, 'lesson');
        if (c.pageError) throw new Error(c.pageError);
        return result + '; ' + h.howReplayed(cmp);
      },
    },
    {
      name: 'school: ?model=glider flies the glider; its journal replays on the desktop to the page\'s trace',
      async run(c) {
        await c.page.goto(c.base + '?model=glider&trace');
        await h.until('the top menu', () => h.showsTopMenu(c.page), 20000);
        await h.tap(c.page, 'Escape', 500); // fly
        let rows = [];
        await h.until('three seconds of flight', async () => {
          rows = await h.traceRows(c.page);
          return rows.length > 180;
        });
        await h.shot(c.page, 'glider-flight');
        const trace = await c.page.evaluate(() => volantor.trace());
        if (!/^# model GLIDER$/m.test(trace)) throw new Error('the trace names no glider:\n' + trace.slice(0, 200));
        // The glider is launched 30 m up and glides, its motor none.
        const last = rows[rows.length - 1];
        if (!(rows[0].py > 25 && last.py > 15 && last.airspeed > 5 && Math.max(...rows.map((r) => r.thrust)) === 0))
          throw new Error('the glider does not glide: ' + JSON.stringify(last));
        await h.tap(c.page, 'Escape', 500);
        await h.until('the top menu', () => h.showsTopMenu(c.page));
        await h.exitSimulator(c.page, 1);
        const cmp = await replaySaved(c, 'glider');
        return 'launched at ' + rows[0].py.toFixed(1) + ' m, ' + last.py.toFixed(1) + ' m at ' +
               last.airspeed.toFixed(1) + ' m/s after ' + rows.length + ' frames; ' + h.howReplayed(cmp);
      },
    },
    {
      name: 'school: a lesson of the pilot\'s own, kept in the page\'s storage, flies after a reload by ?lesson=NAME',
      async run(c) {
        await c.page.evaluate((dir, text) => {
          Module.FS.mkdirTree(dir);
          Module.FS.writeFile(dir + '/Glide.lesson', text);
          return volantor.keepStorage();
        }, OWN_LESSONS, OWN_LESSON);
        await c.page.goto(c.base + '?lesson=Glide&trace');
        const result = await lessonResult(c.page);
        // Listed after the shipped lessons, whose number may grow.
        if (!/^lesson ([89]|[1-9]\d) Glide: passed$/.test(result)) throw new Error('the lesson ended: ' + result);
        await h.sleep(500);
        await h.shot(c.page, 'own-lesson-result');
        // The journal carries the lesson: the desktop, which has no lesson of that name, flies it.
        const cmp = await endLessonAndReplay(c, 'own-lesson');
        return result + '; ' + h.howReplayed(cmp);
      },
    },
  ],
};
