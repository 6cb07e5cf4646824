// Publishing test designs with the quellmark program, and a local web server for the pages.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const http = require('node:http');
const { execFileSync } = require('node:child_process');
const { writeProject } = require('./project');
const { writeImages } = require('./designs');

const SOURCE = path.resolve(__dirname, '..', '..', '..');
const SCRIPT = path.join(SOURCE, 'data', 'tazubutton.js');

function program() {
  const candidates = [process.env.QUELLMARK, process.env.QM_BINARY_DIR && path.join(process.env.QM_BINARY_DIR, 'quellmark')];
  return candidates.find((p) => p && fs.existsSync(p)) || null;
}

function run(args, env = {}) {
  return execFileSync(program(), args, { encoding: 'latin1', env: { ...process.env, QT_QPA_PLATFORM: 'offscreen', ...env }, stdio: ['ignore', 'pipe', 'pipe'] });
}

let help = null;
function hasOption(option) {
  if (!program()) return false;
  if (help === null) help = run(['--help']);
  return new RegExp(`^\\s*${option}\\b`, 'm').test(help);
}

// The test page that the designer writes around a fragment, with the script beside it.
function writeTestPage(folder, fragment) {
  const lines = ['<HTML>', '  <BODY BGCOLOR="#000000">', '    <P ALIGN="CENTER">'];
  for (const l of fragment) lines.push(`      ${l}`);
  lines.push('    </P>', '  </BODY>', '</HTML>');
  fs.writeFileSync(path.join(folder, 'index.html'), lines.join('\r\n') + '\r\n', 'latin1');
}

function copyIfMissing(from, to) {
  if (!fs.existsSync(to)) fs.copyFileSync(from, to);
}

// Writes the design's project and pictures into `folder` and publishes it into `folder`/site.
// Returns {project, site, page}.
function publishDesign(folder, design) {
  fs.mkdirSync(folder, { recursive: true });
  writeImages(folder);
  const project = path.join(folder, 'design.qmf');
  writeProject(project, design);
  return publishProject(folder, project);
}

// One of the templates installed beside the program, with the pictures and sounds beside it.
function publishTemplate(folder, template) {
  fs.mkdirSync(folder, { recursive: true });
  const data = path.join(SOURCE, 'data');
  for (const f of fs.readdirSync(data)) if (/\.(gif|jpg|au|qmf)$/i.test(f)) fs.copyFileSync(path.join(data, f), path.join(folder, f));
  return publishProject(folder, path.join(folder, template));
}

function publishProject(folder, project) {
  const site = path.join(folder, 'site');
  fs.mkdirSync(site, { recursive: true });
  let page = null;
  if (hasOption('--publish')) {
    run(['--publish', site, project]);
    page = fs.readdirSync(site).find((f) => /\.html?$/i.test(f));
  }
  if (!page) {
    // Without a publish command: the fragment from --html, and the files copied by hand.
    const fragment = run(['--html', project]).split(/\r?\n/).filter((l) => l !== '');
    if (!fragment.some((l) => /tazubutton\.js/i.test(l))) fragment.push('<SCRIPT SRC="tazubutton.js"></SCRIPT>');
    writeTestPage(site, fragment);
    for (const f of fs.readdirSync(folder)) if (/\.(gif|jpg|au)$/i.test(f)) copyIfMissing(path.join(folder, f), path.join(site, f));
    page = 'index.html';
  }
  // Whether the program put the script beside the page itself. The page gets the source's copy
  // either way: the one beside the program is only as new as the last build.
  const scriptPublished = fs.existsSync(path.join(site, 'tazubutton.js'));
  fs.copyFileSync(SCRIPT, path.join(site, 'tazubutton.js'));
  return { project, site, page, scriptPublished };
}

// Serves `root` on 127.0.0.1; paths under /slow/ are answered after `slowMs`.
function serve(root, slowMs = 1500) {
  const types = { '.html': 'text/html', '.htm': 'text/html', '.js': 'text/javascript', '.gif': 'image/gif', '.jpg': 'image/jpeg', '.au': 'audio/basic' };
  const requests = [];
  const server = http.createServer((req, res) => {
    const url = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    requests.push(url);
    if (url === '/favicon.ico') {
      res.writeHead(204);
      res.end();
      return;
    }
    const file = path.join(root, url.replace(/^\/slow\//, '/'));
    if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404);
      res.end('not found');
      return;
    }
    const send = () => {
      res.writeHead(200, { 'content-type': types[path.extname(file).toLowerCase()] || 'application/octet-stream' });
      res.end(fs.readFileSync(file));
    };
    if (url.startsWith('/slow/')) setTimeout(send, slowMs);
    else send();
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({ server, requests, base: `http://127.0.0.1:${server.address().port}` }));
  });
}

module.exports = { SOURCE, SCRIPT, program, run, hasOption, publishDesign, publishTemplate, writeTestPage, serve };
