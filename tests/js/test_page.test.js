// "Test in Browser" end to end: the designer writes the test page, serves it on 127.0.0.1 and
// starts the chosen browser program with its address; in headless Chromium the page then fetches
// a click sound, decodes it and starts it. Opened from disk instead, the same page cannot fetch it.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const http = require('node:http');
const { spawn } = require('node:child_process');
const { pathToFileURL } = require('node:url');
const { SCRIPT, SOURCE } = require('./support/site');
const { launch, missing } = require('./support/browser');

const DRIVER = process.env.QM_BINARY_DIR && path.join(process.env.QM_BINARY_DIR, 'test_page_driver');
const SOUND = path.join(SOURCE, 'data', 'click.au');
const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'qm-test-page-'));
process.env.QUELLMARK_SETTINGS = path.join(tmp, 'settings.ini');
let browser = null;
let driver = null;

before(async () => {
  // A browser test that cannot find its browser fails.
  const why = missing() || (DRIVER && fs.existsSync(DRIVER) ? null : `test_page_driver is not built (QM_BINARY_DIR=${process.env.QM_BINARY_DIR})`);
  if (why) throw new Error(why);
  browser = await launch();
});
after(async () => {
  if (driver && driver.exitCode === null) driver.kill();
  if (browser) await browser.close();
  fs.rmSync(tmp, { recursive: true, force: true });
});

// What the .au file holds, read here independently of the menu script.
function auFacts(file) {
  const b = fs.readFileSync(file);
  const [offset, declared, encoding, rate, channels] = [4, 8, 12, 16, 20].map((p) => b.readUInt32BE(p));
  const bytes = { 1: 1, 2: 1, 3: 2, 4: 3, 5: 4, 6: 4, 7: 8, 27: 1 }[encoding];
  return { rate, channels, frames: Math.floor(Math.min(declared, b.length - offset) / (bytes * channels)) };
}

// Runs "Test in Browser" with a browser program that records its arguments; resolves with the
// driver's report and the recorded arguments.
async function testInBrowser() {
  const program = path.join(tmp, 'program');
  fs.mkdirSync(program, { recursive: true });
  fs.copyFileSync(SCRIPT, path.join(program, 'tazubutton.js'));
  const record = path.join(tmp, 'arguments');
  const fake = path.join(tmp, 'fake browser');
  fs.writeFileSync(fake, `#!/bin/sh\nprintf '%s\\n' "$@" > "${record}.part"\nmv "${record}.part" "${record}"\n`, { mode: 0o755 });

  driver = spawn(DRIVER, [program, fake, SOUND], { stdio: ['pipe', 'pipe', 'inherit'] });
  const report = await new Promise((resolve, reject) => {
    let out = '';
    driver.stdout.on('data', (d) => {
      out += d;
      if (out.includes('\n')) resolve(JSON.parse(out.slice(0, out.indexOf('\n'))));
    });
    driver.on('exit', (code) => reject(new Error(`test_page_driver ended with ${code}`)));
  });
  const deadline = Date.now() + 20000;
  while (!fs.existsSync(record) && Date.now() < deadline) await new Promise((r) => setTimeout(r, 20));
  return { report, args: fs.existsSync(record) ? fs.readFileSync(record, 'utf8') : null, page: path.join(program, 'Applet Temp', 'Applet Temp.html') };
}

// Records every buffer source the page starts: its buffer and whether it reaches the speakers.
function instrument() {
  window.__started = [];
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target === this.context.destination) this.__toSpeakers = true;
    return connect.call(this, target, ...rest);
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    const b = this.buffer;
    let peak = 0;
    for (let c = 0; b && c < b.numberOfChannels; c++) for (const x of b.getChannelData(c)) peak = Math.max(peak, Math.abs(x));
    window.__started.push({ frames: b && b.length, rate: b && b.sampleRate, channels: b && b.numberOfChannels, peak, toSpeakers: !!this.__toSpeakers, context: this.context.state });
    return start.apply(this, args);
  };
}

async function openAndClick(address) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const warnings = [];
  page.on('console', (m) => m.type() === 'warning' && warnings.push(m.text()));
  await page.addInitScript(instrument);
  await page.goto(address, { waitUntil: 'load' });
  await page.waitForFunction(() => document.querySelector('.tazubutton[data-ready]'));
  // A button with a link is a link, one without is a button.
  await page.locator('.tazubutton a, .tazubutton button').first().click();
  return { context, page, warnings };
}

test('the test page is served on loopback and its click sound plays; from disk it cannot load', async () => {
  const { report, args, page: file } = await testInBrowser();
  assert.equal(report.status, 'opened', report.message);
  assert.match(report.address, /^http:\/\/127\.0\.0\.1:\d+\/[0-9a-f]{32}\/Applet%20Temp\.html$/);
  assert.equal(args, report.address + '\n', 'the browser program gets the address as its one argument');

  const want = auFacts(SOUND);
  const served = await openAndClick(report.address);
  try {
    await served.page.waitForFunction(() => window.__started.length > 0, null, { timeout: 10000 });
    const [sound] = await served.page.evaluate(() => window.__started);
    assert.deepEqual({ frames: sound.frames, rate: sound.rate, channels: sound.channels }, want, 'the decoded buffer is the click sound');
    assert.ok(sound.peak > 0.01, `the sound is not silence (peak ${sound.peak})`);
    assert.ok(sound.toSpeakers, 'the sound goes to the speakers');
    assert.deepEqual(served.warnings, []);
  } finally {
    await served.context.close();
  }

  // The same page from disk: the browser refuses the fetch and nothing plays.
  const fromDisk = await openAndClick(pathToFileURL(file).href);
  try {
    const deadline = Date.now() + 10000;
    while (!fromDisk.warnings.length && Date.now() < deadline) await new Promise((r) => setTimeout(r, 20));
    const sound = new URL('click.au', pathToFileURL(file)).href;
    assert.ok(fromDisk.warnings.some((w) => w.includes(`sound "${sound}" did not load`)), `warnings: ${fromDisk.warnings}`);
    assert.deepEqual(await fromDisk.page.evaluate(() => window.__started), []);
  } finally {
    await fromDisk.context.close();
  }

  // The server goes with the program.
  driver.stdin.end();
  const code = await new Promise((r) => (driver.exitCode === null ? driver.on('exit', r) : r(driver.exitCode)));
  assert.equal(code, 0);
  const refused = await new Promise((resolve) => {
    http.get(report.address, (res) => (res.resume(), resolve(false))).on('error', (e) => resolve(e.code === 'ECONNREFUSED'));
  });
  assert.ok(refused, 'nothing answers on the port once the designer has ended');
});
