// Headless Chromium and Firefox behind one driver, puppeteer-core: Chromium over the DevTools
// protocol, Debian's Firefox ESR over WebDriver BiDi (the only protocol it speaks to drivers).
'use strict';
const fs = require('node:fs');
const path = require('node:path');

const BROWSERS = {
  chromium: {
    executable: process.env.CHROMIUM || '/usr/bin/chromium',
    options: {
      browser: 'chrome',
      args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run', '--autoplay-policy=no-user-gesture-required'],
    },
  },
  firefox: {
    executable: process.env.FIREFOX || '/usr/bin/firefox-esr',
    options: {
      browser: 'firefox',
      extraPrefsFirefox: {
        'media.autoplay.default': 0,
        'media.autoplay.blocking_policy': 0,
      },
    },
  },
};

// The browsers to test: QM_BROWSER names one, or a comma-separated list; all by default.
function browserNames() {
  const names = (process.env.QM_BROWSER || Object.keys(BROWSERS).join(',')).split(',').map((n) => n.trim()).filter(Boolean);
  for (const n of names) if (!BROWSERS[n]) throw new Error(`QM_BROWSER: unknown browser "${n}" (${Object.keys(BROWSERS).join(', ')})`);
  return names;
}

function loadPuppeteer() {
  try {
    return require(path.join(__dirname, '..', 'node_modules', 'puppeteer-core'));
  } catch {
    return null;
  }
}

// Why `name` cannot be started, or null.
function missingBrowser(name) {
  const b = BROWSERS[name];
  if (!fs.existsSync(b.executable)) return `${b.executable} is missing (scripts/install-deps installs it)`;
  if (!loadPuppeteer()) return 'puppeteer-core is missing (scripts/install-js-deps installs it)';
  return null;
}

async function launchBrowser(name) {
  const b = BROWSERS[name];
  return loadPuppeteer().launch({ ...b.options, executablePath: b.executable, headless: true });
}

// A page of its own context, `width` x `height` CSS pixels at `scale` device pixels each, with
// the console's warnings and errors collected.
async function openPage(browser, url, { width = 900, height = 700, scale = 1, expectReady = 1 } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: scale });
  const log = { warnings: [], errors: [] };
  page.on('console', (m) => (/^warn/.test(m.type()) ? log.warnings : m.type() === 'error' ? log.errors : []).push(m.text()));
  page.on('pageerror', (e) => log.errors.push(String(e)));
  if (url) {
    await page.goto(url, { waitUntil: expectReady ? 'load' : 'domcontentloaded' });
    if (expectReady) await page.waitForFunction((n) => document.querySelectorAll('.tazubutton[data-ready]').length >= n, {}, expectReady);
  }
  return { context, page, log, close: () => context.close() };
}

module.exports = { BROWSERS, browserNames, missingBrowser, launchBrowser, openPage };
