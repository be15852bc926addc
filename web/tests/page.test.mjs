// The library in a browser page, driven as a player would drive it: real mouse and keys in headless
// Chromium, against the built site served on 127.0.0.1.

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { PNG } from "pngjs";
import { backToHall, click, command, compare, drag, launch, open, pressBack, rectOf, settings, sleep, startServer, waitFor,
         waitPlaying } from "./page.mjs";

const runner = process.env.BRISKO_RUNNER || new URL("../../build/default/desktop/brisko", import.meta.url).pathname;
const day = "?seed=7&date=2026-12-23&fixed=1";

let server, url;
before(async () => ({ server, url } = await startServer()));
after(() => server.close());

describe("the page", () => {
  let browser;
  before(async () => ({ browser } = await launch()));
  after(() => browser.close());

  test("draws the hall as the desktop runner does", async () => {
    const page = await open(browser, url, day);
    await sleep(300);
    const shot = PNG.sync.read(await page.screenshot({ clip: { x: 0, y: 0, width: 540, height: 960 } }));
    const file = join(mkdtempSync(join(tmpdir(), "brisko-hall-")), "hall.png");
    const data = mkdtempSync(join(tmpdir(), "brisko-data-"));
    execFileSync(runner, ["--headless", "--no-jvm", "--fixed-step", "--seed", "7", "--date", "2026-12-23",
                          "--data-dir", data, "--frames", "20", "--screenshot", file], { stdio: "ignore" });
    const desktop = PNG.sync.read(readFileSync(file));
    const { share, mean } = compare(shot, desktop);
    // Text is drawn by different font engines and the hall's animations may stand a frame apart.
    assert.ok(share < 0.03, `pixels that differ: ${(share * 100).toFixed(2)} %`);
    assert.ok(mean < 6, `mean difference ${mean.toFixed(2)}`);
    assert.deepEqual(page.lines.filter((l) => l.startsWith("pageerror")), []);
    await page.close();
  });

  test("each hall button opens its game, and the back key comes home", async () => {
    const page = await open(browser, url, day);
    // The games of the build, "id slot" a line, as the runner lists them.
    const games = execFileSync(runner, ["--list-games"], { encoding: "utf8" }).trim().split("\n")
      .map((line) => Number(line.split(" ")[1]));
    assert.ok(games.length >= 5, `the build lists its games: ${games}`);
    for (const game of games) {
      await click(page, `Button_game_${game}`);
      const left = await (async () => {
        for (let i = 0; i < 40; ++i) {
          if (!(await rectOf(page, "Button_game_1"))) return true;
          await sleep(50);
        }
        return false;
      })();
      assert.ok(left, `Button_game_${game} leaves the hall`);
      await sleep(1200);
      assert.ok(await backToHall(page), `back from game ${game} reaches the hall`);
      await sleep(600);
    }
    await page.close();
  });

  test("a short music tiles run with the mouse: the song starts on the begin tile and a miss ends the run", async () => {
    const page = await open(browser, url, day);
    await click(page, "Button_game_1");
    await click(page, "Button_start");
    await click(page, "beginTile");
    await page.waitForFunction(() => Module.briskoAudio.isMusicPlaying() &&
                                     /song/.test(Module.briskoAudio.music.url), { timeout: 10000 });
    // No more taps: the first dark row scrolls away, which ends the run with the revive offer.
    const offer = await waitFor(page, "Button_close", 20000);
    assert.ok(offer);
    await click(page, "Button_close");
    await waitFor(page, "Button_again", 10000);
    await page.close();
  });

  test("the sliding puzzle's first 3 x 3 level is solved by swipes", async () => {
    const page = await open(browser, url, day);
    await click(page, "Button_game_5");
    await click(page, "Button_3");
    await click(page, "level_1");
    await waitFor(page, "hr_board");
    await sleep(800);
    const moves = solve(await board(page));
    assert.ok(moves.length > 0);
    for (const tile of moves) {
      const cells = await board(page);
      const from = cells.find((c) => c.text === String(tile)), blank = cells.find((c) => c.text === "");
      const centre = (c) => [c.x + c.w / 2, c.y + c.h / 2];
      const [fx, fy] = centre(from), [bx, by] = centre(blank);
      const dx = Math.sign(bx - fx) * (Math.abs(bx - fx) > 1 ? 40 : 0), dy = Math.sign(by - fy) * (Math.abs(by - fy) > 1 ? 40 : 0);
      await drag(page, [fx, fy], [fx + dx, fy + dy]);
      await sleep(120);
    }
    const solved = (await board(page)).map((c) => c.text);
    assert.deepEqual(solved, ["1", "2", "3", "4", "5", "6", "7", "8", ""]);
    await waitFor(page, "over_next", 5000);
    assert.equal((await settings(page))._three_maxlel_, "2", "the next level is open");
    await page.close();
  });
});

describe("progress across visits", () => {
  test("the sound switch survives a reload and a browser restart", async () => {
    let { browser, profile } = await launch();
    let page = await open(browser, url, day);
    assert.notEqual((await settings(page)).music_on, "false");
    await click(page, "Button_music");
    assert.equal((await settings(page)).music_on, "false");
    await page.evaluate(() => Module.briskoSaved());
    await page.reload();
    await waitPlaying(page);
    assert.equal((await settings(page)).music_on, "false", "after a reload");
    await browser.close();
    ({ browser } = await launch(profile));
    page = await open(browser, url, day);
    assert.equal((await settings(page)).music_on, "false", "after a browser restart");
    await browser.close();
  });
});

// The board's cells in reading order (top row first): their rectangles and numbers ("" = blank).
async function board(page) {
  const tree = (await command(page, "dump-tree")).data;
  const find = (n) => (n.name === "hr_board" ? n : (n.children || []).map(find).find(Boolean));
  const cells = (find(tree).children || []).map((cell) => {
    const label = (cell.children || []).find((c) => c.kind === "charMapLabel");
    const [x, y, w, h] = cell.rect;
    return { x, y, w, h, text: label ? label.text : "" };
  });
  return cells.sort((a, b) => (Math.abs(a.y - b.y) > 1 ? b.y - a.y : a.x - b.x));
}

// Breadth-first over 3 x 3 boards: the tiles to slide into the blank, in order, to reach 1..8.
function solve(cells) {
  const start = cells.map((c) => (c.text === "" ? 0 : Number(c.text)));
  const goal = "1,2,3,4,5,6,7,8,0";
  const seen = new Map([[start.join(), null]]);
  const queue = [start];
  for (let head = 0; head < queue.length; ++head) {
    const s = queue[head];
    if (s.join() === goal) break;
    const z = s.indexOf(0), zr = Math.floor(z / 3), zc = z % 3;
    for (const [dr, dc] of [[1, 0], [-1, 0], [0, 1], [0, -1]]) {
      const r = zr + dr, c = zc + dc;
      if (r < 0 || r > 2 || c < 0 || c > 2) continue;
      const n = s.slice();
      n[z] = n[r * 3 + c];
      n[r * 3 + c] = 0;
      const key = n.join();
      if (seen.has(key)) continue;
      seen.set(key, { from: s.join(), tile: n[z] });
      queue.push(n);
    }
  }
  const moves = [];
  for (let key = goal; seen.get(key); key = seen.get(key).from) moves.unshift(seen.get(key).tile);
  return moves;
}
