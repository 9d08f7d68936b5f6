// The game's data folder in a browser (--pre-js web/storage.js, linked with
// -lidbfs.js). The folder is an IDBFS mount: loaded from IndexedDB before
// main() runs, and copied back after each save (engine::WebStorage::Flush).
// A browser that keeps nothing (private mode, storage full or refused) gets
// one warning on the page, and the game plays on from memory.
(function () {
  'use strict';
  // engine::WebStorage::kDataFolder
  var FOLDER = '/persistent/topdown';
  // IndexedDB may never answer (a stuck upgrade, some private modes): past
  // this the game starts, or the flush counts as failed.
  var ANSWER_MS = 8000;

  var persistent = false; // loaded from IndexedDB: saves may go back there
  var warned = false;
  var syncing = false;
  var again = false;
  var flushes = 0; // finished flushes, for the page's tests

  function warn(why) {
    if (typeof console != 'undefined') console.warn('topdown: progress is not kept in this browser: ' + why);
    if (warned) return;
    warned = true;
    if (Module['onStorageUnavailable']) Module['onStorageUnavailable'](String(why));
  }

  // Runs `start(finish)` and calls `done(error)` once, at the latest after ANSWER_MS.
  function withDeadline(start, done) {
    var finished = false;
    var timer = setTimeout(function () { finish('IndexedDB did not answer in time'); }, ANSWER_MS);
    function finish(error) {
      if (finished) return;
      finished = true;
      clearTimeout(timer);
      done(error || null);
    }
    try {
      start(finish);
    } catch (e) {
      finish(e);
    }
  }

  // IDBFS aborts the whole program when IndexedDB is missing and loses some
  // of its errors, so the database is opened once here first. Opened without
  // a version, it is created empty if new and IDBFS upgrades it as usual.
  function probe(done) {
    withDeadline(function (finish) {
      var idb = typeof indexedDB != 'undefined' ? indexedDB : null;
      if (!idb) return finish('IndexedDB is not available');
      var request = idb.open(FOLDER);
      if (!request) return finish('IndexedDB refused to open');
      request.onsuccess = function () {
        try {
          request.result.close();
        } catch (e) {}
        finish(null);
      };
      request.onerror = function (event) {
        if (event && event.preventDefault) event.preventDefault();
        finish(request.error || 'IndexedDB refused to open');
      };
    }, done);
  }

  function sync(populate, done) {
    withDeadline(function (finish) {
      FS.syncfs(populate, finish);
    }, done);
  }

  function flush() {
    if (!persistent) return;
    if (syncing) {
      again = true; // one more pass once this one ends takes every write since
      return;
    }
    syncing = true;
    again = false;
    sync(false, function (error) {
      syncing = false;
      flushes++;
      if (error) warn(error);
      if (again) flush();
    });
  }

  Module['topdownStorage'] = {
    folder: FOLDER,
    flush: flush,
    persistent: function () { return persistent; },
    busy: function () { return syncing || again; },
    flushes: function () { return flushes; },
  };

  if (!Module['preRun']) Module['preRun'] = [];
  if (typeof Module['preRun'] == 'function') Module['preRun'] = [Module['preRun']];
  Module['preRun'].push(function () {
    var idbfs = FS.filesystems && FS.filesystems['IDBFS'];
    FS.mkdirTree(FOLDER);
    if (!idbfs) {
      warn('the game was built without IDBFS (link with -lidbfs.js)');
      return;
    }
    FS.mount(idbfs, {}, FOLDER);
    addRunDependency('topdown-storage');
    probe(function (error) {
      if (error) {
        warn(error);
        removeRunDependency('topdown-storage');
        return;
      }
      sync(true, function (error) {
        // Without the stored files a flush would replace them with a new
        // profile: only a folder that was loaded is ever written back.
        if (error) warn(error);
        else persistent = true;
        removeRunDependency('topdown-storage');
      });
    });
  });
})();
