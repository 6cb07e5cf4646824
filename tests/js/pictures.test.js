// Every file of the picture corpus (tests/data/pictures) as headless Chromium shows it, next to
// the designer's --render of a design that shows the file: the same verdict (shown or refused),
// the same size, GIF pixels equal and JPEG pixels within 2 levels per channel. The browser is the
// reference, since the published menu draws with its decoder. Pictures over the designer's
// 16-megapixel limit are the one deliberate difference: the designer refuses them, naming the
// size and the limit.
'use strict';
const { describe, it: test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { SOURCE, program, run } = require('./support/site');
const { writeProject } = require('./support/project');
const { readPng } = require('./support/png');
const { launch, missing } = require('./support/browser');

const PICTURES = path.join(SOURCE, 'tests', 'data', 'pictures');
const MARGIN = 8;
const BACKGROUND = [0x3c, 0x1e, 0x5a];
const LIMIT = 16 * 1024 * 1024;

const why = missing() || (program() ? null : 'the quellmark program is not built (QM_BINARY_DIR)');
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'qm-pictures-'));
process.env.QUELLMARK_SETTINGS = path.join(tmp, 'settings.ini');
let browser = null;

before(async () => {
  if (why) throw new Error(why);
  browser = await launch();
});
after(async () => {
  if (browser) await browser.close();
  if (!process.env.QM_JS_KEEP) fs.rmSync(tmp, { recursive: true, force: true });
});

// Chromium's picture: {shown, width, height, rgba} (rgba only for pictures under the limit).
async function inBrowser(page, file) {
  const bytes = fs.readFileSync(path.join(PICTURES, file)).toString('base64');
  const mime = file.endsWith('.gif') ? 'image/gif' : 'image/jpeg';
  const r = await page.evaluate(
    async ([bytes, mime, limit]) => {
      const img = new Image();
      const shown = await new Promise((resolve) => {
        img.onload = () => resolve(true);
        img.onerror = () => resolve(false);
        img.src = `data:${mime};base64,${bytes}`;
      });
      const [width, height] = [img.naturalWidth, img.naturalHeight];
      if (!shown || !width || width * height > limit) return { shown: shown && width > 0, width, height };
      const canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      const g = canvas.getContext('2d');
      g.drawImage(img, 0, 0);
      return { shown, width, height, rgba: Array.from(g.getImageData(0, 0, width, height).data) };
    },
    [bytes, mime, LIMIT],
  );
  return r;
}

// The designer's --render of an applet that shows the file placed "Right" on a plain background
// with no border: the picture's size decides where it lands. {shown, error, png}
function inDesigner(file, width, height) {
  const folder = path.join(tmp, file.replace(/\W+/g, '_'));
  fs.mkdirSync(folder, { recursive: true });
  fs.copyFileSync(path.join(PICTURES, file), path.join(folder, file));
  const project = path.join(folder, 'design.qmf');
  const hex = BACKGROUND.map((v) => v.toString(16).padStart(2, '0')).join('');
  writeProject(project, {
    applet: { width: width + 2 * MARGIN, height: height + 2 * MARGIN, borderWidth: 0, imageName: file, imageStyle: 3, bkColor: hex, fade: false },
    buttons: [],
  });
  const out = path.join(folder, 'render.png');
  try {
    run(['--render', out, project]);
  } catch (e) {
    return { shown: false, error: String(e.stderr || e.message) };
  }
  return { shown: true, png: readPng(out) };
}

// Null when the render shows the browser's picture at (2 * MARGIN, MARGIN), else the first
// difference.
function compare(file, shot, render) {
  const tolerance = file.endsWith('.jpg') ? 2 : 0;
  const { width, height, rgba } = render;
  let differing = 0;
  let first = null;
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const bx = x - 2 * MARGIN;
      const by = y - MARGIN;
      let want = BACKGROUND;
      if (bx >= 0 && by >= 0 && bx < shot.width && by < shot.height) {
        const i = (by * shot.width + bx) * 4;
        if (shot.rgba[i + 3] === 255) want = shot.rgba.slice(i, i + 3);
        else if (shot.rgba[i + 3] !== 0) want = null; // a browser blend; no such pixel is expected
      }
      const o = (y * width + x) * 4;
      const got = [rgba[o], rgba[o + 1], rgba[o + 2]];
      if (!want || got.some((v, c) => Math.abs(v - want[c]) > tolerance)) {
        differing++;
        if (!first) first = `(${x}, ${y}) designer rgb(${got}) browser ${want ? `rgb(${want})` : 'partly transparent'}`;
      }
    }
  }
  return differing ? `${differing} pixels differ, first at ${first}` : null;
}

describe('pictures look as Chromium shows them', () => {
  test('every picture of the corpus', async () => {
    const files = fs.readdirSync(PICTURES).filter((f) => /\.(jpg|gif)$/.test(f)).sort();
    assert.ok(files.length > 0, `no pictures in ${PICTURES}`);
    const page = await browser.newPage();
    const disagreements = [];
    let agree = 0;
    let overLimit = 0;
    for (const file of files) {
      const shot = await inBrowser(page, file);
      if (shot.shown && shot.width * shot.height > LIMIT) {
        // The deliberate difference: refused, with the size and the limit in the message.
        overLimit++;
        const designer = inDesigner(file, 16, 16);
        const size = `${shot.width} x ${shot.height}`;
        if (designer.shown || !designer.error.includes(size) || !designer.error.includes('16 megapixels')) {
          disagreements.push(`${file}: over the limit, expected a refusal naming ${size} and the limit, got ${designer.error || 'a picture'}`);
        }
        continue;
      }
      const designer = inDesigner(file, shot.shown ? shot.width : 16, shot.shown ? shot.height : 16);
      let fault = null;
      if (designer.shown !== shot.shown) {
        fault = shot.shown ? `Chromium shows it (${shot.width}x${shot.height}), the designer refuses it: ${designer.error.trim()}` : 'Chromium refuses it, the designer shows it';
      } else if (shot.shown) {
        fault = compare(file, shot, designer.png);
      } else if (!/Cannot read image/.test(designer.error)) {
        fault = `refused without the decoder's message: ${designer.error.trim()}`;
      }
      if (fault) disagreements.push(`${file}: ${fault}`);
      else agree++;
    }
    await page.close();
    const under = files.length - overLimit;
    console.log(`pictures: ${agree}/${under} files under the limit agree with Chromium; ${overLimit} over the limit refused on purpose`);
    assert.deepEqual(disagreements, [], `${disagreements.length} of ${files.length} pictures differ from Chromium:\n${disagreements.join('\n')}`);
  });
});
