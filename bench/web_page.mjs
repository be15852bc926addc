// The page's figures on this machine: first frame after navigation, what the page downloads, and
// frame cost of the hall and of a music tiles run (the page's own frame stats); then the first frame
// over a throttled network (Chromium's DevTools network conditions): cold at 10 and 4 Mbit/s, a
// reload at 10 Mbit/s, and a reload offline after that one visit. Not part of the suite; run with
// scripts/web bench after a build.

import { statSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { backToHall, click, launch, open, site, sleep, startServer, throttle, waitFirstFrame, waitPlaying } from "../web/tests/page.mjs";

const limits = { saveMs: 5, firstFrameMs: 2000, downloadBytes: 15 * 1024 * 1024, frameMs: 1000 / 60, coldMs: 2000,
                 reloadMs: 300 };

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
await waitPlaying(page);
await click(page, "Button_game_1");
await click(page, "Button_start");
await click(page, "beginTile");
await sleep(5000);
const tiles = await page.evaluate(() => Module.briskoStats());

// Saves once connect dots has filled the store: the time a save takes on the page's thread (finding
// the changed blocks and queueing their writes) and the bytes it writes, over 20 switches of the sound.
await page.reload();
await waitPlaying(page);
await click(page, "Button_game_4");
await sleep(2000);
await backToHall(page);
await page.evaluate(() => Module.briskoSaved());
const storeBytes = await page.evaluate(() => Module.FS.readdir("/data").filter((n) => n[0] !== ".")
  .reduce((n, f) => n + Module.FS.stat("/data/" + f).size, 0));
const saves = [];
for (let i = 0; i < 20; ++i) {
  await click(page, "Button_music");
  await page.evaluate(() => Module.briskoSaved());
  saves.push(await page.evaluate(() => ({ ...Module.briskoStorage.stats })));
}
const saveMs = saves.map((s) => s.lastMs).sort((a, b) => a - b), saveBytes = saves.map((s) => s.lastBytes).sort((a, b) => a - b);
await browser.close();

// One visit on a fresh profile over a network of mbps: the cold first frame, then (once the offline
// copy is in) a reload's and an offline reload's, each from navigation to the first frame.
async function visit(mbps) {
  const { browser } = await launch();
  const page = await browser.newPage();
  await page.setViewport({ width: 540, height: 960 });
  await throttle(page, mbps);
  const first = async () => {
    await waitFirstFrame(page);
    return Math.round(await page.evaluate(() => Module.briskoFirstFrame));
  };
  await page.goto(url + "?seed=1&date=2026-12-23");
  const cold = await first();
  await page.evaluate(() => navigator.serviceWorker.ready);
  const reloads = [];
  for (let i = 0; i < 3; ++i) {
    await page.reload();
    reloads.push(await first());
  }
  await page.setOfflineMode(true);
  await page.reload();
  const offline = await first();
  await waitPlaying(page);
  await click(page, "Button_game_5");
  await click(page, "Button_3");
  const plays = (await page.evaluate(() => Module.briskoFailed === undefined)) && offline > 0;
  await browser.close();
  reloads.sort((a, b) => a - b);
  return { cold, reload: reloads[1], offline, plays };
}
const slow = await visit(4), fast = await visit(10);
server.close();

const size = (f) => statSync(join(site, f)).size;
const sent = (f) => { try { return size(f + ".br"); } catch { return size(f); } };  // what a browser taking brotli gets
const startFiles = ["index.html", "index.js", "index.wasm", "index.data"], restFiles = ["rest.js", "rest.data"];
const start = startFiles.reduce((n, f) => n + size(f), 0), rest = restFiles.reduce((n, f) => n + size(f), 0);
const mib = (n) => (n / 1048576).toFixed(2);
const sounds = bytesUnder(join(site, "assets"), (p) => !/\.(br|gz)$/.test(p));
const ratio = (v, limit) => (v / limit).toFixed(2);
console.log(`first frame after navigation: median ${firsts[2]} ms (limit ${limits.firstFrameMs}, ratio ${ratio(firsts[2], limits.firstFrameMs)}), runs ${firsts.join(" ")}`);
console.log(`download before the first frame: ${mib(start)} MiB (${mib(startFiles.reduce((n, f) => n + sent(f), 0))} MiB sent compressed); after it: ${mib(rest)} MiB (${mib(restFiles.reduce((n, f) => n + sent(f), 0))} MiB sent); sounds fetched when played: ${mib(sounds)} MiB; all: ${mib(start + rest + sounds)} MiB (limit 15 MiB, ratio ${ratio(start + rest + sounds, limits.downloadBytes)})`);
for (const [name, s] of [["hall", hall], ["tiles run", tiles]])
  console.log(`${name}: ${s.frames} frames; total median ${s.total.median.toFixed(2)} ms p95 ${s.total.p95.toFixed(2)} p99 ${s.total.p99.toFixed(2)} worst ${s.total.worst.toFixed(2)} over 16.7 ms ${s.total.over16_7}; update median ${s.update.median.toFixed(2)}, draw list ${s.drawList.median.toFixed(2)}, render ${s.render.median.toFixed(2)} (ratio of median to a 60 fps frame ${ratio(s.total.median, limits.frameMs)})`);
console.log(`first frame at 10 Mbit/s: cold ${fast.cold} ms (limit ${limits.coldMs}, ratio ${ratio(fast.cold, limits.coldMs)}); reload ${fast.reload} ms (limit ${limits.reloadMs}, ratio ${ratio(fast.reload, limits.reloadMs)}); offline reload ${fast.offline} ms, plays offline: ${fast.plays}`);
console.log(`first frame at 4 Mbit/s: cold ${slow.cold} ms; reload ${slow.reload} ms; offline reload ${slow.offline} ms, plays offline: ${slow.plays}`);
console.log(`a save with ${mib(storeBytes)} MiB in the store: median ${saveMs[10].toFixed(1)} ms, worst ${saveMs[19].toFixed(1)} ms (limit ${limits.saveMs}, ratio ${ratio(saveMs[19], limits.saveMs)}); writes median ${(saveBytes[10] / 1024).toFixed(0)} KiB, most ${(saveBytes[19] / 1024).toFixed(0)} KiB`);
