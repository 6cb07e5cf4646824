// Headless Chromium through playwright-core, with the flags that a root session without a
// display needs.
'use strict';
const fs = require('node:fs');
const path = require('node:path');

const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

function loadPlaywright() {
  try {
    return require(path.join(__dirname, '..', 'node_modules', 'playwright-core'));
  } catch (e) {
    return null;
  }
}

function missing() {
  if (!fs.existsSync(CHROMIUM)) return `${CHROMIUM} is missing (scripts/install-deps installs it)`;
  if (!loadPlaywright()) return 'playwright-core is missing (scripts/install-js-deps installs it)';
  return null;
}

async function launch() {
  const { chromium } = loadPlaywright();
  return chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run', '--autoplay-policy=no-user-gesture-required'],
  });
}

module.exports = { launch, missing };
