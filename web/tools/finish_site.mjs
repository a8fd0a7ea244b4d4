// The build's last step for the site: the home-screen icons drawn from favicon.svg as PNG, the
// page's scripts joined into the two files it loads, the page with the number of bytes it loads
// (for its progress line), and the service worker with the build's version and list of files. `node finish_site.mjs SITE_DIR WEB_DIR`.
import { createHash } from 'node:crypto';
import { existsSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { join, relative, sep } from 'node:path';
import { runInNewContext } from 'node:vm';
import { deflateSync } from 'node:zlib';

const [site, web, parts] = process.argv.slice(2);
if (!site || !web) {
  console.error('usage: finish_site.mjs SITE_DIR WEB_DIR [PARTS_DIR]');
  process.exit(2);
}

// The shapes of an SVG made of filled rectangles and straight-edged paths (M, L, H, V, Z, in
// absolute and relative form), as polygons in the SVG's own units with their colours.
function readShapes(svg) {
  const [, , , width, height] = svg
    .match(/viewBox="([-\d.]+) ([-\d.]+) ([\d.]+) ([\d.]+)"/)
    .map(Number);
  const attribute = (tag, name, otherwise) => {
    const found = tag.match(new RegExp(`\\s${name}="([^"]*)"`));
    return found ? found[1] : otherwise;
  };
  const shapes = [];
  for (const [tag, kind] of svg.matchAll(/<(rect|path)\b[^>]*>/g)) {
    const fill = attribute(tag, 'fill', '#000');
    if (kind === 'rect') {
      const x = Number(attribute(tag, 'x', 0)),
        y = Number(attribute(tag, 'y', 0));
      const w = Number(attribute(tag, 'width')),
        h = Number(attribute(tag, 'height'));
      shapes.push({
        fill,
        polygons: [
          [
            [x, y],
            [x + w, y],
            [x + w, y + h],
            [x, y + h],
          ],
        ],
      });
      continue;
    }
    const polygons = [];
    let points = [],
      x = 0,
      y = 0,
      command = 'M',
      pending = null; // pending: a pair's first number
    for (const [token] of attribute(tag, 'd').matchAll(/[MmLlHhVvZz]|-?[\d.]+/g)) {
      if (/[A-Za-z]/.test(token)) {
        command = token;
        if (/[Zz]/.test(command) && points.length) {
          [x, y] = points[0]; // a closed path goes on from its start
          polygons.push(points);
          points = [];
        }
        continue;
      }
      const value = Number(token);
      const relativeTo = command === command.toLowerCase();
      const upper = command.toUpperCase();
      if (upper === 'H') x = relativeTo ? x + value : value;
      else if (upper === 'V') y = relativeTo ? y + value : value;
      else if (pending === null) {
        pending = value;
        continue;
      } else {
        x = relativeTo ? x + pending : pending;
        y = relativeTo ? y + value : value;
        pending = null;
        if (upper === 'M') {
          if (points.length) polygons.push(points);
          points = [];
          command = relativeTo ? 'l' : 'L'; // pairs after a move are lines
        }
      }
      points.push([x, y]);
    }
    if (points.length) polygons.push(points);
    shapes.push({ fill, polygons });
  }
  return { width, height, shapes };
}

// Whether a point is inside a set of polygons (even-odd rule).
function inside(polygons, px, py) {
  let odd = false;
  for (const polygon of polygons) {
    for (let i = 0, j = polygon.length - 1; i < polygon.length; j = i++) {
      const [xi, yi] = polygon[i],
        [xj, yj] = polygon[j];
      if (yi > py !== yj > py && px < ((xj - xi) * (py - yi)) / (yj - yi) + xi) odd = !odd;
    }
  }
  return odd;
}

const rgb = (fill) => {
  const hex = fill.replace('#', '');
  const full = hex.length === 3 ? [...hex].map((c) => c + c).join('') : hex;
  return [0, 2, 4].map((i) => parseInt(full.slice(i, i + 2), 16));
};

// The drawing at `size` × `size` pixels, RGBA, each pixel the mean of 4 × 4 samples.
function rasterize({ width, height, shapes }, size) {
  const pixels = Buffer.alloc(size * size * 4);
  const samples = 4;
  for (let y = 0; y < size; ++y) {
    for (let x = 0; x < size; ++x) {
      const sum = [0, 0, 0, 0];
      for (let sy = 0; sy < samples; ++sy) {
        for (let sx = 0; sx < samples; ++sx) {
          const u = ((x + (sx + 0.5) / samples) / size) * width;
          const v = ((y + (sy + 0.5) / samples) / size) * height;
          let colour = null;
          for (const shape of shapes) if (inside(shape.polygons, u, v)) colour = rgb(shape.fill);
          if (!colour) continue;
          for (let c = 0; c < 3; ++c) sum[c] += colour[c];
          sum[3] += 255;
        }
      }
      const n = samples * samples;
      const covered = sum[3] / 255;
      const at = (y * size + x) * 4;
      for (let c = 0; c < 3; ++c) pixels[at + c] = covered ? Math.round(sum[c] / covered) : 0;
      pixels[at + 3] = Math.round(sum[3] / n);
    }
  }
  return pixels;
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

// A PNG file of RGBA pixels.
function png(pixels, size) {
  const chunk = (type, data) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(data.length, 0);
    head.write(type, 4, 'ascii');
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
    return Buffer.concat([head, data, crc]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 6, 0, 0, 0], 8); // 8 bits a channel, RGBA, no interlace
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; ++y)
    pixels.copy(rows, y * (size * 4 + 1) + 1, y * size * 4, (y + 1) * size * 4);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(rows, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

const drawing = readShapes(readFileSync(join(web, 'favicon.svg'), 'utf8'));
for (const size of [192, 512])
  writeFileSync(join(site, `icon-${size}.png`), png(rasterize(drawing, size), size));

// The web app manifest in each language of the page's texts (page-texts.js, made from the
// catalogues): its description translated, its language, and a start in that language.
const manifest = JSON.parse(readFileSync(join(web, 'manifest.webmanifest'), 'utf8'));
// The build's own script, run here for the object it defines.
const pageScope = { window: {} };
const pageTextsFile = join(parts || site, 'page-texts.js');
if (existsSync(pageTextsFile)) runInNewContext(readFileSync(pageTextsFile, 'utf8'), pageScope);
const pageTexts = pageScope.window.streetfoxPageTexts || {};
for (const [code, texts] of Object.entries(pageTexts)) {
  const translated = {
    ...manifest,
    description: texts[manifest.description] || manifest.description,
    lang: code,
    start_url: `./?lang=${code}`,
  };
  writeFileSync(
    join(site, `manifest-${code}.webmanifest`),
    JSON.stringify(translated, null, 2) + '\n',
  );
}

// The page's scripts joined into two files, so that a slow network's round trips are few: the
// one that runs first (the progress line, the game's module's fetch, the page's language) and
// the parts that the wiring uses; and its two style sheets into one. A browser opens only a few connections to a host, and on a
// network of long round trips a dozen small files cost a round trip each in turn. The parts come
// from PARTS_DIR; run again on a finished site without it, the build keeps the joined files as
// they are.
const bundles = {
  'preload.js': ['preload.js', 'page-texts.js', 'language-switch.js'],
  'page-parts.js': [
    'page-logic.js',
    'plain-view.js',
    'terminal.js',
    'blink-layer.js',
    'beep.js',
    'layout.js',
    'controls.js',
    'offline.js',
  ],
  // The web terminal's style sheet first, then the page's own, which overrides some of it.
  'streetfox.css': ['xterm.css', 'streetfox.css'],
};
if (parts) {
  for (const [name, joined] of Object.entries(bundles)) {
    const heading = (part) => (name.endsWith('.css') ? `/* ${part} */` : `// ${part}`);
    const text = joined
      .map((part) => `${heading(part)}\n${readFileSync(join(parts, part), 'utf8').trim()}\n`)
      .join('');
    writeFileSync(join(site, name), text);
    // An older build's copies of the parts in the site, which the page no longer loads.
    for (const part of joined) if (part !== name) rmSync(join(site, part), { force: true });
  }
}

// The page, with the bytes of what it loads: its scripts, style sheets and the game's module.
const page = readFileSync(join(web, 'index.html'), 'utf8');
const loads = [...page.matchAll(/<script src="([^"]+)"|<link rel="stylesheet" href="([^"]+)"/g)]
  .map((found) => found[1] || found[2])
  .concat('streetfox.wasm');
const loadBytes = loads.reduce((sum, file) => sum + statSync(join(site, file)).size, 0);
writeFileSync(
  join(site, 'index.html'),
  page.replace('data-load-bytes="0"', `data-load-bytes="${loadBytes}"`),
);

// The service worker: the version is a digest of every other file of the site.
const files = (dir) =>
  readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? files(path) : [relative(site, path).split(sep).join('/')];
  });
const kept = files(site)
  .filter((file) => file !== 'service-worker.js')
  .sort();
const digest = createHash('sha256');
// Each file's own digest too, by which the worker knows the copies of this build that the page
// has already loaded.
const digests = {};
for (const file of kept) {
  const bytes = readFileSync(join(site, file));
  digest.update(file + '\0').update(bytes);
  digests[file] = createHash('sha256').update(bytes).digest('hex').slice(0, 16);
}
const worker = `// Made by web/tools/finish_site.mjs from web/service-worker.js.\nconst site = ${JSON.stringify(
  {
    version: digest.digest('hex').slice(0, 16),
    files: kept,
    digests,
  },
)};\n`;
writeFileSync(
  join(site, 'service-worker.js'),
  worker + readFileSync(join(web, 'service-worker.js'), 'utf8'),
);
