// The page's wasm heap over the demo tour (build/default/demo.script, every screen a player reaches),
// played through the page's automation commands. The heap only grows, so its size at the end is its
// peak. Not part of the suite; run with node bench/web_memory.mjs after scripts/web build.

import { readFileSync } from "node:fs";
import { command, launch, open, startServer } from "../web/tests/page.mjs";

const limitMiB = 48;
const demo = new URL("../build/default/demo.script", import.meta.url).pathname;
const lines = readFileSync(demo, "utf8").split("\n").map((l) => l.trim())
  .filter((l) => l && !l.startsWith("#") && !/^(screenshot|dump-tree|dump-settings)\b/.test(l));

const { server, url } = await startServer();
const { browser } = await launch();
const page = await open(browser, url, "?seed=1&date=2026-06-01&fixed=1");
const heapMiB = () => page.evaluate(() => Module.HEAP8.buffer.byteLength / 1048576);
const start = await heapMiB();
let failed = 0;
for (const line of lines) {
  const reply = await command(page, line);
  if (!reply.ok) {
    ++failed;
    console.log(`failed: ${line}: ${reply.message}`);
  }
}
const peak = await heapMiB();
await browser.close();
server.close();
console.log(`page wasm heap over the demo tour: ${peak.toFixed(1)} MiB (at the first frame ${start.toFixed(1)} MiB; ` +
            `limit ${limitMiB} MiB, ratio ${(peak / limitMiB).toFixed(2)}); ${lines.length} commands, ${failed} failed`);
process.exit(failed || peak > limitMiB ? 1 : 0);
