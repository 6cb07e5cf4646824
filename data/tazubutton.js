// Draws Quellmark menus (APPLET CODE="tazubutton.class") as the designer's preview does.
(function (root) {
'use strict';

const POINTS = { 8: 4, 10: 6, 12: 8, 14: 10, 16: 12, 18: 14, 20: 16, 22: 18, 24: 20, 26: 22, 28: 24, 36: 26, 48: 36, 72: 48 };
const FACES = ['"Times New Roman", serif', '"Courier New", monospace', 'Arial, sans-serif'];
// Ascender and descender of the three faces (and of the Liberation faces that stand in for them)
// in 2048ths of the size: browsers round or raise their own metrics differently.
const METRICS = [[1825, 443], [1705, 615], [1854, 434]];
const MAX = 10000;
const LEAD = 14;
const STATE = 29;
const K = [0, 0, 0];
const WH = [255, 255, 255];

function roundHalfEven(v) {
  const f = Math.floor(v);
  const d = v - f;
  return d > 0.5 || (d === 0.5 && f % 2) ? f + 1 : f;
}

const clamp = (v, lo, hi) => (v < lo ? lo : v > hi ? hi : v);
const getColor = (c, amount) => c.map((v) => clamp(v + amount, 0, 255));
const css = (c) => `rgb(${c})`;

const getIncrement = (from, to, steps) => (to - from) / (steps === 0 ? 1 : steps);

// The shading's low 16 bits, signed, times the rings left; held to 16 bits.
const bumpAmount = (shading, width, ring) => clamp(((shading << 16) >> 16) * (width - ring), -32768, 32767);

function createRaster(width, height) {
  const data = new Uint8ClampedArray(width * height * 4);
  return { width, height, data, px: new Uint32Array(data.buffer) };
}

const PX = new Uint8Array([0, 0, 0, 255]);
const PX32 = new Uint32Array(PX.buffer);
const word = (c) => (PX.set(c), PX32[0]);

function fillRect(r, x0, y0, x1, y1, c) {
  [x0, y0, x1, y1] = [Math.max(x0, 0), Math.max(y0, 0), Math.min(x1, r.width), Math.min(y1, r.height)];
  if (x1 <= x0 || y1 <= y0) return;
  if (r.ctx) {
    const style = css(c);
    // Setting a style costs more than a fill.
    if (r.style !== style) r.ctx.fillStyle = r.style = style;
    return r.ctx.fillRect(r.x + x0, r.y + y0, x1 - x0, y1 - y0);
  }
  const v = word(c);
  for (let y = y0; y < y1; y++) r.px.fill(v, y * r.width + x0, y * r.width + x1);
}

// An axis-aligned line: paints A, not B.
const span = (a, b) => (b > a ? [a, b] : [b + 1, a + 1]);
function line(r, x0, y0, x1, y1, c) {
  if (y0 === y1) {
    const [a, b] = span(x0, x1);
    fillRect(r, a, y0, b, y0 + 1, c);
  } else if (x0 === x1) {
    const [a, b] = span(y0, y1);
    fillRect(r, x0, a, x0 + 1, b, c);
  }
}

function frameRect(r, left, top, right, bottom, c) {
  if (right <= left || bottom <= top) return;
  line(r, left, top, right, top, c);
  line(r, left, bottom - 1, right, bottom - 1, c);
  line(r, left, top, left, bottom, c);
  line(r, right - 1, top, right - 1, bottom, c);
}

function fadeColumns(start, end, width, inset) {
  const inc = start.map((v, k) => getIncrement(v, end[k], width - 2 * inset));
  return (x) => start.map((v, k) => clamp(roundHalfEven(x * inc[k]) + v, 0, 255));
}

function fadeBackground(r, start, end, width, height, inset) {
  const column = fadeColumns(start, end, width, inset);
  if (width - inset - 1 < inset) return;
  for (let x = Math.max(inset, 0), last = Math.min(width - inset - 1, r.width - 1); x <= last; x++) line(r, x, inset, x, height - inset, column(x));
}

function shades(b, amount) {
  const d = b.raised ? amount : -amount;
  return [getColor(b.color, d), getColor(b.color, -d)];
}

// Styles: 1 frame, 2 bevel, 3 bump.
function drawBorder(r, b, w, h) {
  const bw = b.width;
  if (bw <= 0) return;
  // Rings beyond the bitmap draw nothing.
  const rings = Math.min(bw, Math.max(w, h) + 1);
  if (b.style === 1) {
    const [a, s] = shades(b, 70);
    for (let i = 0; i <= rings; i++) frameRect(r, i, i, w - i, h - i, b.color);
    line(r, 0, 0, w, 0, a);
    line(r, 0, 1, 0, h, a);
    const [x, y] = [w - bw - 1, h - bw - 1];
    line(r, bw + 1, y, x + 1, y, a);
    line(r, x, y, x, bw - 1, a);
    line(r, 0, h - 1, w, h - 1, s);
    line(r, w - 1, h - 1, w - 1, 0, s);
    line(r, bw + 1, bw, x, bw, s);
    line(r, bw, bw, bw, y, s);
  } else if (b.style === 2 || b.style === 3) {
    for (let i = 0; i < rings; i++) {
      const [a, s] = shades(b, b.style === 3 ? bumpAmount(b.shading, bw, i) : 70);
      const [x, y] = [w - 1 - i, h - 1 - i];
      line(r, i, i, x, i, a);
      line(r, i, i, i, y, a);
      line(r, i, y, x + 1, y, s);
      line(r, x, i, x, y, s);
    }
  }
}

const drawHighlight = (r, c, w, h) => frameRect(r, 0, 0, w, h, c);

function imagePlacement(style, w, h, iw, ih, inset, ix, iy) {
  if (!(iw > 0 && ih > 0)) return [];
  const y = ((h - ih) / 2) | 0;
  const x = [ix, ((w - iw) / 2) | 0, inset, w - inset - iw][style];
  if (style === 4) return [{ x: 0, y: 0, w: iw, h: ih, tile: true }];
  if (style === 5) return w > 0 && h > 0 ? [{ x: 0, y: 0, w, h }] : [];
  return x === undefined ? [] : [{ x, y: style ? y : iy, w: iw, h: ih }];
}

// Gradients lie over white, as in a fresh paint cache.
function paintUnder(r, o) {
  fillRect(r, 0, 0, r.width, r.height, o.fade ? WH : o.bkColor);
  if (o.fade) fadeBackground(r, o.bkColor, o.fadeColor, r.width, r.height, o.border.width);
}

function paintOver(r, o) {
  drawBorder(r, o.border, r.width, r.height);
  if (o.highlight) drawHighlight(r, o.highlight, r.width, r.height);
}

function captionLines(field) {
  if (!field.includes('~')) return [field];
  const parts = field.split('~');
  const rest = parts.pop();
  const lines = parts.map((p, i) => (i > 0 ? p.replace(/^ /, '') : p).replace(/ $/, ''));
  if (rest.trim()) lines.push(rest.replace(/^ /, ''));
  return lines;
}

const previewPixels = (size) => Math.round(((POINTS[size] || 0) * 96) / 72);
const fontCss = (face, style, px) => (['', 'italic ', 'bold '][style] || '') + px + 'px ' + FACES[face];

function wrapLines(lines, width, measure) {
  const rows = [];
  for (const ln of lines) {
    let [row, ...words] = ln.split(' ');
    for (const w of words) {
      if (row !== '' && measure(row + ' ' + w) > width) rows.push(row), (row = w);
      else row += ' ' + w;
    }
    rows.push(row);
  }
  return rows;
}

// Whole-pixel rows, so that every browser and the designer start each row on the same pixel.
function layoutRows(rows, align, width, height, ascent, lineHeight, measure) {
  const top = Math.floor((height - rows.length * lineHeight) / 2);
  return rows.map((text, i) => {
    const w = measure(text);
    return { text, x: Math.round(align === 2 ? (width - w) / 2 : align === 3 ? width - w : 0), y: top + i * lineHeight + ascent, width: w };
  });
}

function reader(where, warnings) {
  const warn = (field, v, what) => warnings.push(`${where}: ${field}` + (v === undefined ? ' is missing' : ` "${v}" ${what}`));
  const int = (v, field, def, lo, hi) => {
    if (!/^[-+]?\d{1,9}$/.test(v?.trim())) return warn(field, v, 'is not a number'), def;
    const n = parseInt(v, 10);
    if (lo === undefined) return n;
    if (n < lo || n > hi) warn(field, v, `is outside ${lo}..${hi}`);
    return clamp(n, lo, hi);
  };
  const rd = {
    int,
    // Unknown codes keep the preview's initial setting.
    code: (v, field, def, ok) => {
      const n = int(v, field, def);
      return ok(n) ? n : (warn(field, v, 'is not a known value'), def);
    },
    color: (v, field, def) => {
      if (!/^[0-9A-Fa-f]{6}$/.test(v?.trim())) return warn(field, v, 'is not an RRGGBB colour'), def;
      return [0, 2, 4].map((i) => parseInt(v.trim().slice(i, i + 2), 16));
    },
    flag: (v, field, def) => (v === undefined ? (warn(field), def) : v.trim() === '1'),
    str: (v, field) => (v === undefined ? (warn(field), '') : v.trim() ? v : ''),
    pos: (v, field) => int(v, field, 0, -MAX, MAX),
    fill: (bk, fade) => {
      const bkColor = rd.color(bk, 'background colour', K);
      const fadeColor = rd.color(fade, 'gradient colour', bkColor);
      return { bkColor, fadeColor, fade: fadeColor.join() !== bkColor.join() };
    },
    picture: (f, i, style) => ({
      imageName: rd.str(f[i], 'image'),
      imageStyle: rd.int(f[i + 1], 'image placement', style),
      imageX: rd.pos(f[i + 2], 'image left'),
      imageY: rd.pos(f[i + 3], 'image top'),
    }),
  };
  return rd;
}

const ok012 = (n) => n >= 0 && n <= 2;
const inTable = (n) => POINTS[n] !== undefined;

function parseApplet(attrs, general, border, warnings) {
  const rd = reader('applet', warnings);
  const split = (v, name) => (v === undefined ? (warnings.push(`applet: PARAM ${name} is missing`), []) : v.split('|'));
  const g = split(general, 'GENERAL');
  const b = split(border, 'BORDER');
  // The loading message may hold "|".
  if (g.length > 12) g.splice(8, g.length - 11, g.slice(8, g.length - 3).join('|'));
  return {
    ...rd.fill(g[2], g[11]),
    width: rd.int(attrs.width, 'WIDTH', 300, 0, MAX),
    height: rd.int(attrs.height, 'HEIGHT', 200, 0, MAX),
    count: rd.int(g[0], 'button count', -1, 0, 99),
    ...rd.picture(g, 3, 1),
    loadText: g[8] ?? 'Loading...',
    loadBkColor: rd.color(g[9], 'loading background', K),
    loadFontColor: rd.color(g[10], 'loading text colour', WH),
    border: {
      width: rd.int(b[0], 'border width', 4, -1000, 1000),
      color: rd.color(b[1], 'border colour', [192, 192, 192]),
      style: rd.int(b[2], 'border style', 1),
      raised: b[3]?.trim() !== '1',
      shading: rd.int(b[4], 'border shading', 28),
    },
  };
}

function parseState(f, rd) {
  const hl = f[25]?.trim() ?? '0';
  return {
    ...rd.fill(f[4], f[23]),
    border: {
      width: rd.int(f[0], 'border width', 2, -1000, 1000),
      style: rd.int(f[1], 'border style', 3),
      raised: f[2] !== undefined && f[2].trim() !== '1',
      shading: rd.int(f[3], 'border shading', 24),
      color: rd.color(f[5], 'border colour', [0, 0, 128]),
    },
    ...rd.picture(f, 6, 2),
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
  if (f.at(-1) === '') f.pop();
  const n = LEAD + 3 * STATE;
  if (f.length !== n) warnings.push(`${where}: ${f.length} fields instead of ${n}`);
  const button = {
    width: rd.int(f[0], 'width', 95, 0, MAX),
    height: rd.int(f[1], 'height', 30, 0, MAX),
    left: rd.pos(f[2], 'left'),
    top: rd.pos(f[3], 'top'),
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
  for (let s = 0, at = LEAD; s < 3; s++, at += STATE) {
    // A cut-off line's missing states look like the one before.
    const st = s && f.length <= at ? button.states[s - 1] : parseState(f.slice(at, at + STATE), reader(`${where} state ${s + 1}`, warnings));
    button.states.push(st);
  }
  return button;
}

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

function ulaw(u) {
  u = ~u & 0xff;
  const t = (((u & 0x0f) << 3) + 0x84) << ((u & 0x70) >> 4);
  return (u & 0x80 ? 0x84 - t : t - 0x84) / 32768;
}

function alaw(a) {
  a ^= 0x55;
  const seg = (a & 0x70) >> 4;
  const t = (((a & 0x0f) << 4) + (seg ? 0x108 : 8)) << Math.max(seg - 1, 0);
  return (a & 0x80 ? t : -t) / 32768;
}

function parseAu(buffer) {
  if (buffer.byteLength < 24) return null;
  const v = new DataView(buffer);
  const [magic, offset, declared, enc, rate, nch] = [0, 4, 8, 12, 16, 20].map((p) => v.getUint32(p));
  const bytes = { 1: 1, 2: 1, 3: 2, 4: 3, 5: 4, 6: 4, 7: 8, 27: 1 }[enc];
  if (magic !== 0x2e736e64 || !bytes || nch < 1 || nch > 8 || rate < 1 || offset < 24 || offset > buffer.byteLength) return null;
  const frames = Math.floor(Math.min(declared, buffer.byteLength - offset) / (bytes * nch));
  const channels = Array.from({ length: nch }, () => new Float32Array(frames));
  const read = [null, (p) => ulaw(v.getUint8(p)), (p) => v.getInt8(p) / 128, (p) => v.getInt16(p) / 32768,
    (p) => ((v.getInt8(p) << 16) | v.getUint16(p + 1)) / 8388608, (p) => v.getInt32(p) / 2147483648,
    (p) => v.getFloat32(p), (p) => v.getFloat64(p)][enc] || ((p) => alaw(v.getUint8(p)));
  for (let i = 0, p = offset; i < frames; i++) for (let c = 0; c < nch; c++, p += bytes) channels[c][i] = read(p);
  return { rate, channels };
}

const api = {
  roundHalfEven, getColor, getIncrement, bumpAmount, createRaster, fillRect, line, frameRect, fadeColumns, fadeBackground,
  drawBorder, drawHighlight, imagePlacement, paintUnder, paintOver, captionLines, previewPixels, fontCss, wrapLines,
  layoutRows, parseFragment, parseAu,
};

if (typeof module === 'object' && module.exports) return void (module.exports = api);
if (typeof document === 'undefined') return;

const doc = document;
const warn = (msg) => root.console && console.warn('tazubutton: ' + msg);
function clipTo(ctx, x, y, w, h) {
  ctx.save();
  ctx.beginPath();
  ctx.rect(x, y, w, h);
  ctx.clip();
}
const canvas = (width, height) => Object.assign(doc.createElement('canvas'), { width, height });
// A string `style` sets the CSS text.
const make = (tag, style) => Object.assign(doc.createElement(tag), { style });

// Audio may start only on a press or key.
let audio = null;
const sounds = Object.create(null);
function startAudio() {
  const AC = root.AudioContext || root.webkitAudioContext;
  try {
    audio ||= AC && new AC();
  } catch {}
}
// `url` is resolved already: two menus may name the same file in different folders.
function playSound(url) {
  if (!url) return;
  sounds[url] ||= fetch(url)
    .then((res) => (res.ok ? res.arrayBuffer() : Promise.reject(new Error('HTTP ' + res.status))))
    .catch((e) => warn(`sound "${url}" did not load (${e.message})`));
  sounds[url].then((data) => {
    const ctx = audio;
    if (!data || !ctx) return;
    if (ctx.state === 'suspended') ctx.resume().catch(() => {});
    const au = parseAu(data);
    if (!au?.channels[0].length) return warn(`sound "${url}" is not a playable .au file`);
    const buffer = ctx.createBuffer(au.channels.length, au.channels[0].length, au.rate);
    au.channels.forEach((c, i) => buffer.copyToChannel(c, i));
    const src = Object.assign(ctx.createBufferSource(), { buffer });
    src.connect(ctx.destination);
    src.start();
  });
}

function loadImage(name, url, done) {
  if (!/\.(gif|GIF|jpg|JPG)$/.test(name)) return warn(`image "${url}" is not a .gif or .jpg file and is not shown`), done(null);
  const img = new Image();
  // A canvas keeps an animated GIF's first frame, as the preview shows.
  img.onload = () => {
    const { naturalWidth: w, naturalHeight: h } = img;
    const c = w > 0 && h > 0 ? canvas(w, h) : null;
    if (c) c.getContext('2d').drawImage(img, 0, 0);
    done(c);
  };
  img.onerror = () => (warn(`image "${url}" did not load`), done(null));
  img.src = url;
}

// The folder that the applet loaded its pictures and sounds from: its CODEBASE, relative to the
// page, or the page's own folder. Never the script's folder, which may be anywhere.
function codeBase(el) {
  let cb = (el.getAttribute('codebase') || '').trim();
  if (!cb) return doc.baseURI;
  cb = cb.replace(/\\/g, '/');
  if (!cb.endsWith('/')) cb += '/';
  try {
    return new URL(cb, doc.baseURI).href;
  } catch {
    warn(`CODEBASE "${cb}" is no address; pictures and sounds are looked up beside the page`);
    return doc.baseURI;
  }
}

class Menu {
  constructor(el, model, label, n) {
    Object.assign(this, { el, model, ...model, label, base: codeBase(el), urls: new Map(), images: Object.create(null), hover: -1, pressed: -1, focused: -1, tipFor: -1, tipNext: -1, quiet: -1, id: 'tazubutton' + n });
    const a = model.applet;
    const { width: w, height: h } = a;
    // A landmark, so that screen readers can jump to the menu. Inline styles win over the
    // page's rules for nav and nav a, which would move the links off their pictures.
    const box = (this.box = make('nav', `position:relative;display:inline-block;vertical-align:bottom;line-height:0;margin:0;padding:0;border:0;background:none;width:${w}px;height:${h}px`));
    box.className = 'tazubutton';
    box.setAttribute('aria-label', label);
    const c = (this.canvas = canvas(w, h));
    c.style.display = 'block';
    c.setAttribute('aria-hidden', 'true');
    box.append(c);
    // The tip's text is each button's description already.
    const tip = (this.tip = make('span', 'position:absolute;display:none;z-index:1;white-space:pre;line-height:normal;padding:1px 3px;border:1px solid'));
    tip.setAttribute('role', 'tooltip');
    tip.setAttribute('aria-hidden', 'true');
    // The pointer may move onto the tip without losing it.
    tip.addEventListener('pointerleave', (e) => e.relatedTarget !== this.links[this.tipFor] && this.hideTip());
    this.links = this.buttons.map((b, i) => this.makeLink(b, i));
    box.append(tip);
    // Escape dismisses the tip until the pointer or focus leaves its button.
    doc.addEventListener('keydown', (e) => e.key === 'Escape' && ((this.quiet = this.tipNext), this.hideTip()));
    this.el.before(box);
    this.el.style.display = 'none';
    this.layout();
    this.ctx = c.getContext('2d');
    this.showLoading();
  }

  showLoading() {
    const { ctx, applet: a } = this;
    ctx.setTransform(this.k, 0, 0, this.k, 0, 0);
    ctx.fillStyle = css(a.loadBkColor);
    ctx.fillRect(0, 0, a.width, a.height);
    Object.assign(ctx, { fillStyle: css(a.loadFontColor), font: '12px ' + FACES[2], textAlign: 'center', textBaseline: 'middle' });
    ctx.fillText(a.loadText.trim(), a.width / 2, a.height / 2);
  }

  // The menu's size on the page: its own, or narrower in proportion where its container is
  // narrower. The canvas holds a device pixel per pixel shown, so nothing is resampled. Returns
  // whether anything changed.
  layout() {
    const { width: w, height: h } = this.applet;
    const parent = this.box.parentElement;
    let room = 0;
    if (parent) {
      const cs = getComputedStyle(parent);
      room = parent.clientWidth - parseFloat(cs.paddingLeft) - parseFloat(cs.paddingRight);
    }
    const f = room > 0 && room < w ? room / w : 1;
    const k = f * (root.devicePixelRatio || 1);
    if (f === this.f && k === this.k) return false;
    Object.assign(this, { f, k });
    const px = (v) => v * f + 'px';
    Object.assign(this.box.style, { width: px(w), height: px(h) });
    Object.assign(this.canvas, { width: Math.round(w * k), height: Math.round(h * k) });
    Object.assign(this.canvas.style, { width: px(w), height: px(h) });
    this.buttons.forEach((b, i) => Object.assign(this.links[i].style, { left: px(b.left), top: px(b.top), width: px(b.width), height: px(b.height) }));
    return true;
  }

  // A link per button with a link, else a button that only plays its sound.
  makeLink(b, i) {
    const el = make(b.link ? 'a' : 'button', 'position:absolute;display:block;cursor:pointer;margin:0;padding:0;border:0;background:none');
    if (!b.link) el.type = 'button';
    else if (((el.href = b.link), b.frame && b.frame.toLowerCase() !== '_self')) el.target = b.frame;
    el.setAttribute('aria-label', b.states[0].lines.map((l) => l.trim()).filter(Boolean).join(' ') || b.link || b.hint.text.trim() || 'Button ' + (i + 1));
    // Hidden text that is read only as the description.
    const ids = [...new Set([b.hint.text.trim(), b.states[1].status.trim()])].filter(Boolean).map((t, k) => {
      const d = Object.assign(make('span', 'display:none'), { id: `${this.id}-${i}-${k}`, textContent: t });
      this.box.append(d);
      return d.id;
    });
    if (ids.length) el.setAttribute('aria-describedby', ids.join(' '));
    const set = (key, v) => ((this[key] = v), this.update());
    const press = () => (startAudio(), set('pressed', i));
    const release = () => this.pressed === i && set('pressed', -1);
    const leave = (key) => {
      if (this.pressed === i) this.pressed = -1;
      if (this.quiet === i) this.quiet = -1;
      set(key, this[key] === i ? -1 : this[key]);
    };
    const keys = b.link ? ['Enter'] : ['Enter', ' '];
    const on = (type, f) => el.addEventListener(type, f);
    on('pointerenter', (e) => (set('hover', i), this.armTip(i, e)));
    on('pointermove', (e) => this.armTip(i, e));
    on('pointerleave', (e) => (e.relatedTarget !== this.tip && this.hideTip(), leave('hover')));
    on('pointerdown', (e) => e.button === 0 && (this.hideTip(), press()));
    on('pointerup', release);
    // Keyboard focus shows state 2 and the tip, not the focus a press leaves.
    on('focus', () => el.matches(':focus-visible') && (set('focused', i), this.armTip(i)));
    on('blur', () => (this.tipNext === i && this.hideTip(), leave('focused')));
    // The element's own activation follows the link or clicks the button.
    on('keydown', (e) => keys.includes(e.key) && !e.repeat && press());
    on('keyup', (e) => keys.includes(e.key) && release());
    on('click', () => playSound(this.url(b.states[2].sound)));
    this.box.append(el);
    return el;
  }

  // The address of a picture or sound the menu names, or '' for none. Names may hold folders.
  url(name) {
    if (!name) return '';
    let u = this.urls.get(name);
    if (u === undefined) {
      try {
        u = new URL(name, this.base).href;
      } catch {
        u = '';
        warn(`"${name}" is no address and is not loaded`);
      }
      this.urls.set(name, u);
    }
    return u;
  }

  // Pictures by address: names with folders, or the same name under two CODEBASEs, differ.
  load(done) {
    const names = [this.applet.imageName];
    for (const b of this.buttons) for (const s of b.states) if (!s.transparent) names.push(s.imageName);
    const wanted = new Map();
    for (const n of names) {
      const u = n && this.url(n);
      if (u && !wanted.has(u)) wanted.set(u, n);
    }
    let left = wanted.size;
    if (!left) return done();
    // Pictures arriving later change nothing.
    const timer = setTimeout(() => ((left = -1), warn('pictures still loading after 15 s; drawing without them'), done()), 15000);
    for (const [u, n] of wanted) {
      loadImage(n, u, (img) => {
        this.images[u] = img;
        if (!--left) clearTimeout(timer), done();
      });
    }
  }

  paintObject(ctx, o, x, y, w, h) {
    const surface = { ctx, x, y, width: w, height: h };
    clipTo(ctx, x, y, w, h);
    ctx.imageSmoothingEnabled = false;
    const i = o.border.width;
    if (o.transparent) ctx.drawImage(this.back, 0, 0, this.applet.width, this.applet.height);
    else if (!o.fade || h - i <= i) paintUnder(surface, o);
    else {
      fillRect(surface, 0, 0, w, h, WH);
      const p = Math.max(i, 0);
      if (!this.rows.has(o)) this.makeStrip([1, 2]);
      const [strip, row] = this.rows.get(o);
      if (w - i > p) ctx.drawImage(strip, p, row, w - i - p, 1, x + p, y + p, w - i - p, Math.min(h - i, h) - p);
    }
    const img = o.transparent || !o.imageName ? null : this.images[this.url(o.imageName)];
    if (img) {
      ctx.translate(x, y);
      for (const p of imagePlacement(o.imageStyle, w, h, img.width, img.height, i, o.imageX, o.imageY)) {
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

  // Each layer clipped to its own rectangle: the shadow's lies one pixel up and left.
  paintText(ctx, s, w, h) {
    const px = previewPixels(s.fontSize);
    Object.assign(ctx, { font: fontCss(s.fontName, s.fontStyle, px), textAlign: 'left', textBaseline: 'alphabetic' });
    const [ascent, descent] = METRICS[s.fontName].map((m) => Math.round((px * m) / 2048));
    const measure = (t) => ctx.measureText(t).width;
    const rows = layoutRows(wrapLines(s.lines, w, measure), s.align, w, h, ascent, ascent + descent, measure);
    return (s.shadow ? [[s.shadowColor, -1], [s.fontColor, 0]] : [[s.fontColor, 0]]).flatMap(([color, d]) => {
      clipTo(ctx, d, d, w, h);
      ctx.fillStyle = css(color);
      const boxes = rows.map((r) => {
        const [x, y] = [r.x + d, r.y + d];
        ctx.fillText(r.text, x, y);
        const t = ctx.measureText(r.text);
        return { x0: x - t.actualBoundingBoxLeft, y0: y - t.actualBoundingBoxAscent, x1: x + t.actualBoundingBoxRight, y1: y + t.actualBoundingBoxDescent };
      });
      ctx.restore();
      return boxes;
    });
  }

  paintButton(ctx, i) {
    const { left: x, top: y, width: w, height: h, states } = this.buttons[i];
    const s = states[this.states[i]];
    if (!w || !h) return;
    this.paintObject(ctx, s, x, y, w, h);
    clipTo(ctx, x, y, w, h);
    ctx.translate(x, y);
    this.paintText(ctx, s, w, h);
    ctx.restore();
  }

  glyphBoxes(i, s) {
    const b = this.buttons[i];
    return this.paintText(canvas(1, 1).getContext('2d'), b.states[s], b.width, b.height);
  }

  draw() {
    const a = this.applet;
    const t0 = performance.now();
    this.rows = new Map();
    this.makeStrip([0]);
    // Drawn at the device resolution, a scaled pixel at a time.
    this.back = canvas(this.canvas.width, this.canvas.height);
    const back = this.back.getContext('2d');
    back.setTransform(this.k, 0, 0, this.k, 0, 0);
    this.ctx.setTransform(this.k, 0, 0, this.k, 0, 0);
    if (a.width && a.height) this.paintObject(back, a, 0, 0, a.width, a.height);
    this.states ??= this.buttons.map(() => 0);
    this.repaint({ ...a, left: 0, top: 0 });
    this.drawTime = performance.now() - t0;
    this.ready = true;
    this.box.setAttribute('data-ready', '1');
  }

  // A canvas row per gradient: a copy each, not a fill per column.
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

  // The applet and the buttons within an area.
  repaint({ left: x, top: y, width: w, height: h }) {
    const meets = (o) => o.left < x + w && x < o.left + o.width && o.top < y + h && y < o.top + o.height;
    const { ctx } = this;
    clipTo(ctx, x, y, w, h);
    ctx.drawImage(this.back, 0, 0, this.applet.width, this.applet.height);
    this.buttons.forEach((o, j) => meets(o) && this.paintButton(ctx, j));
    ctx.restore();
  }

  update() {
    if (!this.ready) return;
    this.states.forEach((old, i) => {
      const s = this.pressed === i ? 2 : this.hover === i || this.focused === i ? 1 : 0;
      if (s === old) return;
      if (s === 1 && !old) playSound(this.url(this.buttons[i].states[1].sound));
      this.states[i] = s;
      this.repaint(this.buttons[i]);
    });
  }

  // The hint after a rest of the pointer or on keyboard focus, under the button so that it never
  // covers it: at the pointer's column, or at the button's left edge.
  armTip(i, e) {
    if (this.tipNext === i || this.quiet === i) return;
    this.quiet = -1;
    this.hideTip();
    const b = this.buttons[i];
    const h = b.hint;
    if (!h.text || this.pressed === i) return;
    const r = e?.currentTarget.getBoundingClientRect();
    const left = b.left + (r?.width ? ((e.clientX - r.left) * b.width) / r.width : 0);
    this.tipNext = i;
    this.tipTimer = setTimeout(() => {
      this.tip.textContent = h.text;
      const font = fontCss(h.font, h.style, previewPixels(h.size));
      Object.assign(this.tip.style, { font, color: css(h.textColor), background: css(h.bkColor), borderColor: css(h.borderColor), left: left * this.f + 'px', top: (b.top + b.height) * this.f + 'px', display: 'block' });
      this.tipFor = i;
    }, 500);
  }

  hideTip() {
    clearTimeout(this.tipTimer);
    this.tip.style.display = 'none';
    this.tipFor = this.tipNext = -1;
  }
}

function readApplet(el) {
  const params = Object.create(null);
  for (const p of el.getElementsByTagName('param')) {
    const name = p.getAttribute('name')?.trim().toUpperCase();
    if (name && params[name] === undefined) params[name] = p.getAttribute('value') || '';
  }
  const attr = (n) => el.getAttribute(n) || undefined;
  return parseFragment(params, { width: attr('width'), height: attr('height') });
}

// A second copy (two fragments on a page) shares the list.
const pub = root.tazubutton?.menus ? root.tazubutton : (root.tazubutton = { menus: [] });
// In forced colours the canvas keeps its own colours: a system-coloured outline shows the focus.
const STYLE = '@media (forced-colors:active){.tazubutton>:focus-visible{outline:3px solid Highlight;outline-offset:-3px}}';
function start() {
  if (!pub.style) (doc.head || doc.documentElement).append((pub.style = Object.assign(doc.createElement('style'), { textContent: STYLE })));
  for (const el of [...doc.getElementsByTagName('applet')]) {
    if (el.getAttribute('code')?.trim().toLowerCase() !== 'tazubutton.class' || el.getAttribute('data-tazubutton')) continue;
    el.setAttribute('data-tazubutton', '1');
    try {
      const model = readApplet(el);
      model.warnings.forEach(warn);
      const base = (el.getAttribute('name') || el.getAttribute('title') || '').trim() || 'Menu';
      let label = base;
      for (let k = 2; pub.menus.some((m) => m.label === label); k++) label = base + ' ' + k;
      const menu = new Menu(el, model, label, pub.menus.length);
      pub.menus.push(menu);
      menu.load(() => menu.draw());
      // A narrower or wider container, or another zoom, draws the menu anew at its new size.
      if (root.ResizeObserver && el.parentElement) new ResizeObserver(() => menu.layout() && (menu.ready ? menu.draw() : menu.showLoading())).observe(menu.box.parentElement);
    } catch (e) {
      warn('a menu could not be drawn: ' + e?.message);
    }
  }
}
Object.assign(pub, api, { start });
start();
if (doc.readyState === 'loading') doc.addEventListener('DOMContentLoaded', start);
})(typeof window !== 'undefined' ? window : this);
