// The designs that the browser test publishes and compares with the designer's rendering, and
// the pictures they use. Buttons do not overlap, so each button's states can be compared alone.
'use strict';
const path = require('node:path');
const { writeGif } = require('./gif');

function writeImages(folder) {
  // Opaque stripes in four colours, asymmetric so that a misplaced or mis-stretched copy shows.
  const stripes = [];
  for (let y = 0; y < 17; y++) for (let x = 0; x < 23; x++) stripes.push((x * 3 + y * 7) % 4);
  writeGif(path.join(folder, 'stripes.gif'), 23, 17, [[230, 40, 40], [40, 200, 60], [250, 250, 90], [20, 30, 160]], stripes);
  // A ring with a transparent outside and inside.
  const ring = [];
  for (let y = 0; y < 11; y++) {
    for (let x = 0; x < 15; x++) {
      const d = ((x - 7) / 7) ** 2 + ((y - 5) / 5) ** 2;
      ring.push(d > 1 ? 2 : d > 0.35 ? (x < 7 ? 0 : 1) : 2);
    }
  }
  writeGif(path.join(folder, 'ring.gif'), 15, 11, [[255, 128, 0], [0, 200, 255], [255, 0, 255]], ring, 2);
  // A backdrop with a transparent checkerboard of holes.
  const bg = [];
  for (let y = 0; y < 29; y++) for (let x = 0; x < 37; x++) bg.push(((x >> 2) + (y >> 2)) % 3);
  writeGif(path.join(folder, 'bg.gif'), 37, 29, [[90, 60, 30], [200, 180, 140], [0, 0, 0]], bg, 2);
}

const designs = {
  gradients: {
    applet: { width: 240, height: 130, fade: true, bkColor: '203040', fadeColor: 'E0A060', bdrStyle: 1, borderWidth: 3, borderColor: '808080', imageName: 'ring.gif', imageStyle: 0, imageX: 40, imageY: 100 },
    buttons: [
      { left: 10, top: 10, width: 100, height: 30, states: [{}, { showHighlight: true }, { raised: true, bkColor: '400000', fadeColor: 'FF8000' }] },
      { left: 120, top: 10, width: 110, height: 44, all: { caption: 'Our\nProducts', fontShadow: true, fontSize: 12, borderStyle: 2, raised: true, borderWidth: 3, bkColor: '004000', fadeColor: '00FF80' }, states: [{}, { raised: false }, { fontStyle: 2, fontName: 0 }] },
      { left: 10, top: 60, width: 100, height: 30, all: { fade: false, bkColor: '303030', borderStyle: 1, borderWidth: 1, borderColor: 'A0A0A0' }, states: [{}, { fade: true, fadeColor: 'FFFFFF' }, { fontAlignment: 1, raised: true }] },
      { left: 120, top: 64, width: 110, height: 50, all: { borderStyle: 3, raised: true, borderWidth: 4, borderShading: 40, fontSize: 18, caption: 'Big' }, states: [{}, { bkColor: 'FFFFFF', fadeColor: '000000' }, { borderShading: 0 }] },
    ],
  },
  borders: {
    applet: { width: 320, height: 160, bkColor: '404040', bdrStyle: 3, raised: false, borderWidth: 5, borderShading: 20, borderColor: '6080A0', imageName: 'stripes.gif', imageStyle: 2 },
    buttons: [
      ['C0C0C0', 1, true, 2, 0],
      ['C0C0C0', 1, false, 3, 0],
      ['8080FF', 2, true, 2, 0],
      ['80FF80', 2, false, 4, 0],
      ['FF8040', 3, true, 3, 30],
      ['FFFFFF', 3, false, 6, 15],
    ].map(([borderColor, borderStyle, raised, borderWidth, borderShading], i) => ({
      left: 12 + (i % 2) * 150, top: 10 + Math.floor(i / 2) * 48, width: 140, height: 40,
      all: { fade: false, bkColor: ['202020', '503020', '205030'][i % 3], borderColor, borderStyle, raised, borderWidth, borderShading, caption: `Border ${i + 1}` },
      states: [{}, { raised: !raised }, i === 5 ? { borderStyle: 7, fade: true } : { borderWidth: borderWidth + 1 }],
    })),
  },
  images: {
    applet: { width: 310, height: 150, bkColor: '102040', bdrStyle: 2, raised: true, borderWidth: 3, imageName: 'bg.gif', imageStyle: 1 },
    buttons: [
      [0, 'stripes.gif'], [1, 'ring.gif'], [2, 'stripes.gif'], [3, 'ring.gif'], [4, 'ring.gif'], [5, 'stripes.gif'],
    ].map(([imageStyle, imageName], i) => ({
      left: 10 + (i % 3) * 100, top: 10 + Math.floor(i / 3) * 70, width: 90, height: 60,
      all: { imageName, imageStyle, imageX: 7, imageY: -3, caption: '' },
      states: [{}, { imageStyle: (imageStyle + 1) % 6, fade: false, bkColor: '606060' }, { imageStyle: (imageStyle + 4) % 6, imageName: imageName === 'ring.gif' ? 'stripes.gif' : 'ring.gif' }],
    })),
  },
  backdrop: {
    applet: { width: 250, height: 140, bkColor: '000000', fade: true, fadeColor: '0000FF', bdrStyle: 3, borderWidth: 4, imageName: 'bg.gif', imageStyle: 5 },
    buttons: [
      { left: 8, top: 8, width: 112, height: 42, all: { caption: 'Two\nlines', fontShadow: true, transparentBk: true, fontSize: 12 }, states: [{}, { showHighlight: true }, { transparentBk: false }] },
      { left: 128, top: 8, width: 112, height: 42, all: { transparentBk: true, borderStyle: 1, borderWidth: 2, raised: true, borderColor: 'E0E0E0', fontStyle: 1 } },
      { left: 8, top: 62, width: 232, height: 68, all: { transparentBk: true, imageName: 'stripes.gif', imageStyle: 1, fontAlignment: 3, caption: 'First\nSecond\nThird', fontSize: 10, fontShadow: true, fontShadowColor: '000000' }, states: [{}, { fontAlignment: 1 }, { fade: false, transparentBk: false, bkColor: '203020' }] },
    ],
  },
  tiles: {
    applet: { width: 200, height: 100, bkColor: '808080', bdrStyle: 1, raised: false, borderWidth: 2, borderColor: '404040', imageName: 'stripes.gif', imageStyle: 4 },
    buttons: [
      { left: 20, top: 20, width: 75, height: 60, all: { imageName: 'ring.gif', imageStyle: 5, fade: false, bkColor: '000060', caption: 'Go', fontName: 1, fontSize: 16 } },
      { left: 105, top: 20, width: 75, height: 60, all: { imageName: 'stripes.gif', imageStyle: 3, borderStyle: 0, caption: 'No border' } },
      // Tiled under a frame in the background colour: the frame is drawn in colour, not picture.
      { left: 20, top: 80, width: 160, height: 16, all: { imageName: 'stripes.gif', imageStyle: 4, fade: false, bkColor: '000080', borderStyle: 1, borderWidth: 3, borderColor: '000080', caption: '' } },
    ],
  },
};

module.exports = { designs, writeImages };
