/*
 * tazubutton.js: draws the menus that Quellmark publishes as APPLET/PARAM fragments, for
 * browsers without Java. Every APPLET whose CODE is "tazubutton.class" is replaced by a canvas
 * painted by the designer preview's pixel rules, with one real link per button on top of it.
 * Plain JavaScript, no dependencies. Under node the pure functions are exported for tests.
 */
(function (root) {
  'use strict';

  // The designer shows the applet's font sizes at these point sizes (96 pixels per inch).
  const PREVIEW_POINTS = { 8: 4, 10: 6, 12: 8, 14: 10, 16: 12, 18: 14, 20: 16, 22: 18, 24: 20, 26: 22, 28: 24, 36: 26, 48: 36, 72: 48 };
  const FACES = ['"Times New Roman", "Liberation Serif", serif', '"Courier New", "Liberation Mono", monospace', 'Arial, "Liberation Sans", sans-serif'];
  const IMAGE_EXT = /\.(gif|GIF|jpg|JPG)$/;
  const MAX_SIZE = 10000;
  const MAX_BUTTONS = 99;
  const STATE_FIELDS = 29;
  const LEAD_FIELDS = 14;
  const HINT_DELAY_MS = 500;
  const IMAGE_TIMEOUT_MS = 15000;

  // ---- colour and pixel rules ------------------------------------------------------------

  function roundHalfEven(v) {
    const f = Math.floor(v);
    const d = v - f;
    if (d > 0.5) return f + 1;
    if (d < 0.5) return f;
    return f % 2 === 0 ? f : f + 1;
  }

  function clamp(v, lo, hi) {
    return v < lo ? lo : v > hi ? hi : v;
  }

  // Colours are [r, g, b] arrays.
  function getColor(c, amount) {
    return [clamp(c[0] + amount, 0, 255), clamp(c[1] + amount, 0, 255), clamp(c[2] + amount, 0, 255)];
  }

  function getIncrement(from, to, steps) {
    const d = to - from;
    return d !== 0 && steps !== 0 ? d / steps : d;
  }

  // The shade step of bump ring `ring`: the low 16 bits of the shading as a signed value times
  // the rings left, held to the 16-bit range.
  function bumpAmount(shading, width, ring) {
    const s16 = (shading << 16) >> 16;
    return clamp(s16 * (width - ring), -32768, 32767);
  }

  // A raster has the shape of ImageData: width, height and RGBA bytes.
  function createRaster(width, height, fill) {
    const r = { width: width, height: height, data: new Uint8ClampedArray(width * height * 4) };
    if (fill) fillRect(r, 0, 0, width, height, fill);
    return r;
  }

  // Fills x0 .. x1 - 1, y0 .. y1 - 1, clipped to the raster.
  function fillRect(r, x0, y0, x1, y1, c) {
    x0 = Math.max(x0, 0);
    y0 = Math.max(y0, 0);
    x1 = Math.min(x1, r.width);
    y1 = Math.min(y1, r.height);
    if (x1 <= x0 || y1 <= y0) return;
    const d = r.data;
    for (let y = y0; y < y1; y++) {
      let i = (y * r.width + x0) * 4;
      for (let x = x0; x < x1; x++, i += 4) {
        d[i] = c[0];
        d[i + 1] = c[1];
        d[i + 2] = c[2];
        d[i + 3] = 255;
      }
    }
  }

  // An axis-aligned line from A towards B: paints A, not B. Other lines are not used.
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

  function fadeBackground(r, start, end, width, height, inset) {
    const steps = width - 2 * inset;
    const inc = [0, 1, 2].map(function (k) { return getIncrement(start[k], end[k], steps); });
    if (width - inset - 1 < inset) return;
    const last = Math.min(width - inset - 1, r.width - 1);
    for (let x = Math.max(inset, 0); x <= last; x++) {
      const c = [0, 1, 2].map(function (k) { return clamp(roundHalfEven(x * inc[k]) + start[k], 0, 255); });
      line(r, x, inset, x, height - inset, c);
    }
  }

  // Border styles: 1 frame, 2 bevel, 3 bump; anything else, or a width of 0 or less, draws none.
  function drawBorder(r, b, width, height) {
    const bw = b.width;
    if (bw <= 0) return;
    // Rings further in than the bitmap is large draw nothing.
    const rings = Math.min(bw, Math.max(width, height) + 1);
    if (b.style === 1) {
      const a = getColor(b.color, b.raised ? 70 : -70);
      const s = getColor(b.color, b.raised ? -70 : 70);
      for (let i = 0; i <= rings; i++) frameRect(r, i, i, width - i, height - i, b.color);
      line(r, 0, 0, width, 0, a);
      line(r, 0, 1, 0, height, a);
      line(r, bw + 1, height - bw - 1, width - bw, height - bw - 1, a);
      line(r, width - bw - 1, height - bw - 1, width - bw - 1, bw - 1, a);
      line(r, 0, height - 1, width, height - 1, s);
      line(r, width - 1, height - 1, width - 1, 0, s);
      line(r, bw + 1, bw, width - bw - 1, bw, s);
      line(r, bw, bw, bw, height - bw - 1, s);
    } else if (b.style === 2 || b.style === 3) {
      for (let i = 0; i < rings; i++) {
        const amount = b.style === 3 ? bumpAmount(b.shading, bw, i) : 70;
        const light = getColor(b.color, amount);
        const dark = getColor(b.color, -amount);
        const a = b.raised ? light : dark;
        const s = b.raised ? dark : light;
        line(r, i, i, width - 1 - i, i, a);
        line(r, i, i, i, height - 1 - i, a);
        line(r, i, height - 1 - i, width - i, height - 1 - i, s);
        line(r, width - 1 - i, i, width - 1 - i, height - 1 - i, s);
      }
    }
  }

  function drawHighlight(r, c, width, height) {
    line(r, 0, 0, width - 1, 0, c);
    line(r, 0, 0, 0, height - 1, c);
    line(r, 0, height - 1, width, height - 1, c);
    line(r, width - 1, 0, width - 1, height - 1, c);
  }

  // Where a picture goes: a list of {x, y, w, h}; Tile gives one entry with tile set.
  function imagePlacement(style, width, height, iw, ih, inset, ix, iy) {
    if (!(iw > 0 && ih > 0)) return [];
    const half = function (v) { return (v / 2) | 0; };
    switch (style) {
      case 0: return [{ x: ix, y: iy, w: iw, h: ih }];
      case 1: return [{ x: half(width - iw), y: half(height - ih), w: iw, h: ih }];
      case 2: return [{ x: inset, y: half(height - ih), w: iw, h: ih }];
      case 3: return [{ x: width - inset - iw, y: half(height - ih), w: iw, h: ih }];
      case 4: return [{ x: 0, y: 0, w: iw, h: ih, tile: true }];
      case 5: return width > 0 && height > 0 ? [{ x: 0, y: 0, w: width, h: height }] : [];
      default: return [];
    }
  }

  // Background (under the picture) and border with highlight (over it), as two rasters; the
  // second is transparent where nothing is drawn. A transparent button's background comes from
  // the applet and is left to the caller.
  function paintLayers(o, width, height) {
    let under = null;
    if (!o.transparent) {
      if (o.fade) {
        // What a fresh paint cache holds where the gradient leaves the ring untouched.
        under = createRaster(width, height, [255, 255, 255]);
        fadeBackground(under, o.bkColor, o.fadeColor, width, height, o.border.width);
      } else {
        under = createRaster(width, height, o.bkColor);
      }
    }
    const over = createRaster(width, height);
    drawBorder(over, o.border, width, height);
    if (o.highlight) drawHighlight(over, o.highlight, width, height);
    return { under: under, over: over };
  }

  // ---- text --------------------------------------------------------------------------------

  // The text field: every line followed by " ~ ".
  function captionLines(field) {
    if (field.indexOf('~') < 0) return [field];
    const parts = field.split('~');
    const rest = parts.pop();
    const lines = parts.map(function (p, i) {
      if (i > 0 && p.charAt(0) === ' ') p = p.slice(1);
      if (p.charAt(p.length - 1) === ' ') p = p.slice(0, -1);
      return p;
    });
    if (rest.trim() !== '') lines.push(rest.replace(/^ /, ''));
    return lines;
  }

  function previewPixels(size) {
    const pt = PREVIEW_POINTS[size];
    return pt ? Math.round((pt * 96) / 72) : 0;
  }

  function fontCss(face, style, px) {
    return (style === 1 ? 'italic ' : '') + (style === 2 ? 'bold ' : '') + px + 'px ' + FACES[face];
  }

  // Breaks lines into rows no wider than `width` at blanks; a word wider than that stays whole.
  function wrapLines(lines, width, measure) {
    const rows = [];
    lines.forEach(function (ln) {
      const words = ln.split(' ');
      let row = words[0];
      for (let i = 1; i < words.length; i++) {
        const next = row + ' ' + words[i];
        if (measure(next) > width && row !== '') {
          rows.push(row);
          row = words[i];
        } else {
          row = next;
        }
      }
      rows.push(row);
    });
    return rows;
  }

  // Rows centred vertically as a block, each aligned (1 left, 2 centre, 3 right): {text, x, y}
  // with y the baseline.
  function layoutRows(rows, align, width, height, ascent, lineHeight, measure) {
    const top = (height - rows.length * lineHeight) / 2;
    return rows.map(function (text, i) {
      const w = measure(text);
      const x = align === 2 ? (width - w) / 2 : align === 3 ? width - w : 0;
      return { text: text, x: x, y: top + i * lineHeight + ascent, width: w };
    });
  }

  // ---- the PARAM contract ------------------------------------------------------------------

  function Reader(where, warnings) {
    this.where = where;
    this.warnings = warnings;
  }
  Reader.prototype.warn = function (field, value, what) {
    this.warnings.push(this.where + ': ' + field + ' "' + value + '" ' + what);
  };
  Reader.prototype.int = function (v, field, def, lo, hi) {
    if (v === undefined) {
      this.warnings.push(this.where + ': ' + field + ' is missing');
      return def;
    }
    const t = v.trim();
    if (!/^[-+]?\d{1,9}$/.test(t)) {
      this.warn(field, v, 'is not a number');
      return def;
    }
    const n = parseInt(t, 10);
    if (lo !== undefined && (n < lo || n > hi)) {
      this.warn(field, v, 'is outside ' + lo + '..' + hi);
      return clamp(n, lo, hi);
    }
    return n;
  };
  // A code whose unknown values are kept out: `def` stands in, as the preview keeps its setting.
  Reader.prototype.code = function (v, field, def, ok) {
    const n = this.int(v, field, def);
    if (!ok(n)) {
      this.warn(field, v, 'is not a known value');
      return def;
    }
    return n;
  };
  Reader.prototype.color = function (v, field, def) {
    if (v === undefined) {
      this.warnings.push(this.where + ': ' + field + ' is missing');
      return def;
    }
    const t = v.trim();
    if (!/^[0-9A-Fa-f]{6}$/.test(t)) {
      this.warn(field, v, 'is not an RRGGBB colour');
      return def;
    }
    return [parseInt(t.slice(0, 2), 16), parseInt(t.slice(2, 4), 16), parseInt(t.slice(4, 6), 16)];
  };
  Reader.prototype.flag = function (v, field, def) {
    if (v === undefined) {
      this.warnings.push(this.where + ': ' + field + ' is missing');
      return def;
    }
    return v.trim() === '1';
  };
  Reader.prototype.str = function (v, field) {
    if (v === undefined) {
      this.warnings.push(this.where + ': ' + field + ' is missing');
      return '';
    }
    return v.trim() === '' ? '' : v;
  };

  function inTable(n) {
    return PREVIEW_POINTS[n] !== undefined;
  }

  function parseApplet(attrs, general, border, warnings) {
    const rd = new Reader('applet', warnings);
    const g = general === undefined ? [] : general.split('|');
    if (general === undefined) warnings.push('applet: PARAM GENERAL is missing');
    // The loading message is not checked for "|": keep the fields around it in place.
    if (g.length > 12) g.splice(8, g.length - 11, g.slice(8, g.length - 3).join('|'));
    const b = border === undefined ? [] : border.split('|');
    if (border === undefined) warnings.push('applet: PARAM BORDER is missing');
    const bk = rd.color(g[2], 'background colour', [0, 0, 0]);
    const fadeTo = rd.color(g[11], 'gradient colour', bk);
    return {
      width: rd.int(attrs.width, 'WIDTH', 300, 0, MAX_SIZE),
      height: rd.int(attrs.height, 'HEIGHT', 200, 0, MAX_SIZE),
      count: rd.int(g[0], 'button count', -1, 0, MAX_BUTTONS),
      bkColor: bk,
      fadeColor: fadeTo,
      fade: fadeTo.join() !== bk.join(),
      imageName: g[3] === undefined ? '' : rd.str(g[3], 'image'),
      imageStyle: rd.int(g[4], 'image placement', 1),
      imageX: rd.int(g[5], 'image left', 0, -MAX_SIZE, MAX_SIZE),
      imageY: rd.int(g[6], 'image top', 0, -MAX_SIZE, MAX_SIZE),
      loadText: g[8] === undefined ? 'Loading...' : g[8],
      loadBkColor: rd.color(g[9], 'loading background', [0, 0, 0]),
      loadFontColor: rd.color(g[10], 'loading text colour', [255, 255, 255]),
      border: {
        width: rd.int(b[0], 'border width', 4, -1000, 1000),
        color: rd.color(b[1], 'border colour', [192, 192, 192]),
        style: rd.int(b[2], 'border style', 1),
        raised: b[3] === undefined ? true : b[3].trim() !== '1',
        shading: rd.int(b[4], 'border shading', 28),
      },
      transparent: false,
      highlight: null,
    };
  }

  function parseState(f, rd) {
    const bk = rd.color(f[4], 'background colour', [0, 0, 0]);
    const fadeTo = rd.color(f[23], 'gradient colour', bk);
    const hl = f[25] === undefined ? '0' : f[25].trim();
    return {
      border: {
        width: rd.int(f[0], 'border width', 2, -1000, 1000),
        style: rd.int(f[1], 'border style', 3),
        raised: f[2] === undefined ? false : f[2].trim() !== '1',
        shading: rd.int(f[3], 'border shading', 24),
        color: rd.color(f[5], 'border colour', [0, 0, 128]),
      },
      bkColor: bk,
      fadeColor: fadeTo,
      fade: fadeTo.join() !== bk.join(),
      imageName: rd.str(f[6], 'image'),
      imageStyle: rd.int(f[7], 'image placement', 2),
      imageX: rd.int(f[8], 'image left', 0, -MAX_SIZE, MAX_SIZE),
      imageY: rd.int(f[9], 'image top', 0, -MAX_SIZE, MAX_SIZE),
      lines: f[10] === undefined ? [] : captionLines(f[10]),
      // Unknown face, size, style or alignment keep the text layer's initial setting.
      fontName: rd.code(f[11], 'font', 2, function (n) { return n >= 0 && n <= 2; }),
      fontSize: rd.code(f[12], 'font size', 12, inTable),
      fontStyle: rd.code(f[13], 'font style', 0, function (n) { return n >= 0 && n <= 2; }),
      align: rd.code(f[14], 'alignment', 1, function (n) { return n >= 1 && n <= 3; }),
      shadow: rd.flag(f[17], 'shadow', false),
      fontColor: rd.color(f[18], 'text colour', [255, 255, 255]),
      shadowColor: rd.color(f[19], 'shadow colour', [255, 255, 0]),
      status: rd.str(f[20], 'status'),
      sound: rd.str(f[21], 'sound'),
      transparent: rd.flag(f[24], 'transparent', false),
      highlight: hl === '0' ? null : rd.color(hl, 'highlight colour', null),
    };
  }

  function parseButton(value, position, warnings) {
    const rd = new Reader('button ' + position, warnings);
    const f = value.split('|');
    if (f[f.length - 1] === '') f.pop();
    const want = LEAD_FIELDS + 3 * STATE_FIELDS;
    if (f.length !== want) rd.warnings.push(rd.where + ': ' + f.length + ' fields instead of ' + want);
    const button = {
      width: rd.int(f[0], 'width', 95, 0, MAX_SIZE),
      height: rd.int(f[1], 'height', 30, 0, MAX_SIZE),
      left: rd.int(f[2], 'left', 0, -MAX_SIZE, MAX_SIZE),
      top: rd.int(f[3], 'top', 0, -MAX_SIZE, MAX_SIZE),
      hint: {
        text: rd.str(f[4], 'tool-tip'),
        font: rd.code(f[5], 'tool-tip font', 2, function (n) { return n >= 0 && n <= 2; }),
        size: rd.code(f[6], 'tool-tip size', 12, inTable),
        style: rd.code(f[7], 'tool-tip style', 0, function (n) { return n >= 0 && n <= 2; }),
        bkColor: rd.color(f[8], 'tool-tip background', [255, 255, 128]),
        borderColor: rd.color(f[9], 'tool-tip border', [0, 0, 0]),
        textColor: rd.color(f[10], 'tool-tip text colour', [0, 0, 0]),
      },
      link: rd.str(f[11], 'link').trim(),
      frame: rd.str(f[12], 'frame').trim(),
      states: [],
    };
    for (let s = 0; s < 3; s++) {
      const start = LEAD_FIELDS + s * STATE_FIELDS;
      if (f.length <= start && s > 0) {
        // A cut-off line: the missing states look like the one before.
        button.states.push(button.states[s - 1]);
        continue;
      }
      const srd = new Reader(rd.where + ' state ' + (s + 1), warnings);
      button.states.push(parseState(f.slice(start, start + STATE_FIELDS), srd));
    }
    return button;
  }

  // params: PARAM values by upper-case name; attrs: {width, height} of the APPLET tag.
  function parseFragment(params, attrs) {
    const warnings = [];
    const applet = parseApplet(attrs || {}, params.GENERAL, params.BORDER, warnings);
    const buttons = [];
    let count = applet.count;
    if (count < 0) {
      count = 0;
      while (count < MAX_BUTTONS && params[String(count)] !== undefined) count++;
    }
    for (let p = 0; p < count; p++) {
      const value = params[String(p)];
      if (value === undefined) {
        warnings.push('button ' + p + ': PARAM "' + p + '" is missing');
        continue;
      }
      buttons.push(parseButton(value, p, warnings));
    }
    if (params[String(count)] !== undefined) warnings.push('buttons after the first ' + count + ' are ignored');
    return { applet: applet, buttons: buttons, warnings: warnings };
  }

  // ---- .au sound -----------------------------------------------------------------------------

  function ulaw(u) {
    u = ~u & 0xff;
    let t = ((u & 0x0f) << 3) + 0x84;
    t <<= (u & 0x70) >> 4;
    return (u & 0x80 ? 0x84 - t : t - 0x84) / 32768;
  }

  function alaw(a) {
    a ^= 0x55;
    let t = (a & 0x0f) << 4;
    const seg = (a & 0x70) >> 4;
    t = seg === 0 ? t + 8 : seg === 1 ? t + 0x108 : (t + 0x108) << (seg - 1);
    return (a & 0x80 ? t : -t) / 32768;
  }

  // Decodes a Sun/NeXT .au file: {rate, channels: [Float32Array...]}, or null when it is not one.
  function parseAu(buffer) {
    if (buffer.byteLength < 24) return null;
    const v = new DataView(buffer);
    if (v.getUint32(0) !== 0x2e736e64) return null;
    const offset = v.getUint32(4);
    let size = v.getUint32(8);
    const enc = v.getUint32(12);
    const rate = v.getUint32(16);
    const nch = v.getUint32(20);
    const widths = { 1: 1, 2: 1, 3: 2, 4: 3, 5: 4, 6: 4, 7: 8, 27: 1 };
    const bytes = widths[enc];
    if (!bytes || nch < 1 || nch > 8 || rate < 1 || offset < 24 || offset > buffer.byteLength) return null;
    if (size === 0xffffffff || offset + size > buffer.byteLength) size = buffer.byteLength - offset;
    const frames = Math.floor(size / (bytes * nch));
    const channels = [];
    for (let c = 0; c < nch; c++) channels.push(new Float32Array(frames));
    let p = offset;
    for (let i = 0; i < frames; i++) {
      for (let c = 0; c < nch; c++, p += bytes) {
        let s;
        switch (enc) {
          case 1: s = ulaw(v.getUint8(p)); break;
          case 27: s = alaw(v.getUint8(p)); break;
          case 2: s = v.getInt8(p) / 128; break;
          case 3: s = v.getInt16(p) / 32768; break;
          case 4: s = ((v.getInt8(p) << 16) | (v.getUint8(p + 1) << 8) | v.getUint8(p + 2)) / 8388608; break;
          case 5: s = v.getInt32(p) / 2147483648; break;
          case 6: s = v.getFloat32(p); break;
          default: s = v.getFloat64(p);
        }
        channels[c][i] = s;
      }
    }
    return { rate: rate, channels: channels };
  }

  const api = {
    PREVIEW_POINTS: PREVIEW_POINTS,
    roundHalfEven: roundHalfEven,
    getColor: getColor,
    getIncrement: getIncrement,
    bumpAmount: bumpAmount,
    createRaster: createRaster,
    fillRect: fillRect,
    line: line,
    frameRect: frameRect,
    fadeBackground: fadeBackground,
    drawBorder: drawBorder,
    drawHighlight: drawHighlight,
    imagePlacement: imagePlacement,
    paintLayers: paintLayers,
    captionLines: captionLines,
    previewPixels: previewPixels,
    fontCss: fontCss,
    wrapLines: wrapLines,
    layoutRows: layoutRows,
    parseFragment: parseFragment,
    parseButton: parseButton,
    parseAu: parseAu,
  };

  if (typeof module === 'object' && module.exports) {
    module.exports = api;
    return;
  }
  if (typeof document === 'undefined') return;

  // ---- the page ------------------------------------------------------------------------------

  const doc = document;
  function warn(msg) {
    if (root.console) console.warn('tazubutton: ' + msg);
  }
  function css(c) {
    return 'rgb(' + c[0] + ',' + c[1] + ',' + c[2] + ')';
  }
  function canvas(w, h) {
    const c = doc.createElement('canvas');
    c.width = w;
    c.height = h;
    return c;
  }

  let audio = null;
  function audioContext() {
    const AC = root.AudioContext || root.webkitAudioContext;
    if (!audio && AC) {
      try {
        audio = new AC();
      } catch (e) {
        audio = null;
      }
    }
    return audio;
  }
  const sounds = Object.create(null);
  function loadSound(name) {
    if (!sounds[name]) {
      sounds[name] = fetch(name)
        .then(function (res) {
          if (!res.ok) throw new Error('HTTP ' + res.status);
          return res.arrayBuffer();
        })
        .catch(function (e) {
          warn('sound "' + name + '" did not load (' + e.message + ')');
          return null;
        });
    }
    return sounds[name];
  }
  function playSound(name) {
    if (!name) return;
    loadSound(name).then(function (data) {
      const ctx = audio;
      if (!data || !ctx) return;
      if (ctx.state === 'suspended') ctx.resume().catch(function () {});
      const au = parseAu(data);
      const ready = au
        ? Promise.resolve(au)
        : ctx.decodeAudioData(data.slice(0)).then(function (b) { return b; });
      ready
        .then(function (s) {
          let buf = s;
          if (au) {
            buf = ctx.createBuffer(au.channels.length, Math.max(au.channels[0].length, 1), au.rate);
            au.channels.forEach(function (ch, i) { buf.copyToChannel(ch, i); });
          }
          const src = ctx.createBufferSource();
          src.buffer = buf;
          src.connect(ctx.destination);
          src.start();
        })
        .catch(function () {
          warn('sound "' + name + '" is not a playable .au file');
        });
    });
  }

  function loadImage(name, onDone) {
    if (!name) return onDone(null);
    if (!IMAGE_EXT.test(name)) {
      warn('image "' + name + '" is not a .gif or .jpg file and is not shown');
      return onDone(null);
    }
    const img = new Image();
    img.onload = function () { onDone(img.naturalWidth > 0 ? img : null); };
    img.onerror = function () {
      warn('image "' + name + '" did not load');
      onDone(null);
    };
    img.src = name;
  }

  function Menu(el, model) {
    this.el = el;
    this.model = model;
    this.images = Object.create(null);
    this.cache = [];
    this.boxes = [];
    this.active = -1;
    this.hover = -1;
    this.pressed = -1;
    this.focused = -1;
  }

  Menu.prototype.build = function () {
    const a = this.model.applet;
    const box = (this.box = doc.createElement('span'));
    box.className = 'tazubutton';
    box.style.cssText = 'position:relative;display:inline-block;vertical-align:bottom;line-height:0;width:' + a.width + 'px;height:' + a.height + 'px';
    this.canvas = canvas(a.width, a.height);
    this.canvas.style.display = 'block';
    this.canvas.setAttribute('aria-hidden', 'true');
    box.appendChild(this.canvas);
    this.tip = doc.createElement('span');
    this.tip.setAttribute('role', 'tooltip');
    this.tip.style.cssText = 'position:absolute;display:none;z-index:1;white-space:pre;line-height:normal;padding:1px 3px;border:1px solid;pointer-events:none';
    this.links = this.model.buttons.map(this.makeLink, this);
    box.appendChild(this.tip);
    this.el.parentNode.insertBefore(box, this.el);
    this.el.style.display = 'none';
    this.showLoading();
  };

  Menu.prototype.makeLink = function (b, i) {
    const self = this;
    const el = doc.createElement('a');
    el.style.cssText = 'position:absolute;display:block;cursor:pointer;-webkit-tap-highlight-color:transparent;left:' + b.left + 'px;top:' + b.top + 'px;width:' + b.width + 'px;height:' + b.height + 'px';
    if (b.link) el.href = b.link;
    else {
      el.tabIndex = 0;
      el.setAttribute('role', 'link');
    }
    if (b.frame && b.frame.toLowerCase() !== '_self') el.target = b.frame;
    const label = b.states[0].lines.join(' ').trim();
    el.setAttribute('aria-label', label || b.link || 'button ' + (i + 1));
    const status = b.states[1].status;
    if (status) el.setAttribute('aria-description', status);
    const set = function (key, v) {
      self[key] = v;
      self.update();
    };
    el.addEventListener('pointerenter', function (e) {
      set('hover', i);
      self.armTip(i, e);
    });
    el.addEventListener('pointermove', function (e) { self.armTip(i, e); });
    el.addEventListener('pointerleave', function () {
      self.hideTip();
      if (self.pressed === i) self.pressed = -1;
      if (self.hover === i) set('hover', -1);
    });
    el.addEventListener('pointerdown', function (e) {
      if (e.button !== 0) return;
      audioContext();
      self.hideTip();
      set('pressed', i);
    });
    el.addEventListener('pointerup', function () { if (self.pressed === i) set('pressed', -1); });
    el.addEventListener('focus', function () {
      // Keyboard focus shows state 2; the focus a mouse press leaves behind does not.
      let visible = true;
      try {
        visible = el.matches(':focus-visible');
      } catch (e) {}
      if (visible) set('focused', i);
    });
    el.addEventListener('blur', function () {
      if (self.focused === i) self.focused = -1;
      if (self.pressed === i) self.pressed = -1;
      self.update();
    });
    el.addEventListener('keydown', function (e) {
      if (e.key !== 'Enter') return;
      audioContext();
      set('pressed', i);
      if (!b.link) el.click();
    });
    el.addEventListener('keyup', function (e) { if (e.key === 'Enter' && self.pressed === i) set('pressed', -1); });
    el.addEventListener('click', function () { playSound(b.states[2].sound); });
    this.box.appendChild(el);
    return el;
  };

  Menu.prototype.showLoading = function () {
    const a = this.model.applet;
    const ctx = this.canvas.getContext('2d');
    ctx.fillStyle = css(a.loadBkColor);
    ctx.fillRect(0, 0, a.width, a.height);
    ctx.fillStyle = css(a.loadFontColor);
    ctx.font = '12px ' + FACES[2];
    ctx.textAlign = 'center';
    ctx.textBaseline = 'middle';
    ctx.fillText(a.loadText.trim(), a.width / 2, a.height / 2);
  };

  Menu.prototype.load = function (done) {
    const self = this;
    const names = [this.model.applet.imageName];
    this.model.buttons.forEach(function (b) {
      b.states.forEach(function (s) {
        if (!s.transparent) names.push(s.imageName);
      });
    });
    const wanted = names.filter(function (n, i) { return n && names.indexOf(n) === i; });
    let left = wanted.length;
    let finished = false;
    const finish = function () {
      if (!finished) {
        finished = true;
        done();
      }
    };
    if (!left) return finish();
    const timer = setTimeout(function () {
      warn('images still loading after ' + IMAGE_TIMEOUT_MS / 1000 + ' s; drawing without them');
      finish();
    }, IMAGE_TIMEOUT_MS);
    wanted.forEach(function (n) {
      loadImage(n, function (img) {
        if (finished) return;
        self.images[n] = img;
        if (--left === 0) {
          clearTimeout(timer);
          finish();
        }
      });
    });
  };

  // Background, picture, border and highlight of one object into a new canvas.
  Menu.prototype.paintObject = function (o, w, h, backdrop) {
    const c = canvas(w, h);
    if (!w || !h) return c;
    const ctx = c.getContext('2d');
    const layers = paintLayers(o, w, h);
    if (layers.under) ctx.putImageData(new ImageData(layers.under.data, w, h), 0, 0);
    else if (backdrop) ctx.drawImage(this.appletCanvas, -backdrop.left, -backdrop.top);
    const img = o.transparent ? null : this.images[o.imageName];
    if (img) {
      ctx.imageSmoothingEnabled = false;
      imagePlacement(o.imageStyle, w, h, img.naturalWidth, img.naturalHeight, o.border.width, o.imageX, o.imageY).forEach(function (p) {
        if (p.tile) {
          ctx.fillStyle = ctx.createPattern(img, 'repeat');
          ctx.fillRect(0, 0, w, h);
        } else ctx.drawImage(img, p.x, p.y, p.w, p.h);
      });
    }
    const over = canvas(w, h);
    over.getContext('2d').putImageData(new ImageData(layers.over.data, w, h), 0, 0);
    ctx.drawImage(over, 0, 0);
    return c;
  };

  Menu.prototype.paintText = function (ctx, s, w, h) {
    const boxes = [];
    if (!s.lines.length) return boxes;
    ctx.save();
    ctx.beginPath();
    ctx.rect(0, 0, w, h);
    ctx.clip();
    ctx.font = fontCss(s.fontName, s.fontStyle, previewPixels(s.fontSize));
    ctx.textBaseline = 'alphabetic';
    ctx.textAlign = 'left';
    const m = ctx.measureText('Mg');
    const ascent = Math.round(m.fontBoundingBoxAscent);
    const lineHeight = ascent + Math.round(m.fontBoundingBoxDescent);
    const measure = function (t) { return ctx.measureText(t).width; };
    const rows = layoutRows(wrapLines(s.lines, w, measure), s.align, w, h, ascent, lineHeight, measure);
    const passes = s.shadow ? [[s.shadowColor, -1], [s.fontColor, 0]] : [[s.fontColor, 0]];
    passes.forEach(function (pass) {
      ctx.fillStyle = css(pass[0]);
      rows.forEach(function (r) {
        ctx.fillText(r.text, r.x + pass[1], r.y + pass[1]);
        const tm = ctx.measureText(r.text);
        boxes.push({ x0: r.x + pass[1] - tm.actualBoundingBoxLeft, y0: r.y + pass[1] - tm.actualBoundingBoxAscent, x1: r.x + pass[1] + tm.actualBoundingBoxRight, y1: r.y + pass[1] + tm.actualBoundingBoxDescent });
      });
    });
    ctx.restore();
    return boxes;
  };

  Menu.prototype.stateCanvas = function (i, s) {
    const key = i * 3 + s;
    if (!this.cache[key]) {
      const b = this.model.buttons[i];
      const st = b.states[s];
      const c = this.paintObject(st, b.width, b.height, b);
      if (b.width && b.height) this.boxes[key] = this.paintText(c.getContext('2d'), st, b.width, b.height);
      this.cache[key] = c;
    }
    return this.cache[key];
  };

  Menu.prototype.stateOf = function (i) {
    if (this.pressed === i) return 2;
    return this.hover === i || this.focused === i ? 1 : 0;
  };

  Menu.prototype.draw = function () {
    const a = this.model.applet;
    const t0 = root.performance ? performance.now() : 0;
    this.appletCanvas = this.paintObject(a, a.width, a.height, null);
    this.states = this.model.buttons.map(function () { return 0; });
    this.compose();
    this.drawTime = root.performance ? performance.now() - t0 : 0;
    this.ready = true;
    this.box.setAttribute('data-ready', '1');
  };

  Menu.prototype.compose = function () {
    const ctx = this.canvas.getContext('2d');
    if (!this.model.applet.width || !this.model.applet.height) return;
    ctx.drawImage(this.appletCanvas, 0, 0);
    const self = this;
    this.model.buttons.forEach(function (b, i) {
      if (b.width && b.height) ctx.drawImage(self.stateCanvas(i, self.states[i]), b.left, b.top);
    });
  };

  Menu.prototype.update = function () {
    if (!this.ready) return;
    let changed = false;
    for (let i = 0; i < this.states.length; i++) {
      const s = this.stateOf(i);
      if (s !== this.states[i]) {
        if (s === 1 && this.states[i] === 0) playSound(this.model.buttons[i].states[1].sound);
        this.states[i] = s;
        changed = true;
      }
    }
    if (changed) this.compose();
  };

  Menu.prototype.armTip = function (i, e) {
    const self = this;
    const h = this.model.buttons[i].hint;
    clearTimeout(this.tipTimer);
    if (this.tipFor !== undefined && this.tipFor !== i) this.hideTip();
    if (!h.text || this.pressed === i || this.tip.style.display !== 'none') return;
    const r = this.box.getBoundingClientRect();
    const x = e.clientX - r.left;
    const y = e.clientY - r.top;
    this.tipTimer = setTimeout(function () {
      const t = self.tip;
      t.textContent = h.text;
      t.style.font = fontCss(h.font, h.style, previewPixels(h.size));
      t.style.color = css(h.textColor);
      t.style.background = css(h.bkColor);
      t.style.borderColor = css(h.borderColor);
      t.style.left = x + 'px';
      t.style.top = y + 20 + 'px';
      t.style.display = 'block';
      self.tipFor = i;
    }, HINT_DELAY_MS);
  };

  Menu.prototype.hideTip = function () {
    clearTimeout(this.tipTimer);
    this.tip.style.display = 'none';
    this.tipFor = undefined;
  };

  Menu.prototype.glyphBoxes = function (i, s) {
    this.stateCanvas(i, s);
    return this.boxes[i * 3 + s] || [];
  };

  function readApplet(el) {
    const params = Object.create(null);
    const list = el.getElementsByTagName('param');
    for (let k = 0; k < list.length; k++) {
      const name = (list[k].getAttribute('name') || '').trim().toUpperCase();
      if (name && params[name] === undefined) params[name] = list[k].getAttribute('value') || '';
    }
    return parseFragment(params, { width: el.getAttribute('width') || undefined, height: el.getAttribute('height') || undefined });
  }

  function start() {
    const applets = doc.getElementsByTagName('applet');
    const todo = [];
    for (let k = 0; k < applets.length; k++) {
      const el = applets[k];
      if ((el.getAttribute('code') || '').trim().toLowerCase() !== 'tazubutton.class') continue;
      if (el.getAttribute('data-tazubutton')) continue;
      el.setAttribute('data-tazubutton', '1');
      todo.push(el);
    }
    todo.forEach(function (el) {
      try {
        const model = readApplet(el);
        model.warnings.forEach(warn);
        const menu = new Menu(el, model);
        menu.build();
        menus.push(menu);
        menu.load(function () { menu.draw(); });
      } catch (e) {
        warn('a menu could not be drawn: ' + (e && e.message));
      }
    });
  }

  // Loaded twice (two fragments on one page), the second copy shares the first one's list.
  const pub = root.tazubutton && root.tazubutton.menus ? root.tazubutton : (root.tazubutton = { menus: [] });
  Object.assign(pub, api, { start: start });
  const menus = pub.menus;
  start();
  if (doc.readyState === 'loading') doc.addEventListener('DOMContentLoaded', start);
})(typeof window !== 'undefined' ? window : this);
