// The page in Debian's Chromium, headless, against the native programs: the
// canvas shows a picture as the native window does, clips cut on the page
// are byte for byte those of talvex-clip, and the window's aids, the end of a
// run and a file that is no image behave as in the window.
//
// Usage: node page_test.js REFERENCE_FRAME TALVEX_CLIP TALVEX_PICTURE PICTURE_ERROR
// (run.sh builds the page and runs this).
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');

const [referenceTool, clipTool, pictureTool, errorTool] = process.argv.slice(2);
const root = path.resolve(__dirname, '../..');
const webDir = process.env.TALVEX_WEB_DIR || path.join(root, 'build-web');
const PATIENCE = 30000;  // ms any condition gets before it counts as failed

// The program's boxes (src/app), read from their headers.
function boxFrom(header, name) {
  const text = fs.readFileSync(path.join(root, 'src/app', header), 'utf8');
  const m = new RegExp(name + '\\s*=\\s*\\{\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)').exec(text);
  if (!m) throw new Error(name + ' not found in ' + header);
  return { x1: +m[1], y1: +m[2], x2: +m[3], y2: +m[4] };
}
const SAVE_BOX = boxFrom('save_box.h', 'kSaveBox');
const ERROR_BOX = boxFrom('message_boxes.h', 'kErrorBox');
const CANCEL = boxFrom('save_box.h', 'kSaveCancel');  // within the save box
const ERROR_OK = boxFrom('message_boxes.h', 'kErrorOk');  // within the error box

// Returns the screen pixel in the middle of `part` of `box`.
function middle(box, part) {
  return [box.x1 + ((part.x1 + part.x2) >> 1), box.y1 + ((part.y1 + part.y2) >> 1)];
}

// ---- Files and pictures.

function readPpm(file) {
  const bytes = fs.readFileSync(file);
  const header = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(bytes.toString('latin1', 0, 40));
  if (!header) throw new Error(file + ' is not a PPM');
  const w = +header[1], h = +header[2];
  const rgb = bytes.subarray(header[0].length);
  const at = (x, y) => {
    const i = (y * w + x) * 3;
    return (rgb[i] << 16) | (rgb[i + 1] << 8) | rgb[i + 2];
  };
  return { w, h, at };
}

function run(tool, args) {
  return execFileSync(tool, args, { stdio: ['ignore', 'pipe', 'pipe'] });
}

// Returns the inclusive rectangle of a drag as talvex-clip's geometry.
function geometry(r) {
  const x = Math.min(r[0], r[2]), y = Math.min(r[1], r[3]);
  return (Math.abs(r[2] - r[0]) + 1) + 'x' + (Math.abs(r[3] - r[1]) + 1) + '+' + x + '+' + y;
}

// ---- A server for the page's folder, the pictures beside it.

function serve(dir) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '');
    const file = path.join(dir, name || 'index.html');
    if (!file.startsWith(dir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// ---- Waiting and checking.

async function waitFor(what, condition, ms = PATIENCE) {
  const end = Date.now() + ms;
  let last;
  for (;;) {
    last = await condition();
    if (last) return last;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await new Promise((r) => setTimeout(r, 20));
  }
}

const failures = [];
let checks = 0;
function check(ok, what) {
  ++checks;
  if (!ok) {
    failures.push(what);
    console.log('FAIL: ' + what);
  }
}

// ---- The page.

class Page {
  constructor(page, downloads) {
    this.page = page;
    this.downloads = downloads;
  }

  async open(url) {
    await this.page.goto(url);
    await waitFor('the picture on the canvas', () =>
      this.page.evaluate(() => document.body.dataset.shown));
    this.rect = await this.page.evaluate(() => {
      const r = document.getElementById('screen').getBoundingClientRect();
      return { left: r.left, top: r.top, scale: r.width / 640 };
    });
  }

  // Returns the canvas as 0xRRGGBB values, row after row.
  async canvas() {
    const b64 = await this.page.evaluate(() => {
      const d = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data;
      let s = '';
      for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode(...d.subarray(i, i + 0x8000));
      return btoa(s);
    });
    const rgba = Buffer.from(b64, 'base64');
    const out = new Uint32Array(640 * 480);
    for (let i = 0; i < out.length; ++i)
      out[i] = (rgba[i * 4] << 16) | (rgba[i * 4 + 1] << 8) | rgba[i * 4 + 2];
    return out;
  }

  // Returns how many canvas pixels differ from `frame` (a PPM), outside `skip` if given.
  async differences(frame, skip) {
    const shown = await this.canvas();
    let bad = 0;
    for (let y = 0; y < 480; ++y)
      for (let x = 0; x < 640; ++x) {
        if (skip && x >= skip.x1 && x <= skip.x2 && y >= skip.y1 && y <= skip.y2) continue;
        if (shown[y * 640 + x] !== frame.at(x, y)) ++bad;
      }
    return bad;
  }

  // Returns whether a box shows: a point of its body has the dialogs' colour 7
  // and its inner frame colour 1, as the native window tests tell.
  async boxShown(box, colours) {
    const px = await this.page.evaluate((b) => {
      const c = document.getElementById('screen').getContext('2d');
      const at = (x, y) => {
        const d = c.getImageData(x, y, 1, 1).data;
        return (d[0] << 16) | (d[1] << 8) | d[2];
      };
      return [at(b.x1 + 10, b.y2 - 5), at(b.x1 + 1, b.y1 + 1)];
    }, box);
    return px[0] === colours.at(7, 0) && px[1] === colours.at(1, 0);
  }

  point(x, y) {
    return [this.rect.left + (x + 0.5) * this.rect.scale, this.rect.top + (y + 0.5) * this.rect.scale];
  }
  async moveTo(x, y, steps = 1) {
    await this.page.mouse.move(...this.point(x, y), { steps });
  }
  async drag(r, fast) {
    if (fast) {
      // Press, motion and release in one task: the program reads none of
      // them before all three are posted.
      const [x0, y0] = this.point(r[0], r[1]), [x1, y1] = this.point(r[2], r[3]);
      await this.page.evaluate((x0, y0, x1, y1) => {
        const c = document.getElementById('screen');
        const ev = (type, x, y, buttons) => c.dispatchEvent(new PointerEvent(type, {
          clientX: x, clientY: y, button: 0, buttons, pointerId: 1, pointerType: 'mouse',
          bubbles: true, cancelable: true }));
        ev('pointermove', x0, y0, 0);
        ev('pointerdown', x0, y0, 1);
        ev('pointermove', x1, y1, 1);
        ev('pointerup', x1, y1, 0);
      }, x0, y0, x1, y1);
      return;
    }
    await this.moveTo(r[0], r[1]);
    await this.page.mouse.down();
    await this.moveTo(r[2], r[3], 6);
    await this.page.mouse.up();
  }

  async status() {
    return this.page.evaluate(() => document.getElementById('status').textContent);
  }
  async state() {
    return this.page.evaluate(() => document.body.dataset.state);
  }

  // Drags `r`, names the clip in the dialog and returns the downloaded clip's bytes.
  async cut(r, name, colours, fast = false) {
    await this.drag(r, fast);
    await waitFor('the save dialog', () => this.boxShown(SAVE_BOX, colours));
    await this.page.keyboard.press('Tab');
    await this.page.keyboard.type(name);
    await this.page.keyboard.press('Enter');
    await this.page.keyboard.press('Enter');
    const bytes = await this.download(name);
    await waitFor('the dialog to close', async () => !(await this.boxShown(SAVE_BOX, colours)));
    return bytes;
  }

  // Returns the bytes of the download `name` once it is complete.
  async download(name) {
    const file = path.join(this.downloads, name);
    await waitFor('the download of ' + name, () => fs.existsSync(file) &&
      !fs.existsSync(file + '.crdownload') && fs.statSync(file).size > 0);
    return fs.readFileSync(file);
  }
}

// ---- The tests.

// Rectangles (press, release) of the clips: corners, single pixels, lines,
// drags up and to the left, the whole screen.
const RECTS = [
  [10, 10, 60, 40], [639, 479, 600, 430], [0, 0, 0, 0], [5, 300, 5, 420], [100, 200, 400, 200],
  [320, 240, 321, 241], [0, 0, 639, 479], [200, 50, 17, 33],
];

async function testPicture(p, site, name, frame, colours, prefix, count, fastEvery) {
  const start = Date.now();
  await p.open(site + '/index.html?picture=' + name);
  // The canvas is the native window's frame, pointer and all, once the program waits.
  let bad = -1;
  try {
    await waitFor(name + ' shown as the native window shows it', async () => {
      bad = await p.differences(frame);
      return bad === 0;
    });
  } catch (e) {
    // reported below
  }
  check(bad === 0, name + ': the canvas shows the native frame pixel for pixel (' + bad + ' differ)');

  for (let i = 0; i < count; ++i) {
    const r = RECTS[i % RECTS.length].slice();
    if (i >= RECTS.length) {  // more rectangles, spread over the picture
      r[0] = (r[0] + 37 * i) % 640; r[1] = (r[1] + 53 * i) % 480;
      r[2] = (r[2] + 91 * i) % 640; r[3] = (r[3] + 29 * i) % 480;
    }
    const fast = i % fastEvery === 1;
    const clipName = prefix + String(i).padStart(2, '0') + '.CLP';
    let got;
    try {
      got = await p.cut(r, clipName, colours, fast);
    } catch (e) {
      check(false, name + ': cutting ' + r + (fast ? ' (fast)' : '') + ': ' + e.message);
      continue;
    }
    const want = run(clipTool, ['cut', path.join(site.dir, name), '-g', geometry(r)]);
    check(Buffer.compare(got, want) === 0, name + ': clip ' + clipName + ' of ' + r +
          (fast ? ' (fast drag)' : '') + ' is talvex-clip\'s (' + got.length + ' vs ' + want.length + ' bytes)');
    if (i === 0) await checkClipShown(p, clipName, r, got);
  }
  console.log(name + ': ' + count + ' clips in ' + (Date.now() - start) + ' ms');
}

// The clip just saved is told on the status line and listed with its
// preview and size; its button downloads the same bytes again.
async function checkClipShown(p, name, r, bytes) {
  const w = Math.abs(r[2] - r[0]) + 1, h = Math.abs(r[3] - r[1]) + 1;
  const words = name + ', ' + w + '\u00d7' + h + ', ' + bytes.length + ' bytes';
  const told = await waitFor('the status line on the save', async () =>
    (await p.status()).endsWith(' - saved ' + words)).catch(() => false);
  check(told, 'the status line tells of the save (' + (await p.status()) + ')');
  const item = await p.page.evaluate(() => {
    const li = document.querySelector('#clips li');
    const c = li.querySelector('canvas');
    return { text: li.textContent, width: c.width, height: c.height };
  });
  check(item.text.startsWith(words) && item.width === w && item.height === h,
        'the list shows the clip with a ' + w + 'x' + h + ' preview (' + JSON.stringify(item) + ')');
  fs.rmSync(path.join(p.downloads, name));
  await p.page.click('#clips li button');
  const got = await p.download(name).catch(() => null);
  check(got && Buffer.compare(got, bytes) === 0, 'the list\'s button downloads ' + name + ' again');
}

async function testAids(p, site, frame, colours) {
  await p.open(site + '/index.html?picture=sample.pcx');
  await waitFor('the picture', async () => (await p.differences(frame)) === 0).catch(() => {});

  // Ctrl+arrows nudge the pointer one pixel, with Shift eight; the program
  // follows as it follows the mouse.
  await p.moveTo(100, 100);
  await waitFor('the status at 100,100', async () => (await p.status()).endsWith(' - 100,100'))
    .catch(() => {});
  const nudges = [['ArrowRight', [], 101, 100], ['ArrowDown', [], 101, 101],
                  ['ArrowLeft', ['Shift'], 93, 101], ['ArrowUp', ['Shift'], 93, 93]];
  for (const [key, mods, x, y] of nudges) {
    await p.page.keyboard.down('Control');
    for (const m of mods) await p.page.keyboard.down(m);
    await p.page.keyboard.press(key);
    for (const m of mods) await p.page.keyboard.up(m);
    await p.page.keyboard.up('Control');
    const said = await waitFor('the pointer at ' + x + ',' + y,
      async () => (await p.status()).endsWith(' - ' + x + ',' + y)).catch(() => false);
    check(said, 'Ctrl+' + mods.map((m) => m + '+').join('') + key + ' moves the pointer to ' +
          x + ',' + y + ' (status: ' + (await p.status()) + ')');
  }
  // A nudged drag cuts exactly the nudged rectangle.
  await p.moveTo(200, 150);
  await p.page.mouse.down();
  await p.page.keyboard.down('Control');
  for (let i = 0; i < 5; ++i) await p.page.keyboard.press('ArrowRight');
  await p.page.keyboard.press('ArrowDown');
  await p.page.keyboard.up('Control');
  await waitFor('the nudged drag', async () => (await p.status()).includes('6 x 2')).catch(() => {});
  await p.page.mouse.up();
  // The release happens where the real pointer is: back on the nudged pixel first.
  check((await p.status()).includes('205,151'), 'the nudged drag ends at 205,151 (' + (await p.status()) + ')');
  await waitFor('the save dialog', () => p.boxShown(SAVE_BOX, colours)).catch(() => {});
  await p.moveTo(...middle(SAVE_BOX, CANCEL));  // Cancel: no clip
  await p.page.mouse.down();
  await p.page.mouse.up();
  await waitFor('the dialog to close', async () => !(await p.boxShown(SAVE_BOX, colours))).catch(() => {});

  // The wheel turns the magnifier on: the canvas shows more than the
  // picture; back down, the picture alone again. The program sees no wheel.
  await p.moveTo(320, 240);
  await waitFor('the pointer at 320,240', async () => (await p.status()).endsWith(' - 320,240')).catch(() => {});
  const around = { x1: 318, y1: 238, x2: 340, y2: 265 };
  const before = await p.differences(frame, around);
  await p.page.mouse.wheel({ deltaY: -100 });
  const magnified = await waitFor('the magnifier', async () =>
    (await p.differences(frame, around)) > 1000).catch(() => false);
  check(before === 0 && magnified, 'the wheel shows the magnifier (' + before + ' differ before)');
  for (let i = 0; i < 3; ++i) await p.page.mouse.wheel({ deltaY: 100 });
  const gone = await waitFor('the magnifier gone', async () =>
    (await p.differences(frame, around)) === 0).catch(() => false);
  check(gone, 'the wheel back down leaves the picture alone');

  // The name is edited with the keys as in the window: Backspace, Left, Del
  // reach the dialog as the BIOS bytes the window's key table gives.
  await p.drag([30, 40, 70, 90]);
  await waitFor('the save dialog', () => p.boxShown(SAVE_BOX, colours));
  await p.page.keyboard.press('Tab');
  await p.page.keyboard.type('QK9.CLPX');
  await p.page.keyboard.press('Backspace');
  for (let i = 0; i < 7; ++i) await p.page.keyboard.press('ArrowLeft');
  await p.page.keyboard.press('Delete');
  await p.page.keyboard.press('Enter');
  await p.page.keyboard.press('Enter');
  const edited = await p.download('K9.CLP').catch(() => null);
  const want = run(clipTool, ['cut', path.join(site.dir, 'sample.pcx'), '-g', geometry([30, 40, 70, 90])]);
  check(edited !== null && Buffer.compare(edited, want) === 0,
        'a name edited with Backspace, Left and Del saves the clip under it (K9.CLP)');
  await waitFor('the dialog to close', async () => !(await p.boxShown(SAVE_BOX, colours))).catch(() => {});

  // A name in a folder the in-memory drive lacks: the program's own I/O error box.
  await p.drag([10, 10, 20, 20]);
  await waitFor('the save dialog', () => p.boxShown(SAVE_BOX, colours));
  await p.page.keyboard.press('Tab');
  await p.page.keyboard.type('nowhere/x.clp');
  await p.page.keyboard.press('Enter');
  await p.page.keyboard.press('Enter');
  const errorBox = await waitFor('the error box', () => p.boxShown(ERROR_BOX, colours)).catch(() => false);
  check(errorBox, 'a save the drive refuses shows the program\'s error box');
  await p.moveTo(...middle(ERROR_BOX, ERROR_OK));
  await p.page.mouse.down();
  await p.page.mouse.up();
  await waitFor('the error box closed', async () => !(await p.boxShown(ERROR_BOX, colours))).catch(() => {});

  // A file that is no image: one clear line, nothing else changes.
  const clipsBefore = await p.page.evaluate(() => document.getElementById('clips').innerHTML);
  const canvasBefore = await p.canvas();
  const input = await p.page.$('#file');
  await input.uploadFile(path.join(site.dir, 'notes.txt'));
  const line = await waitFor('the line on notes.txt', async () => {
    const said = await p.page.evaluate(() => document.body.dataset.note || '');
    return said.includes('notes.txt') && said;
  }).catch(() => '');
  check(/notes\.txt.*not an image/.test(line), 'a file that is no image gets a clear line (' + line + ')');
  check(await p.state() === 'running', 'the run goes on after a file that is no image');
  check(await p.page.evaluate(() => document.getElementById('clips').innerHTML) === clipsBefore,
        'the clip list is as it was after a file that is no image');
  check(Buffer.compare(Buffer.from((await p.canvas()).buffer), Buffer.from(canvasBefore.buffer)) === 0,
        'the canvas is as it was after a file that is no image');

  // Esc ends the program; the page says so and offers to cut again.
  await p.moveTo(639, 479);
  await p.page.keyboard.press('Escape');
  const ended = await waitFor('the end of the run', async () => (await p.state()) === 'ended')
    .catch(() => false);
  const said = await p.page.evaluate(() => document.getElementById('message').textContent);
  check(ended && /Talvex ended/.test(said) && /Cut again/.test(said) && /Open another/.test(said),
        'Esc ends the run and the page offers to cut again or open another picture (' + said + ')');
  const again = (await p.page.$$('#message button'))[0];
  if (again) await again.click();
  const back = await waitFor('a new run', async () => (await p.state()) === 'running' &&
    (await p.differences(frame, { x1: 600, y1: 430, x2: 639, y2: 479 })) === 0).catch(() => false);
  check(back, 'Cut again shows the picture again');
}

// Other images go through talvex-picture's conversion in the page: a 640x480
// PNG and a PCX of 256 colours give its very bytes, a larger JPEG a picture
// as close to the source as the native tool's.
async function testConversion(p, site, work) {
  const dir = site.dir;
  for (const name of ['plasma.png', 'plasma256.pcx']) {
    const native = run(pictureTool, [path.join(dir, name), '-o', '-']);
    const said = await openConverted(p, site, name);
    check(said.startsWith('converted ' + name + ': 640x480 ') && said.includes('standard colours'),
          name + ': the page says what it did: ' + JSON.stringify(said));
    const got = await convertedBytes(p);
    check(got !== null && Buffer.compare(got, native) === 0,
          name + ': the page converts to talvex-picture\'s very bytes (' + (got ? got.length : 'no') +
          ' vs ' + native.length + ')');
  }

  const said = await openConverted(p, site, 'photo.jpg');
  check(said.startsWith('converted photo.jpg: 1200x900 fitted to 640x480, standard colours'),
        'photo.jpg: the page says what it did: ' + JSON.stringify(said));
  const got = await convertedBytes(p);
  if (!got) return;
  fs.writeFileSync(path.join(work, 'web.pcx'), got);
  run(pictureTool, [path.join(dir, 'photo.jpg'), '-o', path.join(work, 'native.pcx')]);
  // Both measured against the source fitted to the screen.
  run('convert', [path.join(dir, 'photo.jpg'), '-resize', '640x480!', '-depth', '8', path.join(work, 'source.ppm')]);
  for (const which of ['web', 'native'])
    fs.writeFileSync(path.join(work, which + '.ppm'), run('pcxtoppm', [path.join(work, which + '.pcx')]));
  const error = (which) => Number(run(errorTool, [path.join(work, 'source.ppm'), path.join(work, which + '.ppm')])
    .toString().trim());
  const web = error('web'), native = error('native');
  console.log('photo.jpg: perceptual error ' + web + ' on the page, ' + native + ' by talvex-picture');
  check(web <= native * 1.02, 'photo.jpg: the page\'s picture is within 2 % of talvex-picture\'s error (' +
        web + ' vs ' + native + ')');
}

// A picture dropped on the page replaces the one shown: the run ends and the
// dropped image, converted, shows as talvex-picture's picture of it does.
async function testDrop(p, site, frame) {
  await p.open(site + '/index.html?picture=sample.pcx');
  await p.page.evaluate(async () => {
    const bytes = await (await fetch('plasma.png')).arrayBuffer();
    const data = new DataTransfer();
    data.items.add(new File([bytes], 'plasma.png', { type: 'image/png' }));
    document.getElementById('stage').dispatchEvent(
      new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
  });
  let bad = -1;
  const shown = await waitFor('the dropped picture', async () => {
    const said = await p.page.evaluate(() => document.body.dataset.note || '');
    bad = await p.differences(frame);
    return said.startsWith('converted plasma.png') && bad === 0;
  }).catch(() => false);
  check(shown, 'a dropped PNG shows as talvex-picture\'s picture of it (' + bad + ' pixels differ)');
}

// Opens the image `name` beside the page; returns the page's line on it once the picture shows.
async function openConverted(p, site, name) {
  try {
    await p.open(site + '/index.html?picture=' + name);
  } catch (e) {
    check(false, name + ': ' + e.message);
  }
  return p.page.evaluate(() => document.body.dataset.note || '');
}

// Returns the converted picture the page offers to save, or null.
async function convertedBytes(p) {
  const name = await p.page.evaluate(() => {
    const a = document.getElementById('converted');
    return a.hidden ? '' : a.download;
  });
  if (!name) return null;
  await p.page.click('#converted');
  try {
    return await p.download(name);
  } catch (e) {
    check(false, e.message);
    return null;
  }
}

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'talvex-web-'));
  let server = null, browser = null;
  const cleanUp = async () => {
    if (browser) await browser.close().catch(() => {});
    if (server) server.close();
    fs.rmSync(work, { recursive: true, force: true });
  };
  process.on('SIGTERM', () => cleanUp().then(() => process.exit(143)));
  process.on('SIGINT', () => cleanUp().then(() => process.exit(130)));
  try {
    const dir = path.join(work, 'site');
    const downloads = path.join(work, 'downloads');
    fs.mkdirSync(dir);
    fs.mkdirSync(downloads);
    for (const f of ['index.html', 'talvex.js', 'talvex.wasm'])
      fs.copyFileSync(path.join(webDir, f), path.join(dir, f));
    // Three pictures: the sample, and two the native converter made.
    fs.copyFileSync(path.join(root, 'data/sample.pcx'), path.join(dir, 'sample.pcx'));
    run('convert', ['-seed', '7', '-size', '640x480', 'plasma:fuchsia-navy', '-strip', '-depth', '8',
                    path.join(dir, 'plasma.png')]);
    run('convert', ['-seed', '3', '-size', '1200x900', 'plasma:', '-blur', '0x1', '-quality', '90',
                    '-strip', path.join(dir, 'photo.jpg')]);
    run('convert', [path.join(dir, 'plasma.png'), '-colors', '256', '-type', 'Palette',
                    path.join(dir, 'plasma256.pcx')]);
    run(pictureTool, [path.join(dir, 'plasma.png'), '-o', path.join(dir, 'PLASMA.PCX')]);
    run(pictureTool, [path.join(dir, 'photo.jpg'), '-o', path.join(dir, 'PHOTO.PCX')]);
    fs.writeFileSync(path.join(dir, 'notes.txt'), 'Some notes, not a picture.\n');
    const refs = {};
    for (const name of ['sample.pcx', 'PLASMA.PCX', 'PHOTO.PCX']) {
      const frame = path.join(work, name + '.ppm'), colours = path.join(work, name + '.colours.ppm');
      run(referenceTool, [path.join(dir, name), frame, colours]);
      refs[name] = { frame: readPpm(frame), colours: readPpm(colours) };
    }

    server = await serve(dir);
    const site = 'http://127.0.0.1:' + server.address().port;
    const siteInfo = Object.assign(new String(site), { dir });
    // TALVEX_HEADFUL=1: a window on $DISPLAY (an X server such as Xvfb) instead.
    browser = await puppeteer.launch({
      executablePath: process.env.TALVEX_CHROMIUM || '/usr/bin/chromium',
      headless: !process.env.TALVEX_HEADFUL,
      args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'],
    });
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    const tab = await browser.newPage();
    tab.on('pageerror', (e) => check(false, 'the page threw: ' + e.message));
    await tab.setViewport({ width: 1000, height: 700 });
    const p = new Page(tab, downloads);

    await testPicture(p, siteInfo, 'sample.pcx', refs['sample.pcx'].frame, refs['sample.pcx'].colours, 'S', 8, 3);
    await testPicture(p, siteInfo, 'PLASMA.PCX', refs['PLASMA.PCX'].frame, refs['PLASMA.PCX'].colours, 'P', 7, 2);
    // At scale 2 the pointer still lands on the same pixels.
    await tab.setViewport({ width: 1600, height: 1100 });
    await testPicture(p, siteInfo, 'PHOTO.PCX', refs['PHOTO.PCX'].frame, refs['PHOTO.PCX'].colours, 'F', 7, 2);
    check(p.rect.scale === 2, 'the canvas takes the largest integer scale that fits (' + p.rect.scale + ')');
    await tab.setViewport({ width: 1000, height: 700 });
    await testAids(p, siteInfo, refs['sample.pcx'].frame, refs['sample.pcx'].colours);
    await testConversion(p, siteInfo, work);
    await testDrop(p, siteInfo, refs['PLASMA.PCX'].frame);
  } catch (e) {
    check(false, 'the run stopped: ' + (e.stack || e));
  } finally {
    await cleanUp();
  }
  console.log(checks + ' checks, ' + failures.length + ' failed');
  process.exit(failures.length ? 1 : 0);
}

main();
