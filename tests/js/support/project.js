// Writes a design as a project file of the current layout ("4.5"). A design lists the applet's
// properties and its buttons; every button state starts from the look of a new button.
'use strict';
const fs = require('node:fs');
const path = require('node:path');

// 'RRGGBB' to the project file's "$00BBGGRR".
function color(hex) {
  const [r, g, b] = [0, 2, 4].map((i) => hex.slice(i, i + 2).toUpperCase());
  return `$00${b}${g}${r}`;
}
const flag = (v) => (v ? '1' : '0');

const APPLET = {
  width: 130, height: 110, borderWidth: 4, bdrStyle: 1, borderShading: 28, imageName: '', imageX: 0, imageY: 0,
  imageStyle: 1, loadText: 'Loading...', fadeColor: '000040', borderColor: 'C0C0C0', bkColor: '000000',
  loadBkColor: '000000', loadFontColor: 'FFFFFF', raised: true, fade: false,
};
const STATE = {
  bkColor: '000000', fadeColor: '000080', borderColor: '000080', borderWidth: 2, borderStyle: 3, borderShading: 24,
  raised: false, fade: true, fontShadow: false, fontName: 2, fontSize: 14, fontStyle: 0, fontColor: 'FFFFFF',
  fontShadowColor: 'FFFF00', fontAlignment: 2, hintText: '', hintFont: 2, hintSize: 12, hintStyle: 0,
  hintBkClr: 'FFFF80', hintBdrClr: '000000', hintTextClr: '000000', status: '', imageName: '', imageStyle: 2,
  imageX: 0, imageY: 0, soundName: ' ', link: '', frame: '', highlightColor: 'FFFF00', showHighlight: false,
  transparentBk: false,
};
const HIGHLIGHT = ['FFFF00', 'FF0000', '008000'];

function stateRecord(button, p, s, folder) {
  const st = { ...STATE, highlightColor: HIGHLIGHT[s - 1], ...(s === 2 ? { fontColor: 'FFFF00' } : {}), ...button.all, ...button.states?.[s - 1] };
  const caption = (st.caption ?? `Button ${p + 1}`).split('\n');
  const lines = [`-------BUTTON ${p}, STATE ${s}----------`];
  if (s === 1) lines.push(button.name ?? `Button ${p + 1}`);
  lines.push(button.width ?? 95, button.height ?? 30, button.left, button.top);
  lines.push(color(st.bkColor), color(st.fadeColor), color(st.borderColor));
  lines.push(st.borderWidth, st.borderStyle, st.borderShading, flag(st.raised), flag(st.fade), flag(st.fontShadow));
  lines.push(st.fontName, st.fontSize, st.fontStyle, color(st.fontColor), color(st.fontShadowColor), st.fontAlignment);
  lines.push(st.hintText, st.hintFont, st.hintSize, st.hintStyle, color(st.hintBkClr), color(st.hintBdrClr), color(st.hintTextClr));
  lines.push(st.status, -1, st.imageName, st.imageName ? path.join(folder, st.imageName) : '');
  lines.push(st.imageStyle, st.imageX, st.imageY, st.soundName, st.soundName.trim() ? path.join(folder, st.soundName) : '');
  lines.push(st.link, st.frame, caption.length, ...caption, color(st.highlightColor));
  lines.push(flag(st.showHighlight), flag(st.transparentBk), '', '', '', '', '', '');
  return lines;
}

function writeProject(file, design) {
  const folder = path.dirname(file);
  const a = { ...APPLET, ...design.applet };
  const lines = ['Quellmark File', 'Saved in Version 4.5', 'This file can only be opened in the Quellmark'];
  lines.push(design.buttons.length, a.width, a.height, a.borderWidth, a.bdrStyle, a.borderShading);
  lines.push(a.imageName, a.imageName ? path.join(folder, a.imageName) : '', a.imageX, a.imageY, a.imageStyle, '');
  lines.push(a.loadText, color(a.fadeColor), color(a.borderColor), color(a.bkColor), color(a.loadBkColor));
  lines.push(color(a.loadFontColor), flag(a.raised), flag(a.fade), ...Array(10).fill(''));
  design.buttons.forEach((b, p) => {
    for (let s = 1; s <= 3; s++) lines.push(...stateRecord(b, p, s, folder));
  });
  fs.writeFileSync(file, lines.join('\r\n') + '\r\n', 'latin1');
}

module.exports = { writeProject };
