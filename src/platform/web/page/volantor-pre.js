// Runs inside the program's module before the program starts (linked in with --pre-js): the
// page's storage and the program's folders. The configuration folder (joystick.cal,
// joysticks.conf, settings.conf), the state folder (the flight recorder's journals, the logbook)
// and the data folder of the pilot's own lessons live below /persist, which the browser keeps in
// IndexedDB; the page's script writes it back while the program runs (Module.page.keepStorage).
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  ENV['XDG_CONFIG_HOME'] = '/persist/config';
  ENV['XDG_STATE_HOME'] = '/persist/state';
  ENV['XDG_DATA_HOME'] = '/persist/share';
  FS.mkdir('/persist');
  FS.mount(IDBFS, {}, '/persist');
  addRunDependency('volantor-storage');
  FS.syncfs(true, function (err) {
    Module['page'].storageLoaded(err);
    removeRunDependency('volantor-storage');
  });
});
// The program's main came back before it first gave the browser its turn: its command line (the
// page URL's options) was refused. A run that flies ends through the error box's end instead.
Module['postRun'] = [].concat(Module['postRun'] || [], function () {
  if (!Asyncify.currData) Module['page'].runEnded(EXITSTATUS);
});
