#!/usr/bin/env node
// A small static file server for the web build: serves one folder on 127.0.0.1, with the types a
// browser needs for the page (application/wasm for the program). Used by scripts/web, the
// browser tests and the web benchmark.
//   node scripts/web-server.js FOLDER [PORT]   (PORT 0 or none: a free one; the URL is printed)
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.journal': 'text/plain; charset=utf-8', '.csv': 'text/csv; charset=utf-8',
  '.png': 'image/png', '.json': 'application/json',
};

// Serves root, and each folder of mounts ({'/journals/': folder}) below its prefix; resolves with
// the server once it listens (its port in server.address().port).
function serve(root, port = 0, mounts = {}) {
  const folders = Object.entries(mounts).map(([prefix, dir]) => [prefix, fs.realpathSync(dir)]);
  const rootFolder = fs.realpathSync(root);
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    let base = rootFolder;
    for (const [prefix, dir] of folders)
      if (name.startsWith(prefix)) {
        base = dir;
        name = '/' + name.slice(prefix.length);
        break;
      }
    const file = path.join(base, path.normalize(name));
    if (file !== base && !file.startsWith(base + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
        return;
      }
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Content-Length': st.size,
        'Cache-Control': 'no-cache',
      });
      if (req.method === 'HEAD') res.end();
      else fs.createReadStream(file).pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const root = process.argv[2];
  const port = Number(process.argv[3] || 0);
  if (!root || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: web-server.js FOLDER [PORT]');
    process.exit(2);
  }
  serve(root, port).then((server) => {
    console.log('Volantor is served at http://127.0.0.1:' + server.address().port + '/ (Control-C ends it)');
  }, (err) => {
    console.error('web-server.js: ' + err.message);
    process.exit(1);
  });
}
