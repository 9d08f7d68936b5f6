// The phone's keyboard for the game's text fields (--pre-js web/keyboard.js;
// driven by engine::WebTextInput). A phone shows its keyboard only for a
// focused text box of the page, so an invisible <input> is laid over the
// field being edited. The game takes the box's whole text after each edit;
// Enter, Escape or the box losing focus end the edit. Keys typed there stay
// out of the game's own keyboard handling, which would type them twice.
(function () {
  'use strict';
  var box = null;
  var pendingText = null;
  var ended = false;
  var closing = false;
  var place = { x: 0, y: 0, w: 0, h: 0 };

  function canvas() {
    return Module['canvas'] || document.getElementById('canvas');
  }

  function element() {
    if (box) return box;
    box = document.createElement('input');
    box.id = 'topdown-text-input';
    box.type = 'text';
    box.setAttribute('autocomplete', 'off');
    box.setAttribute('autocorrect', 'off');
    box.setAttribute('autocapitalize', 'off');
    box.setAttribute('spellcheck', 'false');
    box.setAttribute('enterkeyhint', 'done');
    box.setAttribute('aria-label', 'Text');
    var s = box.style;
    s.position = 'fixed';
    s.display = 'none';
    s.margin = '0';
    s.padding = '0';
    s.border = '0';
    s.outline = 'none';
    s.opacity = '0';
    s.background = 'transparent';
    s.color = 'transparent';
    s.caretColor = 'transparent';
    // 16 px keeps iOS from zooming into the box.
    s.fontSize = '16px';
    s.zIndex = '5';
    box.addEventListener('input', function () { pendingText = box.value; });
    function keep(event) { event.stopPropagation(); }
    box.addEventListener('keydown', function (event) {
      event.stopPropagation();
      if (event.key == 'Enter' || event.key == 'Escape') {
        event.preventDefault();
        ended = true;
        box.blur();
      }
    });
    box.addEventListener('keyup', keep);
    box.addEventListener('keypress', keep);
    box.addEventListener('blur', function () {
      if (!closing) ended = true;
    });
    document.body.appendChild(box);
    return box;
  }

  // From the game's screen pixels (origin bottom-left) to the page's CSS pixels.
  function layOver(x, y, w, h) {
    place = { x: x, y: y, w: w, h: h };
    var c = canvas();
    if (!box || !c || !c.width || !c.height) return;
    var r = c.getBoundingClientRect();
    var sx = r.width / c.width;
    var sy = r.height / c.height;
    box.style.left = r.left + x * sx + 'px';
    box.style.top = r.top + (c.height - y - h) * sy + 'px';
    box.style.width = Math.max(1, w * sx) + 'px';
    box.style.height = Math.max(1, h * sy) + 'px';
  }

  window.addEventListener('resize', function () {
    if (box && box.style.display != 'none') layOver(place.x, place.y, place.w, place.h);
  });

  Module['topdownKeyboard'] = {
    open: function (x, y, w, h, text) {
      var b = element();
      b.value = text;
      pendingText = null;
      ended = false;
      b.style.display = 'block';
      layOver(x, y, w, h);
      b.focus({ preventScroll: true });
      try {
        b.setSelectionRange(b.value.length, b.value.length);
      } catch (e) {}
    },
    place: layOver,
    setText: function (text) {
      if (box) box.value = text;
    },
    close: function () {
      if (!box) return;
      closing = true;
      box.blur();
      box.style.display = 'none';
      closing = false;
      pendingText = null;
      ended = false;
    },
    takeText: function () {
      var text = pendingText;
      pendingText = null;
      return text;
    },
    takeEnd: function () {
      var e = ended;
      ended = false;
      return e;
    },
    element: function () { return box; },
  };
})();
