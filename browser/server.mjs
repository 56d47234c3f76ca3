// A small static server for the browser version, on the loopback address only.
//   node server.mjs SITE_FOLDER [PORT]     (port 0: any free one)
// It serves the files of one folder and nothing else: no listings, nothing outside the folder.
import { createServer } from 'node:http';
import { promises as fs } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Compressed as any web host would (the pictures inside the data packages are compressed already,
// the program and the sounds are not): the build's brotli copy (NAME.br) where the browser takes
// brotli, else gzip made here once per file and version.
const zipped = new Map();
async function body(file, stat, brotli, gzip) {
  if (brotli) {
    const packed = await fs.stat(`${file}.br`).catch(() => null);
    if (packed && packed.isFile() && packed.mtimeMs >= stat.mtimeMs) {
      return { bytes: await fs.readFile(`${file}.br`), encoding: 'br' };
    }
  }
  const bytes = await fs.readFile(file);
  if (!gzip) return { bytes };
  const key = `${file}:${stat.mtimeMs}:${stat.size}`;
  if (!zipped.has(key)) zipped.set(key, gzipSync(bytes, { level: 6 }));
  return { bytes: zipped.get(key), encoding: 'gzip' };
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// One connection of a given speed shared by every response: each piece of every file waits for its
// turn on the line, so downloads running at once share its bandwidth as they would on a real line,
// whoever asked for them (the page or its service worker).
function makeLine({ bitsPerSecond, latencyMs }) {
  const PIECE = 16384;
  let free = 0;
  return {
    latency: () => pause(latencyMs),
    async send(res, bytes) {
      for (let at = 0; at < bytes.length && !res.destroyed; at += PIECE) {
        const piece = bytes.subarray(at, at + PIECE);
        const now = performance.now();
        free = Math.max(free, now) + (piece.length * 8000) / bitsPerSecond;
        if (free - now >= 1) await pause(free - now);
        if (!res.destroyed) res.write(piece);
      }
      res.end();
    },
  };
}

/**
 * Starts serving `root`; resolves to the server and its address once it listens. `options.cutAfter`,
 * if given, is asked for each file's name and may return a number of bytes after which the transfer
 * breaks off (the browser test's broken connection). `options.line` ({ bitsPerSecond, latencyMs })
 * serves everything as over a slower connection: each request waits the latency before its answer,
 * and all answers share the bandwidth.
 */
export function serve(root, port = 0, host = '127.0.0.1', options = {}) {
  const base = path.resolve(root);
  const line = options.line ? makeLine(options.line) : null;
  const server = createServer(async (req, res) => {
    try {
      if (req.method !== 'GET' && req.method !== 'HEAD') {
        res.writeHead(405, { Allow: 'GET, HEAD' }).end();
        return;
      }
      let name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
      if (name.endsWith('/')) name += 'index.html';
      const file = path.resolve(base, '.' + name);
      if (file !== base && !file.startsWith(base + path.sep)) {
        res.writeHead(403).end();
        return;
      }
      const type = TYPES[path.extname(file)];
      const stat = type ? await fs.stat(file).catch(() => null) : null;
      if (!stat || !stat.isFile()) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
        return;
      }
      const accepts = req.headers['accept-encoding'] ?? '';
      const squeezable = type !== 'image/png';
      const { bytes, encoding } = await body(file, stat, squeezable && /\bbr\b/.test(accepts),
        squeezable && /\bgzip\b/.test(accepts));
      if (line) await line.latency();
      const headers = { 'Content-Type': type, 'Content-Length': bytes.length, 'Cache-Control': 'no-cache',
        Vary: 'Accept-Encoding' };
      if (encoding) headers['Content-Encoding'] = encoding;
      res.writeHead(200, headers);
      if (req.method === 'HEAD') {
        res.end();
        return;
      }
      if (line) {
        await line.send(res, bytes);
        return;
      }
      const cut = options.cutAfter ? options.cutAfter(path.basename(file)) : null;
      if (cut === null || cut === undefined || cut >= bytes.length) {
        res.end(bytes);
        return;
      }
      res.write(bytes.subarray(0, cut), () => setTimeout(() => res.destroy(), 50));
    } catch {
      if (!res.headersSent) res.writeHead(400);
      res.end();
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      const { port: bound } = server.address();
      resolve({ server, url: `http://${host}:${bound}/` });
    });
  });
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [root, port] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node server.mjs SITE_FOLDER [PORT]');
    process.exit(2);
  }
  const { url } = await serve(root, Number(port ?? 8080));
  console.log(`The game is at ${url} (Ctrl+C stops the server)`);
}
