// The page's figures on this machine: first frame after navigation, what the page downloads, and
// frame cost of the hall and of a music tiles run (the page's own frame stats). Not part of the
// suite; run with scripts/web bench after a build.

import { statSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { click, launch, open, site, sleep, startServer } from "../web/tests/page.mjs";

const limits = { firstFrameMs: 2000, downloadBytes: 15 * 1024 * 1024, frameMs: 1000 / 60 };

function bytesUnder(dir, keep = () => true) {
  let total = 0;
  for (const e of readdirSync(dir, { withFileTypes: true })) {
    const p = join(dir, e.name);
    total += e.isDirectory() ? bytesUnder(p, keep) : keep(p) ? statSync(p).size : 0;
  }
  return total;
}

const { server, url } = await startServer();
const { browser } = await launch();
const firsts = [];
for (let i = 0; i < 5; ++i) {
  const page = await browser.newPage();
  await page.setViewport({ width: 540, height: 960 });
  const t0 = Date.now();
  await page.goto(url + "?seed=1&date=2026-12-23");
  await page.waitForFunction(() => typeof Module !== "undefined" && Module.briskoFirstFrame !== undefined,
                             { timeout: 30000 });
  firsts.push(Date.now() - t0);
  await page.close();
}
firsts.sort((a, b) => a - b);
const page = await open(browser, url, "?seed=1&date=2026-12-23");
await sleep(3000);
const hall = await page.evaluate(() => Module.briskoStats());
await page.reload();
await page.waitForFunction(() => Module.briskoFirstFrame !== undefined);
await click(page, "Button_game_1");
await click(page, "Button_start");
await click(page, "beginTile");
await sleep(5000);
const tiles = await page.evaluate(() => Module.briskoStats());
await browser.close();
server.close();

const start = ["index.html", "index.js", "index.wasm", "index.data"].reduce((n, f) => n + statSync(join(site, f)).size, 0);
const sounds = bytesUnder(join(site, "assets"));
const ratio = (v, limit) => (v / limit).toFixed(2);
console.log(`first frame after navigation: median ${firsts[2]} ms (limit ${limits.firstFrameMs}, ratio ${ratio(firsts[2], limits.firstFrameMs)}), runs ${firsts.join(" ")}`);
console.log(`download to start: ${(start / 1048576).toFixed(2)} MiB; sounds fetched when played: ${(sounds / 1048576).toFixed(2)} MiB; all: ${((start + sounds) / 1048576).toFixed(2)} MiB (limit 15 MiB, ratio ${ratio(start + sounds, limits.downloadBytes)})`);
for (const [name, s] of [["hall", hall], ["tiles run", tiles]])
  console.log(`${name}: ${s.frames} frames; total median ${s.total.median.toFixed(2)} ms p95 ${s.total.p95.toFixed(2)} p99 ${s.total.p99.toFixed(2)} worst ${s.total.worst.toFixed(2)} over 16.7 ms ${s.total.over16_7}; update median ${s.update.median.toFixed(2)}, draw list ${s.drawList.median.toFixed(2)}, render ${s.render.median.toFixed(2)} (ratio of median to a 60 fps frame ${ratio(s.total.median, limits.frameMs)})`);
