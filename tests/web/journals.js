// The same flight everywhere: journals recorded by the desktop program (the demo, a scenario
// flight, a flight with a joystick, a flight with rewinds and slow motion, the scenario with each
// other model, a lesson, a buddy box on two joysticks) replayed in the page give the desktop's
// trace within a relative 1e-4 or an absolute 1e-6; the demo plays with ?demo; a journal opened on
// the page (as a dropped one is) replays.
'use strict';
const fs = require('fs');
const path = require('path');
const h = require('./helpers.js');

const FIXTURES = path.join(__dirname, 'fixtures');

// The models beside the trainer (which the scenario flies): each the scenario flown with --model.
const MODELS = ['glider', 'sport'];

// A journal recorded by the desktop program from fixtures/SCRIPT.script, with the tests'
// calibration, as NAME.journal (NAME the script's name unless given).
function record(c, script, extra, name = script) {
  const work = path.join(c.work, 'record-' + name);
  fs.mkdirSync(path.join(work, 'config', 'volantor'), { recursive: true });
  fs.copyFileSync(path.join(h.ROOT, 'tests/fixtures/input/joystick.cal'), path.join(work, 'config/volantor/joystick.cal'));
  const journal = path.join(c.journals, name + '.journal');
  // With a trace, the run reads the monotonic clock, so its journal holds those readings too.
  const r = h.runNative(['--script', path.join(FIXTURES, script + '.script'), '--seconds', '40', '--record', journal,
    '--trace', path.join(work, 'trace.csv'), ...extra], work);
  if (r.status !== 0) throw new Error('recording ' + name + ' ended with ' + r.status + ': ' + r.err);
}

// The columns a comparison leaves out: a journal recorded without a trace (the demo) never read the
// monotonic clock, so the time column of its replay is the replaying machine's own clock (the
// desktop's headless replay steps a simulated clock by the recorded dt; the page runs on the real
// one). The flight's step comes from the time of day, which every journal holds.
function unrecordedColumns(journalText) {
  return /^\S+ clock$/m.test(journalText) ? [] : ['time'];
}

// The desktop's trace of a journal's replay.
function nativeTrace(c, journal) {
  const work = path.join(c.work, 'native-' + path.basename(journal));
  const r = h.runNative(['--replay', journal, '--trace', path.join(work, 'trace.csv')], work);
  if (r.status !== 0) throw new Error('the desktop replay of ' + journal + ' ended with ' + r.status + ': ' + r.err);
  return fs.readFileSync(path.join(work, 'trace.csv'), 'utf8');
}

async function pageRun(c, query) {
  const page = await c.browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(c.base + query);
  return { page, errors };
}

async function endedTrace(page, timeoutMs = 60000) {
  await h.until('the end of the replay', () => page.evaluate(() => volantor.ended), timeoutMs, 200);
  const status = await page.evaluate(() => volantor.status);
  const log = await page.evaluate(() => volantor.log.join('\n'));
  if (status !== 0) throw new Error('the replay ended with status ' + status + ':\n' + log);
  if (/warning/i.test(log)) throw new Error('the page warns:\n' + log);
  return page.evaluate(() => volantor.trace());
}

function describe(name, cmp) {
  const how = cmp.identical ? 'byte-identical'
    : cmp.maxAbs === 0 ? 'every value equal'
      : 'values differ by at most ' + cmp.maxAbs.toExponential(2) + ' (relative ' + cmp.maxRel.toExponential(2) + ')';
  const left = cmp.ignore.length ? ' (' + cmp.ignore.join(', ') + ' left out: the journal holds no clock readings)' : '';
  return name.padEnd(10) + String(cmp.rows[0]).padStart(6) + ' frames  ' + how + left;
}

module.exports = {
  name: 'journals',
  async setUp(c) {
    c.journals = path.join(c.work, 'journals');
    fs.mkdirSync(c.journals);
    fs.copyFileSync(path.join(h.ROOT, 'data/Demo/Demo.journal'), path.join(c.journals, 'demo.journal'));
    record(c, 'scenario', []);
    record(c, 'joystick', ['--controller', 'joystick-4']);
    record(c, 'rewind', ['--turbulence', 'moderate']);
    for (const model of MODELS) record(c, 'scenario', ['--model', model], model);
    record(c, 'lesson', ['--lesson', '1']);
    record(c, 'buddy', ['--buddy', 'joystick:1,joystick:0']);
    const { server, base } = await h.servePage({ '/journals/': c.journals });
    c.server = server;
    c.base = base;
  },
  async tearDown(c) {
    c.server.close();
  },
  tests: [
    {
      name: 'journals: ?demo plays the demo flight, in step with the desktop',
      async run(c) {
        const { page, errors } = await pageRun(c, '?demo&trace');
        let text = '';
        await h.until('five seconds of the demo flight', async () => {
          text = await page.evaluate(() => volantor.trace());
          return h.parseTrace(text).length > 300;
        }, 30000, 250);
        const native = nativeTrace(c, path.join(c.journals, 'demo.journal'));
        const lines = text.split('\n').filter((l) => l).length;
        const cmp = h.compareTraces(text.split('\n').slice(0, lines).join('\n'),
          native.split('\n').slice(0, lines).join('\n'), ['time']);
        await page.close();
        if (cmp.first) throw new Error(cmp.first);
        if (errors.length) throw new Error(errors.join('\n'));
        return (lines - 1) + ' frames played at 60 Hz, as the desktop plays them';
      },
    },
    {
      name: 'journals: desktop journals replayed in the page give the desktop\'s trace',
      async run(c) {
        const table = ['journal    frames  page against desktop'];
        for (const name of ['demo', 'scenario', 'joystick', 'rewind', ...MODELS, 'lesson', 'buddy']) {
          const { page, errors } = await pageRun(c, '?replay=/journals/' + name + '.journal&trace&unpaced');
          const text = await endedTrace(page);
          const log = await page.evaluate(() => volantor.log);
          await page.close();
          if (errors.length) throw new Error(name + ': ' + errors.join('\n'));
          // The flight is the model's and the lesson's that were recorded.
          const model = MODELS.includes(name) ? name.toUpperCase() : 'TRAINER';
          if (!text.startsWith('# model ' + model + '\n')) throw new Error(name + ': the page flew ' + text.split('\n')[0]);
          if (name === 'lesson' && !log.includes('lesson 1 01-TakeOff: passed'))
            throw new Error('the lesson\'s replay ends without its result:\n' + log.slice(-5).join('\n'));
          const journal = path.join(c.journals, name + '.journal');
          const cmp = h.compareTraces(text, nativeTrace(c, journal), unrecordedColumns(fs.readFileSync(journal, 'utf8')));
          if (cmp.first) throw new Error(name + ': ' + cmp.first);
          table.push(describe(name, cmp));
        }
        return table.join('\n');
      },
    },
    {
      name: 'journals: a journal opened on the page (as one dropped onto it) replays',
      async run(c) {
        const { page, errors } = await pageRun(c, '?trace&unpaced');
        await h.until('the program', () => page.evaluate(() => volantor.presents > 3));
        const input = await page.$('#open');
        await Promise.all([
          page.waitForNavigation({ timeout: 20000 }),
          input.uploadFile(path.join(c.journals, 'scenario.journal')),
        ]);
        if (!page.url().includes('dropped')) throw new Error('the page went to ' + page.url());
        const text = await endedTrace(page);
        await page.close();
        if (errors.length) throw new Error(errors.join('\n'));
        const cmp = h.compareTraces(text, nativeTrace(c, path.join(c.journals, 'scenario.journal')));
        if (cmp.first) throw new Error(cmp.first);
        return cmp.rows[0] + ' frames';
      },
    },
    {
      name: 'journals: URL options the program refuses end the run with its message on the page',
      async run(c) {
        const cases = [
          ['?controller=bogus&colour=red', ["unknown controller 'bogus'", '?colour is not an option of the page']],
          ['?model=jet', ["unknown model 'jet'; the models are glider, sport and trainer"]],
          ['?lesson=99', ["there is no lesson '99'; the lessons are: 1 01-TakeOff"]],
          ['?lesson=../x', ["--lesson wants a lesson's number or its file's name"]],
          ['?demo&lesson=1', ['--demo plays what its journal recorded; leave out --lesson']],
        ];
        for (const [query, texts] of cases) {
          const { page } = await pageRun(c, query);
          await h.until('the end of the run', () => page.evaluate(() => volantor.ended));
          const end = await page.evaluate(() => [volantor.status, document.getElementById('end-text').textContent]);
          await page.close();
          if (end[0] !== 2) throw new Error(query + ': the run ended with status ' + end[0]);
          for (const text of texts)
            if (!end[1].includes(text)) throw new Error(query + ': the page does not show ' + text + ':\n' + end[1]);
        }
      },
    },
  ],
};
