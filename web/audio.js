// Sound in a browser (--pre-js web/audio.js). Browsers keep every
// AudioContext suspended until the player touches or types on the page: the
// first touch, click or key resumes them all (SDL2's, OpenAL's, any other the
// page made), then the listeners go. A hidden page is silenced and sounds
// again when it comes back.
(function () {
  'use strict';
  var made = [];
  var silencedByHiding = [];

  // Every context the page makes from now on is known, whoever makes it.
  ['AudioContext', 'webkitAudioContext'].forEach(function (name) {
    var Original = typeof window != 'undefined' ? window[name] : undefined;
    if (!Original || Original.topdownTracked) return;
    var Tracked = function (options) {
      var context = options === undefined ? new Original() : new Original(options);
      made.push(context);
      return context;
    };
    Tracked.prototype = Original.prototype;
    Tracked.topdownTracked = true;
    window[name] = Tracked;
  });

  function contexts() {
    var all = made.slice();
    function add(context) {
      if (context && typeof context.resume == 'function' && all.indexOf(context) < 0) all.push(context);
    }
    if (Module['SDL2']) add(Module['SDL2'].audioContext);
    if (typeof AL != 'undefined' && AL && AL.currentCtx) add(AL.currentCtx.audioCtx);
    return all;
  }

  // touchstart does not count as a gesture everywhere (Chrome waits for the
  // touch to end), so the listeners stay until every context runs.
  var GESTURES = ['touchstart', 'touchend', 'pointerdown', 'pointerup', 'mousedown', 'keydown', 'click'];
  var listening = false;

  function allRunning() {
    var all = contexts();
    return all.length > 0 && all.every(function (c) { return c.state == 'running'; });
  }

  function stopListening() {
    if (!listening) return;
    listening = false;
    GESTURES.forEach(function (type) { window.removeEventListener(type, onGesture, true); });
  }

  function onGesture() {
    var pending = contexts().map(function (context) {
      if (context.state == 'running') return Promise.resolve();
      try {
        return Promise.resolve(context.resume()).catch(function () {});
      } catch (e) {
        return Promise.resolve();
      }
    });
    Promise.all(pending).then(function () {
      if (allRunning()) stopListening();
    });
  }

  function onVisibility() {
    if (document.hidden) {
      contexts().forEach(function (context) {
        if (context.state != 'running') return;
        silencedByHiding.push(context);
        context.suspend();
      });
    } else {
      silencedByHiding.splice(0).forEach(function (context) { context.resume(); });
    }
  }

  if (typeof window != 'undefined') {
    listening = true;
    GESTURES.forEach(function (type) {
      window.addEventListener(type, onGesture, { capture: true, passive: true });
    });
    document.addEventListener('visibilitychange', onVisibility);
  }

  Module['topdownAudio'] = {
    contexts: contexts,
    waitingForGesture: function () { return listening; },
  };
})();
