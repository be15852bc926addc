// Finishes the built site for serving: the icons and the app manifest, the service worker with every
// file's content hash, and precompressed copies (.br, .gz) beside the files that shrink. Files are
// rewritten only when their contents change, so an unchanged build leaves the site as it was.
// As a command: node web/site.mjs SITE_DIR

import { createHash } from "node:crypto";
import { existsSync, readFileSync, readdirSync, statSync, writeFileSync } from "node:fs";
import { dirname, join, relative, sep } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const here = dirname(fileURLToPath(import.meta.url));
const compressible = /\.(html|js|mjs|wasm|data|json|webmanifest|svg|txt|wav)$/;

export const contentHash = (bytes) => createHash("sha256").update(bytes).digest("hex").slice(0, 20);

function writeIfChanged(file, bytes) {
  if (existsSync(file) && readFileSync(file).equals(Buffer.from(bytes))) return false;
  writeFileSync(file, bytes);
  return true;
}

// Every file under dir, as paths relative to it with "/" between folders.
function filesUnder(dir, root = dir) {
  const out = [];
  for (const e of readdirSync(dir, { withFileTypes: true })) {
    const p = join(dir, e.name);
    if (e.isDirectory()) out.push(...filesUnder(p, root));
    else out.push(relative(root, p).split(sep).join("/"));
  }
  return out;
}

// The icon: four lanes of tiles on a dark square, as an SVG and as PNGs for the app manifest.
const tiles = [[0, 1], [1, 3], [2, 0], [3, 2]];  // [lane, row] of each dark tile on a 4 x 4 grid
function iconSvg() {
  const rects = tiles.map(([l, r]) => `<rect x="${12 + l * 26}" y="${12 + r * 26}" width="24" height="24" rx="3" fill="#111"/>`);
  return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128"><rect width="128" height="128" rx="24" fill="#3a7bd5"/>` +
         `<rect x="10" y="10" width="108" height="108" rx="6" fill="#f4f4f4"/>${rects.join("")}</svg>\n`;
}
async function iconPng(size) {
  const { PNG } = await import(join(here, "node_modules", "pngjs", "lib", "png.js"));
  const png = new PNG({ width: size, height: size });
  const u = size / 128;
  for (let y = 0; y < size; ++y)
    for (let x = 0; x < size; ++x) {
      const gx = x / u, gy = y / u;
      let c = [0x3a, 0x7b, 0xd5];
      if (gx >= 10 && gx < 118 && gy >= 10 && gy < 118) c = [0xf4, 0xf4, 0xf4];
      for (const [l, r] of tiles)
        if (gx >= 12 + l * 26 && gx < 36 + l * 26 && gy >= 12 + r * 26 && gy < 36 + r * 26) c = [0x11, 0x11, 0x11];
      const i = (y * size + x) * 4;
      png.data[i] = c[0]; png.data[i + 1] = c[1]; png.data[i + 2] = c[2]; png.data[i + 3] = 255;
    }
  return PNG.sync.write(png);
}

export async function finishSite(site) {
  writeIfChanged(join(site, "icon.svg"), iconSvg());
  for (const size of [192, 512]) writeIfChanged(join(site, `icon-${size}.png`), await iconPng(size));
  writeIfChanged(join(site, "manifest.webmanifest"), readFileSync(join(here, "manifest.webmanifest")));

  // The files the service worker keeps: everything but itself and the compressed copies.
  const files = {};
  for (const path of filesUnder(site).sort()) {
    if (path === "sw.js" || /\.(br|gz)$/.test(path)) continue;
    const bytes = readFileSync(join(site, path));
    files[path] = { size: bytes.length, hash: contentHash(bytes) };
  }
  const build = contentHash(JSON.stringify(files));
  const worker = readFileSync(join(here, "sw.js"), "utf8")
    .replace("/*FILES*/{}", JSON.stringify(files)).replace("/*BUILD*/", build);
  writeIfChanged(join(site, "sw.js"), worker);

  // Compressed copies, made again only when the file is newer than its copy.
  for (const path of [...Object.keys(files), "sw.js"]) {
    if (!compressible.test(path)) continue;
    const file = join(site, path), size = statSync(file).size, when = statSync(file).mtimeMs;
    if (size < 512) continue;
    const fresh = (ext) => existsSync(file + ext) && statSync(file + ext).mtimeMs >= when;
    if (fresh(".br") && fresh(".gz")) continue;
    const bytes = readFileSync(file);
    writeFileSync(file + ".gz", gzipSync(bytes, { level: 9 }));
    writeFileSync(file + ".br", brotliCompressSync(bytes, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 9, [constants.BROTLI_PARAM_SIZE_HINT]: size } }));
  }
  return { files, build };
}

if (process.argv[1] && process.argv[1] === fileURLToPath(import.meta.url)) {
  const { files, build } = await finishSite(process.argv[2] || "build/web/site");
  console.log(`site: ${Object.keys(files).length} files, build ${build}`);
}
