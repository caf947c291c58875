// The page around the game (tapparty.js): turns the page address into the game's options, keeps the
// settings file in the browser's storage, starts sound at the first touch, fetches the Japanese font
// only for a Japanese player, and keeps the browser's own touch handling (scrolling, zooming, the
// mouse events it adds after a tap) away from the game. As a phone app it installs the service worker
// (offline play), keeps the screen awake during a match, asks for fullscreen and portrait at the first
// touch, and where the screen turns anyway, turns the picture back so it stays where it was.
'use strict';

(function () {
  var DATA_DIR = '/tapparty';
  var FONTS_DIR = '/assets/fonts';
  var JA_FONT = 'VL-Gothic-Regular.ttf';
  var JA_PATH = FONTS_DIR + '/' + JA_FONT;
  var JA_URL = 'fonts/' + JA_FONT;
  var JA_HEAD_URL = 'fonts/VL-Gothic-Regular.head';
  // The game's module: filled in below, read by tapparty.js when it loads.
  window.Module = {};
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

  // ?game=race&players=4&autoplay=play&seed=3&seconds=60&report=1&fast=8&lang=ja&pause=5
  function gameArguments(lang) {
    var args = ['--data-dir', DATA_DIR, '--lang', lang];
    var options = {game: '--game', players: '--players', autoplay: '--autoplay', seed: '--seed',
                   seconds: '--seconds', fast: '--fast', pause: '--pause-at'};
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
  // storage starts once the game's frame is over. Syncs run one at a time, the reading one at start-up
  // included; a save asked for meanwhile waits for the running one and then runs once for all.
  var syncQueued = false;
  var syncing = false;
  var populating = false;  // the stored files being read in: their writes are no saves
  function saveToBrowser() {
    if (syncQueued || populating) return;
    syncQueued = true;
    setTimeout(syncNext, 0);
  }
  function syncNext() {
    if (syncing || !syncQueued) return;
    syncQueued = false;
    runSync(false, function (err) {
      if (err) console.warn('tapparty: the settings could not be stored', err);
      else Module.tpSyncs = (Module.tpSyncs || 0) + 1;
    });
  }
  function runSync(populate, done) {
    syncing = true;
    populating = populate;
    Module.tpSyncsAtOnce = Math.max(Module.tpSyncsAtOnce || 0, FS.syncFSRequests + 1);
    FS.syncfs(populate, function (err) {
      syncing = false;
      populating = false;
      done(err);
      syncNext();
    });
  }

  function inDataDir(path) {
    return typeof path === 'string' && path.indexOf(DATA_DIR + '/') === 0;
  }

  function mountSettings() {
    FS.mkdir(DATA_DIR);
    FS.mount(IDBFS, {}, DATA_DIR);
    addRunDependency('tapparty-settings');
    runSync(true, function (err) {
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

  // --- Offline: the service worker keeps the site's files (sw.js; needs https or localhost). It is
  // registered once the game runs, so its own downloads never hold up the first start.
  function registerWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('tapparty: no offline play', e);
    });
  }

  // --- The screen stays on while a match runs (the game says when, see BrowserMain.cpp). The
  // browser lets the lock go when the page is hidden; it is asked for again when the page is back.
  // Module.tpWakeLock says where it stands: off, held, released, refused or unsupported.
  var wake = {wanted: false, lock: null, asking: false};
  Module.tpWakeLock = 'wakeLock' in navigator ? 'off' : 'unsupported';
  Module.tpWakeLog = [];
  function wakeState(state) {
    Module.tpWakeLock = state;
    Module.tpWakeLog.push(state);
  }
  function updateWakeLock() {
    if (!('wakeLock' in navigator)) return;
    var want = wake.wanted && document.visibilityState === 'visible';
    if (!want && wake.lock) {
      var lock = wake.lock;
      wake.lock = null;
      lock.release().catch(function () {});
      wakeState('released');
    } else if (want && !wake.lock && !wake.asking) {
      wake.asking = true;
      navigator.wakeLock.request('screen').then(function (lock) {
        wake.asking = false;
        lock.addEventListener('release', function () {
          if (wake.lock !== lock) return;
          wake.lock = null;
          wakeState('released');
        });
        wake.lock = lock;
        wakeState('held');
        updateWakeLock();  // the match may have ended while the browser answered
      }, function (e) {
        wake.asking = false;
        wakeState('refused');
        console.info('tapparty: the screen may dim during a match', e && e.message);
      });
    }
  }
  document.addEventListener('visibilitychange', updateWakeLock);

  // --- The picture stays put. Held upright, a phone shows the game as it is. Where the browser turns
  // the page to landscape (portrait could not be locked), the canvas is laid out upright in the
  // device's own frame and turned back a quarter turn, so the picture keeps its place and size on
  // the glass; touches and mouse events are turned the same way before the game sees them.
  // Only touch screens turn: a desktop window in landscape is not a phone lying on its side.
  var touchScreen = navigator.maxTouchPoints > 0 ||
                    !!(window.matchMedia && window.matchMedia('(pointer: coarse)').matches);
  var turn = 0;  // degrees the canvas is turned on the page: 0, -90 or 90
  var turnedWidth = 0, turnedHeight = 0;  // the canvas's own size while turned, in CSS pixels
  function screenAngle() {
    var a = screen.orientation && typeof screen.orientation.angle === 'number' ? screen.orientation.angle
                                                                                : Number(window.orientation) || 0;
    return ((a % 360) + 360) % 360;
  }
  function layOut() {
    var w = window.innerWidth, h = window.innerHeight;
    // A device turned a quarter clockwise (angle 270) shows the page turned the other way: the
    // picture turns back clockwise; every other landscape turns it back counter-clockwise.
    turn = touchScreen && w > h ? (screenAngle() === 270 ? 90 : -90) : 0;
    Module.tpTurn = turn;
    var style = canvas.style;
    if (!turn) {
      style.width = style.height = style.transform = style.transformOrigin = '';
      return;
    }
    turnedWidth = h;
    turnedHeight = w;
    style.width = h + 'px';
    style.height = w + 'px';
    style.transformOrigin = '0 0';
    style.transform = turn < 0 ? 'translateY(' + h + 'px) rotate(-90deg)' : 'translateX(' + w + 'px) rotate(90deg)';
  }
  // A point on the page (client pixels) in the canvas's own upright frame.
  function intoCanvas(x, y) {
    return turn < 0 ? {x: turnedWidth - y, y: x} : {x: y, y: turnedHeight - x};
  }
  // The game measures the canvas and places touches against its box on the page: while turned, that
  // box is the canvas's own upright one at the page's origin.
  var pageBox = canvas.getBoundingClientRect;
  canvas.getBoundingClientRect = function () {
    if (!turn) return pageBox.call(canvas);
    return {left: 0, top: 0, x: 0, y: 0, right: turnedWidth, bottom: turnedHeight,
            width: turnedWidth, height: turnedHeight};
  };
  function turnedTouch(t) {
    var p = intoCanvas(t.clientX, t.clientY);
    return {identifier: t.identifier, target: t.target, clientX: p.x, clientY: p.y, pageX: p.x, pageY: p.y,
            screenX: p.x, screenY: p.y, radiusX: t.radiusY, radiusY: t.radiusX, force: t.force};
  }
  function turnedList(list) {
    var out = [];
    for (var i = 0; i < list.length; ++i) out.push(turnedTouch(list[i]));
    return out;
  }
  // The event as the game should read it: the same event with its positions turned.
  function turnedEvent(e) {
    var over = {};
    if (e.changedTouches) {
      over.touches = turnedList(e.touches);
      over.changedTouches = turnedList(e.changedTouches);
      over.targetTouches = turnedList(e.targetTouches);
    }
    if (typeof e.clientX === 'number') {
      var p = intoCanvas(e.clientX, e.clientY);
      over.clientX = over.pageX = over.screenX = over.offsetX = p.x;
      over.clientY = over.pageY = over.screenY = over.offsetY = p.y;
      var mx = e.movementX || 0, my = e.movementY || 0;
      over.movementX = turn < 0 ? -my : my;
      over.movementY = turn < 0 ? mx : -mx;
    }
    return new Proxy(e, {
      get: function (target, key) {
        if (Object.prototype.hasOwnProperty.call(over, key)) return over[key];
        var value = target[key];
        return typeof value === 'function' ? value.bind(target) : value;
      },
    });
  }
  var turnedTypes = /^(touch|mouse|pointer|click|dblclick|wheel)/;
  var listen = canvas.addEventListener, unlisten = canvas.removeEventListener;
  var wrapped = new WeakMap();
  canvas.addEventListener = function (type, fn, options) {
    if (typeof fn === 'function' && turnedTypes.test(type)) {
      if (!wrapped.has(fn)) wrapped.set(fn, function (e) { return fn.call(this, turn ? turnedEvent(e) : e); });
      return listen.call(canvas, type, wrapped.get(fn), options);
    }
    return listen.call(canvas, type, fn, options);
  };
  canvas.removeEventListener = function (type, fn, options) {
    return unlisten.call(canvas, type, (typeof fn === 'function' && wrapped.get(fn)) || fn, options);
  };
  // Before the game's own resize handling, which then measures the new box.
  window.addEventListener('resize', layOut);
  window.addEventListener('orientationchange', layOut);
  if (screen.orientation && screen.orientation.addEventListener) screen.orientation.addEventListener('change', layOut);
  layOut();

  // --- Fullscreen and portrait, asked for once at the first touch (browsers allow them only then).
  // Android's browser locks portrait only in fullscreen; an installed app has its manifest's portrait.
  var fullscreenAsked = false;
  function lockPortrait() {
    if (screen.orientation && screen.orientation.lock) {
      screen.orientation.lock('portrait').then(function () {
        Module.tpPortraitLocked = true;
      }, function () {});
    }
  }
  function askFullscreen() {
    if (fullscreenAsked) return;
    fullscreenAsked = true;
    var root = document.documentElement;
    var request = root.requestFullscreen || root.webkitRequestFullscreen;
    var already = document.fullscreenElement || document.webkitFullscreenElement ||
                  (window.matchMedia && window.matchMedia('(display-mode: fullscreen)').matches);
    if (already || !request) {
      lockPortrait();
      return;
    }
    try {
      var asked = request.call(root, {navigationUI: 'hide'});
      if (asked && asked.then) asked.then(lockPortrait, function () {});
    } catch (e) { /* a browser that refuses outright keeps its bars */ }
  }
  window.addEventListener('touchend', askFullscreen, {capture: true, passive: true});

  var lang = language();
  document.documentElement.lang = lang;

  Object.assign(Module, {
    canvas: canvas,
    arguments: gameArguments(lang),
    preRun: [function () {
      mountSettings();
      provideJapaneseFont(lang);
    }],
    tpMatchRunning: function (running) {
      wake.wanted = running;
      updateWakeLock();
    },
    onRuntimeInitialized: function () {
      Module.tpRunning = true;
      registerWorker();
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
  });
})();
