// Unit tests of the menu script's pure parts: PARAM parsing, pixel rules, text layout, .au decoding.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const tb = require(path.join(__dirname, '..', '..', 'data', 'tazubutton.js'));

const grey = (v) => [v, v, v];
function pixel(r, x, y) {
  const i = (y * r.width + x) * 4;
  return [r.data[i], r.data[i + 1], r.data[i + 2], r.data[i + 3]];
}
// Checks rows of [x, y, [r, g, b] or null for untouched].
function expectPixels(r, rows) {
  for (const [x, y, c] of rows) {
    const p = pixel(r, x, y);
    if (c === null) assert.equal(p[3], 0, `pixel (${x}, ${y}) should be untouched, is ${p}`);
    else assert.deepEqual(p, [...c, 255], `pixel (${x}, ${y})`);
  }
}

test('rounding sends exact halves to the even neighbour', () => {
  const cases = [[0.5, 0], [1.5, 2], [2.5, 2], [-0.5, 0], [-1.5, -2], [2.4999, 2], [2.5001, 3], [3, 3]];
  for (const [v, want] of cases) assert.equal(tb.roundHalfEven(v), want, `round(${v})`);
});

test('getColor shifts every channel with saturation', () => {
  const cases = [
    [[0, 0, 128], 70, [70, 70, 198]],
    [[0, 0, 128], -70, [0, 0, 58]],
    [[12, 200, 255], -32768, [0, 0, 0]],
    [[12, 200, 255], 32767, [255, 255, 255]],
    [[1, 2, 3], 0, [1, 2, 3]],
  ];
  for (const [c, amount, want] of cases) assert.deepEqual(tb.getColor(c, amount), want);
});

test('getIncrement divides, or returns the difference for zero steps', () => {
  assert.equal(tb.getIncrement(0, 255, 96), 255 / 96);
  assert.equal(tb.getIncrement(10, 10, 50), 0);
  assert.equal(tb.getIncrement(200, 100, 0), -100);
});

test('bump amounts use the low 16 bits of the shading and saturate', () => {
  assert.equal(tb.bumpAmount(28, 3, 0), 84);
  assert.equal(tb.bumpAmount(65536 + 5, 2, 0), 10);
  assert.equal(tb.bumpAmount(1000, 1000, 0), 32767);
  assert.equal(tb.bumpAmount(-1000, 1000, 0), -32768);
});

test.describe('fadeBackground', () => {
  function column(r, x, y = 5) {
    return pixel(r, x, y)[0];
  }
  test('black to white without inset reaches 252 in the last column', () => {
    const r = tb.createRaster(100, 10);
    tb.fadeBackground(r, grey(0), grey(255), 100, 10, 0);
    const want = { 0: 0, 1: 3, 2: 5, 49: 125, 50: 127, 51: 130, 98: 250, 99: 252 };
    for (const [x, v] of Object.entries(want)) assert.equal(column(r, +x), v, `column ${x}`);
  });
  test('an inset leaves the ring untouched and clamps past the end colour', () => {
    const r = tb.createRaster(100, 10);
    tb.fadeBackground(r, grey(0), grey(255), 100, 10, 2);
    const want = { 2: 5, 3: 8, 50: 133, 96: 255, 97: 255 };
    for (const [x, v] of Object.entries(want)) assert.equal(column(r, +x), v, `column ${x}`);
    expectPixels(r, [[0, 5, null], [1, 5, null], [98, 5, null], [99, 5, null], [50, 0, null], [50, 1, null], [50, 8, null], [50, 9, null]]);
    expectPixels(r, [[50, 2, grey(133)], [50, 7, grey(133)]]);
  });
  test('half steps round to even', () => {
    const r = tb.createRaster(100, 1);
    tb.fadeBackground(r, [10, 0, 0], [60, 0, 0], 100, 1, 0);
    const got = [0, 1, 2, 3, 4, 5, 6, 7].map((x) => column(r, x, 0) - 10);
    assert.deepEqual(got, [0, 0, 1, 2, 2, 2, 3, 4]);
  });
  test('too narrow for its inset draws nothing', () => {
    const r = tb.createRaster(4, 4);
    tb.fadeBackground(r, grey(0), grey(255), 4, 4, 2);
    assert.ok(r.data.every((b) => b === 0));
  });
});

test.describe('borders', () => {
  const W = 20;
  const H = 10;
  function border(style, raised, width, color, shading = 0) {
    const r = tb.createRaster(W, H);
    tb.drawBorder(r, { style, raised, width, color, shading }, W, H);
    return r;
  }
  test('raised frame of width 1', () => {
    const r = border(1, true, 1, grey(128));
    expectPixels(r, [
      [5, 0, grey(198)], [0, 5, grey(198)], [W - 1, 0, grey(198)], [0, H - 1, grey(58)],
      [5, H - 1, grey(58)], [W - 1, 5, grey(58)],
      [5, 1, grey(58)], [1, 5, grey(58)], [1, 1, grey(58)],
      [5, H - 2, grey(198)], [W - 2, 5, grey(198)], [W - 2, 1, grey(198)], [W - 2, H - 2, grey(198)],
      [1, H - 2, grey(128)], [5, 5, null],
    ]);
  });
  test('raised frame on white clamps the light shade', () => {
    const r = border(1, true, 2, grey(255));
    expectPixels(r, [[5, 0, grey(255)], [5, H - 1, grey(185)], [5, 1, grey(255)], [5, 2, grey(185)], [5, 3, null]]);
  });
  test('raised bump shades ring by ring', () => {
    const r = border(3, true, 3, grey(128), 28);
    expectPixels(r, [
      [5, 0, grey(212)], [5, 1, grey(184)], [5, 2, grey(156)], [0, 5, grey(212)],
      [5, H - 1, grey(44)], [5, H - 2, grey(72)], [5, H - 3, grey(100)], [W - 1, 5, grey(44)],
      [W - 1, 0, grey(44)], [0, H - 1, grey(44)], [5, 3, null],
    ]);
  });
  test('lowered bevel swaps the raised bevel shades', () => {
    const up = border(2, true, 2, grey(100));
    const down = border(2, false, 2, grey(100));
    expectPixels(up, [[5, 1, grey(170)], [5, H - 2, grey(30)]]);
    expectPixels(down, [[5, 1, grey(30)], [5, H - 2, grey(170)]]);
  });
  test('no border for width 0 or an unknown style', () => {
    for (const [style, width] of [[1, 0], [3, 0], [0, 3], [4, 3], [2, -1]]) {
      assert.ok(border(style, true, width, grey(128), 5).data.every((b) => b === 0), `style ${style} width ${width}`);
    }
  });
  test('a border wider than the object stays inside it', () => {
    const r = tb.createRaster(3, 3);
    tb.drawBorder(r, { style: 1, raised: true, width: 1000, color: grey(128), shading: 0 }, 3, 3);
    tb.drawBorder(r, { style: 3, raised: true, width: 30000, color: grey(128), shading: 1000 }, 3, 3);
    assert.equal(r.data.length, 36);
  });
  test('the highlight box covers the whole outline', () => {
    const r = tb.createRaster(W, H);
    tb.drawHighlight(r, [255, 0, 0], W, H);
    for (let x = 0; x < W; x++) expectPixels(r, [[x, 0, [255, 0, 0]], [x, H - 1, [255, 0, 0]]]);
    for (let y = 0; y < H; y++) expectPixels(r, [[0, y, [255, 0, 0]], [W - 1, y, [255, 0, 0]]]);
    expectPixels(r, [[1, 1, null]]);
  });
});

test('a default button: gradient inside over white, lowered bump around', () => {
  const o = {
    transparent: false, fade: true, bkColor: [0, 0, 0], fadeColor: [0, 0, 128], highlight: null,
    border: { style: 3, raised: false, width: 2, color: [0, 0, 128], shading: 24 },
  };
  const under = tb.createRaster(95, 30);
  const over = tb.createRaster(95, 30);
  tb.paintUnder(under, o);
  tb.paintOver(over, o);
  // steps 91, increment 128/91: column 2 is round(2.813) = 3, column 92 round(129.4) = 129.
  expectPixels(under, [[2, 2, [0, 0, 3]], [92, 27, [0, 0, 129]], [0, 0, [255, 255, 255]]]);
  expectPixels(over, [[5, 0, [0, 0, 80]], [5, 1, [0, 0, 104]], [5, 29, [48, 48, 176]], [5, 28, [24, 24, 152]], [5, 5, null]]);
});

test('image placement', () => {
  const cases = [
    [1, 300, 200, 151, 51, 0, { x: 74, y: 74 }],
    [1, 300, 200, 301, 201, 0, { x: 0, y: 0 }],
    [1, 300, 200, 302, 202, 0, { x: -1, y: -1 }],
    [2, 300, 200, 100, 50, 4, { x: 4, y: 75 }],
    [3, 300, 200, 100, 50, 4, { x: 196, y: 75 }],
    [0, 300, 200, 100, 50, 4, { x: -7, y: 9 }],
    [5, 300, 200, 100, 50, 4, { x: 0, y: 0, w: 300, h: 200 }],
  ];
  for (const [style, w, h, iw, ih, inset, want] of cases) {
    const [p] = tb.imagePlacement(style, w, h, iw, ih, inset, -7, 9);
    for (const k of Object.keys(want)) assert.equal(p[k], want[k], `style ${style} ${k}`);
  }
  assert.equal(tb.imagePlacement(4, 300, 200, 100, 100, 0, 0, 0)[0].tile, true);
  assert.deepEqual(tb.imagePlacement(9, 300, 200, 100, 100, 0, 0, 0), []);
  assert.deepEqual(tb.imagePlacement(1, 300, 200, 0, 100, 0, 0, 0), []);
});

test('caption lines', () => {
  const cases = [
    ['Home ~ ', ['Home']],
    ['Our ~ Products ~ ', ['Our', 'Products']],
    ['Home ~  ~ ', ['Home', '']],
    ['  ~ ', [' ']],
    [' two  blanks  ~ ', [' two  blanks ']],
    ['Hand~made', ['Hand', 'made']],
    ['No tilde', ['No tilde']],
  ];
  for (const [field, want] of cases) assert.deepEqual(tb.captionLines(field), want, JSON.stringify(field));
});

test('preview font sizes and faces', () => {
  const cases = [[14, 13], [8, 5], [12, 11], [24, 27], [72, 64], [13, 0]];
  for (const [size, px] of cases) assert.equal(tb.previewPixels(size), px, `size ${size}`);
  assert.match(tb.fontCss(0, 2, 13), /^bold 13px "Times New Roman"/);
  assert.match(tb.fontCss(1, 1, 8), /^italic 8px "Courier New"/);
});

test('text wraps at blanks and is centred as a block', () => {
  const measure = (t) => t.length * 10;
  assert.deepEqual(tb.wrapLines(['one two three', 'x'], 75, measure), ['one two', 'three', 'x']);
  assert.deepEqual(tb.wrapLines(['unbreakableword'], 50, measure), ['unbreakableword']);
  const rows = tb.layoutRows(['ab', 'abcd'], 2, 100, 30, 10, 12, measure);
  assert.deepEqual(rows.map((r) => [r.x, r.y]), [[40, 13], [30, 25]]);
  assert.equal(tb.layoutRows(['ab'], 3, 100, 30, 10, 12, measure)[0].x, 80);
  assert.equal(tb.layoutRows(['ab'], 1, 100, 30, 10, 12, measure)[0].x, 0);
  // Whole pixels, halves upwards, as the designer places them.
  assert.deepEqual(tb.layoutRows(['abc'], 2, 95, 31, 10, 12, measure).map((r) => [r.x, r.y]), [[33, 19]]);
  assert.equal(tb.layoutRows(['ab'], 3, 100, 30, 10, 12, (t) => t.length * 10.4)[0].x, 79);
  // A block taller than the button overhangs it equally above and below.
  assert.deepEqual(tb.layoutRows(['1', '2', '3', '4'], 2, 95, 30, 12, 15, measure).map((r) => r.y), [-3, 12, 27, 42]);
  // Only blanks break a row.
  assert.deepEqual(tb.wrapLines(['hand-made/home-grown goods'], 60, measure), ['hand-made/home-grown', 'goods']);
  assert.deepEqual(tb.wrapLines(['  two blanks'], 200, measure), ['  two blanks']);
});

const NEW_BUTTON =
  '95|30|5|5| |2|12|0|FFFF80|000000|000000| | |0|2|3|1|24|000000|000080| |2|0|0|Button 1 ~ |2|14|0|2|0|0|0|FFFFFF|FFFF00| | |1|000080|0|0|0|0|0|2|3|1|24|000000|000080| |2|0|0|Button 1 ~ |2|14|0|2|0|0|0|FFFF00|FFFF00| | |1|000080|0|0|0|0|0|2|3|1|24|000000|000080| |2|0|0|Button 1 ~ |2|14|0|2|0|0|0|FFFFFF|FFFF00| | |1|000080|0|0|0|0|0|';

test.describe('parseFragment', () => {
  const base = { GENERAL: '1|10|000000| |1|0|0|1000|Loading...|000000|FFFFFF|000000', BORDER: '4|C0C0C0|1|0|28', 0: NEW_BUTTON };

  test('reads the fragment of a new document without warnings', () => {
    const m = tb.parseFragment(base, { width: '130', height: '110' });
    assert.deepEqual(m.warnings, []);
    assert.equal(m.applet.width, 130);
    assert.equal(m.applet.fade, false);
    assert.deepEqual(m.applet.border, { width: 4, color: [192, 192, 192], style: 1, raised: true, shading: 28 });
    assert.equal(m.buttons.length, 1);
    const b = m.buttons[0];
    assert.deepEqual([b.width, b.height, b.left, b.top, b.link, b.frame, b.hint.text], [95, 30, 5, 5, '', '', '']);
    assert.deepEqual(b.hint.bkColor, [255, 255, 128]);
    const s2 = b.states[1];
    assert.deepEqual(s2.border, { width: 2, style: 3, raised: false, shading: 24, color: [0, 0, 128] });
    assert.equal(s2.fade, true);
    assert.deepEqual(s2.lines, ['Button 1']);
    assert.deepEqual(s2.fontColor, [255, 255, 0]);
    assert.deepEqual([s2.fontName, s2.fontSize, s2.fontStyle, s2.align, s2.shadow, s2.transparent, s2.highlight], [2, 14, 0, 2, false, false, null]);
    assert.equal(s2.sound, '');
  });

  test('reads highlight, shadow, transparency, link and frame', () => {
    const f = NEW_BUTTON.split('|');
    f[11] = 'next.html';
    f[12] = '_blank';
    f[4] = 'Go there';
    const s3 = 14 + 2 * 29;
    f[s3 + 25] = '00FF00';
    f[s3 + 17] = '1';
    f[s3 + 24] = '1';
    f[s3 + 2] = '0';
    f[s3 + 21] = 'click.au';
    const b = tb.parseFragment({ ...base, 0: f.join('|') }, { width: '130', height: '110' }).buttons[0];
    assert.deepEqual([b.link, b.frame, b.hint.text], ['next.html', '_blank', 'Go there']);
    const s = b.states[2];
    assert.deepEqual([s.highlight, s.shadow, s.transparent, s.border.raised, s.sound], [[0, 255, 0], true, true, true, 'click.au']);
  });

  test('a loading message with "|" keeps the colours after it', () => {
    const m = tb.parseFragment({ ...base, GENERAL: '1|10|000000| |1|0|0|1000|Wait | please|00FF00|FFFFFF|0000FF' }, {});
    assert.equal(m.applet.loadText, 'Wait | please');
    assert.deepEqual(m.applet.loadBkColor, [0, 255, 0]);
    assert.equal(m.applet.fade, true);
  });

  test('bad input gives warnings and still a menu', () => {
    const cases = [
      ['missing button line', { ...base, GENERAL: base.GENERAL.replace(/^1/, '2') }, 1, /PARAM "1" is missing/],
      ['no GENERAL', { BORDER: base.BORDER, 0: NEW_BUTTON }, 1, /GENERAL is missing/],
      ['button field not a number', { ...base, 0: NEW_BUTTON.replace(/^95/, 'wide') }, 1, /width "wide" is not a number/],
      ['width out of range', { ...base, 0: NEW_BUTTON.replace(/^95/, '99999') }, 1, /outside 0..10000/],
      ['bad colour', { ...base, BORDER: '4|C0C0CX|1|0|28' }, 1, /not an RRGGBB colour/],
      ['font size not in the list', { ...base, 0: NEW_BUTTON.replace('|2|14|0|2|', '|2|13|0|2|') }, 1, /font size "13" is not a known value/],
      ['cut-off line', { ...base, 0: NEW_BUTTON.slice(0, 120) }, 1, /fields instead of 101/],
      ['extra buttons', { ...base, 1: NEW_BUTTON }, 1, /ignored/],
      ['count out of range', { ...base, GENERAL: base.GENERAL.replace(/^1/, '500') }, 1, /outside 0..99/],
    ];
    for (const [name, params, buttons, warning] of cases) {
      const m = tb.parseFragment(params, { width: '130', height: '110' });
      assert.equal(m.buttons.length, buttons, name);
      assert.ok(m.warnings.some((w) => warning.test(w)), `${name}: ${m.warnings.join('; ')}`);
    }
  });

  test('a cut-off line keeps the fields it has and repeats the last state', () => {
    const m = tb.parseFragment({ ...base, 0: NEW_BUTTON.slice(0, 120) }, {});
    const b = m.buttons[0];
    assert.equal(b.width, 95);
    assert.equal(b.states[1], b.states[0]);
    assert.equal(b.states[2], b.states[0]);
  });

  test('an unreadable count falls back to the button lines present', () => {
    const m = tb.parseFragment({ ...base, GENERAL: 'x', 1: NEW_BUTTON }, { width: 'auto' });
    assert.equal(m.buttons.length, 2);
    assert.equal(m.applet.width, 300);
  });

  test('never throws on mangled values', () => {
    let seed = 7;
    const rnd = (n) => ((seed = (seed * 1103515245 + 12345) % 2147483648) % n);
    const junk = ['', '|', '~', ' ', '-', '999999999999', 'zz', '\n', '1'];
    for (let k = 0; k < 300; k++) {
      const f = NEW_BUTTON.split('|');
      for (let j = 0; j < 5; j++) f[rnd(f.length + 3)] = junk[rnd(junk.length)];
      const value = f.join(junk[rnd(2)] === '' ? '' : '|').slice(0, rnd(400));
      const m = tb.parseFragment({ GENERAL: value, BORDER: value, 0: value, 1: value }, { width: value, height: '-5' });
      assert.ok(Array.isArray(m.buttons));
      for (const b of m.buttons) assert.ok(b.width >= 0 && b.width <= 10000 && b.states.length === 3);
    }
  });
});

test.describe('parseAu', () => {
  function au(encoding, channels, bytes, { size, rate = 8000 } = {}) {
    const buf = new ArrayBuffer(24 + bytes.length);
    const v = new DataView(buf);
    v.setUint32(0, 0x2e736e64);
    v.setUint32(4, 24);
    v.setUint32(8, size === undefined ? bytes.length : size);
    v.setUint32(12, encoding);
    v.setUint32(16, rate);
    v.setUint32(20, channels);
    new Uint8Array(buf, 24).set(bytes);
    return buf;
  }
  test('mu-law samples decode to the G.711 values', () => {
    const s = tb.parseAu(au(1, 1, [0xff, 0x00, 0x80, 0x7f, 0xf0]));
    assert.equal(s.rate, 8000);
    assert.deepEqual(Array.from(s.channels[0]).map((x) => Math.round(x * 32768)), [0, -32124, 32124, 0, 120]);
  });
  test('A-law samples decode to the G.711 values', () => {
    const s = tb.parseAu(au(27, 1, [0xd5, 0x55, 0x2a, 0xaa, 0x80, 0x00]));
    assert.deepEqual(Array.from(s.channels[0]).map((x) => Math.round(x * 32768)), [8, -8, -32256, 32256, 5504, -5504]);
  });
  test('32- and 64-bit floating-point samples are taken as they are', () => {
    const f = new DataView(new ArrayBuffer(8));
    f.setFloat32(0, 0.5);
    f.setFloat32(4, -0.25);
    assert.deepEqual(Array.from(tb.parseAu(au(6, 1, new Uint8Array(f.buffer))).channels[0]), [0.5, -0.25]);
    f.setFloat64(0, -0.125);
    assert.deepEqual(Array.from(tb.parseAu(au(7, 1, new Uint8Array(f.buffer))).channels[0]), [-0.125]);
  });
  test('16-bit linear stereo, big-endian, interleaved', () => {
    const s = tb.parseAu(au(3, 2, [0x40, 0x00, 0xc0, 0x00, 0x00, 0x01, 0xff, 0xff]));
    assert.deepEqual(Array.from(s.channels[0]).map((x) => x * 32768), [16384, 1]);
    assert.deepEqual(Array.from(s.channels[1]).map((x) => x * 32768), [-16384, -1]);
  });
  test('an unknown size reads to the end of the file; a size past the end is cut', () => {
    assert.equal(tb.parseAu(au(2, 1, [1, 2, 3], { size: 0xffffffff })).channels[0].length, 3);
    assert.equal(tb.parseAu(au(2, 1, [1, 2, 3], { size: 1000 })).channels[0].length, 3);
  });
  test('other files are refused', () => {
    assert.equal(tb.parseAu(new ArrayBuffer(10)), null);
    assert.equal(tb.parseAu(new TextEncoder().encode('RIFF....WAVEfmt fmt data data').buffer), null);
    assert.equal(tb.parseAu(au(99, 1, [1])), null);
    assert.equal(tb.parseAu(au(1, 0, [1])), null);
  });
});
