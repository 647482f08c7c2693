// Prints the page's figures in headless Chromium against a local server
// (scripts/web_figures.sh): each the median of 15 runs.
//
// Usage: node figures.js SITE_URL SITE_DIR
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const [site, siteDir] = process.argv.slice(2);
const RUNS = Number(process.env.TALVEX_RUNS) || 15;
const IDLE_MS = Number(process.env.TALVEX_IDLE_MS) || 10000;

function median(values) {
  const v = values.slice().sort((a, b) => a - b);
  return v[v.length >> 1];
}
const ms = (v) => v.toFixed(1) + ' ms';

// Counts the timers and animation frames the page asks for and that fire.
function countCallbacks() {
  window.talvexCallbacks = { asked: 0, fired: 0 };
  const wrap = (name) => {
    const original = window[name];
    window[name] = function (f, ...rest) {
      window.talvexCallbacks.asked++;
      const fire = typeof f === 'function'
        ? function (...a) { window.talvexCallbacks.fired++; return f.apply(this, a); } : f;
      return original.call(window, fire, ...rest);
    };
  };
  ['setTimeout', 'setInterval', 'requestAnimationFrame'].forEach(wrap);
}

async function main() {
  const browser = await puppeteer.launch({
    executablePath: process.env.TALVEX_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu'],
  });
  try {
    // What the page loads, gzipped as a server would send it.
    let gzipped = 0, raw = 0;
    for (const f of ['index.html', 'talvex.js', 'talvex.wasm']) {
      const bytes = fs.readFileSync(path.join(siteDir, f));
      raw += bytes.length;
      gzipped += zlib.gzipSync(bytes, { level: 9 }).length;
    }
    console.log('page size (HTML, script, wasm): ' + (raw / 1024).toFixed(1) + ' KB, ' +
                (gzipped / 1024).toFixed(1) + ' KB gzipped (goal <= 400 KB)');

    const loads = [], idleScript = [], idleFired = [], motions = [];
    for (let i = 0; i < RUNS; ++i) {
      const page = await browser.newPage();
      await page.setViewport({ width: 1000, height: 700 });
      await page.setCacheEnabled(false);
      await page.evaluateOnNewDocument(countCallbacks);
      const client = await page.target().createCDPSession();
      await client.send('Performance.enable');
      await page.goto(site + '/index.html?picture=sample.pcx');
      await page.waitForFunction(() => document.body.dataset.shown, { timeout: 30000 });
      // From the start of navigation to the picture's first frame on the canvas.
      loads.push(await page.evaluate(() => Number(document.body.dataset.shown)));

      // A mouse motion to the canvas: from the event to the frame that shows it.
      const r = await page.evaluate(() => {
        const b = document.getElementById('screen').getBoundingClientRect();
        return [b.left, b.top];
      });
      await page.mouse.move(r[0] + 100, r[1] + 100);
      await new Promise((res) => setTimeout(res, 100));
      await page.evaluate(() => {
        window.talvexMotion = new Promise((resolve) => {
          let at = 0;
          document.getElementById('screen').addEventListener('pointermove', (e) => {
            at = e.timeStamp;
          }, { capture: true, once: true });
          const show = Module.talvexShow;
          Module.talvexShow = function (...a) {
            show.apply(this, a);
            if (at) {
              Module.talvexShow = show;
              resolve(performance.now() - at);
            }
          };
        });
      });
      await page.mouse.move(r[0] + 150 + i, r[1] + 120);
      motions.push(await page.evaluate(() => window.talvexMotion));

      // 10 s without input, once the page has settled.
      await new Promise((res) => setTimeout(res, 1000));
      const script = async () => (await client.send('Performance.getMetrics')).metrics
        .find((m) => m.name === 'ScriptDuration').value * 1000;
      const firedBefore = await page.evaluate(() => window.talvexCallbacks.fired);
      const before = await script();
      await new Promise((res) => setTimeout(res, IDLE_MS));
      const after = await script();
      idleScript.push(after - before);
      idleFired.push((await page.evaluate(() => window.talvexCallbacks.fired)) - firedBefore);
      await page.close();
    }
    console.log('page load to the picture on the canvas: ' + ms(median(loads)) +
                ' (goal <= 300 ms; min ' + ms(Math.min(...loads)) + ', max ' + ms(Math.max(...loads)) + ')');
    console.log('10 s without input: main-thread script ' + ms(median(idleScript)) +
                ' (goal <= 10 ms; max ' + ms(Math.max(...idleScript)) + '), timers and animation frames fired: ' +
                median(idleFired) + ' (max ' + Math.max(...idleFired) + ')');
    console.log('mouse motion to the canvas: ' + ms(median(motions)) + ' (goal: within one frame, 16.7 ms; max ' +
                ms(Math.max(...motions)) + ')');
  } finally {
    await browser.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
