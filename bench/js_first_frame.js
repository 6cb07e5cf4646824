// Time to the first frame of a 99-button menu in headless Chromium and Firefox: the script's
// synchronous drawing (parse excluded) and the page's time to a drawn menu, medians of several
// loads. Run: node bench/js_first_frame.js   (needs chromium, firefox-esr and tests/js's npm
// packages; QM_BROWSER=chromium or firefox runs one)
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { browserNames, missingBrowser, launchBrowser } = require('../tests/js/support/browsers');
const { serve, writeTestPage, SCRIPT } = require('../tests/js/support/site');

const RUNS = 9;
const state = (caption, bk) =>
  `2|3|1|24|${bk}|000080| |2|0|0|${caption} ~ |2|14|0|2|0|0|1|FFFFFF|FFFF00| | |1|FF8000|0|FFFF00|0|0|0|`;

function fragment() {
  const lines = ['<APPLET CODE="tazubutton.class" WIDTH=960 HEIGHT=310>'];
  lines.push('<PARAM NAME="GENERAL" VALUE="99|10|000000| |1|0|0|1000|Loading...|000000|FFFFFF|400000">');
  lines.push('<PARAM NAME="BORDER"  VALUE="4|C0C0C0|3|0|28">');
  for (let i = 0; i < 99; i++) {
    const lead = `95|30|${5 + (i % 10) * 95}|${5 + Math.floor(i / 10) * 30}| |2|12|0|FFFF80|000000|000000| | |0|`;
    lines.push(`<PARAM NAME="${i}" VALUE="${lead}${state(`Item ${i + 1}`, '000000')}${state('Over', '202020')}${state('Down', '404040')}">`);
  }
  lines.push('</APPLET>', '<SCRIPT SRC="tazubutton.js"></SCRIPT>');
  return lines;
}

const median = (v) => v.slice().sort((a, b) => a - b)[Math.floor(v.length / 2)];

async function measure(name, base) {
  const browser = await launchBrowser(name);
  const draw = [];
  const ready = [];
  try {
    for (let i = 0; i < RUNS; i++) {
      const page = await browser.newPage();
      await page.goto(`${base}/index.html`);
      await page.waitForSelector('.tazubutton[data-ready]');
      const t = await page.evaluate(() => ({ draw: window.tazubutton.menus[0].drawTime, ready: performance.now() }));
      draw.push(t.draw);
      ready.push(t.ready);
      await page.close();
    }
  } finally {
    await browser.close();
  }
  console.log(`js_first_frame: ${name}: 99 buttons, first frame drawn in ${median(draw).toFixed(1)} ms (median of ${RUNS}; goal 50 ms), page start to drawn menu ${median(ready).toFixed(1)} ms`);
}

(async () => {
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'qm-bench-'));
  fs.copyFileSync(SCRIPT, path.join(site, 'tazubutton.js'));
  writeTestPage(site, fragment());
  const srv = await serve(site);
  try {
    for (const name of browserNames()) {
      const why = missingBrowser(name);
      if (why) console.log(`js_first_frame: ${name}: not measured, ${why}`);
      else await measure(name, srv.base);
    }
  } finally {
    srv.server.close();
    fs.rmSync(site, { recursive: true, force: true });
  }
  const size = fs.statSync(SCRIPT).size;
  console.log(`js_first_frame: script ${(size / 1024).toFixed(1)} KB (goal 25 KB)`);
})();
