// The published menus in headless Chromium and Firefox: every design compared pixel by pixel with
// the designer's own rendering in all three states, the accessibility audit of every published
// page, and the menu's mouse and keyboard behaviour. QM_BROWSER picks the browsers (all by
// default); a browser, driver or program that cannot be found fails the tests.
'use strict';
const { describe, it: test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { designs } = require('./support/designs');
const { publishDesign, publishTemplate, run, hasOption, program, serve, writeTestPage, SCRIPT, SOURCE } = require('./support/site');
const { readPng } = require('./support/png');
const { browserNames, missingBrowser, launchBrowser, openPage } = require('./support/browsers');
const { audit, summary } = require('./support/audit');

const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'qm-js-'));
// The program never reads or writes the user's settings here.
process.env.QUELLMARK_SETTINGS = path.join(tmp, 'settings.ini');
after(() => process.env.QM_JS_KEEP || fs.rmSync(tmp, { recursive: true, force: true }));

function requireProgram(...options) {
  assert.ok(program(), 'the quellmark program is not built (QM_BINARY_DIR or QUELLMARK names it)');
  for (const o of options) assert.ok(hasOption(o), `quellmark has no ${o}`);
}

async function frame(page) {
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

async function until(condition, what, ms = 3000) {
  for (const end = Date.now() + ms; !(await condition()); await pause(20)) assert.ok(Date.now() < end, what);
}

async function shiftTab(page) {
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
}

// Expected picture: state 1 everywhere except `button` (index), which shows `state`; `k` device
// pixels per pixel.
function expected(renders, buttons, button, state, k = 1) {
  const base = renders[0];
  const out = Buffer.from(base.rgba);
  if (button >= 0) {
    const src = renders[state - 1];
    const b = buttons[button];
    for (let y = Math.max(b.top * k, 0); y < Math.min((b.top + b.height) * k, base.height); y++) {
      const from = (y * base.width + Math.max(b.left * k, 0)) * 4;
      const to = (y * base.width + Math.min((b.left + b.width) * k, base.width)) * 4;
      src.rgba.copy(out, from, from, to);
    }
  }
  return out;
}

// Pixels inside the glyph boxes of the shown states (with a margin for the two text engines'
// placement), clipped to their buttons; `k` device pixels per pixel.
function glyphMask(width, height, buttons, boxes, button, state, k = 1, margin = 3) {
  const mask = new Uint8Array(width * height);
  buttons.forEach((b, i) => {
    const s = i === button ? state : 1;
    for (const g of boxes[i][s - 1]) {
      const x0 = Math.max(b.left + Math.floor(g.x0) - margin, b.left, 0) * k;
      const x1 = Math.min((b.left + Math.ceil(g.x1) + margin) * k, (b.left + b.width) * k, width);
      const y0 = Math.max(b.top + Math.floor(g.y0) - margin, b.top, 0) * k;
      const y1 = Math.min((b.top + Math.ceil(g.y1) + margin) * k, (b.top + b.height) * k, height);
      for (let y = y0; y < y1; y++) mask.fill(1, y * width + x0, y * width + Math.max(x0, x1));
    }
  });
  return mask;
}

// Compares a screenshot with the expected picture: how many pixels lie within NEAR levels per
// channel (glyphs included), and the pixels outside the text boxes that differ at all.
const NEAR = 32;
function comparePictures(actual, want, mask, width) {
  let near = 0;
  let outside = 0;
  let first = null;
  for (let i = 0; i < mask.length; i++) {
    const p = i * 4;
    const d = Math.max(Math.abs(actual.rgba[p] - want[p]), Math.abs(actual.rgba[p + 1] - want[p + 1]), Math.abs(actual.rgba[p + 2] - want[p + 2]));
    if (d <= NEAR) near++;
    if (d && !mask[i] && !outside++) first = `(${i % width}, ${Math.floor(i / width)}) browser rgb(${[...actual.rgba.subarray(p, p + 3)]}) designer rgb(${[...want.subarray(p, p + 3)]})`;
  }
  return { near, total: mask.length, outside: outside ? `${outside} pixels outside the text boxes differ, first at ${first}` : null };
}

// Screenshots of the menu, pointer away and then on and pressing each of `buttons`, compared with
// the designer's renders at `k` device pixels per pixel. Fails on any pixel outside the text
// boxes; returns the share of pixels within NEAR levels, and the pictures below 99 %.
async function comparePages(page, name, renders, info, k, buttons) {
  const canvas = await page.$('.tazubutton canvas');
  const box = await canvas.boundingBox();
  assert.deepEqual([box.width * k, box.height * k], [renders[0].width, renders[0].height], 'menu size');
  const away = async () => page.mouse.move(box.x + box.width + 40, box.y + box.height + 40);
  const figures = { near: 0, total: 0, worst: 100, failed: [] };
  const check = async (button, state) => {
    await frame(page);
    const shot = readPng(Buffer.from(await canvas.screenshot({ captureBeyondViewport: false })));
    const mask = glyphMask(shot.width, shot.height, info.buttons, info.boxes, button, state, k);
    const c = comparePictures(shot, expected(renders, info.buttons, button, state, k), mask, shot.width);
    const share = (100 * c.near) / c.total;
    Object.assign(figures, { near: figures.near + c.near, total: figures.total + c.total, worst: Math.min(figures.worst, share) });
    if (share < 99) figures.failed.push(`button ${button} state ${state}: ${share.toFixed(2)} %`);
    assert.equal(c.outside, null, `${name} at ratio ${k}, button ${button}, state ${state}: ${c.outside}`);
  };
  await away();
  await check(-1, 1);
  for (const i of buttons) {
    const b = info.buttons[i];
    await page.mouse.move(box.x + b.left + b.width / 2, box.y + b.top + b.height / 2);
    await check(i, 2);
    await page.mouse.down();
    await check(i, 3);
    await away();
    await page.mouse.up();
  }
  figures.line = `${((100 * figures.near) / figures.total).toFixed(2)} % of all pixels within ${NEAR} levels (worst picture ${figures.worst.toFixed(2)} %)`;
  return figures;
}

// The menus' links and buttons, in document order, as indexes into the first menu's buttons.
const focusedButton = (page) => page.evaluate(() => window.tazubutton.menus[0].links.indexOf(document.activeElement));
const states = (page) => page.evaluate(() => window.tazubutton.menus[0].states.slice());

// Whether the browser's accessibility tree has exactly one node of `role` named `name`, asked
// through the driver (the DevTools protocol in Chromium, WebDriver BiDi in Firefox).
async function axCount(page, role, name) {
  return (await page.$$(`::-p-aria([name="${name}"][role="${role}"])`)).length;
}

describe('quellmark --publish', () => {
  test('puts the script beside the page and points the page at it', () => {
    requireProgram('--publish');
    const { site, page, scriptPublished } = publishTemplate(path.join(tmp, 'publish'), 'Toolbar One.qmf');
    assert.match(fs.readFileSync(path.join(site, page), 'latin1'), /<\/APPLET>\r?\n\s*<SCRIPT SRC="tazubutton.js"><\/SCRIPT>/);
    assert.ok(scriptPublished, 'tazubutton.js copied by --publish');
  });
});

for (const browserName of browserNames()) {
  describe(browserName, () => {
    let browser = null;
    before(async () => {
      assert.equal(missingBrowser(browserName), null);
      browser = await launchBrowser(browserName);
    });
    after(async () => browser && (await browser.close()));

    describe('published designs look like the designer renders them, pass the audit and take Tab in order', () => {
      before(() => requireProgram('--render', '--publish'));
      const templates = fs.readdirSync(path.join(SOURCE, 'data')).filter((f) => /\.qmf$/.test(f));
      const cases = [...Object.entries(designs), ...templates.map((t) => [t, null])];
      for (const [name, design] of cases) {
        test(name, async (t) => {
          const folder = path.join(tmp, browserName, name.replace(/\W+/g, '_'));
          const { project, site, page: file } = design ? publishDesign(folder, design) : publishTemplate(folder, name);
          const render = (k) =>
            [1, 2, 3].map((s) => {
              const out = path.join(folder, `render${s}x${k}.png`);
              run(['--render', out, '--state', String(s), '--scale', String(k), project]);
              return readPng(out);
            });
          const renders = render(1);
          const srv = await serve(site);
          const { page, log, close } = await openPage(browser, `${srv.base}/${file}`);
          try {
            const head = await page.evaluate(() => [document.documentElement.lang, document.title, document.characterSet.toLowerCase()]);
            assert.deepEqual(head, ['en', path.basename(project, '.qmf'), 'windows-1252'], 'the published page names its language, title and encoding');
            const violations = await audit(page);
            t.diagnostic(`axe: ${summary(violations)}`);
            assert.deepEqual(violations, []);

            const info = await page.evaluate(() => {
              const m = window.tazubutton.menus[0];
              return { buttons: m.model.buttons.map((b) => ({ left: b.left, top: b.top, width: b.width, height: b.height })), boxes: m.model.buttons.map((b, i) => [0, 1, 2].map((s) => m.glyphBoxes(i, s))) };
            });
            const order = [];
            for (let i = 0; i < info.buttons.length; i++) {
              await page.keyboard.press('Tab');
              order.push(await focusedButton(page));
            }
            assert.deepEqual(order, info.buttons.map((b, i) => i), 'Tab reaches every button in button order');
            await page.evaluate(() => document.activeElement.blur());

            // The tool-tip of a resting pointer is not part of the picture.
            await page.addStyleTag({ content: '.tazubutton [role=tooltip] { visibility: hidden !important }' });
            const figures = await comparePages(page, name, renders, info, 1, info.buttons.keys());
            t.diagnostic(`${browserName} ${name}: ${figures.line}`);
            assert.deepEqual(figures.failed, [], `${name}: pictures with less than 99 % of their pixels within ${NEAR} levels`);
            // At a device pixel ratio of 2: the state 1 picture and the first button's others.
            const sharp = await openPage(browser, `${srv.base}/${file}`, { scale: 2 });
            try {
              await sharp.page.addStyleTag({ content: '.tazubutton [role=tooltip] { visibility: hidden !important }' });
              const doubled = await comparePages(sharp.page, name, render(2), info, 2, info.buttons.length ? [0] : []);
              t.diagnostic(`${browserName} ${name} at ratio 2: ${doubled.line}`);
              assert.deepEqual(doubled.failed, [], `${name} at ratio 2: pictures with less than 99 % of their pixels within ${NEAR} levels`);
              assert.deepEqual(sharp.log.errors, []);
            } finally {
              await sharp.close();
            }
            assert.deepEqual(log.errors, []);
            assert.deepEqual(log.warnings, []);
          } finally {
            await close();
            srv.server.close();
          }
        });
      }
    });

    test('in a container narrower than the menu it scales down, sharp, and each button still answers where it is drawn', async () => {
      requireProgram('--publish');
      const { site, page: file } = publishTemplate(path.join(tmp, browserName, 'narrow'), 'Toolbar One.qmf');
      const srv = await serve(site);
      const { page, log, close } = await openPage(browser, `${srv.base}/${file}`, { width: 360, height: 640, scale: 2 });
      try {
        const look = () =>
          page.evaluate(() => {
            const c = document.querySelector('.tazubutton canvas');
            const r = c.getBoundingClientRect();
            const links = [...document.querySelectorAll('.tazubutton a')].map((a) => a.getBoundingClientRect()).map((b) => [b.x - r.x, b.y - r.y, b.width, b.height]);
            return { x: r.x, width: r.width, height: r.height, backing: [c.width, c.height], room: c.parentElement.parentElement.clientWidth, scroll: document.documentElement.scrollWidth, links, menuWidth: window.tazubutton.menus[0].applet.width, menuHeight: window.tazubutton.menus[0].applet.height, buttons: window.tazubutton.menus[0].buttons.map((b) => [b.left, b.top, b.width, b.height]) };
          });
        const narrow = await look();
        assert.equal(narrow.menuWidth, 524, 'the template is 524 pixels wide');
        assert.ok(narrow.width <= narrow.room && narrow.x >= 0 && narrow.scroll <= 360, `a ${narrow.width}-pixel menu in ${narrow.room} pixels`);
        const f = narrow.width / 524;
        assert.ok(Math.abs(narrow.height - narrow.menuHeight * f) < 1 / 32, `proportions kept: ${narrow.width} x ${narrow.height}`);
        assert.deepEqual(narrow.backing, [Math.round(524 * f * 2), Math.round(narrow.menuHeight * f * 2)], 'a device pixel per pixel shown');
        narrow.links.forEach((l, i) => l.forEach((v, k) => assert.ok(Math.abs(v - narrow.buttons[i][k] * f) < 1 / 32, `link ${i} lies on its button`)));
        const box = await (await page.$('.tazubutton canvas')).boundingBox();
        for (const [i, [x, y, w, h]] of narrow.buttons.entries()) {
          for (const [px, py] of [[x + 2, y + 2], [x + w - 3, y + h - 3]]) {
            await page.mouse.move(box.x + px * f, box.y + py * f);
            assert.deepEqual(await states(page), narrow.buttons.map((_, j) => (j === i ? 1 : 0)), `button ${i} hovered at (${px}, ${py})`);
          }
        }
        // Room enough again: the menu's own size.
        await page.setViewport({ width: 900, height: 640, deviceScaleFactor: 2 });
        await until(async () => (await look()).width === 524, 'the menu grows back');
        assert.deepEqual((await look()).backing, [1048, 2 * narrow.menuHeight]);
        assert.deepEqual(log.errors, []);
      } finally {
        await close();
        srv.server.close();
      }
    });

    test('Samples.html shows every template as a live menu and reads well at 800 and 1600 pixels', async () => {
      const srv = await serve(path.join(SOURCE, 'data'));
      try {
        for (const width of [800, 1600]) {
          const { page, log, close } = await openPage(browser, `${srv.base}/Samples.html`, { width, height: 900, expectReady: 8 });
          try {
            const templates = fs.readdirSync(path.join(SOURCE, 'data')).filter((f) => /^Toolbar .*\.qmf$/.test(f));
            const look = await page.evaluate(() => ({ menus: window.tazubutton.menus.length, overflows: document.documentElement.scrollWidth > document.documentElement.clientWidth, fits: window.tazubutton.menus.every((m) => m.f === 1) }));
            assert.deepEqual(look, { menus: templates.length, overflows: false, fits: true }, `at ${width} pixels`);
            assert.deepEqual(await audit(page), [], `the audit at ${width} pixels`);
            const menus = await page.$$('.tazubutton canvas');
            for (const [m, canvas] of menus.entries()) {
              await canvas.scrollIntoView();
              const b = await page.evaluate((m) => window.tazubutton.menus[m].buttons[0], m);
              const box = await canvas.boundingBox();
              await page.mouse.move(box.x + b.left + b.width / 2, box.y + b.top + b.height / 2);
              assert.equal(await page.evaluate((m) => window.tazubutton.menus[m].states[0], m), 1, `menu ${m + 1} answers the pointer`);
            }
            assert.deepEqual(log.errors, []);
          } finally {
            await close();
          }
        }
      } finally {
        srv.server.close();
      }
    });

    describe('menu behaviour', () => {
      let srv;
      before(async () => {
        srv = await serve(behaviourSite(path.join(tmp, browserName, 'behaviour')));
      });
      after(() => srv && srv.server.close());

      test('Tab moves through the buttons showing state 2, Enter follows a link, Space and Enter press a button', async () => {
        const { page, log, close } = await openPage(browser, `${srv.base}/menu.html`);
        try {
          await page.keyboard.press('Tab');
          assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Button 1');
          assert.deepEqual(await states(page), [1, 0, 0]);
          await page.keyboard.press('Tab');
          assert.deepEqual(await states(page), [0, 1, 0]);
          await page.keyboard.press('Tab');
          assert.equal(await focusedButton(page), 2, 'a button without a link is focusable too');
          await page.keyboard.down(' ');
          assert.deepEqual(await states(page), [0, 0, 2], 'Space presses it');
          await page.keyboard.up(' ');
          assert.deepEqual(await states(page), [0, 0, 1]);
          await until(() => srv.requests.includes('/click.au'), 'the state 3 sound is fetched when Space clicks');
          await page.keyboard.down('Enter');
          assert.deepEqual(await states(page), [0, 0, 2], 'Enter presses it');
          await page.keyboard.up('Enter');
          assert.equal(await focusedButton(page), 2, 'and nothing is followed');
          await shiftTab(page);
          await shiftTab(page);
          assert.deepEqual(await states(page), [1, 0, 0]);
          await Promise.all([page.waitForNavigation(), page.keyboard.press('Enter')]);
          assert.match(page.url(), /one\.html$/);
          assert.deepEqual(log.errors, []);
        } finally {
          await close();
        }
      });

      test('the menu is a named navigation landmark of links and a button, described by their hint and status', async () => {
        const { page, close } = await openPage(browser, `${srv.base}/menu.html`);
        try {
          const want = [['navigation', 'Site'], ['link', 'Button 1'], ['link', 'two.html'], ['button', 'Button 3']];
          for (const [role, name] of want) assert.equal(await axCount(page, role, name), 1, `${role} "${name}" in the accessibility tree`);
          assert.equal(await axCount(page, 'link', 'Button 3'), 0, 'a button without a link is no link');
          const described = await page.$$eval('.tazubutton a, .tazubutton button', (els) =>
            els.map((e) => (e.getAttribute('aria-describedby') || '').split(' ').filter(Boolean).map((id) => document.getElementById(id).textContent)));
          assert.deepEqual(described, [['First hint', 'Go to page one'], [], []]);
          if (browserName === 'chromium') {
            // The DevTools protocol gives the whole tree, with descriptions; the canvas is not in it.
            const tree = await page.accessibility.snapshot({ root: await page.$('nav') });
            const nodes = (n) => ({ role: n.role, name: n.name, ...(n.description ? { description: n.description } : {}), ...(n.children ? { children: n.children.map(nodes) } : {}) });
            assert.deepEqual(nodes(tree), {
              role: 'navigation',
              name: 'Site',
              children: [
                { role: 'link', name: 'Button 1', description: 'First hint Go to page one' },
                { role: 'link', name: 'two.html' },
                { role: 'button', name: 'Button 3' },
              ],
            });
          }
        } finally {
          await close();
        }
      });

      test('a click opens the link, in a new window for a named frame', async () => {
        const { page, close } = await openPage(browser, `${srv.base}/menu.html`);
        try {
          const links = await page.$$('.tazubutton a');
          const b = await links[1].boundingBox();
          const popup = new Promise((r) => page.once('popup', r));
          await page.mouse.click(b.x + 10, b.y + 10);
          const opened = await popup;
          await opened.waitForFunction(() => document.readyState === 'complete');
          assert.match(opened.url(), /two\.html$/);
          assert.match(page.url(), /menu\.html$/);
          assert.ok(srv.requests.includes('/click.au'), 'the state 3 sound is fetched on click');
          const a = await links[0].boundingBox();
          await Promise.all([page.waitForNavigation(), page.mouse.click(a.x + 10, a.y + 10)]);
          assert.match(page.url(), /one\.html$/);
        } finally {
          await close();
        }
      });

      test('hovering shows state 2, plays its sound and, after a rest, a tool-tip that the pointer can enter and Escape hides', async () => {
        const { page, close } = await openPage(browser, `${srv.base}/menu.html`);
        try {
          const link = await page.$('.tazubutton a');
          const b = await link.boundingBox();
          await page.mouse.move(b.x + 20, b.y + 10);
          assert.deepEqual(await states(page), [1, 0, 0]);
          await page.mouse.down();
          assert.deepEqual(await states(page), [2, 0, 0]);
          await page.mouse.move(b.x + 200, b.y + 200);
          await page.mouse.up();
          assert.deepEqual(await states(page), [0, 0, 0], 'leaving while pressed goes back to state 1');
          await page.mouse.move(b.x + 20, b.y + 12);
          const tip = await page.waitForSelector('.tazubutton [role=tooltip]', { visible: true, timeout: 3000 });
          const look = await tip.evaluate((t) => {
            const s = getComputedStyle(t);
            return [t.textContent, s.fontSize, s.fontWeight, s.fontStyle, s.backgroundColor, s.color, s.borderTopColor, s.fontFamily.split(',')[0]];
          });
          assert.deepEqual(look, ['First hint', '13px', '700', 'normal', 'rgb(255, 255, 128)', 'rgb(0, 0, 128)', 'rgb(0, 0, 0)', '"Times New Roman"']);
          const t = await tip.boundingBox();
          assert.deepEqual([Math.round(t.x), Math.round(t.y)], [Math.round(b.x + 20), Math.round(b.y + b.height)], 'under the button, at the pointer');
          assert.ok(srv.requests.includes('/hover.au'), 'the state 2 sound is fetched on entering state 2');
          // Onto the tip, which lies over the next button, and back: it stays.
          await page.mouse.move(t.x + t.width / 2, t.y + t.height / 2);
          await pause(700);
          assert.ok(await tip.isVisible(), 'the pointer can move onto the tip');
          assert.deepEqual(await states(page), [0, 0, 0]);
          await page.mouse.move(b.x + 30, b.y + 12);
          assert.ok(await tip.isVisible(), 'and back onto its button');
          // Escape dismisses it until the pointer leaves the button.
          await page.keyboard.press('Escape');
          assert.equal(await tip.isVisible(), false, 'Escape hides the tip');
          await page.mouse.move(b.x + 25, b.y + 14);
          await pause(700);
          assert.equal(await tip.isVisible(), false, 'a dismissed tip stays hidden while the pointer rests on its button');
          await page.mouse.move(b.x + 200, b.y + 200);
          await page.mouse.move(b.x + 20, b.y + 12);
          await page.waitForSelector('.tazubutton [role=tooltip]', { visible: true, timeout: 3000 });
          await page.mouse.move(b.x + 200, b.y + 200);
          await page.waitForSelector('.tazubutton [role=tooltip]', { hidden: true, timeout: 3000 });
        } finally {
          await close();
        }
      });

      test('keyboard focus shows the hint under the button after the rest delay, and Escape hides it', async () => {
        const { page, close } = await openPage(browser, `${srv.base}/menu.html`);
        try {
          const tip = await page.$('.tazubutton [role=tooltip]');
          await tip.evaluate((t) => {
            new MutationObserver(() => t.style.display === 'block' && (window.tipShownAt ??= performance.now())).observe(t, { attributes: true });
            document.addEventListener('focusin', () => (window.focusAt ??= performance.now()));
          });
          await page.keyboard.press('Tab');
          await page.waitForSelector('.tazubutton [role=tooltip]', { visible: true, timeout: 3000 });
          // Firefox coarsens the page's clock, so a 500 ms timer can read a few ms short.
          const delay = await page.evaluate(() => window.tipShownAt - window.focusAt);
          assert.ok(delay >= 450 && delay < 2000, `shown ${delay} ms after the focus, as long after as hovering`);
          const [t, b] = [await tip.boundingBox(), await (await page.$('.tazubutton a')).boundingBox()];
          assert.equal(await tip.evaluate((e) => e.textContent), 'First hint');
          assert.deepEqual([Math.round(t.x), Math.round(t.y)], [Math.round(b.x), Math.round(b.y + b.height)], 'under the focused button, never over it');
          await page.keyboard.press('Escape');
          await pause(700);
          assert.equal(await tip.isVisible(), false);
          assert.deepEqual([await focusedButton(page), await states(page)], [0, [1, 0, 0]], 'the focus stays');
          await page.keyboard.press('Tab');
          await pause(700);
          assert.equal(await tip.isVisible(), false, 'a button without a hint shows no tip');
        } finally {
          await close();
        }
      });

      test('at 200 % zoom, under the page\'s own rules for nav, the buttons answer where they are drawn', async () => {
        // Page zoom doubles the device pixels per CSS pixel and halves the CSS viewport.
        const { page, close } = await openPage(browser, `${srv.base}/styled.html`, { width: 450, height: 350, scale: 2 });
        try {
          const box = await (await page.$('.tazubutton canvas')).boundingBox();
          const nav = await (await page.$('nav')).boundingBox();
          assert.deepEqual([nav.x, nav.y, nav.width, nav.height], [box.x, box.y, box.width, box.height], 'the landmark is the picture');
          assert.deepEqual(await page.$$eval('nav [id]', (els) => els.map((e) => e.checkVisibility())), [false, false], 'descriptions stay hidden');
          const buttons = await page.evaluate(() => window.tazubutton.menus[0].buttons.map((b) => [b.left, b.top, b.width, b.height]));
          for (const [i, [x, y, w, h]] of buttons.entries()) {
            for (const [px, py] of [[x + 2, y + 2], [x + w - 3, y + h - 3]]) {
              await page.mouse.move(box.x + px, box.y + py);
              assert.deepEqual(await states(page), buttons.map((_, j) => (j === i ? 1 : 0)), `button ${i} hovered at (${px}, ${py})`);
            }
          }
          await page.mouse.down();
          assert.deepEqual(await states(page), [0, 0, 2]);
          await page.mouse.up();
        } finally {
          await close();
        }
      });

      if (browserName === 'chromium') {
        test('in forced colours a focused button has an outline in a system colour', async () => {
          const { page, close } = await openPage(browser, `${srv.base}/menu.html`);
          try {
            const cdp = await page.createCDPSession();
            await cdp.send('Emulation.setEmulatedMedia', { features: [{ name: 'forced-colors', value: 'active' }] });
            assert.ok(await page.evaluate(() => matchMedia('(forced-colors: active)').matches));
            await page.keyboard.press('Tab');
            await page.keyboard.press('Tab');
            const look = await page.evaluate(() => {
              const probe = document.body.appendChild(Object.assign(document.createElement('i'), { style: 'color: Highlight' }));
              const s = getComputedStyle(document.activeElement);
              return { outline: [s.outlineStyle, s.outlineWidth, s.outlineColor], highlight: getComputedStyle(probe).color };
            });
            assert.deepEqual(look.outline, ['solid', '3px', look.highlight]);
            // And the screen shows it along the button's inner edge, over the menu's picture.
            const b = await (await page.$('.tazubutton :focus')).boundingBox();
            const c = await (await page.$('.tazubutton canvas')).boundingBox();
            const shot = readPng(Buffer.from(await page.screenshot({ clip: { x: b.x, y: b.y, width: b.width, height: b.height }, captureBeyondViewport: false })));
            const [r, g, bl, alpha = 1] = look.highlight.match(/[\d.]+/g).map(Number);
            for (const [x, y] of [[1, 1], [b.width >> 1, 1], [1, b.height >> 1], [b.width - 2, b.height - 2]]) {
              const under = await page.evaluate((x, y) => Array.from(document.querySelector('.tazubutton canvas').getContext('2d').getImageData(x, y, 1, 1).data), b.x - c.x + x, b.y - c.y + y);
              const want = [r, g, bl].map((v, k) => v * alpha + under[k] * (1 - alpha));
              const got = [...shot.rgba.subarray((y * shot.width + x) * 4, (y * shot.width + x) * 4 + 3)];
              assert.ok(got.every((v, k) => Math.abs(v - want[k]) <= 2), `pixel (${x}, ${y}) is rgb(${got}), not ${look.highlight} over rgb(${under.slice(0, 3)})`);
            }
          } finally {
            await close();
          }
        });
      }

      test('the loading message shows until the pictures are in', async () => {
        const { page, close } = await openPage(browser, `${srv.base}/slow.html`, { expectReady: 0 });
        try {
          // The page is only parsed: wait for the script to put its canvas in place.
          await page.waitForSelector('.tazubutton canvas');
          const pixel = () => page.evaluate(() => Array.from(document.querySelector('.tazubutton canvas').getContext('2d').getImageData(1, 1, 1, 1).data));
          assert.equal(await page.evaluate(() => !!document.querySelector('.tazubutton[data-ready]')), false);
          assert.deepEqual(await pixel(), [0, 255, 0, 255]);
          await page.waitForSelector('.tazubutton[data-ready]');
          assert.notDeepEqual(await pixel(), [0, 255, 0, 255]);
        } finally {
          await close();
        }
      });

      test('bad input: two menus, a missing line, junk fields and a missing picture still draw', async () => {
        const { page, log, close } = await openPage(browser, `${srv.base}/bad.html`, { expectReady: 2 });
        try {
          const menus = await page.evaluate(() => window.tazubutton.menus.map((m) => [m.model.buttons.length, m.box.getAttribute('aria-label')]));
          assert.deepEqual(menus, [[2, 'Menu'], [3, 'Menu 2']], 'two menus, with distinct names');
          assert.deepEqual(log.errors.filter((e) => !/404|Failed to load resource|missing\.gif/.test(e)), []);
          for (const w of [/missing\.gif" did not load/, /PARAM "2" is missing/, /top "zz" is not a number/, /outside 0\.\.10000/, /PARAM "3" is missing/]) {
            assert.ok(log.warnings.some((x) => w.test(x)), `${w} in ${log.warnings.join(' | ')}`);
          }
          assert.equal(await page.$eval('applet', (a) => a.checkVisibility()), false, 'the alternate HTML gives way to the menu');
        } finally {
          await close();
        }
      });
    });

    describe('pictures and sounds come from the applet\'s CODEBASE folder, resolved against the page', () => {
      let srv;
      before(async () => {
        srv = await serve(codeBaseSite(path.join(tmp, browserName, 'codebase')));
      });
      after(() => srv && srv.server.close());

      // The colour in the middle of each button's picture, per menu; the pointer stays away.
      const pictures = (page) =>
        page.evaluate(() => window.tazubutton.menus.map((m) => m.buttons.map((b) => Array.from(m.ctx.getImageData(b.left + 6, b.top + 15, 1, 1).data.slice(0, 3)))));
      const hover = async (page, menu, button) => {
        const b = await (await (await page.$$('.tazubutton'))[menu].$$('a, button'))[button].boundingBox();
        await page.mouse.move(b.x + b.width / 2, b.y + b.height / 2);
        return b;
      };
      const fromScriptFolder = () => srv.requests.filter((r) => r.startsWith('/js/') && r !== '/js/tazubutton.js');

      test('CODEBASE="classes": pictures in sub-folders, sounds and warnings from there, nothing beside the script', async () => {
        const { page, log, close } = await openPage(browser, `${srv.base}/classes.html`);
        try {
          assert.deepEqual(await pictures(page), [[RED, GREEN, NONE]]);
          await hover(page, 0, 0);
          await until(() => srv.requests.includes('/classes/hover.au'), 'the hover sound is fetched from classes/');
          await page.mouse.down();
          await page.mouse.up();
          await until(() => srv.requests.includes('/classes/click.au'), 'the click sound is fetched from classes/');
          assert.ok(log.warnings.includes(`tazubutton: image "${srv.base}/classes/gone.gif" did not load`), `warnings: ${log.warnings.join(' | ')}`);
          assert.deepEqual(fromScriptFolder(), []);
        } finally {
          await close();
        }
      });

      test('two menus whose CODEBASEs differ name the same files and each gets its own', async () => {
        const { page, log, close } = await openPage(browser, `${srv.base}/two.html`, { expectReady: 2 });
        try {
          assert.deepEqual(await pictures(page), [[YELLOW], [CYAN]]);
          await hover(page, 0, 0);
          await until(() => srv.requests.includes('/a/hover.au'), 'the first menu\'s sound from a/');
          await page.mouse.move(0, 0);
          await hover(page, 1, 0);
          await until(() => srv.requests.includes('/menus/b/hover.au'), 'the second menu\'s sound from menus/b/');
          assert.deepEqual(log.warnings.filter((w) => w.startsWith('tazubutton:')), []);
        } finally {
          await close();
        }
      });

      test('without CODEBASE, beside the page as before, not beside the script', async () => {
        const { page, log, close } = await openPage(browser, `${srv.base}/plain/plain.html`);
        try {
          assert.deepEqual(await pictures(page), [[ORANGE, GREEN, NONE]]);
          await hover(page, 0, 0);
          await until(() => srv.requests.includes('/plain/hover.au'), 'the hover sound is fetched beside the page');
          assert.ok(log.warnings.includes(`tazubutton: image "${srv.base}/plain/gone.gif" did not load`), `warnings: ${log.warnings.join(' | ')}`);
          assert.deepEqual(fromScriptFolder(), []);
        } finally {
          await close();
        }
      });
    });
  });
}

// A menu made from hand-written PARAM lines (the designer's format), for the behaviour tests.
function stateFields({ caption = 'Item', status = ' ', sound = ' ', bk = '000000' } = {}) {
  return `2|3|1|24|${bk}|000080| |2|0|0|${caption} ~ |2|14|0|2|0|0|0|FFFFFF|FFFF00|${status}|${sound}|1|000080|0|0|0|0|0|`;
}
function buttonLine(position, { top, link = ' ', frame = ' ', hint = ' ', status = ' ', sound = ' ', caption, image = ' ' }) {
  const lead = `95|30|5|${top}|${hint}|0|14|2|FFFF80|000000|000080|${link}|${frame}|0|`;
  const s1 = stateFields({ caption }).replace('|000080| |2|', `|000080|${image}|2|`);
  return `<PARAM NAME="${position}" VALUE="${lead}${s1}${stateFields({ caption, status, sound, bk: '400000' })}${stateFields({ caption, sound: 'click.au' })}">`;
}
function fragment(buttons, { general = null, image = ' ', attributes = '' } = {}) {
  return [
    `<APPLET CODE="tazubutton.class" WIDTH=105 HEIGHT=${10 + 30 * buttons.length}${attributes}>`,
    `<PARAM NAME="GENERAL" VALUE="${general || `${buttons.length}|10|000000|${image}|1|0|0|1000|Please wait|00FF00|FF0000|000000`}">`,
    '<PARAM NAME="BORDER"  VALUE="4|C0C0C0|1|0|28">',
    ...buttons.map((b, i) => buttonLine(i, { top: 5 + 30 * i, caption: `Button ${i + 1}`, ...b })),
    'Java is off.',
    '</APPLET>',
    '<SCRIPT SRC="tazubutton.js"></SCRIPT>',
  ];
}

function writeAu(file) {
  const samples = Buffer.alloc(800, 0x10);
  const head = Buffer.alloc(24);
  head.writeUInt32BE(0x2e736e64, 0);
  head.writeUInt32BE(24, 4);
  head.writeUInt32BE(samples.length, 8);
  head.writeUInt32BE(1, 12);
  head.writeUInt32BE(8000, 16);
  head.writeUInt32BE(1, 20);
  fs.writeFileSync(file, Buffer.concat([head, samples]));
}

// menu.html: a link with a hint, status and sound, a link to a new window without a caption, and
// a button without a link; styled.html the same under a page's own rules for nav. bad.html: two menus, one that names three buttons but has two, one of
// them with a missing picture, and one that names four and has three, with a width out of range
// and a top that is no number. slow.html: a menu whose picture arrives late.
function behaviourSite(site) {
  fs.mkdirSync(site, { recursive: true });
  fs.copyFileSync(SCRIPT, path.join(site, 'tazubutton.js'));
  for (const n of ['one', 'two']) fs.writeFileSync(path.join(site, `${n}.html`), `<title>${n}</title>${n}`);
  writeAu(path.join(site, 'hover.au'));
  writeAu(path.join(site, 'click.au'));
  require('./support/designs').writeImages(site);
  fs.mkdirSync(path.join(site, 'slow'));
  fs.copyFileSync(path.join(site, 'ring.gif'), path.join(site, 'slow', 'ring.gif'));
  const page = (name, lines) => {
    writeTestPage(site, lines);
    fs.renameSync(path.join(site, 'index.html'), path.join(site, name));
  };
  const menu = fragment([{ link: 'one.html', hint: 'First hint', status: 'Go to page one', sound: 'hover.au' }, { link: 'two.html', frame: '_blank', caption: ' ' }, {}], { attributes: ' TITLE="Site"' });
  page('menu.html', menu);
  // A site's usual rules for its navigation bar.
  const rules = 'nav { display: flex; position: fixed; padding: 12px; margin: 8px; border: 4px solid red; background: red } nav a, nav button { display: inline-block; position: relative; margin: 6px; padding: 10px; border: 2px solid blue } nav a:hover { background: blue } nav span { display: block }';
  page('styled.html', [`<STYLE>${rules}</STYLE>`, ...menu]);
  const a = fragment([{ link: 'one.html' }, { image: 'missing.gif' }], { general: '3|10|000000| |1|0|0|1000|x|000000|FFFFFF|000000' });
  const b = fragment([{}, {}, {}], { general: '4|10|000000| |1|0|0|1000|x|000000|FFFFFF|000000', attributes: ' NAME="Menu"' })
    .map((l) => l.replace('"0" VALUE="95|', '"0" VALUE="77777|').replace('"1" VALUE="95|30|5|35|', '"1" VALUE="95|30|5|zz|'));
  page('bad.html', [...a, ...b]);
  page('slow.html', fragment([{}], { image: 'slow/ring.gif' }));
  return site;
}

// Solid 8 x 8 pictures and short sounds in the folders that CODEBASE names. classes.html: CODEBASE
// "classes" with pictures only there, one in a sub-folder and one missing; two.html: two menus
// (CODEBASE " a " and "menus\\b") naming the same picture and sound; plain/plain.html: no
// CODEBASE. The script lies in js/, with pictures of another colour beside it that nothing may
// load.
const [RED, GREEN, YELLOW, CYAN, ORANGE, MAGENTA] = [[220, 30, 30], [30, 200, 60], [240, 240, 40], [40, 220, 230], [250, 150, 20], [230, 0, 230]];
// Where no picture loads: the button's gradient from black to navy, in its column 6.
const NONE = [0, 0, 8];
function codeBaseSite(site) {
  const put = (file, colour) => {
    fs.mkdirSync(path.dirname(path.join(site, file)), { recursive: true });
    if (/\.au$/.test(file)) writeAu(path.join(site, file));
    else require('./support/gif').writeGif(path.join(site, file), 8, 8, [colour], new Array(64).fill(0));
  };
  for (const [file, colour] of [['classes/pic.gif', RED], ['classes/sub/pic.gif', GREEN], ['a/pic.gif', YELLOW], ['menus/b/pic.gif', CYAN], ['plain/pic.gif', ORANGE], ['plain/sub/pic.gif', GREEN], ['js/pic.gif', MAGENTA], ['js/classes/pic.gif', MAGENTA], ['js/sub/pic.gif', MAGENTA]]) put(file, colour);
  for (const folder of ['classes', 'a', 'menus/b', 'plain', 'js', 'js/classes']) for (const au of ['hover.au', 'click.au']) put(`${folder}/${au}`);
  fs.copyFileSync(SCRIPT, path.join(site, 'js', 'tazubutton.js'));
  const page = (name, script, lines) => {
    const folder = path.join(site, path.dirname(name));
    writeTestPage(folder, lines.map((l) => l.replace('"tazubutton.js"', `"${script}"`)));
    fs.renameSync(path.join(folder, 'index.html'), path.join(site, name));
  };
  const three = [{ image: 'pic.gif', sound: 'hover.au', caption: ' ' }, { image: 'sub/pic.gif', caption: ' ' }, { image: 'gone.gif', caption: ' ' }];
  page('classes.html', 'js/tazubutton.js', fragment(three, { attributes: ' CODEBASE="classes"' }));
  page('plain/plain.html', '../js/tazubutton.js', fragment(three));
  const one = [{ image: 'pic.gif', sound: 'hover.au', caption: ' ' }];
  const two = [...fragment(one, { attributes: ' CODEBASE=" a "' }).slice(0, -1), ...fragment(one, { attributes: ' codebase="menus\\b"' })];
  page('two.html', 'js/tazubutton.js', two);
  return site;
}
