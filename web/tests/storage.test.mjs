// Progress in the browser's storage: one writer per profile across tabs, saves that fail (storage
// full, storage cleared under the page) without hanging the next ones, saves that write only what
// changed, and progress kept by the earlier page build.

import assert from "node:assert/strict";
import { after, afterEach, before, beforeEach, describe, test } from "node:test";
import { backToHall, click, launch, notice, open, saved, settings, sleep, startServer, waitFor, waitPlaying, watch } from "./page.mjs";

const day = "?seed=7&date=2026-12-23&fixed=1";
let server, url, origin;
before(async () => {
  ({ server, url } = await startServer());
  origin = new URL(url).origin;
});
after(() => server.close());

// Tabs behind the front one draw no frames, so each action brings its tab to the front first.
async function reloaded(page) {
  await page.bringToFront();
  await page.reload();
  await waitPlaying(page);
  return settings(page);
}

async function toggleMusic(page) {
  await page.bringToFront();
  await click(page, "Button_music");
  await saved(page);
  return (await settings(page)).music_on;
}

// Each case on a browser of its own, so it starts from an empty profile.
describe("saving progress", () => {
  let browser;
  beforeEach(async () => ({ browser } = await launch()));
  afterEach(() => browser.close());

  test("one tab per profile saves; a second one plays without saving until it takes the saving over", async () => {
    const first = await open(browser, url, day);
    const second = await open(browser, url, day);
    assert.equal(await notice(first), null);
    assert.match(await notice(second), /另一个页面打开.*不会保存/);
    assert.equal(await toggleMusic(second), "false", "the second tab still plays");
    assert.notEqual((await reloaded(first)).music_on, "false", "the second tab wrote nothing");

    // Taking over: the second tab starts again as the writer, the first one stops saving and says so.
    await second.bringToFront();
    await Promise.all([second.waitForNavigation(), second.click("#notice button")]);
    await waitPlaying(second);
    assert.equal(await notice(second), null);
    await first.waitForFunction(() => /另一个页面继续了/.test(document.getElementById("notice").textContent));
    assert.equal(await toggleMusic(first), "false");
    assert.notEqual((await reloaded(second)).music_on, "false", "the first tab no longer writes");
    assert.equal(await toggleMusic(second), "false");
    assert.equal((await reloaded(second)).music_on, "false");
    await first.close();
    await second.close();
  });

  test("a full storage: the failed save is shown and logged, and later saves still run", async () => {
    const page = await browser.newPage();
    watch(page);
    const cdp = await page.target().createCDPSession();
    await cdp.send("Storage.overrideQuotaForOrigin", { origin, quotaSize: 4096 });
    await page.goto(url + day);
    await waitPlaying(page);
    assert.equal(await toggleMusic(page), "false", "the save settles instead of hanging");
    assert.match(await notice(page), /进度没有保存/);
    assert.ok(page.lines.some((l) => l.startsWith("store: cannot save to the browser")), page.lines.join("\n"));
    await cdp.send("Storage.overrideQuotaForOrigin", { origin });
    assert.equal(await toggleMusic(page), "true");
    assert.equal(await toggleMusic(page), "false");
    assert.equal((await reloaded(page)).music_on, "false");
    await page.close();
  });

  test("storage cleared under the page: the next save writes everything again", async () => {
    const page = await open(browser, url, day);
    await click(page, "Button_game_5");
    await waitFor(page, "Button_3");
    assert.ok(await backToHall(page));
    assert.equal(await toggleMusic(page), "false");
    const before = await settings(page);
    const cdp = await page.target().createCDPSession();
    await cdp.send("Storage.clearDataForOrigin", { origin, storageTypes: "indexeddb" });
    assert.equal(await toggleMusic(page), "true");
    const after = await reloaded(page);
    assert.equal(after.music_on, "true");
    assert.deepEqual(Object.keys(after).sort(), Object.keys(before).sort(), "every value is back");
    assert.ok(!page.lines.some((l) => l.startsWith("store: cannot save")), page.lines.join("\n"));
    await page.close();
  });

  test("after connect dots has filled the store, a save writes only the blocks that changed", async () => {
    const page = await open(browser, url, day);
    await click(page, "Button_game_4");
    await sleep(1500);
    assert.ok(await backToHall(page));
    await saved(page);
    const size = await page.evaluate(() => Module.FS.readdir("/data").filter((n) => n[0] !== ".")
      .reduce((n, f) => n + Module.FS.stat("/data/" + f).size, 0));
    const music = await toggleMusic(page);
    const stats = await page.evaluate(() => Module.briskoStorage.stats);
    assert.ok(size > 256 * 1024, `the store holds ${size} bytes`);
    assert.ok(stats.lastBytes > 0 && stats.lastBytes <= size / 8, `${stats.lastBytes} of ${size} bytes written`);
    assert.equal((await reloaded(page)).music_on, music);
    await page.close();
  });
});

test("progress the earlier page build kept (one record per file) is read and carried over", async () => {
  // The store's files after a session that switched the sound off, as the earlier build kept them.
  let { browser } = await launch();
  let page = await open(browser, url, day);
  assert.equal(await toggleMusic(page), "false");
  const files = await page.evaluate(() => Module.FS.readdir("/data").filter((n) => n[0] !== ".")
    .map((n) => [n, Array.from(Module.FS.readFile("/data/" + n))]));
  await browser.close();

  ({ browser } = await launch());
  page = await browser.newPage();
  await page.goto(url + "no-such-file");  // the page's origin, before the page runs
  await page.evaluate((files) => new Promise((ok, fail) => {
    const r = indexedDB.open("/data", 21);
    r.onupgradeneeded = () => r.result.createObjectStore("FILE_DATA");
    r.onsuccess = () => {
      const tx = r.result.transaction("FILE_DATA", "readwrite");
      for (const [name, bytes] of files)
        tx.objectStore("FILE_DATA").put({ timestamp: new Date(), mode: 33206, contents: new Uint8Array(bytes) },
                                         "/data/" + name);
      tx.oncomplete = () => { r.result.close(); ok(); };
      tx.onerror = () => fail(tx.error);
    };
  }), files);
  await page.goto(url + day);
  await waitPlaying(page);
  assert.equal((await settings(page)).music_on, "false");
  await click(page, "Button_music");
  await click(page, "Button_music");
  await saved(page);
  assert.equal((await reloaded(page)).music_on, "false", "carried over to the page's own storage");
  await browser.close();
});
