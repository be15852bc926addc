// Serves the built page on 127.0.0.1 only. As a command: node web/serve.mjs [SITE_DIR] [PORT]
// prints the address and serves until stopped; tests import serve() and pick a free port.
// Every answer carries validators (a content-hash ETag and Last-Modified), so a browser asks again
// cheaply and an unchanged file comes back as 304; a precompressed copy beside a file (.br, .gz,
// made by web/site.mjs) is sent to browsers that take it.

import { createHash } from "node:crypto";
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".mp3": "audio/mpeg", ".wav": "audio/wav", ".ogg": "audio/ogg",
  ".png": "image/png", ".jpg": "image/jpeg", ".json": "application/json", ".txt": "text/plain; charset=utf-8",
  ".svg": "image/svg+xml", ".webmanifest": "application/manifest+json",
};
const encodings = [["br", ".br"], ["gzip", ".gz"]];

// A file's bytes and validators, read again only when its size or time changes.
const known = new Map();
async function load(file) {
  const s = await stat(file);
  if (!s.isFile()) throw new Error("not a file");
  const seen = known.get(file);
  if (seen && seen.mtimeMs === s.mtimeMs && seen.size === s.size) return seen;
  const body = await readFile(file);
  const entry = { body, mtimeMs: s.mtimeMs, size: s.size, modified: s.mtime.toUTCString(),
                  etag: `"${createHash("sha256").update(body).digest("hex").slice(0, 20)}"` };
  known.set(file, entry);
  return entry;
}

// The precompressed copy the request takes, if one is there and not older than the file.
async function variant(file, original, accepted) {
  for (const [name, ext] of encodings) {
    if (!accepted.includes(name)) continue;
    try {
      const copy = await load(file + ext);
      if (copy.mtimeMs >= original.mtimeMs) return { ...copy, encoding: name };
    } catch {}
  }
  return null;
}

// Resolves with { server, url } once listening; port 0 takes any free one.
export function serve(root, port = 0) {
  const base = resolve(root);
  const server = createServer(async (req, res) => {
    try {
      const path = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
      const file = normalize(join(base, path.endsWith("/") ? path + "index.html" : path));
      if (file !== base && !file.startsWith(base + sep)) throw new Error("outside the site");
      const original = await load(file);
      const chosen = (await variant(file, original, String(req.headers["accept-encoding"] || ""))) || original;
      const headers = { "Content-Type": types[extname(file)] || "application/octet-stream",
                        "Cache-Control": "no-cache", "Vary": "Accept-Encoding",
                        "ETag": chosen.encoding ? chosen.etag.replace(/"$/, `-${chosen.encoding}"`) : chosen.etag,
                        "Last-Modified": original.modified };
      if (chosen.encoding) headers["Content-Encoding"] = chosen.encoding;
      const match = req.headers["if-none-match"];
      const unchanged = match !== undefined ? match.split(/\s*,\s*/).includes(headers.ETag)
        : req.headers["if-modified-since"] !== undefined &&
          Date.parse(req.headers["if-modified-since"]) >= Math.floor(original.mtimeMs / 1000) * 1000;
      if (unchanged) {
        res.writeHead(304, headers);
        res.end();
        return;
      }
      headers["Content-Length"] = chosen.body.length;
      res.writeHead(200, headers);
      res.end(req.method === "HEAD" ? undefined : chosen.body);
    } catch {
      res.writeHead(404, { "Content-Type": "text/plain" });
      res.end("not found");
    }
  });
  return new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => ok({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const root = process.argv[2] || "build/web/site";
  const port = +(process.argv[3] || 8080);
  try {
    const { url } = await serve(root, port);
    console.log(`Brisko in the browser: ${url}`);
  } catch (e) {
    if (e.code !== "EADDRINUSE") throw e;
    console.error(`scripts/web: port ${port} on 127.0.0.1 is already in use; ` +
                  `stop what holds it or choose another port, e.g. PORT=${port + 1} scripts/web`);
    process.exit(1);
  }
}
