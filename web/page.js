// The page around the program (appended to the compiled program's script):
// pictures in, the canvas and its input, clips out.
(function () {
  'use strict';

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const status = document.getElementById('status');
  const line = document.getElementById('line');
  const convertedLink = document.getElementById('converted');
  const message = document.getElementById('message');
  const clipList = document.getElementById('clips');
  const fileInput = document.getElementById('file');
  const folderButton = document.getElementById('folder');

  // ---- The program's waits: a promise that the next input event settles.

  const events = [];  // [kind, a, b, c, d, text]
  let wake = null;
  let wakeTimer = 0;

  function post(event) {
    events.push(event);
    if (wake) {
      const w = wake;
      wake = null;
      if (wakeTimer) clearTimeout(wakeTimer);
      wakeTimer = 0;
      w();
    }
  }

  Module.talvexWait = function (ms) {
    if (events.length) return Promise.resolve();
    return new Promise((resolve) => {
      wake = resolve;
      // A timeout only while the program has something due (a frame slot, the
      // status line's word ending); waiting for input sets none.
      if (ms >= 0) wakeTimer = setTimeout(() => { wakeTimer = 0; wake = null; resolve(); }, ms);
    });
  };

  Module.talvexTakeEvent = function (fields, text, cap) {
    const e = events.shift();
    if (!e) return 0;
    for (let i = 0; i < 4; ++i) HEAP32[(fields >> 2) + i] = e[i + 1] | 0;
    stringToUTF8(e[5] || '', text, cap);
    return e[0];
  };

  const EVENT = { motion: 1, down: 2, up: 3, wheel: 4, key: 5, text: 6, focusLost: 7, end: 8 };

  // ---- The screen.

  let image = null;
  Module.talvexShow = function (rgba, x, y, w, h) {
    // A view on the program's memory, made again when the memory grew.
    if (!image || image.data.buffer !== HEAPU8.buffer || image.ptr !== rgba) {
      image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 480 * 4), 640, 480);
      image.ptr = rgba;
    }
    context.putImageData(image, 0, 0, x, y, w, h);
    if (!shownAt) {
      shownAt = performance.now();
      document.body.dataset.shown = String(shownAt);
    }
  };
  let shownAt = 0;

  Module.talvexStatus = function (text) {
    status.textContent = text;
    document.title = text;
  };

  Module.talvexGraphics = function (open) {
    canvas.hidden = !open;
    if (open) {
      message.hidden = true;
      fitCanvas();
      canvas.focus();
    }
  };

  Module.talvexText = function (text) { textOutput += text; };
  let textOutput = '';

  // The largest integer scale at which the screen fits beside the clip list.
  function fitCanvas() {
    const stage = document.getElementById('stage').getBoundingClientRect();
    const scale = Math.max(1, Math.floor(Math.min(stage.width / 640, stage.height / 480)));
    canvas.style.width = 640 * scale + 'px';
    canvas.style.height = 480 * scale + 'px';
  }
  window.addEventListener('resize', fitCanvas);

  // ---- Input, as the window gets it: canvas pixels, SDL's key codes.

  function canvasPoint(e) {
    const r = canvas.getBoundingClientRect();
    return [Math.floor((e.clientX - r.left) * 640 / r.width),
            Math.floor((e.clientY - r.top) * 480 / r.height)];
  }
  const SDL_BUTTON = [1, 2, 3];  // DOM buttons 0 left, 1 middle, 2 right
  canvas.addEventListener('pointermove', (e) => {
    const [x, y] = canvasPoint(e);
    post([EVENT.motion, x, y]);
  });
  canvas.addEventListener('pointerdown', (e) => {
    canvas.focus();
    try {
      canvas.setPointerCapture(e.pointerId);  // the drag goes on outside the canvas
    } catch (err) {
      // a pointer the browser does not know (a synthetic event): no capture
    }
    const [x, y] = canvasPoint(e);
    post([EVENT.down, x, y, SDL_BUTTON[e.button] || 0]);
    e.preventDefault();
  });
  canvas.addEventListener('pointerup', (e) => {
    const [x, y] = canvasPoint(e);
    post([EVENT.up, x, y, SDL_BUTTON[e.button] || 0]);
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('wheel', (e) => {
    e.preventDefault();
    if (e.deltaY) post([EVENT.wheel, e.deltaY < 0 ? 1 : -1]);
  }, { passive: false });
  canvas.addEventListener('blur', () => post([EVENT.focusLost]));

  // SDL's key codes: printable keys are their character on a US keyboard,
  // the others their scan code with bit 30 set.
  const SCANCODE_KEY = 1 << 30;
  const NAMED = {
    Enter: 13, Escape: 27, Backspace: 8, Tab: 9, Delete: 127, ' ': 32,
  };
  const NAMED_SCANCODES = {
    F1: 58, F2: 59, F3: 60, F4: 61, F5: 62, F6: 63, F7: 64, F8: 65, F9: 66, F10: 67, F11: 68,
    F12: 69, Pause: 72, Insert: 73, Home: 74, PageUp: 75, End: 77, PageDown: 78,
    ArrowRight: 79, ArrowLeft: 80, ArrowDown: 81, ArrowUp: 82,
  };
  const CODES = {
    Minus: '-', Equal: '=', BracketLeft: '[', BracketRight: ']', Backslash: '\\',
    Semicolon: ';', Quote: "'", Comma: ',', Period: '.', Slash: '/', Backquote: '`', Space: ' ',
  };
  const KEYPAD = {
    NumpadEnter: 88, Numpad1: 89, Numpad2: 90, Numpad3: 91, Numpad4: 92, Numpad5: 93,
    Numpad6: 94, Numpad7: 95, Numpad8: 96, Numpad9: 97, Numpad0: 98, NumpadDecimal: 99,
  };
  // SDL's scan codes of the keys whose code the key map looks at.
  const SCANCODES = { Pause: 72 };

  function sdlKey(e) {
    if (e.code in KEYPAD && !e.getModifierState('NumLock')) return SCANCODE_KEY | KEYPAD[e.code];
    if (e.code === 'NumpadEnter') return SCANCODE_KEY | KEYPAD.NumpadEnter;
    if (e.key in NAMED) return NAMED[e.key];
    if (e.key in NAMED_SCANCODES) return SCANCODE_KEY | NAMED_SCANCODES[e.key];
    let m = /^Key([A-Z])$/.exec(e.code);
    if (m) return m[1].toLowerCase().charCodeAt(0);
    m = /^Digit([0-9])$/.exec(e.code);
    if (m) return m[1].charCodeAt(0);
    if (e.code in CODES) return CODES[e.code].charCodeAt(0);
    if (e.key.length === 1) return e.key.toLowerCase().charCodeAt(0);
    return 0;
  }
  function sdlMod(e) {
    let mod = 0;
    if (e.shiftKey) mod |= 0x0001;
    if (e.ctrlKey) mod |= 0x0040;
    if (e.altKey) mod |= 0x0100;
    if (e.getModifierState('AltGraph')) mod |= 0x4000 | 0x0200;
    if (e.getModifierState('NumLock')) mod |= 0x1000;
    return mod;
  }

  canvas.addEventListener('keydown', (e) => {
    if (['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'CapsLock'].includes(e.key)) return;
    if (e.metaKey) return;  // the system's own keys
    const sym = sdlKey(e);
    post([EVENT.key, sym, sdlMod(e), SCANCODES[e.code] || 0, e.repeat ? 1 : 0]);
    // A key that types sends its text after the press, as SDL does.
    const typing = [...e.key].length === 1 && (!e.ctrlKey || e.getModifierState('AltGraph'));
    if (typing) post([EVENT.text, 0, 0, 0, 0, e.key]);
    e.preventDefault();
  });

  // ---- Pictures in.

  let picture = null;  // {name, bytes}: the picture the program shows
  let running = false;

  function say(text) {
    message.textContent = text;
    message.hidden = false;
  }
  // The page's one line on what it did with the file opened.
  function sayLine(text) {
    line.textContent = text;
    document.body.dataset.note = text;
  }

  async function openFile(name, bytes) {
    let shown;
    try {
      shown = await pictureShown(name, bytes);
    } catch (err) {
      sayLine(name + ': ' + err.message + '; nothing changed');
      return;
    }
    // The picture shown ends as closing the window ends it, then the new one starts.
    if (running) {
      post([EVENT.end]);
      await runEnded;
    }
    picture = shown;
    run();
  }

  // Returns the picture Talvex shows for the file `name`: the file itself, or
  // the conversion of the image it holds. Throws when it holds none.
  async function pictureShown(name, bytes) {
    const kind = withBytes(bytes, (p, n) => Module._web_picture_kind(p, n));
    if (kind === 1) {
      sayLine('opened ' + name);
      convertedLink.hidden = true;
      return { name: name, bytes: bytes };
    }
    let image;
    if (kind === 2) {
      image = decodePcx(bytes);
    } else {
      image = await decodeImage(bytes);
    }
    const pcx = convert(name, image);
    sayLine(UTF8ToString(Module._web_line()));
    const n = stringOnHeap(name);
    const shownName = UTF8ToString(Module._web_converted_name_of(n));
    Module._free(n);
    // The converted picture can be kept, for talvex and talvex-clip on a computer.
    if (convertedLink.href) URL.revokeObjectURL(convertedLink.href);
    convertedLink.href = URL.createObjectURL(new Blob([pcx], { type: 'image/x-pcx' }));
    convertedLink.download = shownName;
    convertedLink.hidden = false;
    return { name: shownName, bytes: pcx };
  }

  // Returns the image's pixels as the browser decodes them: sRGB, straight alpha.
  async function decodeImage(bytes) {
    let bitmap;
    try {
      bitmap = await createImageBitmap(new Blob([bytes]),
        { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
    } catch (err) {
      throw new Error('not an image this page can open');
    }
    const c = document.createElement('canvas');
    c.width = bitmap.width;
    c.height = bitmap.height;
    const g = c.getContext('2d', { willReadFrequently: true });
    g.drawImage(bitmap, 0, 0);
    bitmap.close();
    return { width: c.width, height: c.height, rgba: g.getImageData(0, 0, c.width, c.height).data };
  }

  // Returns the pixels of a PCX of another layout, decoded by the program's module.
  function decodePcx(bytes) {
    const out = Module._malloc(12);
    try {
      const p = withBytes(bytes, (b, n) => Module._web_decode_pcx(b, n, out, out + 4, out + 8));
      if (!p) throw new Error(UTF8ToString(Module._web_line()));
      const image = { width: HEAP32[out >> 2], height: HEAP32[(out >> 2) + 1],
                      rgba: HEAPU8.slice(p, p + HEAP32[(out >> 2) + 2]) };
      Module._free(p);
      return image;
    } finally {
      Module._free(out);
    }
  }

  // Returns the PCX that talvex-picture's conversion makes of `image`.
  function convert(name, image) {
    const out = Module._malloc(4);
    const n = stringOnHeap(name);
    try {
      const p = withBytes(image.rgba, (rgba) =>
        Module._web_convert(n, rgba, image.width, image.height, out));
      if (!p) throw new Error('out of memory');
      const pcx = HEAPU8.slice(p, p + HEAP32[out >> 2]);
      Module._free(p);
      return pcx;
    } finally {
      Module._free(out);
      Module._free(n);
    }
  }

  // Returns `text` as UTF-8 in a block of the program's memory, for the caller to free.
  function stringOnHeap(text) {
    const size = lengthBytesUTF8(text) + 1;
    const p = Module._malloc(size);
    stringToUTF8(text, p, size);
    return p;
  }

  // Runs `f` with `bytes` copied into the program's memory.
  function withBytes(bytes, f) {
    const p = Module._malloc(Math.max(1, bytes.length));
    try {
      HEAPU8.set(bytes, p);
      return f(p, bytes.length);
    } finally {
      Module._free(p);
    }
  }

  let runEnded = Promise.resolve();
  function run() {
    runEnded = runOnce();
    return runEnded;
  }
  async function runOnce() {
    running = true;
    document.body.dataset.state = 'running';
    textOutput = '';
    const bytes = picture.bytes;
    const p = Module._malloc(Math.max(1, bytes.length));
    HEAPU8.set(bytes, p);
    let code;
    try {
      code = await Module.ccall('web_run', 'number', ['string', 'number', 'number'],
                                [picture.name, p, bytes.length], { async: true });
    } finally {
      Module._free(p);
      running = false;
    }
    ended(code);
  }

  function ended(code) {
    canvas.hidden = true;
    message.textContent = '';
    const words = document.createElement('p');
    words.textContent = code === 0 ? 'Talvex ended.' : 'Talvex ended: ' + textOutput.trim();
    const again = document.createElement('button');
    again.textContent = 'Cut again';
    again.onclick = () => run();
    const another = document.createElement('button');
    another.textContent = 'Open another picture';
    another.onclick = () => fileInput.click();
    message.append(words, again, ' ', another);
    message.hidden = false;
    document.body.dataset.state = 'ended';
    document.body.dataset.exit = String(code);
  }

  async function openBlob(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    await openFile(file.name, bytes);
  }

  fileInput.addEventListener('change', () => {
    if (fileInput.files.length) openBlob(fileInput.files[0]);
    fileInput.value = '';
  });
  document.addEventListener('dragover', (e) => {
    e.preventDefault();
    document.body.classList.add('dropping');
  });
  document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    document.body.classList.remove('dropping');
    if (e.dataTransfer.files.length) openBlob(e.dataTransfer.files[0]);
  });

  // ---- Clips out.

  let folder = null;  // a folder the user picked (File System Access), else downloads
  if (window.showDirectoryPicker) {
    folderButton.hidden = false;
    folderButton.onclick = async () => {
      try {
        folder = await window.showDirectoryPicker({ mode: 'readwrite' });
        folderButton.textContent = 'Saving clips into ' + folder.name;
      } catch (err) {
        // The user cancelled: clips keep going to downloads.
      }
    };
  }

  function download(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  async function handOver(name, bytes) {
    if (folder) {
      try {
        const handle = await folder.getFileHandle(name, { create: true });
        const writable = await handle.createWritable();
        await writable.write(bytes);
        await writable.close();
        return;
      } catch (err) {
        sayLine('could not write ' + name + ' into ' + folder.name + ': downloaded instead');
      }
    }
    download(name, bytes);
  }

  Module.talvexClip = function (name, bytes, preview, w, h, replaced) {
    handOver(name, bytes);
    const item = document.createElement('li');
    const picture = document.createElement('canvas');
    picture.width = Math.max(1, w);
    picture.height = Math.max(1, h);
    if (w && h) picture.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(preview.buffer), w, h), 0, 0);
    const caption = document.createElement('div');
    caption.textContent = name + ', ' + w + '\u00d7' + h + ', ' + bytes.length + ' bytes ';
    const again = document.createElement('button');
    again.textContent = 'Download';
    again.onclick = () => download(name, bytes);
    caption.append(again);
    item.append(picture, caption);
    clipList.prepend(item);
  };

  // ---- Start: the picture named in the address, if any.

  Module.onRuntimeInitialized = async function () {
    document.body.dataset.ready = '1';
    const name = new URLSearchParams(location.search).get('picture');
    if (!name) return;
    try {
      const response = await fetch(name);
      if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
      await openFile(name.replace(/^.*\//, ''), new Uint8Array(await response.arrayBuffer()));
    } catch (err) {
      sayLine('cannot open ' + name + ': ' + err.message);
    }
  };
})();
