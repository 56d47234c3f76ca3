// Finishes the browser version's folder once the program and the data packages are in it: fills the
// version, the download sizes, the texts and the pictures into the page and its service worker, and
// writes the web app manifest.
//   node site.mjs SITE_FOLDER ASSET_SOURCES
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { promisify } from 'node:util';
import { brotliCompress, constants } from 'node:zlib';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const [site, assets] = process.argv.slice(2);
if (!site || !assets) {
  console.error('usage: node site.mjs SITE_FOLDER ASSET_SOURCES');
  process.exit(2);
}
const here = path.dirname(fileURLToPath(import.meta.url));
const DOWNLOADS = ['icecream.wasm', 'icecream.data', 'later.data', 'kitchen.data'];
const SCRIPTS = ['icecream.js', 'icecream.data.js', 'later.data.js', 'kitchen.data.js'];

// The page's own sentence; the rest comes from the game's locale files.
const OWN = {
  en: { retry: 'Trying again…' },
  fr: { retry: 'Nouvel essai…' },
  es: { retry: 'Lo intentamos otra vez…' },
  de: { retry: 'Wir versuchen es noch einmal…' },
  it: { retry: 'Riproviamo…' },
  pt: { retry: 'A tentar outra vez…' },
  nl: { retry: 'We proberen het opnieuw…' },
  pl: { retry: 'Próbujemy jeszcze raz…' },
};
const FROM_LOCALE = { title: 'app_title', loading: 'loading', oops: 'alert_oops', offline: 'alert_no_internet', turn: 'turn_sideways' };

const texts = {};
for (const [lang, own] of Object.entries(OWN)) {
  const file = JSON.parse(readFileSync(path.join(assets, 'locale', `${lang}.json`), 'utf8'));
  const byKey = new Map((file.texts ?? []).map((t) => [t.key, t.value]));
  texts[lang] = { ...own };
  for (const [name, key] of Object.entries(FROM_LOCALE)) {
    const value = byKey.get(key);
    if (typeof value !== 'string') throw new Error(`locale/${lang}.json has no "${key}"`);
    texts[lang][name] = value;
  }
}

const sizes = {};
const hash = createHash('sha256');
for (const name of [...DOWNLOADS, ...SCRIPTS]) {
  const bytes = readFileSync(path.join(site, name));
  if (DOWNLOADS.includes(name)) sizes[name] = bytes.length;
  hash.update(name).update(bytes);
}
const svg = (file) => `data:image/svg+xml;base64,${readFileSync(path.join(assets, 'art', file)).toString('base64')}`;
const page = readFileSync(path.join(here, 'index.html'), 'utf8');
hash.update(page).update(JSON.stringify(texts));
const version = hash.digest('hex').slice(0, 16);

const fill = (text, values) => text.replace(/@([A-Z_]+)@/g, (whole, key) => {
  if (!(key in values)) throw new Error(`nothing to fill in for ${whole}`);
  return values[key];
});
writeFileSync(path.join(site, 'index.html'), fill(page, {
  VERSION: version,
  SIZES: JSON.stringify(sizes),
  TEXTS: JSON.stringify(texts),
  LOGO_LEFT: svg('intro/logo_left.svg'),
  LOGO_RIGHT: svg('intro/logo_right.svg'),
  PANDA: svg('panda/wave.svg'),
  TITLE: texts.en.title,
}));
writeFileSync(path.join(site, 'sw.js'), fill(readFileSync(path.join(here, 'sw.js'), 'utf8'), { VERSION: version }));
writeFileSync(path.join(site, 'manifest.webmanifest'), `${JSON.stringify({
  name: texts.en.title,
  short_name: texts.en.title,
  description: 'Make ice cream, find recipes and decorate cones: a game for young children.',
  start_url: './',
  scope: './',
  display: 'fullscreen',
  orientation: 'landscape',
  background_color: '#fbe3ec',
  theme_color: '#e86a9a',
  icons: [
    { src: 'icon-192.png', sizes: '192x192', type: 'image/png', purpose: 'any' },
    { src: 'icon-512.png', sizes: '512x512', type: 'image/png', purpose: 'any' },
  ],
}, null, 2)}\n`);
// Each file also compressed with brotli at its strongest, beside it as NAME.br: web hosts send that
// to every browser that takes it (all of today's), the server of ./web serve too. It takes a while,
// so it is done here once, not on each request.
const squeeze = promisify(brotliCompress);
await Promise.all([...DOWNLOADS, ...SCRIPTS, 'index.html', 'sw.js', 'manifest.webmanifest'].map(async (name) => {
  const bytes = readFileSync(path.join(site, name));
  const packed = await squeeze(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_LGWIN]: 24,
      [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  });
  writeFileSync(path.join(site, `${name}.br`), packed);
}));
console.log(`The page of version ${version}`);
