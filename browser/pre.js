// Runs inside the program's own script, ahead of it. Saves live in IndexedDB: the data folder is
// read back from it before the game starts, and written out to it after every change the game makes.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // The program's data folder in the browser.
  var dir = '/icecream';
  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);

  var inside = function (path) {
    return typeof path === 'string' && (path === dir || path.indexOf(dir + '/') === 0);
  };
  var syncing = false;
  var again = false;
  var queued = false;
  var flush = function () {
    queued = false;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('icecream: the saves could not be stored in the browser: ' + err);
      if (again) {
        again = false;
        flush();
      }
    });
  };
  // A save is several steps (write, close, rename) within one frame: store once, after the frame.
  var changed = function (path) {
    if (!inside(path) || queued) return;
    queued = true;
    setTimeout(flush, 0);
  };
  var WRITES = 3; // O_WRONLY | O_RDWR
  var watch = function (name, pathOf) {
    var original = FS[name];
    FS[name] = function () {
      var result = original.apply(FS, arguments);
      changed(pathOf.apply(null, arguments));
      return result;
    };
  };
  // The test (and anyone curious) can wait until every change has reached IndexedDB.
  Module['savesStored'] = function () {
    return !queued && !syncing;
  };
  // Leaving the page: what the game saved on its way out is stored now, not after a timer that may
  // never fire.
  addEventListener('pagehide', function () {
    if (queued) flush();
  });

  addRunDependency('icecream-saves');
  FS.syncfs(true, function (err) {
    if (err) console.error('icecream: the saves could not be read from the browser: ' + err);
    // Only now: reading them back writes the folder too.
    watch('close', function (stream) {
      return stream && (stream.flags & WRITES) ? stream.path : null;
    });
    watch('rename', function (from, to) { return inside(from) ? from : to; });
    watch('unlink', function (path) { return path; });
    watch('rmdir', function (path) { return path; });
    watch('mkdir', function (path) { return path; });
    removeRunDependency('icecream-saves');
  });
});
