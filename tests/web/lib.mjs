// What the browser tests and the browser bench share: starting a browser, opening the page, and
// reading the program through the hidden HTML elements that Qt's accessibility layer keeps under
// each window's canvas (ids are the widgets' objectName paths, texts their accessible names, and
// their boxes sit exactly under the widgets on the screen).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const VIEW = { width: 1280, height: 1024 };

export const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// Every browser gets a fresh profile that is removed when it closes.
export async function launch(browser, { lang = 'en-US', extraArgs = [] } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `hr-web-${browser}-`));
  let b;
  if (browser === 'chromium') {
    const args = [
      '--disable-background-networking', '--disable-component-update', '--no-first-run',
      '--disable-sync', '--disable-default-apps', `--accept-lang=${lang}`, `--lang=${lang}`,
      `--user-data-dir=${profile}`, ...extraArgs,
    ];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    b = await puppeteer.launch({
      executablePath: process.env.HR_CHROMIUM || '/usr/bin/chromium',
      headless: true, args, defaultViewport: null, protocolTimeout: 120000,
      env: { ...process.env, LANG: 'en_US.UTF-8', LANGUAGE: lang },
    });
  } else if (browser === 'firefox') {
    b = await puppeteer.launch({
      browser: 'firefox',
      executablePath: process.env.HR_FIREFOX || '/usr/bin/firefox-esr',
      headless: true, userDataDir: profile, defaultViewport: null, protocolTimeout: 120000,
      extraPrefsFirefox: {
        'intl.accept_languages': lang,
        'intl.locale.requested': lang,
        'browser.shell.checkDefaultBrowser': false,
        'datareporting.policy.dataSubmissionEnabled': false,
        'toolkit.telemetry.reportingpolicy.firstRun': false,
      },
      env: { ...process.env, LANG: 'en_US.UTF-8', LANGUAGE: lang },
    });
  } else {
    throw new Error(`unknown browser ${browser}`);
  }
  const close = b.close.bind(b);
  b.close = async () => {
    await close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return b;
}

// Put into every page before its own scripts: a clock whose rate the tests set (performance.now
// and the timers, which Qt's timers run on, go faster together), and the finder over the
// accessibility elements.
function pageHelpers() {
  const realNow = performance.now.bind(performance);
  const realSetTimeout = window.setTimeout.bind(window);
  const realSetInterval = window.setInterval.bind(window);
  let rate = 1;
  let realBase = realNow();
  let virtualBase = realBase;
  const now = () => virtualBase + (realNow() - realBase) * rate;
  performance.now = now;
  window.setTimeout = (fn, delay = 0, ...rest) => realSetTimeout(fn, Math.max(0, delay / rate), ...rest);
  window.setInterval = (fn, delay = 0, ...rest) => realSetInterval(fn, Math.max(0, delay / rate), ...rest);

  const root = () => document.querySelector('#qt-shadow-container')?.shadowRoot;
  const shown = e => {
    if (e.ariaHidden === 'true' || e.getAttribute('aria-hidden') === 'true') return false;
    const win = e.closest('.qt-window');
    if (win && getComputedStyle(win).display === 'none') return false;
    const r = e.getBoundingClientRect();
    return r.width > 0 && r.height > 0;
  };
  const text = e => (e.tagName === 'INPUT' ? e.value || e.innerHTML : e.textContent);
  const describe = e => {
    const r = e.getBoundingClientRect();
    const win = e.closest('.qt-window');
    return {
      id: e.id, tag: e.tagName, text: text(e), description: e.getAttribute('aria-description') || '',
      x: r.x, y: r.y, w: r.width, h: r.height,
      window: win ? { id: win.id, className: win.className } : null,
    };
  };
  // q: { name: objectName, text: exact text, match: text pattern, tag, within: a screen's name }
  const matches = (e, q) => {
    const parts = e.id.split('.');
    if (q.name && parts[parts.length - 1] !== q.name) return false;
    if (q.within && !parts.includes(q.within)) return false;
    if (q.tag && e.tagName !== q.tag) return false;
    if (q.text !== undefined && text(e).trim() !== q.text.trim()) return false;
    if (q.match && !new RegExp(q.match).test(text(e))) return false;
    return true;
  };
  window.__hr = {
    setRate(r) {
      virtualBase = now();
      realBase = realNow();
      rate = r;
    },
    enableA11y() {
      const r = root();
      if (!r) return 0;
      const buttons = [...r.querySelectorAll('button.hidden-visually-read-by-screen-reader')];
      buttons.forEach(b => b.click());
      return buttons.length;
    },
    find(q) {
      const r = root();
      if (!r) return [];
      return [...r.querySelectorAll('.qt-window-a11y-container [id]')]
        .filter(e => matches(e, q) && (q.hidden || shown(e)))
        .map(describe);
    },
    // The drill screen's controls, most of which Qt's layer names by class only: found by the
    // named shapes and frames they lie in, as the screen's layout places them.
    drill(screen) {
      const all = this.find({ within: screen });
      const named = n => all.find(e => e.id.split('.').pop() === n);
      const inside = (box, e) => box && e.x + e.w / 2 > box.x && e.x + e.w / 2 < box.x + box.w &&
        e.y + e.h / 2 > box.y && e.y + e.h / 2 < box.y + box.h;
      const labels = box => all.filter(e => e.tag === 'TEXTAREA' && inside(box, e))
        .sort((a, b) => a.y - b.y || a.x - b.x);
      const total = named('shpTip(3)');
      const clock = named('shpTip(0)');
      const frame = named('Frame1');
      const area = named('Picture1');
      const byX = box => labels(box).sort((a, b) => a.x - b.x);
      const between = total && clock ? all.filter(e => e.tag === 'TEXTAREA' && e.x > total.x - 5 &&
        e.y > total.y + total.h - 2 && e.y + e.h < clock.y + 2) : [];
      return {
        area, total: labels(total)[0], chrono: byX(clock)[1], memo: between[0],
        moment: labels(frame).filter(e => !e.text.trim().endsWith(':'))[0],
        sum: labels(area)[0], answer: all.find(e => e.tag === 'INPUT'),
        start: all.find(e => e.tag === 'BUTTON' && e.text.trim() === 'start'),
        stop: all.find(e => e.tag === 'BUTTON' && e.text.trim() === 'stop'),
      };
    },
    // Presses a button through Qt's accessibility layer (its press action), for buttons whose
    // box the layer places wrongly (the notice's OK: placed before the notice is centred).
    press(q) {
      const r = root();
      const e = [...r.querySelectorAll('.qt-window-a11y-container button')].find(e =>
        matches(e, q) && shown(e));
      if (!e) return false;
      e.click();
      return true;
    },
    windows() {
      const r = root();
      if (!r) return [];
      return [...r.querySelectorAll('.qt-window')].filter(w => getComputedStyle(w).display !== 'none')
        .map(w => {
          const c = w.querySelector('canvas');
          const b = c.getBoundingClientRect();
          return {
            id: w.id, className: w.className, title: !!w.querySelector('.title-bar') &&
              getComputedStyle(w.querySelector('.title-bar')).display !== 'none',
            canvas: { width: c.width, height: c.height, cssWidth: b.width, cssHeight: b.height },
          };
        });
    },
    // The canvas pixels under a box in page coordinates, as RGBA bytes (summed into a hash and
    // counted by colour for the tests).
    pixels(box) {
      const r = root();
      // The canvas on top at the box's centre: the window the pupil sees there.
      // (The canvases take no pointer events: found through their windows.)
      const win = r && r.elementsFromPoint(box.x + box.w / 2, box.y + box.h / 2)
        .map(e => e.closest && e.closest('.qt-window')).find(Boolean);
      const c = win && win.querySelector('canvas');
      if (c) {
        const b = c.getBoundingClientRect();
        const sx = c.width / b.width;
        const sy = c.height / b.height;
        const x = Math.round((box.x - b.x) * sx);
        const y = Math.round((box.y - b.y) * sy);
        const w = Math.max(1, Math.round(box.w * sx));
        const h = Math.max(1, Math.round(box.h * sy));
        const data = c.getContext('2d').getImageData(x, y, w, h).data;
        let hash = 0;
        let drawn = 0;
        const colours = new Map();
        for (let i = 0; i < data.length; i += 4) {
          hash = (Math.imul(hash, 31) + data[i] * 65536 + data[i + 1] * 256 + data[i + 2]) | 0;
          if (data[i + 3]) drawn++;
          const rgb = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
          colours.set(rgb, (colours.get(rgb) || 0) + 1);
        }
        // The most frequent colour, and its share of the box.
        let top = 0;
        for (const [rgb, n] of colours) if (n > (colours.get(top) || 0)) top = rgb;
        return {
          hash, drawn, count: data.length / 4, colours: Math.min(64, colours.size),
          top: [top >> 16, (top >> 8) & 255, top & 255], share: (colours.get(top) || 0) / (data.length / 4),
        };
      }
      return null;
    },
  };
}

// Polls fn (in Node) until it returns something truthy.
export async function until(what, fn, timeout = 30000, interval = 50) {
  const end = Date.now() + timeout;
  let last;
  for (;;) {
    try {
      last = await fn();
      if (last) return last;
    } catch (e) {
      last = e;
    }
    if (Date.now() > end) {
      const detail = last instanceof Error ? `: ${last.message}` : last !== undefined ? ` (last: ${JSON.stringify(last)})` : '';
      throw new Error(`timed out waiting for ${typeof what === 'function' ? what() : what}${detail}`);
    }
    await sleep(interval);
  }
}

export class Program {
  constructor(page, browser) {
    this.page = page;
    this.browser = browser;
  }

  static async open(b, url, name, { viewport = VIEW } = {}) {
    const page = await b.newPage();
    await page.setViewport(viewport);
    return Program.openPage(page, url, name);
  }

  static async openPage(page, url, name) {
    await page.evaluateOnNewDocument(pageHelpers);
    const p = new Program(page, name);
    p.console = [];
    p.errors = [];
    page.on('console', m => { p.console.push(m.text()); if (process.env.HR_WEB_CONSOLE) console.log('console:', m.text()); });
    page.on('pageerror', e => p.errors.push(e.message || String(e)));
    await page.goto(url);
    await p.waitStarted();
    return p;
  }

  // The loader hands over to Qt, the welcome screen's button is there.
  async waitStarted(timeout = 90000) {
    await this.page.waitForFunction(
      () => getComputedStyle(document.getElementById('scherm')).visibility === 'visible', { timeout });
    await until('the accessibility layer', () => this.page.evaluate(() => window.__hr.enableA11y()), timeout);
    await this.wait({ name: 'cmdkombinnen' }, timeout);
  }

  find(q) {
    return this.page.evaluate(q => window.__hr.find(q), q);
  }

  async wait(q, timeout = 20000) {
    return (await until(`${JSON.stringify(q)} on the screen`, async () => {
      const found = await this.find(q);
      return found.length ? found : null;
    }, timeout))[0];
  }

  async gone(q, timeout = 20000) {
    await until(`${JSON.stringify(q)} to go`, async () => (await this.find(q)).length === 0, timeout);
  }

  async text(q) {
    return (await this.wait(q)).text;
  }

  async waitText(q, test, what, timeout = 20000) {
    return until(what, async () => {
      const found = await this.find(q);
      return found.length && test(found[0].text) ? found[0].text : null;
    }, timeout);
  }

  // The program drops a click that comes within 700 ms of one on another screen (the second
  // half of a double click): clicks are as far apart as a pupil's.
  async gap() {
    const wait = (this.lastClick || 0) + 750 - Date.now();
    if (wait > 0) await sleep(wait);
    this.lastClick = Date.now();
  }

  async click(q) {
    const e = await this.wait(q);
    await this.gap();
    await this.page.mouse.click(e.x + e.w / 2, e.y + e.h / 2);
    this.lastClick = Date.now();
    return e;
  }

  async hover(q) {
    const e = await this.wait(q);
    await this.page.mouse.move(e.x + e.w / 2 - 3, e.y + e.h / 2 - 2);
    await this.page.mouse.move(e.x + e.w / 2, e.y + e.h / 2, { steps: 3 });
    return e;
  }

  async tap(q, { gap = true } = {}) {
    const e = await this.wait(q);
    if (gap) await this.gap();
    await this.page.touchscreen.tap(e.x + e.w / 2, e.y + e.h / 2);
    this.lastClick = Date.now();
    return e;
  }

  drill(screen) {
    return this.page.evaluate(s => window.__hr.drill(s), screen);
  }

  // Waits for a control of the drill screen whose text passes test.
  async waitDrill(screen, which, test = () => true, what = which, timeout = 20000) {
    return until(`${what} on ${screen}`, async () => {
      const e = (await this.drill(screen))[which];
      return e && test(e.text) ? e : null;
    }, timeout);
  }

  async clickBox(e) {
    await this.gap();
    await this.page.mouse.click(e.x + e.w / 2, e.y + e.h / 2);
    this.lastClick = Date.now();
  }

  async press(q) {
    await until(`${JSON.stringify(q)} to press`, () => this.page.evaluate(q => window.__hr.press(q), q));
  }

  setRate(r) {
    return this.page.evaluate(r => window.__hr.setRate(r), r);
  }

  windows() {
    return this.page.evaluate(() => window.__hr.windows());
  }

  pixels(box) {
    return this.page.evaluate(box => window.__hr.pixels(box), box);
  }

  async shot(dir, name) {
    fs.mkdirSync(dir, { recursive: true });
    await this.page.screenshot({ path: path.join(dir, `${name}.png`) });
  }
}

// The sum on the falling label: "940 + 30 = ?" gives 970.
export function answerOf(text) {
  const m = /(\d+)\s*([+-])\s*(\d+)/.exec(text || '');
  if (!m) return null;
  return m[2] === '+' ? Number(m[1]) + Number(m[3]) : Number(m[1]) - Number(m[3]);
}

// The 24 kinds: drill screen, menu, menu button and caption.
export const KINDS = [
  ['teleen', 'frmbasis', 'Cmd40', 'H + H'], ['frmsom10', 'frmbasis', 'Cmd70', 'H + T'],
  ['frmde', 'frmbasis', 'Cmd30', 'H + E'], ['frmtene', 'frmbasis', 'Cmd100', 'H + TE'],
  ['train50', 'frmbasis', 'Cmd20', 'HT + H'], ['train40', 'frmbasis', 'Cmd60', 'HT + T'],
  ['train30', 'frmbasis', 'Cmd50', 'HT + E'], ['train60', 'frmbasis', 'cmd60b', 'HT + TE'],
  ['train70', 'frmbasis', 'Cmd90', 'HTE + H'], ['train90', 'frmbasis', 'cmd90b', 'HTE + T'],
  ['train80', 'frmbasis', 'Cmd80', 'HTE + E'], ['train100', 'frmbasis', 'cmd100b', 'HTE + HTE'],
  ['frmminde', 'frmbasis2', 'Cmd30', 'H - H'], ['frmminsom100', 'frmbasis2', 'cmdminE', 'H - T'],
  ['frmminsom10', 'frmbasis2', 'Cmd40', 'H - E'], ['frmmindt', 'frmbasis2', 'Cmd50', 'H - TE'],
  ['mintrain30', 'frmbasis2', 'Cmd60', 'HT - H'], ['mintrain40', 'frmbasis2', 'Cmd100', 'HT - T'],
  ['mintrain50', 'frmbasis2', 'Command1', 'HT - E'], ['mintrain60', 'frmbasis2', 'Cmd70', 'HT - HT'],
  ['mintrain70', 'frmbasis2', 'Cmd80', 'HTE - H'], ['mintrain80', 'frmbasis2', 'Cmd90', 'HTE - T'],
  ['mintrain90', 'frmbasis2', 'Command2', 'HTE - E'], ['mintrain100', 'frmbasis2', 'Cmd20', 'HTE - HTE'],
].map(([screen, menu, button, caption]) => ({ screen, menu, button, caption }));
