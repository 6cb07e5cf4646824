// Writes small GIF files for the test designs: a palette, one index per pixel, an optional
// transparent index. Codes stay 9 bits wide by clearing the table every 254 pixels.
'use strict';
const fs = require('node:fs');

function writeGif(file, width, height, palette, indices, transparent = -1) {
  const out = [];
  const u16 = (v) => out.push(v & 0xff, v >> 8);
  out.push(...Buffer.from('GIF89a'));
  u16(width);
  u16(height);
  out.push(0xf7, 0, 0);
  for (let i = 0; i < 256; i++) out.push(...(palette[i] || [0, 0, 0]));
  if (transparent >= 0) out.push(0x21, 0xf9, 4, 1, 0, 0, transparent, 0);
  out.push(0x2c);
  u16(0);
  u16(0);
  u16(width);
  u16(height);
  out.push(0, 8);
  const bytes = [];
  let acc = 0;
  let bits = 0;
  const code = (c) => {
    acc |= c << bits;
    bits += 9;
    while (bits >= 8) {
      bytes.push(acc & 0xff);
      acc >>= 8;
      bits -= 8;
    }
  };
  for (let i = 0; i < indices.length; i++) {
    if (i % 254 === 0) code(256);
    code(indices[i]);
  }
  code(257);
  if (bits > 0) bytes.push(acc & 0xff);
  for (let i = 0; i < bytes.length; i += 255) {
    const block = bytes.slice(i, i + 255);
    out.push(block.length, ...block);
  }
  out.push(0, 0x3b);
  fs.writeFileSync(file, Buffer.from(out));
}

module.exports = { writeGif };
