/*
 * tazubutton.js: draws Quellmark menus (APPLET CODE="tazubutton.class" and its PARAM lines) in
 * browsers without Java, by the designer preview's pixel rules, one real link per button. Under
 * node it exports its pure functions for the tests.
 */
(function (root) {
'use strict';

// The designer shows the applet's font sizes at these point sizes (96 pixels per inch).
const POINTS = { 8: 4, 10: 6, 12: 8, 14: 10, 16: 12, 18: 14, 20: 16, 22: 18, 24: 20, 26: 22, 28: 24, 36: 26, 48: 36, 72: 48 };
const FACES = ['"Times New Roman", serif', '"Courier New", monospace', 'Arial, sans-serif'];
const IMAGE_EXT = /\.(gif|GIF|jpg|JPG)$/;
const MAX = 10000;
const LEAD = 14;
const STATE = 29;
const K = [0, 0, 0];
const WH = [255, 255, 255];

// ---- colour and pixel rules (colours are [r, g, b]) ----

function roundHalfEven(v) {
  const f = Math.floor(v);
  const d = v - f;
  return d > 0.5 || (d === 0.5 && f % 2 !== 0) ? f + 1 : f;
}

const clamp = (v, lo, hi) => (v < lo ? lo : v > hi ? hi : v);
const getColor = (c, amount) => c.map((v) => clamp(v + amount, 0, 255));

function getIncrement(from, to, steps) {
  const d = to - from;
  return d !== 0 && steps !== 0 ? d / steps : d;
}

// Bump ring shade: the low 16 bits of the shading as a signed value times the rings left,
// held to the 16-bit range.
const bumpAmount = (shading, width, ring) => clamp(((shading << 16) >> 16) * (width - ring), -32768, 32767);

// A raster has the shape of ImageData: width, height and RGBA bytes.
function createRaster(width, height, fill) {
  const data = new Uint8ClampedArray(width * height * 4);
  const r = { width, height, data, px: new Uint32Array(data.buffer) };
  if (fill) fillRect(r, 0, 0, width, height, fill);
  return r;
}

// One opaque pixel as a 32-bit word in the platform's byte order.
const LITTLE = new Uint8Array(new Uint32Array([1]).buffer)[0] === 1;
const word = (c) => (LITTLE ? (0xff000000 | (c[2] << 16) | (c[1] << 8) | c[0]) >>> 0 : ((c[0] << 24) | (c[1] << 16) | (c[2] << 8) | 0xff) >>> 0);

// Fills x0 .. x1 - 1, y0 .. y1 - 1, clipped to the surface: a raster, or a canvas context
// (`ctx`, with the surface's origin at x, y) where opaque fills on whole pixels are exact too.
function fillRect(r, x0, y0, x1, y1, c) {
  x0 = Math.max(x0, 0);
  x1 = Math.min(x1, r.width);
  y0 = Math.max(y0, 0);
  y1 = Math.min(y1, r.height);
  if (x1 <= x0 || y1 <= y0) return;
  if (r.ctx) {
    const style = `rgb(${c})`;
    // Setting the style costs more than the fill: skip it when unchanged.
    if (r.style !== style) r.ctx.fillStyle = r.style = style;
    return r.ctx.fillRect(r.x + x0, r.y + y0, x1 - x0, y1 - y0);
  }
  const v = word(c);
  for (let y = y0; y < y1; y++) r.px.fill(v, y * r.width + x0, y * r.width + x1);
}

// An axis-aligned line from A towards B: paints A, not B.
function line(r, x0, y0, x1, y1, c) {
  if (y0 === y1) {
    if (x1 > x0) fillRect(r, x0, y0, x1, y0 + 1, c);
    else if (x1 < x0) fillRect(r, x1 + 1, y0, x0 + 1, y0 + 1, c);
  } else if (x0 === x1) {
    if (y1 > y0) fillRect(r, x0, y0, x0 + 1, y1, c);
    else fillRect(r, x0, y1 + 1, x0 + 1, y0 + 1, c);
  }
}

function frameRect(r, left, top, right, bottom, c) {
  if (right <= left || bottom <= top) return;
  line(r, left, top, right, top, c);
  line(r, left, bottom - 1, right, bottom - 1, c);
  line(r, left, top, left, bottom, c);
  line(r, right - 1, top, right - 1, bottom, c);
}

// The gradient's colour for column x (counted from the left edge, not from the inset).
function fadeColumns(start, end, width, inset) {
  const inc = start.map((v, k) => getIncrement(v, end[k], width - 2 * inset));
  return (x) => start.map((v, k) => clamp(roundHalfEven(x * inc[k]) + v, 0, 255));
}

function fadeBackground(r, start, end, width, height, inset) {
  const column = fadeColumns(start, end, width, inset);
  if (width - inset - 1 < inset) return;
  for (let x = Math.max(inset, 0), last = Math.min(width - inset - 1, r.width - 1); x <= last; x++) {
    line(r, x, inset, x, height - inset, column(x));
  }
}

// Border styles: 1 frame, 2 bevel, 3 bump; anything else, or a width of 0 or less, draws none.
function drawBorder(r, b, w, h) {
  const bw = b.width;
  if (bw <= 0) return;
  // Rings further in than the bitmap is large draw nothing.
  const rings = Math.min(bw, Math.max(w, h) + 1);
  if (b.style === 1) {
    const a = getColor(b.color, b.raised ? 70 : -70);
    const s = getColor(b.color, b.raised ? -70 : 70);
    for (let i = 0; i <= rings; i++) frameRect(r, i, i, w - i, h - i, b.color);
    line(r, 0, 0, w, 0, a);
    line(r, 0, 1, 0, h, a);
    line(r, bw + 1, h - bw - 1, w - bw, h - bw - 1, a);
    line(r, w - bw - 1, h - bw - 1, w - bw - 1, bw - 1, a);
    line(r, 0, h - 1, w, h - 1, s);
    line(r, w - 1, h - 1, w - 1, 0, s);
    line(r, bw + 1, bw, w - bw - 1, bw, s);
    line(r, bw, bw, bw, h - bw - 1, s);
  } else if (b.style === 2 || b.style === 3) {
    for (let i = 0; i < rings; i++) {
      const amount = b.style === 3 ? bumpAmount(b.shading, bw, i) : 70;
      const a = getColor(b.color, b.raised ? amount : -amount);
      const s = getColor(b.color, b.raised ? -amount : amount);
      line(r, i, i, w - 1 - i, i, a);
      line(r, i, i, i, h - 1 - i, a);
      line(r, i, h - 1 - i, w - i, h - 1 - i, s);
      line(r, w - 1 - i, i, w - 1 - i, h - 1 - i, s);
    }
  }
}

function drawHighlight(r, c, w, h) {
  line(r, 0, 0, w - 1, 0, c);
  line(r, 0, 0, 0, h - 1, c);
  line(r, 0, h - 1, w, h - 1, c);
  line(r, w - 1, 0, w - 1, h - 1, c);
}

// Where a picture goes: a list of {x, y, w, h}; Tile gives one entry with `tile` set.
function imagePlacement(style, w, h, iw, ih, inset, ix, iy) {
  if (!(iw > 0 && ih > 0)) return [];
  const half = (v) => (v / 2) | 0;
  const at = (x, y) => [{ x, y, w: iw, h: ih }];
  switch (style) {
    case 0: return at(ix, iy);
    case 1: return at(half(w - iw), half(h - ih));
    case 2: return at(inset, half(h - ih));
    case 3: return at(w - inset - iw, half(h - ih));
    case 4: return [{ x: 0, y: 0, w: iw, h: ih, tile: true }];
    case 5: return w > 0 && h > 0 ? [{ x: 0, y: 0, w, h }] : [];
    default: return [];
  }
}

// What lies under the picture: colour, or gradient over white (what a fresh paint cache holds
// where the gradient leaves the ring untouched). A transparent button's is the applet's.
function paintUnder(r, o) {
  fillRect(r, 0, 0, r.width, r.height, o.fade ? WH : o.bkColor);
  if (o.fade) fadeBackground(r, o.bkColor, o.fadeColor, r.width, r.height, o.border.width);
}

// What lies over it: border and highlight box.
function paintOver(r, o) {
  drawBorder(r, o.border, r.width, r.height);
  if (o.highlight) drawHighlight(r, o.highlight, r.width, r.height);
}

// ---- text ----

// The text field holds every line followed by " ~ ".
function captionLines(field) {
  if (field.indexOf('~') < 0) return [field];
  const parts = field.split('~');
  const rest = parts.pop();
  const lines = parts.map((p, i) => (i > 0 ? p.replace(/^ /, '') : p).replace(/ $/, ''));
  if (rest.trim() !== '') lines.push(rest.replace(/^ /, ''));
  return lines;
}

const previewPixels = (size) => (POINTS[size] ? Math.round((POINTS[size] * 96) / 72) : 0);
const fontCss = (face, style, px) => (style === 1 ? 'italic ' : style === 2 ? 'bold ' : '') + px + 'px ' + FACES[face];

// Breaks lines into rows no wider than `width` at blanks; a longer word stays whole.
function wrapLines(lines, width, measure) {
  const rows = [];
  for (const ln of lines) {
    const words = ln.split(' ');
    let row = words[0];
    for (const word of words.slice(1)) {
      if (measure(row + ' ' + word) > width && row !== '') {
        rows.push(row);
        row = word;
      } else row += ' ' + word;
    }
    rows.push(row);
  }
  return rows;
}

// Rows centred vertically as a block, each aligned (1 left, 2 centre, 3 right); y is the
// baseline.
function layoutRows(rows, align, width, height, ascent, lineHeight, measure) {
  const top = (height - rows.length * lineHeight) / 2;
  return rows.map((text, i) => {
    const w = measure(text);
    return { text, x: align === 2 ? (width - w) / 2 : align === 3 ? width - w : 0, y: top + i * lineHeight + ascent, width: w };
  });
}

// ---- the PARAM contract ----

// Field readers that record a warning and fall back to a default for anything unreadable.
function reader(where, warnings) {
  const warn = (field, v, what) => warnings.push(`${where}: ${field}` + (v === undefined ? ' is missing' : ` "${v}" ${what}`));
  const int = (v, field, def, lo, hi) => {
    if (v === undefined || !/^[-+]?\d{1,9}$/.test(v.trim())) return warn(field, v, 'is not a number'), def;
    const n = parseInt(v, 10);
    if (lo !== undefined && (n < lo || n > hi)) warn(field, v, `is outside ${lo}..${hi}`);
    return lo === undefined ? n : clamp(n, lo, hi);
  };
  return {
    int,
    // A code whose unknown values keep the preview's initial setting, `def`.
    code: (v, field, def, ok) => {
      const n = int(v, field, def);
      return ok(n) ? n : (warn(field, v, 'is not a known value'), def);
    },
    color: (v, field, def) => {
      if (v === undefined || !/^[0-9A-Fa-f]{6}$/.test(v.trim())) return warn(field, v, 'is not an RRGGBB colour'), def;
      return [0, 2, 4].map((i) => parseInt(v.trim().slice(i, i + 2), 16));
    },
    flag: (v, field, def) => (v === undefined ? (warn(field), def) : v.trim() === '1'),
    str: (v, field) => (v === undefined ? (warn(field), '') : v.trim() === '' ? '' : v),
  };
}

const ok012 = (n) => n >= 0 && n <= 2;
const inTable = (n) => POINTS[n] !== undefined;
const same = (a, b) => a.join() === b.join();

function parseApplet(attrs, general, border, warnings) {
  const rd = reader('applet', warnings);
  const g = general === undefined ? [] : general.split('|');
  const b = border === undefined ? [] : border.split('|');
  if (general === undefined) warnings.push('applet: PARAM GENERAL is missing');
  if (border === undefined) warnings.push('applet: PARAM BORDER is missing');
  // The loading message may hold "|": keep the fields around it in place.
  if (g.length > 12) g.splice(8, g.length - 11, g.slice(8, g.length - 3).join('|'));
  const bkColor = rd.color(g[2], 'background colour', K);
  const fadeColor = rd.color(g[11], 'gradient colour', bkColor);
  return {
    width: rd.int(attrs.width, 'WIDTH', 300, 0, MAX),
    height: rd.int(attrs.height, 'HEIGHT', 200, 0, MAX),
    count: rd.int(g[0], 'button count', -1, 0, 99),
    bkColor,
    fadeColor,
    fade: !same(fadeColor, bkColor),
    imageName: rd.str(g[3], 'image'),
    imageStyle: rd.int(g[4], 'image placement', 1),
    imageX: rd.int(g[5], 'image left', 0, -MAX, MAX),
    imageY: rd.int(g[6], 'image top', 0, -MAX, MAX),
    loadText: g[8] === undefined ? 'Loading...' : g[8],
    loadBkColor: rd.color(g[9], 'loading background', K),
    loadFontColor: rd.color(g[10], 'loading text colour', WH),
    border: {
      width: rd.int(b[0], 'border width', 4, -1000, 1000),
      color: rd.color(b[1], 'border colour', [192, 192, 192]),
      style: rd.int(b[2], 'border style', 1),
      raised: b[3] === undefined || b[3].trim() !== '1',
      shading: rd.int(b[4], 'border shading', 28),
    },
  };
}

function parseState(f, rd) {
  const bkColor = rd.color(f[4], 'background colour', K);
  const fadeColor = rd.color(f[23], 'gradient colour', bkColor);
  const hl = f[25] === undefined ? '0' : f[25].trim();
  return {
    border: {
      width: rd.int(f[0], 'border width', 2, -1000, 1000),
      style: rd.int(f[1], 'border style', 3),
      raised: f[2] !== undefined && f[2].trim() !== '1',
      shading: rd.int(f[3], 'border shading', 24),
      color: rd.color(f[5], 'border colour', [0, 0, 128]),
    },
    bkColor,
    fadeColor,
    fade: !same(fadeColor, bkColor),
    imageName: rd.str(f[6], 'image'),
    imageStyle: rd.int(f[7], 'image placement', 2),
    imageX: rd.int(f[8], 'image left', 0, -MAX, MAX),
    imageY: rd.int(f[9], 'image top', 0, -MAX, MAX),
    lines: f[10] === undefined ? [] : captionLines(f[10]),
    fontName: rd.code(f[11], 'font', 2, ok012),
    fontSize: rd.code(f[12], 'font size', 12, inTable),
    fontStyle: rd.code(f[13], 'font style', 0, ok012),
    align: rd.code(f[14], 'alignment', 1, (n) => n >= 1 && n <= 3),
    shadow: rd.flag(f[17], 'shadow', false),
    fontColor: rd.color(f[18], 'text colour', WH),
    shadowColor: rd.color(f[19], 'shadow colour', [255, 255, 0]),
    status: rd.str(f[20], 'status'),
    sound: rd.str(f[21], 'sound').trim(),
    transparent: rd.flag(f[24], 'transparent', false),
    highlight: hl === '0' ? null : rd.color(hl, 'highlight colour', null),
  };
}

function parseButton(value, position, warnings) {
  const where = 'button ' + position;
  const rd = reader(where, warnings);
  const f = value.split('|');
  if (f[f.length - 1] === '') f.pop();
  if (f.length !== LEAD + 3 * STATE) warnings.push(`${where}: ${f.length} fields instead of ${LEAD + 3 * STATE}`);
  const button = {
    width: rd.int(f[0], 'width', 95, 0, MAX),
    height: rd.int(f[1], 'height', 30, 0, MAX),
    left: rd.int(f[2], 'left', 0, -MAX, MAX),
    top: rd.int(f[3], 'top', 0, -MAX, MAX),
    hint: {
      text: rd.str(f[4], 'tool-tip'),
      font: rd.code(f[5], 'tool-tip font', 2, ok012),
      size: rd.code(f[6], 'tool-tip size', 12, inTable),
      style: rd.code(f[7], 'tool-tip style', 0, ok012),
      bkColor: rd.color(f[8], 'tool-tip background', [255, 255, 128]),
      borderColor: rd.color(f[9], 'tool-tip border', K),
      textColor: rd.color(f[10], 'tool-tip text colour', K),
    },
    link: rd.str(f[11], 'link').trim(),
    frame: rd.str(f[12], 'frame').trim(),
    states: [],
  };
  for (let s = 0; s < 3; s++) {
    const start = LEAD + s * STATE;
    // A cut-off line: the missing states look like the one before.
    if (s > 0 && f.length <= start) button.states.push(button.states[s - 1]);
    else button.states.push(parseState(f.slice(start, start + STATE), reader(`${where} state ${s + 1}`, warnings)));
  }
  return button;
}

// params: PARAM values by upper-case name; attrs: {width, height} of the APPLET tag.
function parseFragment(params, attrs) {
  const warnings = [];
  const applet = parseApplet(attrs || {}, params.GENERAL, params.BORDER, warnings);
  const buttons = [];
  let count = applet.count;
  if (count < 0) for (count = 0; count < 99 && params[count] !== undefined; ) count++;
  for (let p = 0; p < count; p++) {
    if (params[p] === undefined) warnings.push(`button ${p}: PARAM "${p}" is missing`);
    else buttons.push(parseButton(params[p], p, warnings));
  }
  if (params[count] !== undefined) warnings.push(`buttons after the first ${count} are ignored`);
  return { applet, buttons, warnings };
}

// ---- .au sound ----

function ulaw(u) {
  u = ~u & 0xff;
  const t = (((u & 0x0f) << 3) + 0x84) << ((u & 0x70) >> 4);
  return (u & 0x80 ? 0x84 - t : t - 0x84) / 32768;
}

// Decodes a Sun .au file (mu-law or linear PCM): {rate, channels: [Float32Array]}, or null.
function parseAu(buffer) {
  if (buffer.byteLength < 24) return null;
  const v = new DataView(buffer);
  const [magic, offset, declared, enc, rate, nch] = [0, 4, 8, 12, 16, 20].map((p) => v.getUint32(p));
  const bytes = { 1: 1, 2: 1, 3: 2, 4: 3, 5: 4 }[enc];
  if (magic !== 0x2e736e64 || !bytes || nch < 1 || nch > 8 || rate < 1 || offset < 24 || offset > buffer.byteLength) return null;
  const size = Math.min(declared, buffer.byteLength - offset);
  const frames = Math.floor(size / (bytes * nch));
  const channels = Array.from({ length: nch }, () => new Float32Array(frames));
  const read = [
    null,
    (p) => ulaw(v.getUint8(p)),
    (p) => v.getInt8(p) / 128,
    (p) => v.getInt16(p) / 32768,
    (p) => ((v.getInt8(p) << 16) | v.getUint16(p + 1)) / 8388608,
    (p) => v.getInt32(p) / 2147483648,
  ][enc];
  for (let i = 0, p = offset; i < frames; i++) for (let c = 0; c < nch; c++, p += bytes) channels[c][i] = read(p);
  return { rate, channels };
}

const api = {
  roundHalfEven, getColor, getIncrement, bumpAmount, createRaster, fillRect, line, frameRect, fadeColumns, fadeBackground,
  drawBorder, drawHighlight, imagePlacement, paintUnder, paintOver, captionLines, previewPixels, fontCss, wrapLines,
  layoutRows, parseFragment, parseAu,
};

if (typeof module === 'object' && module.exports) {
  module.exports = api;
  return;
}
if (typeof document === 'undefined') return;

// ---- the page ----

const doc = document;
const warn = (msg) => root.console && console.warn('tazubutton: ' + msg);
const css = (c) => `rgb(${c})`;
// Saves the state and clips to a rectangle; the caller restores.
function clipTo(ctx, x, y, w, h) {
  ctx.save();
  ctx.beginPath();
  ctx.rect(x, y, w, h);
  ctx.clip();
}
function canvas(w, h) {
  const c = doc.createElement('canvas');
  c.width = w;
  c.height = h;
  return c;
}

// Sound: an AudioContext made on the first press or key, as browsers allow.
let audio = null;
const sounds = Object.create(null);
function startAudio() {
  const AC = root.AudioContext || root.webkitAudioContext;
  try {
    if (!audio && AC) audio = new AC();
  } catch (e) {}
}
function playSound(name) {
  if (!name) return;
  sounds[name] = sounds[name] || fetch(name)
    .then((res) => {
      if (!res.ok) throw new Error('HTTP ' + res.status);
      return res.arrayBuffer();
    })
    .catch((e) => warn(`sound "${name}" did not load (${e.message})`));
  sounds[name].then((data) => {
    const ctx = audio;
    if (!data || !ctx) return;
    if (ctx.state === 'suspended') ctx.resume().catch(() => {});
    const au = parseAu(data);
    if (!au || !au.channels[0].length) return warn(`sound "${name}" is not a playable .au file`);
    const buf = ctx.createBuffer(au.channels.length, au.channels[0].length, au.rate);
    au.channels.forEach((ch, i) => buf.copyToChannel(ch, i));
    const src = ctx.createBufferSource();
    src.buffer = buf;
    src.connect(ctx.destination);
    src.start();
  });
}

function loadImage(name, done) {
  if (!IMAGE_EXT.test(name)) {
    warn(`image "${name}" is not a .gif or .jpg file and is not shown`);
    return done(null);
  }
  const img = new Image();
  // Kept as a canvas (of the first frame of an animated GIF, as the preview shows it).
  img.onload = () => {
    const c = img.naturalWidth > 0 && img.naturalHeight > 0 ? canvas(img.naturalWidth, img.naturalHeight) : null;
    if (c) c.getContext('2d').drawImage(img, 0, 0);
    done(c);
  };
  img.onerror = () => {
    warn(`image "${name}" did not load`);
    done(null);
  };
  img.src = name;
}

class Menu {
  constructor(el, model) {
    Object.assign(this, { el, model, applet: model.applet, buttons: model.buttons, images: Object.create(null), hover: -1, pressed: -1, focused: -1 });
  }

  build() {
    const a = this.applet;
    const box = (this.box = doc.createElement('span'));
    box.className = 'tazubutton';
    box.style.cssText = `position:relative;display:inline-block;vertical-align:bottom;line-height:0;width:${a.width}px;height:${a.height}px`;
    this.canvas = canvas(a.width, a.height);
    this.canvas.style.display = 'block';
    this.canvas.setAttribute('aria-hidden', 'true');
    box.appendChild(this.canvas);
    this.buttons.forEach((b, i) => this.makeLink(b, i));
    this.tip = doc.createElement('span');
    this.tip.setAttribute('role', 'tooltip');
    this.tip.style.cssText = 'position:absolute;display:none;z-index:1;white-space:pre;line-height:normal;padding:1px 3px;border:1px solid;pointer-events:none';
    box.appendChild(this.tip);
    this.el.parentNode.insertBefore(box, this.el);
    this.el.style.display = 'none';
    // The loading message, until the pictures are in.
    const ctx = this.canvas.getContext('2d');
    ctx.fillStyle = css(a.loadBkColor);
    ctx.fillRect(0, 0, a.width, a.height);
    ctx.fillStyle = css(a.loadFontColor);
    ctx.font = '12px ' + FACES[2];
    ctx.textAlign = 'center';
    ctx.textBaseline = 'middle';
    ctx.fillText(a.loadText.trim(), a.width / 2, a.height / 2);
  }

  makeLink(b, i) {
    const el = doc.createElement('a');
    el.style.cssText = `position:absolute;display:block;cursor:pointer;left:${b.left}px;top:${b.top}px;width:${b.width}px;height:${b.height}px`;
    if (b.link) el.href = b.link;
    else {
      el.tabIndex = 0;
      el.setAttribute('role', 'link');
    }
    if (b.frame && b.frame.toLowerCase() !== '_self') el.target = b.frame;
    el.setAttribute('aria-label', b.states[0].lines.join(' ').trim() || b.link || 'button ' + (i + 1));
    if (b.states[1].status) el.setAttribute('aria-description', b.states[1].status);
    const set = (key, v) => {
      this[key] = v;
      this.update();
    };
    const on = (type, f) => el.addEventListener(type, f);
    on('pointerenter', (e) => {
      set('hover', i);
      this.armTip(i, e);
    });
    on('pointermove', (e) => this.armTip(i, e));
    on('pointerleave', () => {
      this.hideTip();
      if (this.pressed === i) this.pressed = -1;
      set('hover', this.hover === i ? -1 : this.hover);
    });
    on('pointerdown', (e) => {
      if (e.button !== 0) return;
      startAudio();
      this.hideTip();
      set('pressed', i);
    });
    on('pointerup', () => this.pressed === i && set('pressed', -1));
    // Keyboard focus shows state 2; the focus that a mouse press leaves behind does not.
    on('focus', () => el.matches(':focus-visible') && set('focused', i));
    on('blur', () => {
      if (this.pressed === i) this.pressed = -1;
      set('focused', this.focused === i ? -1 : this.focused);
    });
    on('keydown', (e) => {
      if (e.key !== 'Enter') return;
      startAudio();
      set('pressed', i);
      if (!b.link) el.click();
    });
    on('keyup', (e) => e.key === 'Enter' && this.pressed === i && set('pressed', -1));
    on('click', () => playSound(b.states[2].sound));
    this.box.appendChild(el);
  }

  load(done) {
    const names = [this.applet.imageName];
    for (const b of this.buttons) for (const s of b.states) if (!s.transparent) names.push(s.imageName);
    const wanted = names.filter((n, i) => n && names.indexOf(n) === i);
    let left = wanted.length;
    let finished = false;
    const finish = () => finished || ((finished = true), done());
    if (!left) return finish();
    const timer = setTimeout(() => {
      warn('pictures still loading after 15 s; drawing without them');
      finish();
    }, 15000);
    for (const n of wanted) {
      loadImage(n, (img) => {
        this.images[n] = img;
        if (--left === 0) clearTimeout(timer), finish();
      });
    }
  }

  // Background, picture, border and highlight of one object at (x, y).
  paintObject(ctx, o, x, y, w, h) {
    const surface = { ctx, x, y, width: w, height: h };
    clipTo(ctx, x, y, w, h);
    // Pictures are drawn pixel for pixel, stretched ones by nearest neighbour.
    ctx.imageSmoothingEnabled = false;
    const i = o.border.width;
    if (o.transparent) ctx.drawImage(this.appletCanvas, 0, 0);
    else if (!o.fade || h - i <= i) paintUnder(surface, o);
    else {
      // A gradient changes colour every column: its row of the strip, stretched down.
      fillRect(surface, 0, 0, w, h, WH);
      const x0 = Math.max(i, 0);
      const y0 = Math.max(i, 0);
      if (!this.rows.has(o)) this.makeStrip([1, 2]);
      const [strip, row] = this.rows.get(o);
      if (w - i > x0) ctx.drawImage(strip, x0, row, w - i - x0, 1, x + x0, y + y0, w - i - x0, Math.min(h - i, h) - y0);
    }
    const img = o.transparent ? null : this.images[o.imageName];
    if (img) {
      ctx.translate(x, y);
      for (const p of imagePlacement(o.imageStyle, w, h, img.width, img.height, o.border.width, o.imageX, o.imageY)) {
        if (p.tile) {
          ctx.fillStyle = ctx.createPattern(img, 'repeat');
          ctx.fillRect(0, 0, w, h);
        } else ctx.drawImage(img, p.x, p.y, p.w, p.h);
      }
      ctx.translate(-x, -y);
      surface.style = null;
    }
    paintOver(surface, o);
    ctx.restore();
  }

  // The shadow (one pixel up and left) and the text at the origin; returns the glyph boxes.
  paintText(ctx, s, w, h) {
    const boxes = [];
    ctx.font = fontCss(s.fontName, s.fontStyle, previewPixels(s.fontSize));
    ctx.textAlign = 'left';
    ctx.textBaseline = 'alphabetic';
    const m = ctx.measureText('Mg');
    const ascent = Math.round(m.fontBoundingBoxAscent || m.actualBoundingBoxAscent);
    const measure = (t) => ctx.measureText(t).width;
    const rows = layoutRows(wrapLines(s.lines, w, measure), s.align, w, h, ascent, ascent + Math.round(m.fontBoundingBoxDescent || m.actualBoundingBoxDescent), measure);
    for (const [color, d] of s.shadow ? [[s.shadowColor, -1], [s.fontColor, 0]] : [[s.fontColor, 0]]) {
      ctx.fillStyle = css(color);
      for (const r of rows) {
        ctx.fillText(r.text, r.x + d, r.y + d);
        const t = ctx.measureText(r.text);
        boxes.push({ x0: r.x + d - t.actualBoundingBoxLeft, y0: r.y + d - t.actualBoundingBoxAscent, x1: r.x + d + t.actualBoundingBoxRight, y1: r.y + d + t.actualBoundingBoxDescent });
      }
    }
    return boxes;
  }

  // Button i in its current state.
  paintButton(ctx, i) {
    const b = this.buttons[i];
    const s = b.states[this.states[i]];
    if (!b.width || !b.height) return;
    this.paintObject(ctx, s, b.left, b.top, b.width, b.height);
    clipTo(ctx, b.left, b.top, b.width, b.height);
    ctx.translate(b.left, b.top);
    this.paintText(ctx, s, b.width, b.height);
    ctx.restore();
  }

  // Where the text of button i in state s lies, relative to the button.
  glyphBoxes(i, s) {
    const b = this.buttons[i];
    return this.paintText(canvas(1, 1).getContext('2d'), b.states[s], b.width, b.height);
  }

  stateOf(i) {
    return this.pressed === i ? 2 : this.hover === i || this.focused === i ? 1 : 0;
  }

  draw() {
    const a = this.applet;
    const t0 = performance.now();
    this.rows = new Map();
    this.makeStrip([0]);
    this.appletCanvas = canvas(a.width, a.height);
    if (a.width && a.height) this.paintObject(this.appletCanvas.getContext('2d'), a, 0, 0, a.width, a.height);
    this.states = this.buttons.map(() => 0);
    this.paintAll();
    this.drawTime = performance.now() - t0;
    this.ready = true;
    this.box.setAttribute('data-ready', '1');
  }

  // Every gradient's columns, one row per object, in one canvas: drawing a gradient is then one
  // copy instead of a fill per column. The first frame needs the applet's and state 1's only;
  // states 2 and 3 get theirs when first shown.
  makeStrip(states) {
    const objects = new Map(states[0] === 0 ? [[this.applet, this.applet.width]] : []);
    for (const b of this.buttons) for (const s of states) objects.set(b.states[s], b.width);
    const fading = [...objects].filter(([o]) => o.fade && !o.transparent && !this.rows.has(o));
    const r = createRaster(Math.max(1, ...fading.map(([, w]) => w)), Math.max(1, fading.length));
    const strip = canvas(r.width, r.height);
    fading.forEach(([o, w], row) => {
      const column = fadeColumns(o.bkColor, o.fadeColor, w, o.border.width);
      for (let x = Math.max(o.border.width, 0); x < w - o.border.width; x++) r.px[row * r.width + x] = word(column(x));
      this.rows.set(o, [strip, row]);
    });
    strip.getContext('2d').putImageData(new ImageData(r.data, r.width, r.height), 0, 0);
  }

  paintAll() {
    const ctx = this.canvas.getContext('2d');
    ctx.drawImage(this.appletCanvas, 0, 0);
    this.buttons.forEach((b, i) => this.paintButton(ctx, i));
  }

  // Button i again, with the applet beneath and every button that overlaps it, in order.
  repaint(i) {
    const b = this.buttons[i];
    const meets = (o) => o.left < b.left + b.width && b.left < o.left + o.width && o.top < b.top + b.height && b.top < o.top + o.height;
    const ctx = this.canvas.getContext('2d');
    clipTo(ctx, b.left, b.top, b.width, b.height);
    ctx.drawImage(this.appletCanvas, 0, 0);
    this.buttons.forEach((o, j) => meets(o) && this.paintButton(ctx, j));
    ctx.restore();
  }

  update() {
    if (!this.ready) return;
    this.states.forEach((old, i) => {
      const s = this.stateOf(i);
      if (s === old) return;
      if (s === 1 && old === 0) playSound(this.buttons[i].states[1].sound);
      this.states[i] = s;
      this.repaint(i);
    });
  }

  // The tool-tip, after the pointer has rested on a button for half a second.
  armTip(i, e) {
    const h = this.buttons[i].hint;
    clearTimeout(this.tipTimer);
    if (this.tipFor !== undefined && this.tipFor !== i) this.hideTip();
    if (!h.text || this.pressed === i || this.tip.style.display !== 'none') return;
    const r = this.box.getBoundingClientRect();
    const x = e.clientX - r.left;
    const y = e.clientY - r.top;
    this.tipTimer = setTimeout(() => {
      const t = this.tip;
      t.textContent = h.text;
      Object.assign(t.style, {
        font: fontCss(h.font, h.style, previewPixels(h.size)),
        color: css(h.textColor),
        background: css(h.bkColor),
        borderColor: css(h.borderColor),
        left: x + 'px',
        top: y + 20 + 'px',
        display: 'block',
      });
      this.tipFor = i;
    }, 500);
  }

  hideTip() {
    clearTimeout(this.tipTimer);
    this.tip.style.display = 'none';
    this.tipFor = undefined;
  }
}

function readApplet(el) {
  const params = Object.create(null);
  for (const p of el.getElementsByTagName('param')) {
    const name = (p.getAttribute('name') || '').trim().toUpperCase();
    if (name && params[name] === undefined) params[name] = p.getAttribute('value') || '';
  }
  return parseFragment(params, { width: el.getAttribute('width') || undefined, height: el.getAttribute('height') || undefined });
}

// Loaded twice (two fragments on one page), the second copy shares the first one's list.
const pub = root.tazubutton && root.tazubutton.menus ? root.tazubutton : (root.tazubutton = { menus: [] });
function start() {
  for (const el of Array.from(doc.getElementsByTagName('applet'))) {
    if ((el.getAttribute('code') || '').trim().toLowerCase() !== 'tazubutton.class' || el.getAttribute('data-tazubutton')) continue;
    el.setAttribute('data-tazubutton', '1');
    try {
      const model = readApplet(el);
      model.warnings.forEach(warn);
      const menu = new Menu(el, model);
      menu.build();
      pub.menus.push(menu);
      menu.load(() => menu.draw());
    } catch (e) {
      warn('a menu could not be drawn: ' + (e && e.message));
    }
  }
}
Object.assign(pub, api, { start });
start();
if (doc.readyState === 'loading') doc.addEventListener('DOMContentLoaded', start);
})(typeof window !== 'undefined' ? window : this);
