// The browser bench (bench/web runs it): the program's page against the floor's page (a bare Qt
// Widgets program with the same Qt for WebAssembly), in Chromium, served from 127.0.0.1 with the
// brotli files. Prints one JSON object with the figures.
//
//   node bench.mjs --page DIR --floor DIR [--runs N]
import path from 'node:path';
import { KINDS, Program, VIEW, answerOf, launch, sleep, until } from './lib.mjs';
import { closeKind, openKind, chooserFromMenu, transfer } from './run.mjs';
import { serve } from './serve.mjs';

const arg = (name, fallback) => {
  const i = process.argv.indexOf(`--${name}`);
  return i > 0 ? process.argv[i + 1] : fallback;
};
const pageDir = path.resolve(arg('page', 'build/web'));
const floorDir = path.resolve(arg('floor', 'build/web-floor'));
const runs = Number(arg('runs', '5'));

// Before the page's scripts: the time of the first animation frame in which a Qt canvas has
// drawn pixels (a row and a column through its middle are read), and the wasm memory.
function watchFirstFrame() {
  window.__hrFirstFrame = null;
  const look = () => {
    for (const host of document.querySelectorAll('*')) {
      const root = host.shadowRoot;
      if (!root) continue;
      for (const c of root.querySelectorAll('canvas')) {
        if (!c.width || !c.height) continue;
        const g = c.getContext('2d');
        const row = g.getImageData(0, c.height >> 1, c.width, 1).data;
        const col = g.getImageData(c.width >> 1, 0, 1, c.height).data;
        for (const d of [row, col])
          for (let i = 3; i < d.length; i += 4) if (d[i]) return true;
      }
    }
    return false;
  };
  const frame = () => {
    // After the frame's other callbacks (Qt paints in its own), before the next frame.
    setTimeout(() => {
      if (look()) window.__hrFirstFrame = performance.now();
      else requestAnimationFrame(frame);
    }, 0);
  };
  requestAnimationFrame(frame);
  // The module's memory, exported or imported.
  const keep = m => { if (m instanceof WebAssembly.Memory) window.__hrMemory = m; };
  const OrigMemory = WebAssembly.Memory;
  WebAssembly.Memory = function (...a) { const m = new OrigMemory(...a); keep(m); return m; };
  WebAssembly.Memory.prototype = OrigMemory.prototype;
  for (const name of ['instantiate', 'instantiateStreaming']) {
    const orig = WebAssembly[name];
    WebAssembly[name] = async (...a) => {
      const r = await orig.apply(WebAssembly, a);
      const instance = r.instance || r;
      for (const v of Object.values(instance.exports || {})) keep(v);
      return r;
    };
  }
}

async function firstFrame(b, url) {
  const context = await b.createBrowserContext(); // a cold cache every time
  const page = await context.newPage();
  await page.setViewport(VIEW);
  await page.evaluateOnNewDocument(watchFirstFrame);
  await page.goto(url);
  const ms = await until('the first frame', () => page.evaluate(() => window.__hrFirstFrame), 90000);
  await context.close();
  return ms;
}

async function memory(page) {
  const cdp = await page.createCDPSession();
  await cdp.send('HeapProfiler.collectGarbage');
  const heap = await cdp.send('Runtime.getHeapUsage');
  await cdp.detach();
  const wasm = await page.evaluate(() => (window.__hrMemory ? window.__hrMemory.buffer.byteLength : 0));
  return { wasm, js: heap.usedSize, total: wasm + heap.usedSize };
}

// From the keydown of an answer's last digit to the end of the animation frame in which the
// falling area's pixels changed (the new sum painted).
async function keyToPaint(p, screen, count) {
  const times = [];
  await p.clickBox(await p.waitDrill(screen, 'start'));
  for (let i = 0; i < count; i++) {
    const area = (await p.drill(screen)).area;
    const sum = (await p.waitDrill(screen, 'sum', t => answerOf(t) !== null)).text;
    const text = String(answerOf(sum));
    await p.page.keyboard.type(text.slice(0, -1));
    await p.page.evaluate(box => {
      window.__hrKeyPaint = new Promise(resolve => {
        const before = window.__hr.pixels(box).hash;
        let key = null;
        window.addEventListener('keydown', e => { key = e.timeStamp; }, { capture: true, once: true });
        const frame = () => setTimeout(() => {
          if (key !== null && window.__hr.pixels(box).hash !== before) resolve(performance.now() - key);
          else requestAnimationFrame(frame);
        }, 0);
        requestAnimationFrame(frame);
      });
    }, area);
    await p.page.keyboard.type(text.slice(-1));
    times.push(await p.page.evaluate(() => window.__hrKeyPaint));
    await p.waitDrill(screen, 'total', t => Number(t) === i + 1, 'the score', 5000);
  }
  return times;
}

const median = a => [...a].sort((x, y) => x - y)[Math.floor((a.length - 1) / 2)];

async function main() {
  const program = await serve(pageDir);
  const floor = await serve(floorDir);
  const b = await launch('chromium');
  const out = { runs };
  try {
    const entries = await transfer(b, program.url);
    out.transfer = entries.reduce((s, e) => s + e.transfer, 0);
    out.files = entries.length;
    out.first = [];
    out.floorFirst = [];
    for (let i = 0; i < runs; i++) {
      out.floorFirst.push(await firstFrame(b, `${floor.url}hoofdrekenen-floor.html`));
      out.first.push(await firstFrame(b, program.url));
    }
    // The floor's memory once started (and 3 s on).
    {
      const context = await b.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport(VIEW);
      await page.evaluateOnNewDocument(watchFirstFrame);
      await page.goto(`${floor.url}hoofdrekenen-floor.html`);
      await until('the floor', () => page.evaluate(() => window.__hrFirstFrame), 90000);
      await sleep(3000);
      out.floorMemory = await memory(page);
      await context.close();
    }
    // The program: key → paint over a game, then a game on each of the 24 drill screens.
    {
      const context = await b.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport(VIEW);
      await page.evaluateOnNewDocument(watchFirstFrame);
      const p = await Program.openPage(page, program.url, 'chromium');
      await sleep(3000);
      out.startMemory = await memory(page);
      await p.click({ name: 'cmdkombinnen' });
      await p.click({ text: 'plus', tag: 'BUTTON' });
      const kind = KINDS.find(k => k.screen === 'train40');
      await openKind(p, kind);
      out.keyToPaint = await keyToPaint(p, kind.screen, 20);
      await closeKind(p, kind, { running: true });
      let games = 1;
      for (const menu of ['frmbasis', 'frmbasis2']) {
        if (menu === 'frmbasis2') await p.click({ text: 'min', tag: 'BUTTON' });
        for (const k of KINDS.filter(k => k.menu === menu)) {
          if (k === kind) continue;
          await openKind(p, k);
          await closeKind(p, k);
          games++;
        }
        await chooserFromMenu(p, menu);
      }
      out.games = games;
      await sleep(1000);
      out.memory = await memory(page);
      await context.close();
    }
  } finally {
    await b.close();
    await program.close();
    await floor.close();
  }
  out.firstMedian = median(out.first);
  out.floorFirstMedian = median(out.floorFirst);
  console.log(JSON.stringify(out));
}

main().catch(e => {
  console.error(e);
  process.exit(1);
});
