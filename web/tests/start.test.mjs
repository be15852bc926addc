// Starting the page: a start that cannot finish says what failed and offers a retry, a lost WebGL
// context comes back, the files travel compressed with validators, the rest of the tree comes after
// the first frame, the page plays offline after one visit, and the page's frame around the game.

import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { readFileSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { PNG } from "pngjs";
import { compare, launch, open, site, sleep, startServer, throttle, waitFor, waitPlaying, watch, click } from "./page.mjs";
import { serve } from "../serve.mjs";

const day = "?seed=7&date=2026-12-23&fixed=1";
const repo = new URL("../..", import.meta.url).pathname;
let server, url;
before(async () => ({ server, url } = await startServer()));
after(() => server.close());

const failure = (page) => page.waitForFunction(() => document.getElementById("retry") &&
                                                     document.getElementById("status").textContent, { timeout: 30000 })
  .then((h) => h.jsonValue());

describe("a start that cannot finish shows what failed, with a retry", () => {
  const half = (file) => { const b = readFileSync(join(site, file)); return b.subarray(0, b.length >> 1); };
  const served = [
    { what: "a missing program", file: "index.wasm", answer: { status: 404, body: "not found" }, shows: /index\.wasm/ },
    { what: "a cut-short program", file: "index.wasm", shows: /index\.wasm/,
      answer: { status: 200, contentType: "application/wasm", body: half("index.wasm") } },
    { what: "a cut-short packed tree", file: "index.data", shows: /index\.data（文件不完整）/,
      answer: { status: 200, contentType: "application/octet-stream", body: half("index.data") } },
  ];
  for (const c of served)
    test(`${c.what}: the retry starts the page once the file is whole`, async () => {
      const { browser } = await launch();
      const page = await browser.newPage();
      watch(page);
      await page.setRequestInterception(true);
      let broken = true;
      page.on("request", (r) => (broken && r.url().endsWith("/" + c.file) ? r.respond(c.answer) : r.continue()));
      await page.goto(url + day);
      assert.match(await failure(page), c.shows);
      broken = false;
      await page.click("#retry");
      await waitPlaying(page);
      await browser.close();
    });

  const missing = [
    { what: "no WebGL", launchWith: { extra: ["--disable-3d-apis"] }, shows: /WebGL/ },
    { what: "no IndexedDB", shows: /IndexedDB/,
      prepare: (page) => page.evaluateOnNewDocument(() => Object.defineProperty(window, "indexedDB", { value: undefined })) },
  ];
  for (const c of missing)
    test(`${c.what}: the page says so`, async () => {
      const { browser } = await launch(undefined, c.launchWith);
      const page = await browser.newPage();
      if (c.prepare) await c.prepare(page);
      await page.goto(url + day);
      assert.match(await failure(page), c.shows);
      await browser.close();
    });
});

test("a lost WebGL context is restored with its pictures", async () => {
  const { browser } = await launch();
  const page = await open(browser, url, day);
  await sleep(300);
  const shot = async () => PNG.sync.read(await page.screenshot({ clip: { x: 0, y: 0, width: 540, height: 960 } }));
  const before = await shot();
  await page.evaluate(async () => {
    const lose = Module.canvas.getContext("webgl").getExtension("WEBGL_lose_context");
    lose.loseContext();
    await new Promise((ok) => setTimeout(ok, 200));
    lose.restoreContext();
  });
  await page.waitForFunction(() => !Module.canvas.getContext("webgl").isContextLost());
  await sleep(500);
  const { share } = compare(before, await shot());
  assert.ok(share < 0.03, `pixels that differ after the restore: ${(share * 100).toFixed(2)} %`);
  assert.deepEqual(page.lines.filter((l) => l.startsWith("pageerror")), []);
  await browser.close();
});

describe("over the network", () => {
  test("files come precompressed with validators; an unchanged one comes back as 304", async () => {
    const cases = [
      { file: "index.wasm", accept: "br, gzip", encoding: "br" },
      { file: "index.data", accept: "gzip", encoding: "gzip" },
      { file: "index.js", accept: "", encoding: null },
      { file: "icon-192.png", accept: "br", encoding: null },
    ];
    for (const c of cases) {
      const first = await fetch(url + c.file, { headers: { "Accept-Encoding": c.accept } });
      assert.equal(first.status, 200, c.file);
      assert.equal(first.headers.get("content-encoding"), c.encoding, c.file);
      const body = Buffer.from(await first.arrayBuffer());
      assert.deepEqual(body, readFileSync(join(site, c.file)), `${c.file} decodes to the built file`);
      const etag = first.headers.get("etag");
      assert.ok(etag && first.headers.get("last-modified"), c.file);
      const again = await fetch(url + c.file, { headers: { "Accept-Encoding": c.accept, "If-None-Match": etag } });
      assert.equal(again.status, 304, c.file);
    }
  });

  test("over a throttled network the rest of the tree is fetched only after the first frame", async () => {
    const { browser } = await launch();
    const page = await browser.newPage();
    await page.setViewport({ width: 540, height: 960 });
    await throttle(page, 10);
    await page.goto(url + day);
    await waitPlaying(page);
    const [first, rest] = await page.evaluate(() => [
      Module.briskoFirstFrame, performance.getEntriesByType("resource").find((e) => e.name.endsWith("/rest.data")).startTime]);
    assert.ok(rest >= first, `rest.data asked for at ${rest} ms, the first frame at ${first} ms`);
    await click(page, "Button_game_5");
    await waitFor(page, "Button_3");
    await browser.close();
  });

  test("after one visit the page starts and plays with the server gone", async () => {
    const own = await serve(site);
    const { browser } = await launch();
    const page = await open(browser, own.url, day);
    await page.evaluate(() => navigator.serviceWorker.ready);
    own.server.closeAllConnections();
    await new Promise((ok) => own.server.close(ok));
    await page.reload();
    await waitPlaying(page);
    await click(page, "Button_game_5");
    await waitFor(page, "Button_3");
    const sound = readdirSync(join(site, "assets", "audio")).find((n) => /\.(mp3|wav|ogg)$/.test(n));
    assert.ok(await page.evaluate((s) => fetch("assets/audio/" + s).then((r) => r.ok), sound), `${sound} offline`);
    await browser.close();
  });
});

describe("the page around the game", () => {
  test("the canvas keeps the game's shape, centred in wide and tall windows, and keeps no frame copy", async () => {
    const { browser } = await launch();
    for (const [width, height] of [[540, 1400], [1600, 900], [540, 960]]) {
      const page = await open(browser, url, day, { width, height });
      // The drawing buffer is kept between frames only for screenshots, which the page does not take.
      assert.equal(await page.evaluate(() => Module.canvas.getContext("webgl").getContextAttributes().preserveDrawingBuffer), false);
      const r = await page.evaluate(() => {
        const b = Module.canvas.getBoundingClientRect();
        return { x: b.left, y: b.top, w: b.width, h: b.height };
      });
      assert.ok(Math.abs(r.w / r.h - 540 / 960) < 0.01, `${width} x ${height}: ${r.w} x ${r.h}`);
      assert.ok(Math.abs(r.x + r.w / 2 - width / 2) <= 1 && Math.abs(r.y + r.h / 2 - height / 2) <= 1,
                `${width} x ${height}: centred, at ${r.x}, ${r.y}`);
      assert.ok(r.w === width || r.h === height, `${width} x ${height}: as large as the window allows`);
      await page.close();
    }
    await browser.close();
  });

  test("an installable app: icon, manifest and service worker are served", async () => {
    const html = await (await fetch(url)).text();
    assert.match(html, /<link rel="icon" href="icon\.svg"/);
    const manifest = await (await fetch(url + "manifest.webmanifest")).json();
    assert.equal(manifest.display, "standalone");
    for (const icon of manifest.icons) assert.equal((await fetch(url + icon.src)).status, 200, icon.src);
    assert.equal((await fetch(url + "sw.js")).status, 200);
  });

  test("the server says plainly when its port is in use", () => {
    const port = new URL(url).port;
    const run = spawnSync("node", [join(repo, "web/serve.mjs"), site, port], { encoding: "utf8", timeout: 10000 });
    assert.equal(run.status, 1);
    assert.match(run.stderr, new RegExp(`port ${port} .*in use`));
  });

  test("configuring again with nothing changed rebuilds nothing", () => {
    const env = { ...process.env, NODE_PATH: "/usr/share/nodejs" };
    execFileSync("cmake", ["--preset", "web"], { cwd: repo, env, stdio: "ignore" });
    const plan = execFileSync("ninja", ["-C", "build/web", "-n", "brisko_web"], { cwd: repo, env, encoding: "utf8" });
    assert.doesNotMatch(plan, /Linking|Building/, plan);
  });
});
