// The browser tests: the built page (build/web) served on 127.0.0.1 and driven in Chromium and
// Firefox ESR, one line per check. Exit status 0 when every check passed.
//
//   node run.mjs [--page DIR] [--out DIR] [--browsers chromium,firefox] [--only REGEXP]
//
// The program is read through Qt's accessibility layer (see lib.mjs); the minute of a game and
// the farewell's run go faster through the page's clock (Program.setRate).
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { KINDS, Program, VIEW, answerOf, launch, sleep, until } from './lib.mjs';
import { serve } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const arg = (name, fallback) => {
  const i = process.argv.indexOf(`--${name}`);
  return i > 0 ? process.argv[i + 1] : fallback;
};
const pageDir = path.resolve(arg('page', path.join(repo, 'build/web')));
const outDir = path.resolve(arg('out', path.join(repo, 'build/web-test')));
const browsers = arg('browsers', 'chromium,firefox').split(',');
const only = arg('only', '');

let failures = 0;
let passed = 0;
let knownFaults = 0;
let current; // the program a failing check leaves a screenshot of

// known: a fault of the program that this check finds and that the page cannot mend, described;
// such a check fails as KNOWN without failing the run (and says so when the fault is gone).
async function check(browser, name, fn, { known } = {}) {
  if (only && !new RegExp(only).test(`${browser} ${name}`)) return;
  const started = Date.now();
  try {
    const note = await fn();
    passed++;
    console.log(`ok    ${browser.padEnd(8)} ${name}${note ? ` (${note})` : ''} [${((Date.now() - started) / 1000).toFixed(1)} s]` +
      (known ? ' (the known fault is gone: take its mark away)' : ''));
  } catch (e) {
    if (known) knownFaults++;
    else failures++;
    console.log(`${known ? 'KNOWN' : 'FAIL '} ${browser.padEnd(8)} ${name}: ${e.message.split('\n')[0]}`);
    if (known) console.log(`      known fault: ${known}`);
    if (current) {
      const file = `failed-${name.replace(/[^a-z0-9]+/gi, '-')}`;
      await current.shot(path.join(outDir, browser), file).catch(() => {});
      console.log(`      screenshot: ${path.join(outDir, browser, file)}.png`);
    }
  }
}

function expect(ok, message) {
  if (!ok) throw new Error(message);
}

const MONTHS = ['januari', 'februari', 'maart', 'april', 'mei', 'juni', 'juli', 'augustus', 'september',
  'oktober', 'november', 'december'];
const dutchDate = d => `${d.getDate()}  ${MONTHS[d.getMonth()]}  ${d.getFullYear()}`;

// The Belgian (AZERTY) number row without Shift, Digit1 to Digit0.
const AZERTY = '&é"\'(§è!çà';

// Types the answer of the falling sum and waits for the score to count it.
async function answer(p, screen, type, { clear = true } = {}) {
  if (clear) for (let i = 0; i < 4; i++) await p.page.keyboard.press('Backspace'); // what a failed check left
  const before = Number((await p.waitDrill(screen, 'total')).text);
  const sum = (await p.waitDrill(screen, 'sum', t => answerOf(t) !== null, 'a falling sum')).text;
  await type(String(answerOf(sum)));
  await p.waitDrill(screen, 'total', t => Number(t) === before + 1, `the score ${before + 1} after ${sum}`, 5000);
  return before + 1;
}

// Answers the falling sum with every digit key of a keyboard: all but the last digit of the
// answer, then each other digit once, taken back with Backspace (a lost digit makes the
// Backspace take a digit of the answer), then the last digit.
async function answerWithEveryDigit(p, screen, type) {
  return answer(p, screen, async text => {
    await type(text.slice(0, -1));
    for (const d of '0123456789') {
      if (d === text.at(-1)) continue;
      await type(d);
      await p.page.keyboard.press('Backspace');
    }
    await type(text.at(-1));
  });
}

const typeUS = p => text => p.page.keyboard.type(text);
// Chromium's keys through the DevTools protocol, as a keyboard sends them.
async function cdpKeys(p, text, event) {
  const cdp = await p.page.createCDPSession();
  for (const c of text) {
    const e = event(c);
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', ...e });
    delete e.text;
    delete e.unmodifiedText;
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...e });
  }
  await cdp.detach();
}
// The keypad with NumLock on: key "5", code "Numpad5".
const typeKeypad = p => async text => {
  if (p.browser !== 'chromium') {
    for (const c of text) await p.page.keyboard.press(`Numpad${c}`);
    return;
  }
  await cdpKeys(p, text, c => ({
    code: `Numpad${c}`, key: c, text: c, unmodifiedText: c, location: 3, isKeypad: true,
    windowsVirtualKeyCode: 0x60 + Number(c), nativeVirtualKeyCode: 0x60 + Number(c),
  }));
};
// The keypad with NumLock off: "Insert", "End", ... "Clear" for 5 (Puppeteer's own keypad).
const typeKeypadNoNumLock = p => async text => {
  for (const c of text) await p.page.keyboard.press(`Numpad${c}`);
};
// The Belgian (AZERTY) number row without Shift.
const typeBelgian = p => text => cdpKeys(p, text, c => {
  const key = AZERTY[(Number(c) + 9) % 10];
  const vk = 48 + Number(c);
  return { code: `Digit${c}`, key, text: key, unmodifiedText: key, windowsVirtualKeyCode: vk, nativeVirtualKeyCode: vk };
});

// The rating lies between the score's and the clock's boxes: blank during the game, a pencil
// with its message after it.
async function ratingBox(p, screen) {
  const all = await p.find({ within: screen });
  const named = n => all.find(e => e.id.split('.').pop() === n);
  const score = named('shpTip(3)');
  const clock = named('shpTip(0)');
  expect(score && clock, 'the score and clock boxes of the drill screen are not there');
  return { x: score.x, y: score.y + score.h + 2, w: clock.w, h: clock.y - score.y - score.h - 4 };
}

export async function openKind(p, kind) {
  await p.click({ text: kind.caption, within: kind.menu });
  const start = await p.waitDrill(kind.screen, 'start');
  return start;
}

// Stop is there once a game has ended: start (unless a game runs), the rest of the minute on a
// fast clock, stop; back to the kind's menu.
export async function closeKind(p, kind, { running = false } = {}) {
  if (!running && !(await p.drill(kind.screen)).stop)
    await p.clickBox(await p.waitDrill(kind.screen, 'start'));
  if (!(await p.drill(kind.screen)).stop) {
    await p.setRate(40);
    await p.waitDrill(kind.screen, 'stop', () => true, 'stop after the game', 30000);
    await p.setRate(1);
  }
  await p.clickBox(await p.waitDrill(kind.screen, 'stop'));
  await p.gone({ within: kind.screen, tag: 'BUTTON', text: 'stop' });
  await p.wait({ name: 'Cmdeinde', within: kind.menu });
}

export async function chooserFromMenu(p, menu) {
  await p.click({ name: 'Cmdeinde', within: menu });
  await p.gone({ name: 'Cmdeinde', within: menu });
  return (await p.wait({ name: 'lblgemaakt' })).text;
}

async function mainPath(browser, url) {
  const shots = path.join(outDir, 'shots', browser);
  const b = await launch(browser, { lang: 'en-US' });
  try {
    let p;
    await check(browser, 'welcome', async () => {
      p = current = await Program.open(b, url, browser);
      const button = await p.wait({ name: 'cmdkombinnen' });
      expect(button.text.trim() === 'Klik hier en start !', `the welcome button reads "${button.text}"`);
      await p.shot(shots, 'welcome');
    });
    if (!p) return;
    await check(browser, 'chooser', async () => {
      await p.click({ name: 'cmdkombinnen' });
      await p.waitText({ name: 'lblgemaakt' }, t => t === '0', 'the count 0 on the chooser');
      await p.wait({ text: 'plus', tag: 'BUTTON' });
      await p.wait({ text: 'min', tag: 'BUTTON' });
    });
    const plus = KINDS.find(k => k.screen === 'train40');
    await check(browser, 'addition menu, hover text', async () => {
      await p.click({ text: 'plus', tag: 'BUTTON' });
      await p.hover({ text: plus.caption, within: plus.menu });
      const info = await p.waitText({ name: 'txtinfo', within: plus.menu }, t => t.trim(), 'the hover text');
      expect(/Honderdtallen en tientallen\s+plus\s+tientallen/.test(info), `the hover text of "HT + T" reads ${JSON.stringify(info)}`);
      await p.shot(shots, 'menu-hover');
    });
    await check(browser, 'addition menu drawn in its colours', async () => {
      // The title strip: white on RGB 192,0,0.
      const strip = await p.wait({ text: 'HOOFDREKENEN : OPTELLINGEN MAKEN', within: plus.menu });
      const px = await p.pixels({ x: strip.x + 2, y: strip.y + 2, w: strip.w - 4, h: strip.h - 4 });
      expect(px && px.top.join() === '192,0,0' && px.share > 0.5,
        `the title strip is mostly RGB ${px && px.top.join()} (${px && Math.round(px.share * 100)} %), not 192,0,0`);
    });
    await check(browser, 'drill screen without title bar', async () => {
      const start = await openKind(p, plus);
      expect(!/has-title/.test(start.window.className) && /frameless/.test(start.window.className),
        `the drill screen's window is "${start.window.className}"`);
      const titled = (await p.windows()).find(w => w.id === start.window.id);
      expect(titled && !titled.title, 'the drill screen shows a title bar');
    });
    await check(browser, 'Dutch date with an English browser', async () => {
      const moment = await p.waitDrill(plus.screen, 'moment', t => t !== '#', 'the date');
      const today = [dutchDate(new Date(Date.now() - 5000)), dutchDate(new Date())];
      expect(today.includes(moment.text), `the date reads ${JSON.stringify(moment.text)}, not ${JSON.stringify(today[1])}`);
    });
    let score = 0;
    let box;
    let blank;
    await check(browser, 'game on the US keyboard', async () => {
      box = await ratingBox(p, plus.screen);
      blank = await p.pixels(box);
      await p.clickBox(await p.waitDrill(plus.screen, 'start'));
      for (let i = 0; i < 3; i++) score = await answer(p, plus.screen, typeUS(p));
      return `${score} right`;
    });
    await check(browser, 'notice on a letter, closed with OK, the game goes on', async () => {
      await p.page.keyboard.type('a');
      const notice = await p.wait({ text: 'Je mag alleen cijfers invoegen' });
      const frame = await p.find({ text: 'Let eens op !!', tag: 'DIV' });
      expect(frame.length, 'the notice has no title "Let eens op !!"');
      await p.shot(shots, 'notice');
      expect(notice.window && /has-title/.test(notice.window.className), 'the notice has no title bar');
      await p.press({ text: 'OK' });
      await p.gone({ text: 'Je mag alleen cijfers invoegen' });
      score = await answer(p, plus.screen, typeUS(p));
      await p.shot(shots, 'game');
      return `${score} right`;
    });
    await check(browser, 'every digit on the US number row', async () => {
      score = await answerWithEveryDigit(p, plus.screen, typeUS(p));
    });
    await check(browser, 'every digit on the keypad (NumLock on)', async () => {
      score = await answerWithEveryDigit(p, plus.screen, typeKeypad(p));
    });
    if (browser === 'chromium') {
      await check(browser, 'every digit on the keypad (NumLock off)', async () => {
        score = await answerWithEveryDigit(p, plus.screen, typeKeypadNoNumLock(p));
      });
      await check(browser, 'every digit on the Belgian (AZERTY) number row', async () => {
        score = await answerWithEveryDigit(p, plus.screen, typeBelgian(p));
      });
    }
    await check(browser, 'rating at the end of the minute', async () => {
      expect(blank, 'no picture of the rating place before the game');
      await p.setRate(20);
      await p.waitDrill(plus.screen, 'chrono', t => t === '0', 'the countdown at 0', 30000);
      await p.setRate(1);
      let seen;
      const rated = await until(() => `the pencil (before: ${JSON.stringify(blank)}, now: ${JSON.stringify(seen)})`, async () => {
        const now = seen = await p.pixels(box);
        return now && now.hash !== blank.hash && now.colours > blank.colours + 8 ? now : null;
      }, 5000);
      const total = (await p.waitDrill(plus.screen, 'total')).text;
      expect(Number(total) === score, `the score reads ${total} after ${score} right answers`);
      await p.shot(shots, 'rating');
      return `${rated.colours} colours where ${blank.colours} were`;
    });
    await check(browser, 'stop: the chooser counts the right answers', async () => {
      await closeKind(p, plus);
      const count = await chooserFromMenu(p, plus.menu);
      expect(Number(count) === score, `the chooser counts ${count}, the game made ${score}`);
    });
    const min = KINDS.find(k => k.screen === 'mintrain40');
    await check(browser, 'subtraction menu, hover text, a game', async () => {
      const before = Number((await p.wait({ name: 'lblgemaakt' })).text);
      await p.click({ text: 'min', tag: 'BUTTON' });
      await p.hover({ text: min.caption, within: min.menu });
      const info = await p.waitText({ name: 'txtinfo', within: min.menu }, t => t.trim(), 'the hover text');
      expect(/tientallen/.test(info) && /min/.test(info), `the hover text of "HT - T" reads ${JSON.stringify(info)}`);
      await p.shot(shots, 'menu-min-hover');
      await openKind(p, min);
      await p.clickBox(await p.waitDrill(min.screen, 'start'));
      await p.gone({ within: min.screen, tag: 'BUTTON', text: 'start' });
      score = await answer(p, min.screen, typeUS(p));
      await closeKind(p, min, { running: true });
      const count = await chooserFromMenu(p, min.menu);
      expect(Number(count) === before + score, `the chooser counts ${count}, ${before} before a game of ${score}`);
    });
    if (browser === 'chromium') {
      await check(browser, 'all 24 drill screens open and close', async () => {
        for (const menu of ['frmbasis', 'frmbasis2']) {
          await p.click({ text: menu === 'frmbasis' ? 'plus' : 'min', tag: 'BUTTON' });
          for (const kind of KINDS.filter(k => k.menu === menu)) {
            try {
              await openKind(p, kind);
              await closeKind(p, kind);
            } catch (e) {
              throw new Error(`${kind.screen} ("${kind.caption}"): ${e.message}`);
            }
          }
          await chooserFromMenu(p, menu);
        }
      });
    }
    await check(browser, 'no script error on the page', async () => {
      expect(p.errors.length === 0, `${p.errors.length} errors, the first: ${p.errors[0]}`);
    });
    await check(browser, 'farewell and the closing page', async () => {
      await p.click({ name: 'Command1' });
      await p.wait({ within: 'frminfo' });
      await p.shot(shots, 'farewell');
      await p.setRate(10);
      await p.page.waitForFunction(() => {
        const closed = document.getElementById('gesloten');
        return closed && getComputedStyle(closed).display !== 'none';
      }, { timeout: 15000 });
      const texts = await p.page.evaluate(() => ({
        text: document.getElementById('gesloten').innerText,
        canvas: getComputedStyle(document.getElementById('scherm')).visibility,
      }));
      expect(/Hoofdrekenen is gesloten\./.test(texts.text) && /Opnieuw beginnen/.test(texts.text),
        `the closing page reads ${JSON.stringify(texts.text)}`);
      expect(texts.canvas === 'hidden', 'the program stays on the page after it ended');
      await p.shot(shots, 'closed');
    });
  } finally {
    current = null;
    await b.close();
  }
}

async function touchGame(url) {
  const browser = 'chromium';
  const shots = path.join(outDir, 'shots', browser);
  const b = await launch(browser);
  try {
    await check(browser, 'touch game on the digit pad', async () => {
      const p = current = await Program.open(b, url, browser, { viewport: { ...VIEW, hasTouch: true, isMobile: false } });
      let typed = 0;
      await p.page.exposeFunction('__hrKey', () => typed++);
      await p.page.evaluate(() => window.addEventListener('keydown', () => window.__hrKey(), true));
      await p.tap({ name: 'cmdkombinnen' });
      await p.waitText({ name: 'lblgemaakt' }, t => t === '0', 'the chooser');
      await p.tap({ text: 'plus', tag: 'BUTTON' });
      const kind = KINDS.find(k => k.screen === 'train40');
      await p.tap({ text: kind.caption, within: kind.menu });
      await p.tap({ text: 'start', tag: 'BUTTON', within: kind.screen });
      await p.wait({ within: 'digitpad', tag: 'BUTTON', text: '0' });
      await p.shot(shots, 'touch-pad');
      let score = 0;
      for (let i = 0; i < 2; i++) {
        score = await answer(p, kind.screen, async text => {
          for (const c of text) await p.tap({ within: 'digitpad', tag: 'BUTTON', text: c }, { gap: false });
        }, { clear: false });
      }
      expect(typed === 0, `${typed} key events reached the page`);
      return `${score} right`;
    });
  } finally {
    current = null;
    await b.close();
  }
}

async function offline(browser) {
  const server = await serve(pageDir);
  const b = await launch(browser);
  try {
    await check(browser, 'starts again without network', async () => {
      const p = current = await Program.open(b, server.url, browser);
      await p.page.waitForFunction(async () => {
        const reg = await navigator.serviceWorker.ready;
        return reg.active && reg.active.state === 'activated' && navigator.serviceWorker.controller;
      }, { timeout: 60000, polling: 200 });
      await server.close();
      const down = await fetch(server.url).then(() => false, () => true);
      expect(down, 'the server still answers');
      await p.page.reload();
      await p.waitStarted();
    });
  } finally {
    current = null;
    await b.close();
    await server.close();
  }
}

async function crisp(url) {
  const browser = 'chromium';
  const b = await launch(browser);
  try {
    for (const dpr of [1, 1.5, 2]) {
      await check(browser, `crisp at device pixel ratio ${dpr}`, async () => {
        const p = current = await Program.open(b, url, browser, { viewport: { ...VIEW, deviceScaleFactor: dpr } });
        await p.click({ name: 'cmdkombinnen' });
        await p.click({ text: 'plus', tag: 'BUTTON' });
        await p.wait({ name: 'Cmdeinde', within: 'frmbasis' });
        const windows = await p.windows();
        expect(windows.length >= 2, `${windows.length} windows`);
        for (const w of windows) {
          const want = [Math.round(w.canvas.cssWidth * dpr), Math.round(w.canvas.cssHeight * dpr)];
          expect(Math.abs(w.canvas.width - want[0]) <= 1 && Math.abs(w.canvas.height - want[1]) <= 1,
            `${w.id}: canvas ${w.canvas.width}×${w.canvas.height} for ${w.canvas.cssWidth}×${w.canvas.cssHeight} CSS pixels`);
        }
        if (dpr === 2) await p.shot(path.join(outDir, 'shots', browser), 'menu-dpr2');
        await p.page.close();
      });
    }
  } finally {
    current = null;
    await b.close();
  }
}

// What the page costs to load, as a server that sends the .br files sends it.
export async function transfer(b, url) {
  const page = await b.newPage();
  await page.setViewport(VIEW);
  await page.goto(url);
  await page.waitForFunction(() => getComputedStyle(document.getElementById('scherm')).visibility === 'visible',
    { timeout: 90000 });
  await sleep(500);
  const entries = await page.evaluate(() => [...performance.getEntriesByType('navigation'),
    ...performance.getEntriesByType('resource')].map(e => ({ name: e.name, transfer: e.transferSize, body: e.encodedBodySize })));
  await page.close();
  return entries;
}

async function size(url) {
  const browser = 'chromium';
  const b = await launch(browser);
  try {
    await check(browser, 'page transfer with brotli at most 4 MB', async () => {
      const entries = await transfer(b, url);
      const total = entries.reduce((s, e) => s + e.transfer, 0);
      const wasm = entries.find(e => e.name.endsWith('.wasm'));
      expect(wasm && wasm.body < fs.statSync(path.join(pageDir, 'hoofdrekenen.wasm')).size,
        'the .wasm did not come compressed');
      expect(total <= 4e6, `${(total / 1e6).toFixed(2)} MB`);
      return `${(total / 1e6).toFixed(2)} MB in ${entries.length} files`;
    });
  } finally {
    await b.close();
  }
}

async function main() {
  if (!fs.existsSync(path.join(pageDir, 'index.html'))) {
    console.error(`no page in ${pageDir}: build it with scripts/web build`);
    process.exit(2);
  }
  if (browsers.includes('none')) return; // scripts/web test --browsers none: only set up
  fs.rmSync(outDir, { recursive: true, force: true });
  const server = await serve(pageDir);
  console.log(`page ${pageDir} at ${server.url}`);
  const started = Date.now();
  try {
    for (const browser of browsers) {
      await mainPath(browser, server.url);
      if (browser === 'chromium') {
        await touchGame(server.url);
        await crisp(server.url);
        await size(server.url);
      }
      await offline(browser);
    }
  } finally {
    await server.close();
  }
  console.log(`${passed} passed, ${failures} failed, ${knownFaults} known faults in ${Math.round((Date.now() - started) / 1000)} s; screenshots in ${outDir}/shots`);
  process.exit(failures ? 1 : 0);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) main();
