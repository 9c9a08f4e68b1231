// The page around the browser build: storage, keyboard, back gesture, sound, links and scripts.
// app/BrowserMain.cpp calls the Module.lr* functions; these call its lr_* exports.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const keyboard = document.getElementById('keyboard');
  const status = document.getElementById('status');
  const scriptResult = document.getElementById('script-result');
  const DATA = '/data';

  // ?script=NAME plays scripts/NAME beside the page; a name is one plain file name, never a path.
  const scriptName = new URLSearchParams(window.location.search).get('script');
  const scriptNameIsPlain = scriptName !== null && /^[A-Za-z0-9_][A-Za-z0-9._-]*$/.test(scriptName);

  function showStatus(text) {
    status.textContent = text;
    status.style.display = text ? 'block' : 'none';
  }

  // The page speaks the game's language: the player's stored choice, else the browser's.
  let storedLanguage = null;
  try {
    storedLanguage = window.localStorage.getItem(LuckyReelsTexts.STORED);
  } catch (error) {
    storedLanguage = null;
  }
  let language = LuckyReelsTexts.choose(storedLanguage, navigator.languages || [navigator.language]);
  let words = LuckyReelsTexts.TEXTS[language];
  function showWords() {
    document.documentElement.lang = language === 'zh' ? 'zh-CN' : 'en';
    document.title = words.title;
    document.querySelector('link[rel=manifest]').setAttribute('href', words.manifest);
    const loadingTexts = [LuckyReelsTexts.TEXTS.zh.loading, LuckyReelsTexts.TEXTS.en.loading];
    if (loadingTexts.indexOf(status.textContent) >= 0)
      status.textContent = words.loading;
    document.getElementById('progress').setAttribute('aria-label', words.progress);
    const upright = document.getElementById('turn-upright').children;
    upright[0].textContent = words.turnUpright;
    upright[1].textContent = words.turnUprightHint;
    document.getElementById('closing-title').textContent = words.closingTitle;
    document.getElementById('closing-again').textContent = words.closingAgain;
    document.querySelector('#failure button').textContent = words.reload;
    if (failedAs !== null) {
      const page = document.getElementById('failure');
      page.querySelector('h1').textContent = words.failures[failedAs].title;
      page.querySelector('p').textContent = words.failures[failedAs].text;
    }
  }

  // What went wrong before the game could start: a page of its own over the canvas, in the player's words,
  // with what to do. The first one shown stays; a script run ends with it as its result.
  let failedAs = null;
  showWords();
  function showFailure(kind, detail) {
    if (failedAs !== null)
      return;
    failedAs = kind;
    stopped = true;
    console.warn('luckyreels: ' + kind + (detail ? ': ' + detail : ''));
    const failure = words.failures[kind];
    const page = document.getElementById('failure');
    page.querySelector('h1').textContent = failure.title;
    page.querySelector('p').textContent = failure.text;
    page.querySelector('button').onclick = function () { window.location.reload(); };
    page.hidden = false;
    document.getElementById('progress').style.display = 'none';
    showStatus('');
    if (scriptName !== null)
      scriptResult.textContent = 'failed: 0: ' + kind + (detail ? ': ' + detail : '');
  }
  // What this browser lacks, found before anything is downloaded.
  function missingFeature() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function')
      return 'no WebAssembly';
    let databases = null;
    try {
      databases = window.indexedDB;
    } catch (error) {
      // some browsers throw on the very reading of it where site data is blocked
    }
    if (!databases)
      return 'no IndexedDB';
    return null;
  }

  // A download that fails says so through its fetch; one that stops says nothing, so a download that has
  // brought no byte for STALL_SECONDS has stopped. Each download notes the bytes it brings.
  const STALL_SECONDS = 20;
  let lastProgress = 0;
  function noteProgress() {
    lastProgress = Date.now();
  }
  function watchDownload() {
    noteProgress();
    const watchdog = setInterval(function () {
      if (Module.calledRun || failedAs !== null)
        clearInterval(watchdog);
      else if (Date.now() - lastProgress > STALL_SECONDS * 1000)
        showFailure('download stopped', 'nothing arrived for ' + STALL_SECONDS + ' s');
    }, 1000);
  }

  // Saves are written to a temporary file and renamed; each rename or removal in the data folder
  // asks for the browser storage to be brought up to date, one sync at a time. A sync that has not
  // answered within SYNC_SECONDS has failed (a storage over its quota never answers), and the next may start.
  const SYNC_SECONDS = 5;
  let syncing = null;
  let syncAgain = false;
  let vanishedFiles = 0;
  let whenSynced = [];
  // Within a run of failures: the game tells the player at its start.
  let storageFailing = false;
  let persistenceAsked = false;
  function tellStorage(error) {
    const failing = error !== null;
    if (failing === storageFailing)
      return;
    storageFailing = failing;
    if (failing)
      console.warn('luckyreels: the browser storage cannot be written: ' + error);
    else
      console.log('luckyreels: the browser storage is written again');
    if (Module.calledRun && Module._lr_storage_failing)
      Module._lr_storage_failing(failing ? 1 : 0);
  }
  // At the first save: without it the browser may clear the storage when it runs short of space.
  function askForPersistence() {
    if (persistenceAsked)
      return;
    persistenceAsked = true;
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().then(function (granted) {
        console.log('luckyreels: persistent storage ' + (granted ? 'granted' : 'not granted'));
      }, function () {});
    }
  }
  function sync() {
    askForPersistence();
    if (syncing) {
      syncAgain = true;
      return;
    }
    const attempt = {};
    syncing = attempt;
    const timer = setTimeout(function () {
      synced(attempt, 'no answer within ' + SYNC_SECONDS + ' s');
    }, SYNC_SECONDS * 1000);
    try {
      FS.syncfs(false, function (error) {
        clearTimeout(timer);
        synced(attempt, error ? error : null);
      });
    } catch (error) {
      clearTimeout(timer);
      synced(attempt, error);
    }
  }
  function synced(attempt, error) {
    // A sync given up on that answers late says nothing more.
    if (syncing !== attempt)
      return;
    syncing = null;
    // A file that went while the sync read the folder (a save's temporary file, renamed) fails the whole
    // sync with the file system's own error: the next one sees the folder as it now stands.
    if (error && error.errno !== undefined && vanishedFiles < 5) {
      vanishedFiles += 1;
      setTimeout(sync, 50 * vanishedFiles);
      return;
    }
    vanishedFiles = 0;
    const reason = error ? String(error.message || error.name || error) : null;
    tellStorage(reason);
    if (syncAgain) {
      syncAgain = false;
      sync();
      if (!reason)
        return;
    }
    // Those who wait are told whether the storage holds the game, never told it does when it does not.
    const waiting = whenSynced;
    whenSynced = [];
    waiting.forEach(function (callback) { callback(reason); });
  }
  function afterSync(callback) {
    whenSynced.push(callback);
    sync();
  }
  function inData(path) {
    path = String(path);
    return path === DATA || path.startsWith(DATA + '/');
  }
  function watchDataFolder() {
    const rename = FS.rename;
    FS.rename = function (from, to) {
      const result = rename.apply(FS, arguments);
      if (inData(to))
        sync();
      return result;
    };
    const unlink = FS.unlink;
    FS.unlink = function (path) {
      const result = unlink.apply(FS, arguments);
      if (inData(path) && !/\/\.[^/]*\.[A-Za-z0-9]{6}$/.test(String(path)))
        sync();
      return result;
    };
  }

  function mountStorage() {
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    Module.addRunDependency('luckyreels-storage');
    let answered = false;
    function mounted(error) {
      if (answered)
        return;
      answered = true;
      // Refused (site data blocked) or silent: the game plays on what it has, and the player is told.
      if (error)
        tellStorage('cannot be read: ' + String(error.message || error.name || error));
      watchDataFolder();
      Module.removeRunDependency('luckyreels-storage');
    }
    setTimeout(function () { mounted('no answer within ' + 2 * SYNC_SECONDS + ' s'); }, 2 * SYNC_SECONDS * 1000);
    try {
      FS.syncfs(true, function (error) { mounted(error || null); });
    } catch (error) {
      mounted(error);
    }
  }

  function fetchScript() {
    if (scriptName === null)
      return;
    if (!scriptNameIsPlain) {
      Module.lrScriptResult('failed: 0: not a plain script name: ' + scriptName);
      throw new Error('luckyreels: not a plain script name');
    }
    FS.mkdir('/scripts');
    Module.addRunDependency('luckyreels-script');
    fetch('scripts/' + encodeURIComponent(scriptName), { cache: 'no-store' })
      .then(function (response) {
        if (!response.ok)
          throw new Error('HTTP ' + response.status);
        return response.arrayBuffer();
      })
      .then(function (bytes) {
        FS.writeFile('/scripts/' + scriptName, new Uint8Array(bytes));
      })
      .catch(function (error) {
        // The game then reports that it cannot read the script.
        console.warn('luckyreels: cannot fetch the script ' + scriptName + ': ' + error.message);
      })
      .finally(function () {
        Module.removeRunDependency('luckyreels-script');
      });
  }

  // One tab plays at a time: a second one on the same storage would overwrite the first one's saves. Web
  // Locks where the page is a secure context (https, this machine), else a question on a broadcast channel
  // (a phone on the local network), which the tab that plays, or that asked first, answers.
  const GAME_LOCK = 'luckyreels-game';
  const CLAIM_SECONDS = 2;
  let releaseGame = function () {};
  function openElsewhere() {
    showStatus(words.openElsewhere);
    if (scriptName !== null)
      scriptResult.textContent = 'failed: 0: the game is open in another tab';
  }
  function claimGame(start) {
    if (!navigator.locks || !navigator.locks.request) {
      claimByAsking(start);
      return;
    }
    // A reload's page asks before the lock of the page it replaces is let go: it waits a moment.
    const waited = new AbortController();
    const timer = setTimeout(function () { waited.abort(); }, CLAIM_SECONDS * 1000);
    navigator.locks.request(GAME_LOCK, { signal: waited.signal }, function () {
      clearTimeout(timer);
      start();
      return new Promise(function (release) { releaseGame = release; });
    }).catch(function (error) {
      if (error && error.name === 'AbortError')
        openElsewhere();
      else // locks refused (storage blocked for the site): the other way
        claimByAsking(start);
    });
  }
  function claimByAsking(start) {
    if (typeof BroadcastChannel === 'undefined') {
      start();
      return;
    }
    const channel = new BroadcastChannel(GAME_LOCK);
    const asked = { at: Date.now(), id: Math.random() };
    let state = 'asking';
    channel.onmessage = function (event) {
      const message = event.data || {};
      if (message.type === 'who-plays') {
        const before = asked.at < message.at || (asked.at === message.at && asked.id < message.id);
        if (state === 'playing' || (state === 'asking' && before))
          channel.postMessage({ type: 'playing' });
      } else if (message.type === 'playing' && state === 'asking') {
        state = 'elsewhere';
        channel.close();
        openElsewhere();
      }
    };
    channel.postMessage({ type: 'who-plays', at: asked.at, id: asked.id });
    setTimeout(function () {
      if (state !== 'asking')
        return;
      state = 'playing';
      releaseGame = function () { channel.close(); };
      start();
    }, 400);
  }
  // The download: the program (.js and .wasm) and the data, named with their hashes and sizes in the
  // page's file table, all fetched at once and counted on one bar. The data is handed to the program's
  // loader whole, so its script runs once the data is in.
  const files = JSON.parse(document.getElementById('luckyreels-files').textContent);
  const progress = document.getElementById('progress');
  const progressBar = document.getElementById('progress-bar');
  const WHAT = { js: 'program', wasm: 'program', data: 'data' };
  const arrived = { js: 0, wasm: 0, data: 0 };
  const done = { js: false, wasm: false, data: false };
  let downloadFailed = false;
  function showProgress() {
    if (downloadFailed || failedAs !== null || Module.calledRun)
      return;
    const total = files.js.size + files.wasm.size + files.data.size;
    const got = arrived.js + arrived.wasm + arrived.data;
    const percent = Math.min(100, Math.floor(100 * got / total));
    const waiting = [];
    Object.keys(WHAT).forEach(function (kind) {
      if (!done[kind] && waiting.indexOf(words[WHAT[kind]]) < 0)
        waiting.push(words[WHAT[kind]]);
    });
    showStatus((waiting.length ? words.loadingParts(waiting) : words.starting) + ' ' + percent + '%');
    progress.style.display = 'block';
    progressBar.style.width = percent + '%';
  }
  function hideProgress() {
    progress.style.display = 'none';
  }
  function loadFailed(kind, error) {
    if (downloadFailed)
      return;
    downloadFailed = true;
    hideProgress();
    showFailure('download failed', files[kind].name + ': ' + (error && error.message || error));
  }
  function failsAs(kind) {
    return function (error) {
      loadFailed(kind, error);
      throw error;
    };
  }
  // The response of a file whose body counts towards the bar as it streams.
  function download(kind) {
    return fetch(files[kind].name).then(function (response) {
      noteProgress();
      if (!response.ok)
        throw new Error('HTTP ' + response.status);
      const reader = response.body.getReader();
      const counted = new ReadableStream({
        pull: function (controller) {
          return reader.read().then(function (chunk) {
            if (chunk.done) {
              done[kind] = true;
              showProgress();
              controller.close();
              return;
            }
            noteProgress();
            arrived[kind] += chunk.value.byteLength;
            showProgress();
            controller.enqueue(chunk.value);
          }, function (error) {
            loadFailed(kind, error);
            controller.error(error);
          });
        },
      });
      return new Response(counted, { headers: { 'Content-Type': response.headers.get('Content-Type') || '' } });
    });
  }
  function loadGame() {
    const missing = missingFeature();
    if (missing !== null) {
      showFailure(missing);
      return;
    }
    watchDownload();
    showProgress();
    // Compiled while the data still arrives.
    const wasm = download('wasm').then(function (response) { return WebAssembly.compileStreaming(response); })
      .catch(failsAs('wasm'));
    wasm.catch(function () {}); // said at once, not only once the program asks for it
    const program = download('js').then(function (response) { return response.text(); }).catch(failsAs('js'));
    const data = download('data').then(function (response) { return response.arrayBuffer(); })
      .catch(failsAs('data'));
    Module.locateFile = function (path) {
      if (path === 'luckyreels.wasm')
        return files.wasm.name;
      return path === 'luckyreels.data' ? files.data.name : path;
    };
    Module.instantiateWasm = function (imports, receive) {
      wasm.then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) { receive(instance, module); });
      }).catch(function (error) {
        loadFailed('wasm', error);
      });
      return {};
    };
    Promise.all([program, data]).then(function (loaded) {
      const packed = loaded[1];
      Module.getPreloadedPackage = function () { return packed; };
      // The program's own text, run as a script of this page's origin; its name is in the file table.
      const script = document.createElement('script');
      script.text = loaded[0] + '\n//# sourceURL=' + files.js.name;
      document.body.appendChild(script);
    }, function () {}); // each download says what it lost
  }

  // The first tap lets sound start and gives the page a history entry for the back gesture.
  let activated = false;
  function onFirstActivation() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state !== 'running')
      context.resume();
    if (activated)
      return;
    activated = true;
    history.pushState({ luckyreels: true }, '');
  }
  ['pointerdown', 'touchend', 'keydown', 'mousedown'].forEach(function (type) {
    window.addEventListener(type, onFirstActivation, true);
  });
  // Once the game has stopped, the back gesture leaves the page as on any other.
  let stopped = false;
  window.addEventListener('popstate', function () {
    if (stopped || !Module._lr_press_key)
      return;
    Module._lr_press_key(27);
    history.pushState({ luckyreels: true }, '');
  });

  // A field of the game has the focus: the hidden text box takes it, so the phone's keyboard opens.
  // Phones open it only for a focus inside the tap, so a tap that lands while a field is focused
  // focuses the box there and then.
  function fieldFocused() {
    return Module._lr_field_focused ? Module._lr_field_focused() !== 0 : false;
  }
  function focusKeyboard() {
    if (document.activeElement !== keyboard) {
      keyboard.value = '';
      keyboard.focus({ preventScroll: true });
    }
  }
  ['touchend', 'pointerup', 'mouseup'].forEach(function (type) {
    window.addEventListener(type, function () {
      if (fieldFocused())
        focusKeyboard();
    }, true);
  });
  function typeText() {
    const text = keyboard.value;
    keyboard.value = '';
    if (text)
      Module.ccall('lr_type_text', null, ['string'], [text]);
  }
  keyboard.addEventListener('input', function (event) {
    if (!event.isComposing)
      typeText();
  });
  keyboard.addEventListener('compositionend', typeText);
  keyboard.addEventListener('beforeinput', function (event) {
    if (event.inputType && event.inputType.startsWith('delete') && keyboard.value === '') {
      event.preventDefault();
      Module._lr_press_key(8);
    }
  });
  const keys = { Enter: 13, Backspace: 8, Escape: 27 };
  keyboard.addEventListener('keydown', function (event) {
    // The game's own keyboard handling never sees what goes into the box.
    event.stopPropagation();
    if (event.isComposing || event.keyCode === 229)
      return;
    if (keys[event.key] !== undefined && !(event.key === 'Backspace' && keyboard.value !== '')) {
      event.preventDefault();
      Module._lr_press_key(keys[event.key]);
    } else if (event.key === 'Tab') {
      event.preventDefault();
    }
  });
  ['keypress', 'keyup'].forEach(function (type) {
    keyboard.addEventListener(type, function (event) { event.stopPropagation(); });
  });

  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && Module.calledRun)
      sync();
  });
  window.addEventListener('pagehide', function () {
    if (Module.calledRun)
      sync();
  });

  // Played without a network: a service worker keeps the build's files. The first visit registers it once
  // the game runs, when the page's files are in the browser's cache already; later visits ask first whether a
  // new build is served, and if so start that one (the worker takes it in, then this page reloads).
  const UPDATE_CHECK_SECONDS = 3;
  const UPDATE_SECONDS = 120;
  function canKeepFiles() {
    return 'serviceWorker' in navigator && window.isSecureContext;
  }
  function keepFiles() {
    if (!canKeepFiles())
      return;
    navigator.serviceWorker.register('service-worker.js').catch(function (error) {
      console.warn('luckyreels: the page cannot be kept for offline play: ' + error.message);
    });
  }
  function startCurrentBuild(start) {
    const workers = canKeepFiles() ? navigator.serviceWorker : null;
    if (!workers || !workers.controller) {
      start();
      return;
    }
    let started = false;
    function go() {
      if (!started) {
        started = true;
        start();
      }
    }
    // A new build's worker has its files: the page is reloaded into it, unless the old one already plays.
    workers.addEventListener('controllerchange', function () {
      if (!started) {
        started = true;
        window.location.reload();
      }
    });
    const checked = setTimeout(go, UPDATE_CHECK_SECONDS * 1000);
    workers.getRegistration().then(function (registration) {
      if (!registration)
        return go();
      return registration.update().then(function () {
        const next = registration.installing || registration.waiting;
        if (!next)
          return go();
        clearTimeout(checked);
        showStatus(words.updating);
        setTimeout(go, UPDATE_SECONDS * 1000);
        next.addEventListener('statechange', function () {
          if (next.state === 'redundant')
            go();
        });
      });
    }).catch(go); // offline, or the server gone: the kept build plays
  }

  // Automatic play keeps the phone's screen awake. The browser lets go of the lock while the page is hidden;
  // it is taken again when the page shows while play still runs.
  let wantAwake = false;
  let wakeLock = null;
  function keepAwake() {
    if (!wantAwake || wakeLock || document.visibilityState !== 'visible' || !navigator.wakeLock)
      return;
    const asked = navigator.wakeLock.request('screen');
    wakeLock = asked;
    asked.then(function (lock) {
      if (wakeLock !== asked) {
        lock.release();
        return;
      }
      wakeLock = lock;
      lock.addEventListener('release', function () {
        if (wakeLock === lock)
          wakeLock = null;
      });
    }, function (error) {
      if (wakeLock === asked)
        wakeLock = null;
      console.warn('luckyreels: the screen may sleep: ' + (error && error.message));
    });
  }
  function letSleep() {
    const lock = wakeLock;
    wakeLock = null;
    // One still asked for is let go when it comes.
    if (lock && typeof lock.release === 'function')
      lock.release().catch(function () {});
  }
  function followAutoPlay(on) {
    wantAwake = on;
    if (on)
      keepAwake();
    else
      letSleep();
  }

  // Sound stops while the page is hidden and comes back when it shows, if it played before.
  let soundPausedByHiding = false;
  function followVisibility() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (document.visibilityState === 'hidden') {
      letSleep();
      if (context && context.state === 'running') {
        soundPausedByHiding = true;
        context.suspend();
      }
    } else {
      keepAwake();
      if (context && soundPausedByHiding && !stopped)
        context.resume();
      soundPausedByHiding = false;
    }
  }
  document.addEventListener('visibilitychange', followVisibility);

  // The phone's keyboard takes the lower part of the visual viewport: the canvas moves up until the focused
  // field sits above it, and the hidden text box stands on the field, where the browser looks for it.
  const FIELD_MARGIN = 12;
  let followingField = false;
  function fieldBox() {
    if (!Module._lr_field_edge)
      return null;
    const edges = [0, 1, 2, 3].map(function (edge) { return Module._lr_field_edge(edge); });
    if (edges.some(isNaN))
      return null;
    // The game's canvas in the canvas element (it takes the element's shape; past 9:21 it stands in the
    // middle), in CSS pixels of the layout viewport.
    const width = canvas.clientWidth;
    const height = canvas.clientHeight;
    const canvasWidth = Module._lr_canvas_size ? Module._lr_canvas_size(0) : 1080;
    const canvasHeight = Module._lr_canvas_size ? Module._lr_canvas_size(1) : 1920;
    const scale = Math.min(width / canvasWidth, height / canvasHeight);
    const left = (width - canvasWidth * scale) / 2;
    const top = (height - canvasHeight * scale) / 2;
    return { left: left + edges[0] * scale, top: top + edges[1] * scale, right: left + edges[2] * scale,
      bottom: top + edges[3] * scale };
  }
  function placeField() {
    const box = fieldFocused() ? fieldBox() : null;
    const viewport = window.visualViewport;
    let shift = 0;
    if (box && viewport) {
      const visibleTop = viewport.offsetTop;
      const visibleBottom = viewport.offsetTop + viewport.height;
      // Its bottom above the keyboard, never its top above the visible part.
      shift = Math.max(0, Math.min(box.bottom + FIELD_MARGIN - visibleBottom, box.top - FIELD_MARGIN - visibleTop));
    }
    const transform = shift > 0 ? 'translateY(' + (-shift).toFixed(1) + 'px)' : '';
    if (canvas.style.transform !== transform)
      canvas.style.transform = transform;
    if (box) {
      keyboard.style.left = box.left.toFixed(1) + 'px';
      keyboard.style.top = (box.top - shift).toFixed(1) + 'px';
    }
    return box !== null;
  }
  // Each frame while a field has the focus: the sheet may still move in, the keyboard open or close.
  function followField() {
    if (followingField)
      return;
    followingField = true;
    (function step() {
      if (!placeField() || stopped) {
        followingField = false;
        canvas.style.transform = '';
        return;
      }
      requestAnimationFrame(step);
    })();
  }
  if (window.visualViewport) {
    window.visualViewport.addEventListener('resize', placeField);
    window.visualViewport.addEventListener('scroll', placeField);
  }
  function showFieldKeyboard(on, digits) {
    // Digits alone (a year, a day) get the phone's number pad.
    keyboard.inputMode = digits ? 'numeric' : 'text';
    if (digits)
      keyboard.setAttribute('pattern', '[0-9]*');
    else
      keyboard.removeAttribute('pattern');
    document.body.classList.toggle('lr-typing', Boolean(on));
    if (on)
      followField();
  }

  // Leaving the game: a screen of the page's own over the last frame, with a button that starts again.
  function showClosing(text) {
    showStatus('');
    const closing = document.getElementById('closing');
    document.getElementById('closing-text').textContent = text;
    closing.hidden = false;
    const again = document.getElementById('closing-again');
    again.onclick = function () {
      again.disabled = true;
      window.location.reload();
    };
    again.focus({ preventScroll: true });
  }

  window.Module = {
    canvas: canvas,
    // Read when the program's script loads, before any of the page's preRun steps.
    arguments: scriptNameIsPlain ? ['--script', '/scripts/' + scriptName] : [],
    preRun: [mountStorage, fetchScript],
    postRun: [function () {
      keepFiles();
      hideProgress();
      showStatus('');
      if (storageFailing)
        Module._lr_storage_failing(1);
    }],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    // The runtime's own words (in English) never show: the bar says what is loading.
    setStatus: function () { noteProgress(); },
    monitorRunDependencies: function () { noteProgress(); },
    onAbort: function (what) {
      if (!Module.calledRun)
        showFailure('download failed', String(what));
    },
    lrShowKeyboard: function (on, digits) {
      showFieldKeyboard(on, digits);
      if (on) {
        focusKeyboard();
      } else if (document.activeElement === keyboard) {
        keyboard.blur();
        canvas.focus({ preventScroll: true });
      }
    },
    lrOpenLink: function (url) {
      // The game checked it is a plain http or https address; the new tab gets no hold on this one.
      window.open(url, '_blank', 'noopener,noreferrer');
      return true;
    },
    lrScriptResult: function (text) {
      afterSync(function (storageError) {
        scriptResult.textContent = storageError === null || text !== 'passed' ? text
                                                                               : 'failed: storage: ' + storageError;
      });
    },
    lrAutoPlay: function (on) {
      followAutoPlay(Boolean(on));
    },
    lrStopped: function (left) {
      stopped = true;
      followAutoPlay(false);
      afterSync(function (storageError) {
        // Another tab may play once this one's last save is in the storage.
        releaseGame();
        if (storageError !== null)
          showClosing(words.notSaved + storageError);
        else if (scriptName === null || left)
          showClosing(words.saved);
      });
    },
    // The game's language, at its start and at every switch: kept for the page's next load.
    lrLanguage: function (code) {
      const chosen = LuckyReelsTexts.languageOf(code);
      if (chosen === null)
        return;
      try {
        window.localStorage.setItem(LuckyReelsTexts.STORED, chosen);
      } catch (error) {
        // Without the page's storage the next load follows the browser again.
      }
      if (chosen !== language) {
        language = chosen;
        words = LuckyReelsTexts.TEXTS[language];
        showWords();
      }
    },
    lrFatal: function (message) {
      stopped = true;
      showStatus(words.cannotStart + message);
    },
  };
  window.addEventListener('error', function (event) {
    // Before the game runs, the runtime's errors are its downloads failing; the page's own have their result.
    if (!Module.calledRun && !String(event.message).includes('luckyreels: '))
      showFailure('download failed', event.message);
    else if (scriptName === null)
      showStatus(words.error + event.message);
  });
  claimGame(function () { startCurrentBuild(loadGame); });
})();
