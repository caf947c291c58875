// The page around the game (tapparty.js): turns the page address into the game's options, keeps the
// settings file in the browser's storage, starts sound at the first touch, fetches the Japanese font
// only for a Japanese player, and keeps the browser's own touch handling (scrolling, zooming, the
// mouse events it adds after a tap) away from the game.
'use strict';

(function () {
  var DATA_DIR = '/tapparty';
  var FONTS_DIR = '/assets/fonts';
  var JA_FONT = 'VL-Gothic-Regular.ttf';
  var JA_PATH = FONTS_DIR + '/' + JA_FONT;
  var JA_URL = 'fonts/' + JA_FONT;
  var JA_HEAD_URL = 'fonts/VL-Gothic-Regular.head';
  var query = new URLSearchParams(location.search);
  var statusBox = document.getElementById('status');
  var canvas = document.getElementById('canvas');

  function setStatus(text) {
    statusBox.textContent = text;
    statusBox.style.display = text ? '' : 'none';
  }

  // The same language rule as the game's: Japanese when the first preferred language is Japanese.
  function language() {
    var asked = (query.get('lang') || '').toLowerCase();
    if (asked === 'ja' || asked === 'en') return asked;
    var first = (navigator.languages && navigator.languages[0]) || navigator.language || 'en';
    return /^ja(\b|_|-|$)/i.test(first) ? 'ja' : 'en';
  }

  // ?game=race&players=4&autoplay=play&seed=3&seconds=60&report=1&fast=8&lang=ja
  function gameArguments(lang) {
    var args = ['--data-dir', DATA_DIR, '--lang', lang];
    var options = {game: '--game', players: '--players', autoplay: '--autoplay', seed: '--seed',
                   seconds: '--seconds', fast: '--fast'};
    Object.keys(options).forEach(function (key) {
      var value = query.get(key);
      if (value !== null && value !== '') args.push(options[key], value);
    });
    var report = query.get('report');
    if (report === '1' || report === 'true') args.push('--report');
    return args;
  }

  // --- The settings file: IndexedDB mounted at the game's data folder.
  // A save is a few calls in a row (write a temporary file, rename it): the copy to the browser's
  // storage starts once the game's frame is over, and one more follows if the game saved meanwhile.
  var syncPending = false;
  var syncing = false;
  var syncAgain = false;
  function saveToBrowser() {
    if (syncPending) return;
    syncPending = true;
    setTimeout(function () {
      syncPending = false;
      syncNow();
    }, 0);
  }
  function syncNow() {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('tapparty: the settings could not be stored', err);
      else Module.tpSyncs = (Module.tpSyncs || 0) + 1;
      if (syncAgain) {
        syncAgain = false;
        syncNow();
      }
    });
  }

  function inDataDir(path) {
    return typeof path === 'string' && path.indexOf(DATA_DIR + '/') === 0;
  }

  function mountSettings() {
    FS.mkdir(DATA_DIR);
    FS.mount(IDBFS, {}, DATA_DIR);
    addRunDependency('tapparty-settings');
    FS.syncfs(true, function (err) {
      if (err) console.warn('tapparty: the stored settings could not be read', err);
      // What the browser kept from earlier visits, before the game touches the folder.
      Module.tpStoredFiles = FS.readdir(DATA_DIR).filter(function (name) { return name[0] !== '.'; });
      removeRunDependency('tapparty-settings');
    });
    // The game writes a temporary file and renames it over the settings file: every finished write
    // or rename in the data folder goes to the browser's storage at once.
    var rename = FS.rename;
    FS.rename = function (from, to) {
      var result = rename.apply(FS, arguments);
      if (inDataDir(to)) saveToBrowser();
      return result;
    };
    var close = FS.close;
    FS.close = function (stream) {
      var wrote = stream && inDataDir(stream.path) && (stream.flags & 3) !== 0;
      var result = close.apply(FS, arguments);
      if (wrote) saveToBrowser();
      return result;
    };
  }

  // --- The Japanese font: 4 MB that a Latin-script player never needs whole.
  function fontBytes(text) {
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
    return bytes;
  }

  function provideJapaneseFont(lang) {
    FS.createPath('/', FONTS_DIR.slice(1), true, true);
    var whole = lang === 'ja';
    var url = whole ? JA_URL : JA_HEAD_URL;
    addRunDependency('tapparty-ja-font');
    fetch(url).then(function (r) {
      if (!r.ok) throw new Error(url + ': ' + r.status);
      return r.arrayBuffer();
    }).then(function (buffer) {
      FS.writeFile(JA_PATH, new Uint8Array(buffer));
    }).catch(function (e) {
      console.warn('tapparty: the Japanese font comes later', e);
      FS.writeFile(JA_PATH, new Uint8Array(0));
      whole = false;
    }).then(function () {
      if (!whole) fillJapaneseFontOnDemand();
      removeRunDependency('tapparty-ja-font');
    });
  }

  // A Latin-script player gets the font's first bytes, which the game's start-up check reads; the
  // first read past them brings the whole font (only a text in Japanese needs it).
  function fillJapaneseFontOnDemand() {
    var loaded = false;
    var read = FS.read;
    FS.read = function (stream, buffer, offset, length, position) {
      if (!loaded && stream && stream.path === JA_PATH) {
        var at = typeof position === 'number' ? position : stream.position;
        if (at + length > stream.node.usedBytes) {
          loaded = true;
          var xhr = new XMLHttpRequest();
          xhr.open('GET', JA_URL, false);  // the game waits for the font in the middle of a frame
          xhr.overrideMimeType('text/plain; charset=x-user-defined');
          xhr.send(null);
          if (xhr.status >= 200 && xhr.status < 300) FS.writeFile(JA_PATH, fontBytes(xhr.responseText));
        }
      }
      return read.apply(FS, arguments);
    };
  }

  // --- Sound: browsers start an audio context only inside a touch, a click or a key press.
  var soundStarted = false;
  function startSound() {
    if (soundStarted) return;
    var AudioContextType = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextType) return;
    Module.SDL2 = Module.SDL2 || {};
    if (!Module.SDL2.audioContext) Module.SDL2.audioContext = new AudioContextType();
    var context = Module.SDL2.audioContext;
    if (context.state !== 'running' && context.resume) context.resume();
    soundStarted = true;
    Module.tpSoundStarted = true;
    if (Module.tpRunning) Module._tp_web_audio_unlocked();
  }
  ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, startSound, {capture: true, passive: true});
  });

  // --- Touches: the game sees every finger through SDL's touch events. A mobile browser follows a
  // tap with mouse events of its own; those never reach the game, while a real mouse still does.
  var lastTouch = -Infinity;
  ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function (type) {
    window.addEventListener(type, function () { lastTouch = performance.now(); },
                            {capture: true, passive: true});
  });
  ['mousedown', 'mouseup', 'mousemove', 'click', 'dblclick'].forEach(function (type) {
    window.addEventListener(type, function (e) {
      if (performance.now() - lastTouch < 1000) e.stopImmediatePropagation();
    }, {capture: true});
  });
  // No scrolling, pinching, double-tap zoom, long-press menu or text selection under the fingers.
  ['touchstart', 'touchmove', 'touchend', 'gesturestart', 'gesturechange', 'dblclick', 'contextmenu',
   'selectstart'].forEach(function (type) {
    document.addEventListener(type, function (e) {
      if (e.cancelable) e.preventDefault();
    }, {passive: false});
  });

  var lang = language();
  document.documentElement.lang = lang;

  window.Module = {
    canvas: canvas,
    arguments: gameArguments(lang),
    preRun: [function () {
      mountSettings();
      provideJapaneseFont(lang);
    }],
    onRuntimeInitialized: function () {
      Module.tpRunning = true;
      setStatus('');
      if (soundStarted) Module._tp_web_audio_unlocked();
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function (text) {
      if (!Module.tpRunning) setStatus(text ? 'Loading…' : '');
    },
    onAbort: function (what) {
      setStatus('The game stopped: ' + what);
    },
  };
})();
