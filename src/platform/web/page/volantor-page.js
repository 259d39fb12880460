// The page's side of Volantor in a browser: it reads the page URL's options into the program's
// command line, loads the program (volantor.js, volantor.wasm, volantor.data), and serves the web
// backend (src/platform/web/WebBackend.cpp) with the canvas, the keyboard, the mouse, the browser's
// frames and sound; it keeps the program's folders in the browser's storage, saves the last flight,
// and replays a journal dropped onto the page.
'use strict';

(function () {
  // The kinds of events the backend takes (WebBackend.cpp's PageEvent).
  const PAGE_KEY = 1, PAGE_MOUSE_MOTION = 2, PAGE_MOUSE_BUTTON = 3, PAGE_FOCUS = 4, PAGE_QUIT = 5;
  // A journal to replay is read only up to this size.
  const MAX_JOURNAL_BYTES = 64 * 1024 * 1024;
  // Where the page's files go in the program's file system (memory only, not kept).
  const REPLAY_FILE = '/tmp/replay.journal';
  const TRACE_FILE = '/tmp/trace.csv';
  // A journal dropped onto the page, kept for the page that replays it (?dropped).
  const DROPPED_FILE = '/persist/state/volantor/dropped.journal';
  // How often the program's folders are written back into the browser's storage.
  const KEEP_PERIOD_MS = 2000;
  const LOG_LINES = 200;

  // The page URL's options and the program's options they become: the one place that names
  // them. Nothing here writes outside the page's own storage. A program option a page may carry
  // is added here as one line.
  const URL_OPTIONS = {
    demo: { flag: '--demo' },                      // the demo flight
    model: { option: '--model' },                  // the model flown: trainer, glider, sport, ...
    lesson: { option: '--lesson' },                // a lesson flown at once: its number or name
    'no-settings': { flag: '--no-settings' },      // the default settings, none written
    controller: { option: '--controller' },        // mouse, joystick-4, ...
    joystick: { option: '--joystick' },            // the gamepad flown: its number or part of its id
    'mouse-dpi': { option: '--mouse-dpi' },        // the mouse's counts per inch
    'map-joystick': { flag: '--map-joystick' },    // the mapping screen, then the calibration
    trace: { flag: '--trace', value: TRACE_FILE }, // one row a flight frame (volantor.trace())
    replay: { replay: true },                      // ?replay=URL: play that journal
    dropped: { flag: '--replay', value: DROPPED_FILE }, // play the journal dropped last
    unpaced: { unpaced: true },                    // frames as fast as the browser runs them
  };

  class VolantorPage {
    constructor() {
      this.canvas = document.getElementById('screen');
      this.stage = document.getElementById('stage');
      this.note = document.getElementById('note');
      this.statusLine = document.getElementById('status');
      this.context = this.canvas.getContext('2d', { alpha: false });
      this.image = null;
      this.events = [];
      this.held = new Set();          // key codes held down
      this.captureWanted = false;
      this.gamepadArrivals = 0;
      this.unpaced = false;
      this.frameInterval = 1000 / 60; // the animation frames' period, as measured
      this.lastFrameMs = 0;
      this.log = [];
      this.started = false;
      this.ended = false;
      this.status = null;
      this.fatal = null;
      this.storageError = null;
      this.keeping = false;
      this.keepAgain = false;
      this.audio = null;
      this.tone = null;
      this.presents = 0;
      this.channel = new MessageChannel();
      this.channelWake = null;
      this.channel.port1.onmessage = () => {
        const wake = this.channelWake;
        this.channelWake = null;
        if (wake) wake();
      };
      this.listen();
    }

    // The URL's options as the program's arguments; a journal to fetch, if any.
    readUrl() {
      const args = ['--data', '/data', '--error-box'];
      let replayUrl = null;
      const params = new URLSearchParams(window.location.search);
      for (const [name, value] of params) {
        const o = URL_OPTIONS[name];
        if (!o) {
          this.print('volantor: ?' + name + ' is not an option of the page; it is left out');
          continue;
        }
        if (o.unpaced) this.unpaced = true;
        else if (o.replay) replayUrl = value;
        else if (o.flag) args.push(o.flag, ...(o.value ? [o.value] : []));
        else args.push(o.option, value);
      }
      if (replayUrl !== null) args.push('--replay', REPLAY_FILE);
      return { args, replayUrl };
    }

    async start() {
      const { args, replayUrl } = this.readUrl();
      this.arguments = args;
      if (replayUrl !== null) {
        try {
          this.replayBytes = await this.fetchJournal(replayUrl);
        } catch (e) {
          this.showEnd('The journal ' + replayUrl + ' cannot be read: ' + e.message);
          return;
        }
      }
      this.setStatus('Loading…');
      window.Module = {
        page: this,
        arguments: args,
        canvas: this.canvas,
        print: (text) => this.print(text),
        printErr: (text) => this.print(text),
        onAbort: (what) => this.showFatal('Volantor stopped: ' + what),
        locateFile: (name) => name,
      };
      const script = document.createElement('script');
      script.src = 'volantor.js';
      script.onerror = () => this.showEnd('The program (volantor.js) cannot be loaded.');
      document.body.appendChild(script);
    }

    async fetchJournal(url) {
      const response = await fetch(url);
      if (!response.ok) throw new Error('HTTP ' + response.status);
      const length = Number(response.headers.get('Content-Length') || 0);
      if (length > MAX_JOURNAL_BYTES) throw new Error('larger than ' + MAX_JOURNAL_BYTES + ' bytes');
      const bytes = new Uint8Array(await response.arrayBuffer());
      if (bytes.length > MAX_JOURNAL_BYTES) throw new Error('larger than ' + MAX_JOURNAL_BYTES + ' bytes');
      return bytes;
    }

    // From volantor-pre.js, once the storage is read and before the program starts.
    storageLoaded(err) {
      if (err) {
        this.storageError = String(err);
        this.print('volantor: the browser keeps nothing for this page (' + err + ')');
      }
      if (this.replayBytes) Module.FS.writeFile(REPLAY_FILE, this.replayBytes);
      this.started = true;
      this.setStatus('');
      setInterval(() => this.keepStorage(), KEEP_PERIOD_MS);
    }

    // Writes the program's folders back into the browser's storage (one write at a time).
    keepStorage(done) {
      if (!this.started || this.storageError) {
        if (done) done();
        return;
      }
      if (this.keeping) {
        this.keepAgain = true;
        if (done) (this.keepWaiters = this.keepWaiters || []).push(done);
        return;
      }
      this.keeping = true;
      Module.FS.syncfs(false, (err) => {
        this.keeping = false;
        if (err) this.print('volantor: the browser storage cannot be written (' + err + ')');
        const waiters = this.keepWaiters || [];
        this.keepWaiters = [];
        if (done) waiters.push(done);
        if (this.keepAgain) {
          this.keepAgain = false;
          this.keepStorage(() => waiters.forEach((w) => w()));
        } else {
          waiters.forEach((w) => w());
        }
      });
    }

    keepStorageNow() {
      return new Promise((resolve) => this.keepStorage(resolve));
    }

    listen() {
      window.addEventListener('keydown', (e) => this.key(e, true), true);
      window.addEventListener('keyup', (e) => this.key(e, false), true);
      window.addEventListener('blur', () => this.focus(false));
      window.addEventListener('focus', () => this.focus(true));
      window.addEventListener('gamepadconnected', () => { this.gamepadArrivals += 1; });
      document.addEventListener('pointerlockchange', () => this.showCaptureNote());
      document.addEventListener('mousemove', (e) => {
        if (document.pointerLockElement !== this.canvas || (e.movementX === 0 && e.movementY === 0)) return;
        const last = this.events[this.events.length - 1];
        if (last && last.kind === PAGE_MOUSE_MOTION) {
          last.a += e.movementX;
          last.b += e.movementY;
        } else {
          this.events.push({ kind: PAGE_MOUSE_MOTION, a: e.movementX, b: e.movementY });
        }
      });
      const button = (e, down) => {
        if (document.pointerLockElement !== this.canvas && e.target !== this.canvas) return;
        if (e.button > 2) return;
        this.events.push({ kind: PAGE_MOUSE_BUTTON, a: e.button, b: down ? 1 : 0 });
      };
      document.addEventListener('mousedown', (e) => button(e, true));
      document.addEventListener('mouseup', (e) => button(e, false));
      this.canvas.addEventListener('contextmenu', (e) => e.preventDefault());
      this.canvas.addEventListener('click', () => {
        this.wakeAudio();
        if (this.captureWanted) this.lockPointer();
      });
      document.addEventListener('visibilitychange', () => {
        if (document.visibilityState === 'hidden') this.keepStorage();
      });
      window.addEventListener('pagehide', () => this.keepStorage());
      document.getElementById('save').addEventListener('click', (e) => {
        e.currentTarget.blur();
        this.saveFlight();
      });
      document.getElementById('full').addEventListener('click', (e) => {
        e.currentTarget.blur();
        this.toggleFullscreen();
      });
      document.getElementById('open').addEventListener('change', (e) => {
        const file = e.target.files && e.target.files[0];
        e.target.value = '';
        e.target.blur();
        if (file) this.replayDropped(file);
      });
      const drop = document.getElementById('drop');
      document.addEventListener('dragover', (e) => {
        e.preventDefault();
        drop.hidden = false;
      });
      document.addEventListener('dragleave', (e) => {
        if (e.target === drop || e.relatedTarget === null) drop.hidden = true;
      });
      document.addEventListener('drop', (e) => {
        e.preventDefault();
        drop.hidden = true;
        const file = e.dataTransfer && e.dataTransfer.files && e.dataTransfer.files[0];
        if (file) this.replayDropped(file);
      });
    }

    key(e, down) {
      if (e.target && e.target.tagName === 'INPUT') return;
      if (e.metaKey) return; // the system's and the browser's own shortcuts
      e.preventDefault();
      this.wakeAudio();
      if (down && e.code === 'F11' && !e.repeat) this.toggleFullscreen();
      if (down) this.held.add(e.code);
      else this.held.delete(e.code);
      this.events.push({ kind: PAGE_KEY, code: e.code, a: down ? 1 : 0 });
    }

    // Keys held when the page loses the focus are let go, as a desktop window does.
    focus(inside) {
      if (!inside) {
        for (const code of this.held) this.events.push({ kind: PAGE_KEY, code, a: 0 });
        this.held.clear();
      }
      this.events.push({ kind: PAGE_FOCUS, a: inside ? 1 : 0 });
    }

    takeEvent() { return this.events.shift(); }

    // The web backend's calls.
    openCanvas() {
      this.canvas.hidden = false;
      this.canvas.focus();
      if (document.hasFocus()) this.events.push({ kind: PAGE_FOCUS, a: 1 });
    }

    closeCanvas() {
      this.setCapture(false);
    }

    // The canvas's backing store matches its size on the screen in device pixels, at most the
    // backend's maxima (the browser stretches a smaller one).
    canvasSize(maxW, maxH) {
      const r = this.canvas.getBoundingClientRect();
      const dpr = window.devicePixelRatio || 1;
      let w = Math.round(r.width * dpr), h = Math.round(r.height * dpr);
      if (w <= 0 || h <= 0) return [0, 0];
      const shrink = Math.min(1, maxW / w, maxH / h);
      w = Math.max(1, Math.floor(w * shrink));
      h = Math.max(1, Math.floor(h * shrink));
      if (this.canvas.width !== w || this.canvas.height !== h) {
        this.canvas.width = w;
        this.canvas.height = h;
        this.image = null;
      }
      return [w, h];
    }

    putPixels(bytes, w, h) {
      if (!this.image || this.image.width !== w || this.image.height !== h) this.image = this.context.createImageData(w, h);
      this.image.data.set(bytes);
      this.context.putImageData(this.image, 0, 0);
      this.presents += 1;
      if (window.volantorPresentHook) window.volantorPresentHook(this.image);
    }

    // Wakes the program at the animation frame nearest to the deadline, so that frames come at
    // 60 Hz on a display of any rate; unpaced, as soon as the browser has run its pending tasks.
    waitFrame(deadlineMs, wakeUp) {
      if (this.unpaced) {
        this.channelWake = wakeUp;
        this.channel.port2.postMessage(0);
        return;
      }
      const step = () => {
        const now = performance.now();
        if (this.lastFrameMs > 0) {
          const gap = now - this.lastFrameMs;
          if (gap > 2 && gap < 100) this.frameInterval += (gap - this.frameInterval) * 0.1;
        }
        this.lastFrameMs = now;
        if (now + this.frameInterval / 2 >= deadlineMs) wakeUp();
        else requestAnimationFrame(step);
      };
      requestAnimationFrame(step);
    }

    // The pointer is locked to the canvas while a flight runs; a browser locks it only after a
    // click, so the page asks for one.
    setCapture(want) {
      this.captureWanted = want;
      if (want) this.lockPointer();
      else if (document.pointerLockElement === this.canvas) document.exitPointerLock();
      this.showCaptureNote();
    }

    lockPointer() {
      if (document.pointerLockElement === this.canvas || !document.hasFocus()) return;
      try {
        const p = this.canvas.requestPointerLock({ unadjustedMovement: true });
        if (p && p.catch) p.catch(() => {
          const q = this.canvas.requestPointerLock();
          if (q && q.catch) q.catch(() => {});
        });
      } catch (e) {
        // Not now (no click yet): the note asks for one.
      }
    }

    showCaptureNote() {
      const locked = document.pointerLockElement === this.canvas;
      this.note.hidden = !(this.captureWanted && !locked);
      this.note.textContent = 'Click the picture to fly with the mouse';
    }

    toggleFullscreen() {
      if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
      else if (this.stage.requestFullscreen) this.stage.requestFullscreen().catch(() => {});
    }

    // Sound starts only after a key or a click of the pilot's.
    wakeAudio() {
      if (!this.audio) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        this.audio = new Context();
        this.gain = this.audio.createGain();
        this.gain.gain.value = 0.09;
        this.gain.connect(this.audio.destination);
      }
      if (this.audio.state === 'suspended') this.audio.resume().catch(() => {});
    }

    sound(hz) {
      if (!this.audio) return;
      if (hz <= 0) {
        if (this.tone) this.tone.stop();
        this.tone = null;
        return;
      }
      if (!this.tone) {
        this.tone = this.audio.createOscillator();
        this.tone.type = 'square';
        this.tone.connect(this.gain);
        this.tone.frequency.value = hz;
        this.tone.start();
      } else {
        this.tone.frequency.value = hz;
      }
    }

    print(text) {
      this.log.push(text);
      if (this.log.length > LOG_LINES) this.log.shift();
      console.log(text);
    }

    setStatus(text) { this.statusLine.textContent = text; }

    showFatal(message) {
      this.fatal = message;
      this.showEnd(message);
    }

    runEnded(status) {
      if (this.ended) return;
      this.ended = true;
      this.status = status;
      this.setCapture(false);
      this.sound(0);
      this.keepStorage();
      const tail = status === 0 ? '' : '\n\n' + this.log.slice(-12).join('\n');
      if (!this.fatal) this.showEnd('Volantor has ended' + (status === 0 ? '.' : ' with status ' + status + '.') + tail);
      if (this.whenEnded) this.whenEnded();
    }

    showEnd(message) {
      const end = document.getElementById('end');
      document.getElementById('end-text').textContent = message;
      end.hidden = false;
      this.setStatus('');
    }

    // The flight recorder's journal of this run (or, during a replay, of the run before it),
    // downloaded as a file.
    saveFlight() {
      if (!this.started) return;
      Module._volantor_flush();
      const path = Module.UTF8ToString(Module._volantor_flight_recorder_path());
      let bytes;
      try {
        bytes = Module.FS.readFile(path);
      } catch (e) {
        this.print('volantor: no flight has been recorded yet');
        return;
      }
      const stamp = new Date().toISOString().replace(/[:T]/g, '-').slice(0, 16);
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
      link.download = 'volantor-' + stamp + '.journal';
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    }

    // A journal dropped onto the page (or opened): kept in the page's storage, the running
    // program ended as closing its window would, and the page started again to replay it.
    async replayDropped(file) {
      if (file.size > MAX_JOURNAL_BYTES) {
        this.print('volantor: ' + file.name + ' is larger than ' + MAX_JOURNAL_BYTES + ' bytes; it is not played');
        return;
      }
      if (!this.started) return;
      const bytes = new Uint8Array(await file.arrayBuffer());
      const dir = DROPPED_FILE.slice(0, DROPPED_FILE.lastIndexOf('/'));
      Module.FS.mkdirTree(dir);
      Module.FS.writeFile(DROPPED_FILE, bytes);
      if (!this.ended) {
        const ended = new Promise((resolve) => { this.whenEnded = resolve; });
        this.events.push({ kind: PAGE_QUIT });
        await Promise.race([ended, new Promise((resolve) => setTimeout(resolve, 3000))]);
      }
      await this.keepStorageNow();
      // The replay keeps the page's trace and pace.
      const now = new URLSearchParams(window.location.search);
      window.location.search = '?dropped' + ['trace', 'unpaced'].filter((n) => now.has(n)).map((n) => '&' + n).join('');
    }

    // What the tests and the benchmark read.
    api() {
      const page = this;
      return {
        get started() { return page.started; },
        get ended() { return page.ended; },
        get status() { return page.status; },
        get fatal() { return page.fatal; },
        get presents() { return page.presents; },
        get log() { return page.log.slice(); },
        get captureWanted() { return page.captureWanted; },
        // The trace so far (?trace; empty before the first flight frame).
        trace() {
          return this.readFile(TRACE_FILE) || '';
        },
        // A file of the program's, written out first; null while there is none.
        readFile(path) {
          if (!page.started) return null;
          Module._volantor_flush();
          try {
            return Module.FS.readFile(path, { encoding: 'utf8' });
          } catch (e) {
            return null;
          }
        },
        flightRecorderPath() { return Module.UTF8ToString(Module._volantor_flight_recorder_path()); },
        keepStorage() { return page.keepStorageNow(); },
      };
    }
  }

  const page = new VolantorPage();
  window.volantor = page.api();
  page.start();
})();
