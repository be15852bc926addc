// The page as a phone and a keyboard use it: the browser's back, the arrow keys in the falling
// blocks, sound that starts on a finger's tap, and the decoded sound a walk through the songs leaves.

import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { click, command, drag, launch, open, rectOf, sleep, startServer, waitFor } from "./page.mjs";

const day = "?seed=7&date=2026-12-23&fixed=1";
let server, url, browser;
before(async () => {
  ({ server, url } = await startServer());
  ({ browser } = await launch());
});
after(async () => {
  await browser.close();
  server.close();
});

describe("the browser's back", () => {
  const presses = [["the browser's back", (page) => page.goBack()], ["Escape", (page) => page.keyboard.press("Escape")]];
  for (const [what, press] of presses)
    test(`${what} in the hall leaves the page, as the desktop quits`, async () => {
      const page = await browser.newPage();
      await page.goto("about:blank");
      await page.goto(url + day);
      await page.waitForFunction(() => typeof Module !== "undefined" && Module.briskoComplete, { timeout: 30000 });
      await press(page);
      await page.waitForFunction(() => location.href === "about:blank", { timeout: 5000 });
      await page.close();
    });

  test("in a game it comes back to the hall and stays on the page; once more, it leaves", async () => {
    const page = await browser.newPage();
    await page.goto("about:blank");
    await page.goto(url + day);
    await page.waitForFunction(() => typeof Module !== "undefined" && Module.briskoComplete, { timeout: 30000 });
    await click(page, "Button_game_5");
    await waitFor(page, "Button_3");
    await page.goBack();
    await waitFor(page, "Button_game_1");
    assert.ok(page.url().startsWith(url), page.url());
    await sleep(600);
    await page.goBack();
    await page.waitForFunction(() => location.href === "about:blank", { timeout: 5000 });
    await page.close();
  });
});

// Rectangles of every shown node, by a path of names and child indices.
async function rects(page) {
  const out = new Map();
  const walk = (n, path) => {
    if (n.rect) out.set(path, n.rect);
    (n.children || []).forEach((c, i) => walk(c, `${path}/${c.name || ""}#${i}`));
  };
  walk((await command(page, "dump-tree")).data, "");
  return out;
}

test("the arrow keys move the falling piece sideways", async () => {
  const page = await open(browser, url, day);
  await click(page, "Button_game_3");
  await click(page, "jingdian");
  await sleep(1500);
  // Nodes that moved sideways only (the piece's cells), from before a key to after it.
  const moved = async (key) => {
    const a = await rects(page);
    await page.keyboard.press(key);
    await sleep(100);
    const b = await rects(page);
    return [...a].filter(([k, r]) => b.has(k) && b.get(k)[1] === r[1] && b.get(k)[0] !== r[0])
      .map(([k, r]) => Math.sign(b.get(k)[0] - r[0]));
  };
  const left = await moved("ArrowLeft");
  assert.ok(left.length >= 4 && left.every((d) => d < 0), `ArrowLeft: ${left}`);
  const right = await moved("ArrowRight");
  assert.ok(right.length >= 4 && right.every((d) => d > 0), `ArrowRight: ${right}`);
  await page.close();
});

// Phone browsers start WebAudio only inside a gesture, and a touch's press is none (its lift is);
// headless Chromium does not apply that rule to WebAudio, so the page gets it here: a context made
// outside a gesture starts suspended, and resumes only when asked inside one.
function phoneSoundRule() {
  const Real = window.AudioContext;
  window.AudioContext = class extends Real {
    constructor(...options) {
      super(...options);
      if (!navigator.userActivation.isActive) super.suspend();
    }
    resume() {
      return navigator.userActivation.isActive ? super.resume()
        : Promise.reject(new DOMException("resume outside a gesture", "NotAllowedError"));
    }
  };
}

test("a touch tap starts the sound, with no gesture allowance granted to the browser", async () => {
  const { browser: strict } = await launch(undefined, { autoplay: false });
  const page = await strict.newPage();
  await page.evaluateOnNewDocument(phoneSoundRule);
  await page.setViewport({ width: 540, height: 960, hasTouch: true, isMobile: true });
  // puppeteer's own evaluate runs as a user gesture, which would let the sound start by itself.
  const cdp = await page.target().createCDPSession();
  const quietly = async (expression) => (await cdp.send("Runtime.evaluate", {
    expression, returnByValue: true, awaitPromise: true, userGesture: false })).result.value;
  const until = async (expression, what) => {
    for (let end = Date.now() + 30000; !(await quietly(expression)); await sleep(50))
      if (Date.now() > end) throw new Error(what);
  };
  await page.goto(url + day);
  await until("typeof Module !== 'undefined' && !!Module.briskoComplete", "the page plays");
  const [x, y, w, h] = await quietly("Module.briskoCommand('rect Button_game_1').data");
  const box = await quietly("(({ left, top, width, height }) => ({ left, top, width, height }))(Module.canvas.getBoundingClientRect())");
  await page.touchscreen.tap(box.left + ((x + w / 2) * box.width) / 540, box.top + ((960 - y - h / 2) * box.height) / 960);
  await until("!!Module.briskoAudio.context && Module.briskoAudio.context.state === 'running'", "the sound runs after the tap");
  await strict.close();
});

test("after a walk through every song, decoded sound stays within its budget and one song", async () => {
  const page = await open(browser, url, day);
  await click(page, "Button_game_1");
  await waitFor(page, "Button_start");
  await sleep(800);
  for (let i = 0; i < 17; ++i) {
    await drag(page, [420, 520], [120, 520], 4);
    await sleep(700);
  }
  await sleep(1500);
  const held = await page.evaluate(() => {
    const a = Module.briskoAudio;
    const songs = [...a.buffers.keys()].filter((u) => /song\d+\.mp3$/.test(u));
    return { bytes: a.bytes(), budget: a.budget, songs, songBytes: songs.reduce((n, u) => n + a.buffers.get(u).bytes, 0) };
  });
  assert.ok(held.songs.length <= 1, `songs held: ${held.songs}`);
  assert.ok(held.bytes - held.songBytes <= held.budget, `${(held.bytes / 1048576).toFixed(1)} MiB decoded`);
  assert.ok(await rectOf(page, "Button_start"));
  await page.close();
});
