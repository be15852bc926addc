// What the page tests share: a static server for the built site, headless Chromium through
// puppeteer-core, and helpers that act on the page as a player would, with real mouse and keys.

import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import assert from "node:assert/strict";
import puppeteer from "puppeteer-core";
import { serve } from "../serve.mjs";

export const site = process.env.BRISKO_WEB_SITE || new URL("../../build/web/site", import.meta.url).pathname;
const chromium = process.env.BRISKO_CHROMIUM || "chromium";

// The browser's flags: software WebGL, sound without a gesture (unless autoplay is false), nothing
// that reaches the network, and any extra ones.
function flags({ autoplay = true, extra = [] } = {}) {
  const f = ["--enable-unsafe-swiftshader", "--use-angle=swiftshader",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--no-first-run", "--disable-quic", "--disable-features=Translate,MediaRouter", ...extra];
  if (autoplay) f.push("--autoplay-policy=no-user-gesture-required");
  if (process.getuid?.() === 0) f.push("--no-sandbox");  // Chromium refuses to start as root otherwise
  return f;
}

export async function startServer() {
  return serve(site);
}

// A browser on a profile folder; the same folder again is the same browser's storage after a restart.
// options: { autoplay: false } for the browser's own rule that sound starts in a gesture, { extra }
// for more flags.
export async function launch(profile = mkdtempSync(join(tmpdir(), "brisko-web-")), options = {}) {
  const browser = await puppeteer.launch({ executablePath: await findChromium(), headless: true,
                                           userDataDir: profile, args: flags(options) });
  return { browser, profile };
}

async function findChromium() {
  if (chromium.includes("/")) return chromium;
  const { execFileSync } = await import("node:child_process");
  return execFileSync("sh", ["-c", `command -v ${chromium}`]).toString().trim();
}

// Opens the page at 540 x 960 and waits until it plays: its first frame drawn and the rest of its
// tree in. Console lines are kept in page.lines.
export async function open(browser, url, query = "", viewport = {}) {
  const page = await browser.newPage();
  watch(page);
  await page.setViewport({ width: 540, height: 960, ...viewport });
  await page.goto(url + query);
  await waitPlaying(page);
  return page;
}

export function watch(page) {
  page.lines = [];
  page.on("console", (m) => page.lines.push(m.text()));
  page.on("pageerror", (e) => page.lines.push("pageerror: " + e.message));
}

export async function waitPlaying(page) {
  await waitFirstFrame(page);
  await page.waitForFunction(() => Module.briskoComplete, { timeout: 30000 });
}

// Chromium's DevTools network conditions for the page: mbps down and up, with a phone network's
// round trip.
export async function throttle(page, mbps, latencyMs = 40) {
  const cdp = await page.target().createCDPSession();
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", {
    offline: false, latency: latencyMs, downloadThroughput: (mbps * 1e6) / 8, uploadThroughput: (mbps * 1e6) / 8 });
  return cdp;
}

export async function waitFirstFrame(page) {
  await page.waitForFunction(() => typeof Module !== "undefined" && Module.briskoFirstFrame !== undefined,
                             { timeout: 30000 });
}

// One automation command in the page: {ok, message, data}.
export function command(page, line) {
  return page.evaluate((l) => Module.briskoCommand(l), line);
}

export async function settings(page) {
  return (await command(page, "dump-settings")).data;
}

// The node's rectangle in design units, or null when the running scene has no such shown node.
export async function rectOf(page, name) {
  const r = await command(page, `rect ${name}`);
  return r.ok ? r.data : null;
}

// Design units (origin bottom left) to the page's CSS pixels.
async function toPage(page, x, y) {
  const box = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  return { x: box.left + (x * box.width) / 540, y: box.top + ((960 - y) * box.height) / 960 };
}

// Waits until a node is shown; its rectangle.
export async function waitFor(page, name, timeoutMs = 10000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const r = await rectOf(page, name);
    if (r) return r;
    if (Date.now() > end) throw new Error(`${name} not shown within ${timeoutMs} ms`);
    await sleep(50);
  }
}

// A screen that has just arrived takes new touches only after the engine's settle time (0.15 s of
// its own clock, which a loaded machine's slow frames stretch): clicks and drags wait until the
// engine says a touch at their point would be taken, as a player's finger never comes that quick.
async function settled(page, x, y, timeoutMs = 10000) {
  const end = Date.now() + timeoutMs;
  while (!(await command(page, `touchable ${x},${y}`)).data) {
    if (Date.now() > end) throw new Error(`${x},${y} did not settle within ${timeoutMs} ms`);
    await sleep(20);
  }
}

// A real click on the centre of a shown node, once its screen has settled.
export async function click(page, name, timeoutMs = 10000) {
  let [x, y, w, h] = await waitFor(page, name, timeoutMs);
  await settled(page, x + w / 2, y + h / 2, timeoutMs);
  [x, y, w, h] = await waitFor(page, name, timeoutMs);  // a settling screen may still have moved it
  const p = await toPage(page, x + w / 2, y + h / 2);
  await page.mouse.click(p.x, p.y, { delay: 30 });
}

// A real drag in design units: press, moves along the way, release.
export async function drag(page, from, to, steps = 8) {
  await settled(page, from[0], from[1]);
  const a = await toPage(page, from[0], from[1]), b = await toPage(page, to[0], to[1]);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await page.mouse.move(b.x, b.y, { steps });
  await page.mouse.up();
}

// Resolves once every save the page asked for has settled.
export function saved(page) {
  return page.evaluate(() => Module.briskoSaved());
}

// The notice over the game: its text, or null while none shows.
export function notice(page) {
  return page.evaluate(() => {
    const box = document.getElementById("notice");
    return box && !box.hidden ? box.textContent : null;
  });
}

// Back from a game to the hall with the back key, a few presses at most.
export async function backToHall(page) {
  for (let i = 0; i < 8 && !(await rectOf(page, "Button_game_1")); ++i) {
    await pressBack(page);
    await sleep(700);
  }
  return (await rectOf(page, "Button_game_1")) !== null;
}

export async function pressBack(page) {
  await page.keyboard.press("Escape");
}

export const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// Share of pixels whose colour differs by more than `threshold` in any channel, and the mean
// difference over all channels (0..255).
export function compare(a, b, threshold = 64) {
  assert.equal(a.width, b.width);
  assert.equal(a.height, b.height);
  let differing = 0, sum = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    let worst = 0;
    for (let c = 0; c < 3; ++c) {
      const d = Math.abs(a.data[i + c] - b.data[i + c]);
      sum += d;
      worst = Math.max(worst, d);
    }
    if (worst > threshold) differing++;
  }
  const pixels = a.data.length / 4;
  return { share: differing / pixels, mean: sum / (pixels * 3) };
}

