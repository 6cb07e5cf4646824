// The published menus in headless Chromium: every design compared pixel by pixel with the
// designer's own rendering in all three states, and the menu's mouse and keyboard behaviour.
'use strict';
const { describe, it: test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { designs } = require('./support/designs');
const { publishDesign, publishTemplate, run, hasOption, program, serve, writeTestPage, SCRIPT, SOURCE } = require('./support/site');
const { readPng } = require('./support/png');
const { launch, missing } = require('./support/browser');

const noBrowser = missing();
const why = noBrowser || (program() ? null : 'the quellmark program is not built (QM_BINARY_DIR)');
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'qm-js-'));
// The program never reads or writes the user's settings here.
process.env.QUELLMARK_SETTINGS = path.join(tmp, 'settings.ini');
let browser = null;

before(async () => {
  if (!noBrowser) browser = await launch();
});
after(async () => {
  if (browser) await browser.close();
  if (!process.env.QM_JS_KEEP) fs.rmSync(tmp, { recursive: true, force: true });
});

async function openPage(url, { expectReady = 1 } = {}) {
  const context = await browser.newContext({ viewport: { width: 900, height: 700 }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const log = { warnings: [], errors: [] };
  page.on('console', (m) => (m.type() === 'warning' ? log.warnings : m.type() === 'error' ? log.errors : []).push(m.text()));
  page.on('pageerror', (e) => log.errors.push(String(e)));
  await page.goto(url, { waitUntil: expectReady ? 'load' : 'commit' });
  if (expectReady) await page.waitForFunction((n) => document.querySelectorAll('.tazubutton[data-ready]').length >= n, expectReady);
  return { context, page, log };
}

async function frame(page) {
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

// Expected picture: state 1 everywhere except `button` (index), which shows `state`.
function expected(renders, buttons, button, state) {
  const base = renders[0];
  const out = Buffer.from(base.rgba);
  if (button >= 0) {
    const src = renders[state - 1];
    const b = buttons[button];
    for (let y = Math.max(b.top, 0); y < Math.min(b.top + b.height, base.height); y++) {
      const from = (y * base.width + Math.max(b.left, 0)) * 4;
      const to = (y * base.width + Math.min(b.left + b.width, base.width)) * 4;
      src.rgba.copy(out, from, from, to);
    }
  }
  return out;
}

// Pixels inside the glyph boxes of the shown states (with a margin for the two text engines'
// placement), clipped to their buttons.
function glyphMask(width, height, buttons, boxes, button, state, margin = 3) {
  const mask = new Uint8Array(width * height);
  buttons.forEach((b, i) => {
    const s = i === button ? state : 1;
    for (const g of boxes[i][s - 1]) {
      const x0 = Math.max(b.left + Math.floor(g.x0) - margin, b.left, 0);
      const x1 = Math.min(b.left + Math.ceil(g.x1) + margin, b.left + b.width, width);
      const y0 = Math.max(b.top + Math.floor(g.y0) - margin, b.top, 0);
      const y1 = Math.min(b.top + Math.ceil(g.y1) + margin, b.top + b.height, height);
      for (let y = y0; y < y1; y++) mask.fill(1, y * width + x0, y * width + Math.max(x0, x1));
    }
  });
  return mask;
}

function firstDifference(actual, want, mask, width) {
  let count = 0;
  let first = null;
  for (let i = 0; i < mask.length; i++) {
    if (mask[i]) continue;
    const a = actual.rgba.subarray(i * 4, i * 4 + 3);
    const e = want.subarray(i * 4, i * 4 + 3);
    if (a[0] !== e[0] || a[1] !== e[1] || a[2] !== e[2]) {
      count++;
      if (!first) first = `(${i % width}, ${Math.floor(i / width)}) browser rgb(${[...a]}) designer rgb(${[...e]})`;
    }
  }
  return count ? `${count} pixels differ, first at ${first}` : null;
}

describe('published designs look like the designer renders them', { skip: why || (!hasOption('--render') && 'quellmark has no --render') }, () => {
  const templates = fs.readdirSync(path.join(SOURCE, 'data')).filter((f) => /\.qmf$/.test(f));
  const cases = [...Object.entries(designs), ...templates.map((t) => [t, null])];
  for (const [name, design] of cases) {
    test(name, async () => {
      const folder = path.join(tmp, name.replace(/\W+/g, '_'));
      const { project, site, page: file } = design ? publishDesign(folder, design) : publishTemplate(folder, name);
      const renders = [1, 2, 3].map((s) => {
        const out = path.join(folder, `render${s}.png`);
        run(['--render', out, '--state', String(s), project]);
        return readPng(out);
      });
      const srv = await serve(site);
      const { context, page, log } = await openPage(`${srv.base}/${file}`);
      try {
        const info = await page.evaluate(() => {
          const m = window.tazubutton.menus[0];
          return { buttons: m.model.buttons.map((b) => ({ left: b.left, top: b.top, width: b.width, height: b.height })), boxes: m.model.buttons.map((b, i) => [0, 1, 2].map((s) => m.glyphBoxes(i, s))) };
        });
        // The tool-tip of a resting pointer is not part of the picture.
        await page.addStyleTag({ content: '.tazubutton [role=tooltip] { visibility: hidden !important }' });
        const canvas = page.locator('.tazubutton canvas').first();
        const box = await canvas.boundingBox();
        assert.deepEqual([box.width, box.height], [renders[0].width, renders[0].height], 'menu size');
        const away = async () => page.mouse.move(box.x + box.width + 40, box.y + box.height + 40);
        const check = async (button, state) => {
          await frame(page);
          const shot = readPng(await canvas.screenshot());
          const mask = glyphMask(shot.width, shot.height, info.buttons, info.boxes, button, state);
          const diff = firstDifference(shot, expected(renders, info.buttons, button, state), mask, shot.width);
          assert.equal(diff, null, `${name}, button ${button}, state ${state}: ${diff}`);
        };
        await away();
        await check(-1, 1);
        for (const [i, b] of info.buttons.entries()) {
          await page.mouse.move(box.x + b.left + b.width / 2, box.y + b.top + b.height / 2);
          await check(i, 2);
          await page.mouse.down();
          await check(i, 3);
          await away();
          await page.mouse.up();
        }
        assert.deepEqual(log.errors, []);
        assert.deepEqual(log.warnings, []);
      } finally {
        await context.close();
        srv.server.close();
      }
    });
  }
});

describe('quellmark --publish', { skip: why || (!hasOption('--publish') && 'quellmark has no --publish') }, () => {
  test('puts the script beside the page and points the page at it', () => {
    const { site, page, scriptPublished } = publishTemplate(path.join(tmp, 'publish'), 'Toolbar One.qmf');
    assert.match(fs.readFileSync(path.join(site, page), 'latin1'), /<\/APPLET>\r?\n\s*<SCRIPT SRC="tazubutton.js"><\/SCRIPT>/);
    assert.ok(scriptPublished, 'tazubutton.js copied by --publish');
  });
});

// A menu made from hand-written PARAM lines (the designer's format), for the behaviour tests.
function stateFields({ caption = 'Item', status = ' ', sound = ' ', bk = '000000' } = {}) {
  return `2|3|1|24|${bk}|000080| |2|0|0|${caption} ~ |2|14|0|2|0|0|0|FFFFFF|FFFF00|${status}|${sound}|1|000080|0|0|0|0|0|`;
}
function buttonLine(position, { top, link = ' ', frame = ' ', hint = ' ', status = ' ', sound = ' ', caption, image = ' ' }) {
  const lead = `95|30|5|${top}|${hint}|0|14|2|FFFF80|000000|000080|${link}|${frame}|0|`;
  const s1 = stateFields({ caption }).replace('|000080| |2|', `|000080|${image}|2|`);
  return `<PARAM NAME="${position}" VALUE="${lead}${s1}${stateFields({ caption, status, sound, bk: '400000' })}${stateFields({ caption, sound: 'click.au' })}">`;
}
function fragment(buttons, { general = null, image = ' ' } = {}) {
  return [
    `<APPLET CODE="tazubutton.class" WIDTH=105 HEIGHT=${10 + 30 * buttons.length}>`,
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

describe('menu behaviour', { skip: noBrowser || false }, () => {
  let srv;
  before(async () => {
    const site = path.join(tmp, 'behaviour');
    fs.mkdirSync(site, { recursive: true });
    fs.copyFileSync(SCRIPT, path.join(site, 'tazubutton.js'));
    for (const n of ['one', 'two']) fs.writeFileSync(path.join(site, `${n}.html`), `<title>${n}</title>${n}`);
    writeAu(path.join(site, 'hover.au'));
    writeAu(path.join(site, 'click.au'));
    require('./support/designs').writeImages(site);
    fs.mkdirSync(path.join(site, 'slow'));
    fs.copyFileSync(path.join(site, 'ring.gif'), path.join(site, 'slow', 'ring.gif'));
    writeTestPage(site, fragment([
      { link: 'one.html', hint: 'First hint', status: 'Go to page one', sound: 'hover.au' },
      { link: 'two.html', frame: '_blank' },
      {},
    ]));
    fs.renameSync(path.join(site, 'index.html'), path.join(site, 'menu.html'));
    // Two menus: one that names three buttons but has two, one of them with a missing picture;
    // one that names four and has three, with a width out of range and a top that is no number.
    const a = fragment([{ link: 'one.html' }, { image: 'missing.gif' }], { general: '3|10|000000| |1|0|0|1000|x|000000|FFFFFF|000000' });
    const b = fragment([{}, {}, {}], { general: '4|10|000000| |1|0|0|1000|x|000000|FFFFFF|000000' })
      .map((l) => l.replace('"0" VALUE="95|', '"0" VALUE="77777|').replace('"1" VALUE="95|30|5|35|', '"1" VALUE="95|30|5|zz|'));
    writeTestPage(site, [...a, ...b]);
    fs.renameSync(path.join(site, 'index.html'), path.join(site, 'bad.html'));
    writeTestPage(site, fragment([{}], { image: 'slow/ring.gif' }));
    fs.renameSync(path.join(site, 'index.html'), path.join(site, 'slow.html'));
    srv = await serve(site);
  });
  after(() => srv && srv.server.close());

  const states = (page) => page.evaluate(() => window.tazubutton.menus[0].states.slice());

  test('Tab moves through the buttons, showing state 2, and Enter follows the link', async () => {
    const { context, page, log } = await openPage(`${srv.base}/menu.html`);
    try {
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Button 1');
      assert.deepEqual(await states(page), [1, 0, 0]);
      await page.keyboard.press('Tab');
      assert.deepEqual(await states(page), [0, 1, 0]);
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.getAttribute('role')), 'link', 'a button without a link is focusable too');
      await page.keyboard.press('Shift+Tab');
      await page.keyboard.press('Shift+Tab');
      assert.deepEqual(await states(page), [1, 0, 0]);
      await Promise.all([page.waitForURL(/one\.html$/), page.keyboard.press('Enter')]);
      assert.deepEqual(log.errors, []);
    } finally {
      await context.close();
    }
  });

  test('a click opens the link, in a new window for a named frame', async () => {
    const { context, page } = await openPage(`${srv.base}/menu.html`);
    try {
      const b = await page.locator('.tazubutton a').nth(1).boundingBox();
      const [popup] = await Promise.all([context.waitForEvent('page'), page.mouse.click(b.x + 10, b.y + 10)]);
      await popup.waitForLoadState();
      assert.match(popup.url(), /two\.html$/);
      assert.match(page.url(), /menu\.html$/);
      assert.ok(srv.requests.includes('/click.au'), 'the state 3 sound is fetched on click');
      const a = await page.locator('.tazubutton a').nth(0).boundingBox();
      await Promise.all([page.waitForURL(/one\.html$/), page.mouse.click(a.x + 10, a.y + 10)]);
    } finally {
      await context.close();
    }
  });

  test('hovering shows state 2, plays its sound and shows the tool-tip after a rest', async () => {
    const { context, page } = await openPage(`${srv.base}/menu.html`);
    try {
      const link = page.locator('.tazubutton a').first();
      assert.equal(await link.getAttribute('aria-description'), 'Go to page one');
      const b = await link.boundingBox();
      await page.mouse.move(b.x + 20, b.y + 10);
      assert.deepEqual(await states(page), [1, 0, 0]);
      await page.mouse.down();
      assert.deepEqual(await states(page), [2, 0, 0]);
      await page.mouse.move(b.x + 200, b.y + 200);
      await page.mouse.up();
      assert.deepEqual(await states(page), [0, 0, 0], 'leaving while pressed goes back to state 1');
      await page.mouse.move(b.x + 20, b.y + 12);
      const tip = page.locator('.tazubutton [role=tooltip]');
      await tip.waitFor({ state: 'visible', timeout: 3000 });
      const look = await tip.evaluate((t) => {
        const s = getComputedStyle(t);
        return [t.textContent, s.fontSize, s.fontWeight, s.fontStyle, s.backgroundColor, s.color, s.borderTopColor, s.fontFamily.split(',')[0]];
      });
      assert.deepEqual(look, ['First hint', '13px', '700', 'normal', 'rgb(255, 255, 128)', 'rgb(0, 0, 128)', 'rgb(0, 0, 0)', '"Times New Roman"']);
      assert.ok(srv.requests.includes('/hover.au'), 'the state 2 sound is fetched on entering state 2');
      await page.mouse.move(b.x + 200, b.y + 200);
      await tip.waitFor({ state: 'hidden', timeout: 3000 });
    } finally {
      await context.close();
    }
  });

  test('the loading message shows until the pictures are in', async () => {
    const { context, page } = await openPage(`${srv.base}/slow.html`, { expectReady: 0 });
    try {
      // The page is only committed: wait for the script to put its canvas in place.
      await page.waitForSelector('.tazubutton canvas', { state: 'attached' });
      const pixel = () => page.evaluate(() => Array.from(document.querySelector('.tazubutton canvas').getContext('2d').getImageData(1, 1, 1, 1).data));
      assert.equal(await page.evaluate(() => !!document.querySelector('.tazubutton[data-ready]')), false);
      assert.deepEqual(await pixel(), [0, 255, 0, 255]);
      await page.waitForSelector('.tazubutton[data-ready]');
      assert.notDeepEqual(await pixel(), [0, 255, 0, 255]);
    } finally {
      await context.close();
    }
  });

  test('bad input: two menus, a missing line, junk fields and a missing picture still draw', async () => {
    const { context, page, log } = await openPage(`${srv.base}/bad.html`, { expectReady: 2 });
    try {
      const counts = await page.evaluate(() => window.tazubutton.menus.map((m) => m.model.buttons.length));
      assert.deepEqual(counts, [2, 3]);
      assert.deepEqual(log.errors.filter((e) => !/404|Failed to load resource/.test(e)), []);
      for (const w of [/missing\.gif" did not load/, /PARAM "2" is missing/, /top "zz" is not a number/, /outside 0\.\.10000/, /PARAM "3" is missing/]) {
        assert.ok(log.warnings.some((x) => w.test(x)), `${w} in ${log.warnings.join(' | ')}`);
      }
      assert.equal(await page.locator('applet').first().isVisible(), false, 'the alternate HTML gives way to the menu');
    } finally {
      await context.close();
    }
  });
});
