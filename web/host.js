// The page's side of the browser host: the host classes the library calls through its bridge, the
// sounds on WebAudio, the writable folder on IndexedDB, input forwarding and the page's lifecycle.
// Runs before the compiled library (emcc --pre-js), so it only fills in Module.

var Module = typeof Module !== "undefined" ? Module : {};

(function () {
  const params = new URLSearchParams(location.search);
  const say = (what) => console.log("[host] " + what);

  // The host classes: static methods by JNI name and signature. Ads are logged and answered
  // neutrally; the hall type and ad type come from the address (?hallType=2, ?adType=2).
  const classes = {
    "com/brisko/AppHandler": {
      "onPressBack()V": () => { say("back"); Module.briskoLeave(); },
      "getModuleFlag()I": () => +(params.get("hallType") || 0) | 0,
      "getAdType()I": () => +(params.get("adType") || 0) | 0,
    },
    "com/brisko/AdManager": {
      "showInsertStatic()V": () => say("interstitial"),
      "showNativeStatic()V": () => say("native ad"),
      "showBannerStatic()V": () => say("banner shown"),
      "closeBannerStatic()V": () => say("banner closed"),
      "showVideoStatic()V": () => say("video"),
    },
  };
  Module.briskoHost = {
    has(cls, method, signature) {
      const c = classes[cls];
      if (!c) return false;
      return method === null || Object.prototype.hasOwnProperty.call(c, method + signature);
    },
    call(cls, method, signature) {
      return classes[cls][method + signature]();
    },
  };

  // Sounds: fetched from the served tree and decoded. Decoded effects stay in a cache of at most
  // kSoundBudget bytes, the least recently played leaving first; a song is held only while it is the
  // music (playing or paused) and dropped when another starts or the music stops.
  const kSoundBudget = 16 * 1024 * 1024;
  const decodedBytes = (b) => b.length * b.numberOfChannels * 4;
  const audio = {
    context: null,
    buffers: new Map(),  // url -> { promise, bytes, used }
    music: null,
    effects: new Map(),
    nextId: 1,
    clock: 0,
    budget: kSoundBudget,
    ctx() {
      if (!this.context) {
        const Ctx = window.AudioContext || window.webkitAudioContext;
        this.context = Ctx ? new Ctx() : null;
      }
      return this.context;
    },
    // Bytes of decoded sound held now.
    bytes() {
      let n = 0;
      for (const e of this.buffers.values()) n += e.bytes;
      return n;
    },
    inUse(url) {
      if (this.music && this.music.url === url) return true;
      for (const s of this.effects.values()) if (s.url === url) return true;
      return false;
    },
    trim() {
      const musicUrl = this.music ? this.music.url : null;
      const effects = [...this.buffers.entries()].filter(([url, e]) => e.bytes && url !== musicUrl);
      let total = effects.reduce((n, [, e]) => n + e.bytes, 0);
      effects.sort((a, b) => a[1].used - b[1].used);
      for (const entry of effects) {
        const url = entry[0], e = entry[1];
        if (total <= this.budget) break;
        if (this.inUse(url)) continue;
        this.buffers.delete(url);
        total -= e.bytes;
      }
    },
    load(url) {
      let entry = this.buffers.get(url);
      if (!entry) {
        const ctx = this.ctx();
        entry = { bytes: 0, used: ++this.clock };
        entry.promise = !ctx ? Promise.reject(new Error("no WebAudio"))
          : fetch(url).then((r) => {
              if (!r.ok) throw new Error("HTTP " + r.status);
              return r.arrayBuffer();
            }).then((bytes) => ctx.decodeAudioData(bytes)).then((buffer) => {
              if (this.buffers.get(url) === entry) { entry.bytes = decodedBytes(buffer); this.trim(); }
              return buffer;
            });
        entry.promise.catch((e) => {
          console.log("audio: " + url + ": " + e);
          if (this.buffers.get(url) === entry) this.buffers.delete(url);  // tried again when next played
        });
        this.buffers.set(url, entry);
      }
      entry.used = ++this.clock;
      return entry.promise;
    },
    preload(url) { this.load(url).catch(() => {}); },
    // Starts a sound record's source at its offset.
    start(s) {
      const ctx = this.ctx();
      const src = ctx.createBufferSource();
      src.buffer = s.buffer;
      src.loop = s.loop;
      src.playbackRate.value = s.pitch || 1;
      let out = src;
      if (s.gain !== undefined && s.gain !== 1) {
        const g = ctx.createGain();
        g.gain.value = s.gain;
        out.connect(g);
        out = g;
      }
      if (s.pan && ctx.createStereoPanner) {
        const p = ctx.createStereoPanner();
        p.pan.value = s.pan;
        out.connect(p);
        out = p;
      }
      out.connect(ctx.destination);
      const duration = s.buffer.duration || 1;
      src.start(0, s.loop ? s.offset % duration : Math.min(s.offset, duration));
      s.source = src;
      s.startedAt = ctx.currentTime - s.offset;
      src.onended = () => {
        if (s.source === src && !s.loop) { s.source = null; s.ended = true; if (s.onEnd) s.onEnd(); }
      };
    },
    halt(s) {
      if (!s.source) return;
      s.offset = this.ctx().currentTime - s.startedAt;
      const src = s.source;
      s.source = null;
      try { src.stop(); } catch (e) {}
    },
    play(url, loop, extra) {
      const s = Object.assign({ url, loop, offset: 0, source: null, paused: false, ended: false }, extra);
      this.load(url).then((buffer) => {
        s.buffer = buffer;
        if (!s.paused && !s.stopped) this.start(s);
      }, () => { s.ended = true; });
      return s;
    },
    playMusic(url, loop) {
      this.stopMusic(!(this.music && this.music.url === url));
      this.music = this.play(url, loop, {});
    },
    // Stops the music and, unless the same song starts again at once, lets its decoded bytes go.
    stopMusic(drop = true) {
      const m = this.music;
      if (!m) return;
      m.stopped = true;
      this.halt(m);
      m.buffer = null;
      this.music = null;
      if (drop && !this.inUse(m.url)) this.buffers.delete(m.url);
    },
    pauseMusic() {
      const m = this.music;
      if (!m || m.paused) return;
      m.paused = true;
      this.halt(m);
    },
    resumeMusic() {
      const m = this.music;
      if (!m || !m.paused) return;
      m.paused = false;
      if (m.buffer && !m.ended) this.start(m);
    },
    isMusicPlaying() {
      const m = this.music;
      return !!m && !m.paused && !m.ended;
    },
    playEffect(url, loop, pitch, pan, gain) {
      const id = this.nextId++;
      const s = this.play(url, loop, { pitch, pan, gain, onEnd: () => this.effects.delete(id) });
      this.effects.set(id, s);
      return id;
    },
    pauseEffects() {
      for (const s of this.effects.values()) if (!s.paused) { s.paused = true; this.halt(s); }
    },
    resumeEffects() {
      for (const s of this.effects.values())
        if (s.paused) { s.paused = false; if (s.buffer && !s.ended) this.start(s); }
    },
    stopEffect(id) {
      const s = this.effects.get(id);
      if (!s) return;
      s.stopped = true;
      this.halt(s);
      this.effects.delete(id);
    },
    stopEffects() {
      for (const id of [...this.effects.keys()]) this.stopEffect(id);
    },
  };
  Module.briskoAudio = audio;
  // Browsers start sound only inside a gesture: a mouse press, a key, or a finger's lift (a touch's
  // press does not count), so the context is resumed on each of them until it runs.
  const unlock = () => { const c = audio.ctx(); if (c && c.state === "suspended") c.resume(); };
  for (const kind of ["pointerdown", "pointerup", "touchend", "keydown", "click"])
    window.addEventListener(kind, unlock, true);

  // Options from the page's address, as the desktop runner's flags: ?seed=N&date=YYYY-MM-DD&fixed=1.
  Module.briskoOptionInt = (name, fallback) => {
    const v = params.get(name);
    return v === null || v === "" || isNaN(+v) ? fallback : +v | 0;
  };
  Module.briskoOptionText = (name) => params.get(name) || "";
  // The canvas's size in device pixels, following its size on the page.
  Module.briskoFitCanvas = () => {
    const c = Module.canvas, r = c.getBoundingClientRect(), ratio = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(r.width * ratio)), h = Math.max(1, Math.round(r.height * ratio));
    if (c.width !== w || c.height !== h) { c.width = w; c.height = h; }
    return [w, h];
  };

  // Text: measured and drawn by the page's canvas. Asset fonts are named after their files; until
  // they have loaded, fontsReady() is false and the library draws nothing.
  let measure = null, lineCanvas = null, fontsPending = 0;
  const context = () => measure || (measure = document.createElement("canvas").getContext("2d"));
  const familyOf = (path) => "brisko-" + path.split("/").pop().replace(/[^A-Za-z0-9]/g, "-");
  const metrics = (ctx, size) => {
    const m = ctx.measureText("Hg\u56fd");
    return [Math.ceil(m.fontBoundingBoxAscent || size * 0.9), Math.ceil(m.fontBoundingBoxDescent || size * 0.25)];
  };
  Module.briskoTextWidth = (text, family, size) => {
    const ctx = context();
    ctx.font = size + "px " + family;
    return ctx.measureText(text).width;
  };
  Module.briskoLineHeight = (family, size) => {
    const ctx = context();
    ctx.font = size + "px " + family;
    const [ascent, descent] = metrics(ctx, size);
    return Math.max(ascent + descent, size);
  };
  Module.briskoTextPixels = (text, family, size) => {
    const font = size + "px " + family, ctx0 = context();
    ctx0.font = font;
    const [ascent, descent] = metrics(ctx0, size);
    const width = Math.max(1, Math.ceil(ctx0.measureText(text).width)), height = Math.max(1, size, ascent + descent);
    lineCanvas = lineCanvas || document.createElement("canvas");
    lineCanvas.width = width;
    lineCanvas.height = height;
    const ctx = lineCanvas.getContext("2d", { willReadFrequently: true });
    ctx.clearRect(0, 0, width, height);
    ctx.font = font;
    ctx.fillStyle = "#ffffff";
    ctx.textBaseline = "alphabetic";
    ctx.fillText(text, 0, ascent + Math.floor((height - ascent - descent) / 2));
    return { width, height, data: ctx.getImageData(0, 0, width, height).data };
  };
  Module.briskoLoadFonts = (dir) => {
    let names = [];
    try { names = FS.readdir(dir).filter((n) => /\.(ttf|otf)$/i.test(n)); } catch (e) {}
    for (const name of names) {
      const face = new FontFace(familyOf(name), FS.readFile(dir + "/" + name));
      fontsPending++;
      face.load().then((f) => document.fonts.add(f), (e) => console.log("text: font " + name + ": " + e))
        .finally(() => fontsPending--);
    }
  };
  Module.briskoFontsReady = () => (fontsPending === 0 ? 1 : 0);

  // Short messages over the game (web/shell.html's #notice): a text, an optional button, and how
  // long it stays (0 for until replaced).
  let noticeTimer = 0;
  Module.briskoNotice = (text, button, action, ms = 0) => {
    const box = document.getElementById("notice");
    if (!box) return;
    clearTimeout(noticeTimer);
    box.querySelector("span").textContent = text;
    const b = box.querySelector("button");
    b.hidden = !button;
    b.textContent = button || "";
    b.onclick = action || null;
    box.hidden = false;
    if (ms) noticeTimer = setTimeout(() => (box.hidden = true), ms);
  };

  // The writable folder lives in IndexedDB, each file in blocks so a save writes only the blocks that
  // changed since the last save that reached the browser's storage. One page per profile writes: the
  // first to hold the profile's lock; a later one plays without saving until the player moves the
  // saving to it. A save never overlaps another; one asked for during a save runs right after it,
  // and a failed save is logged, shown briefly, and its blocks are written again by the next one.
  const kBlock = 16384, kSaveTimeoutMs = 10000, kDir = "/data";
  const blockKey = (path, i) => path + "\u0000" + i;
  const storage = {
    db: null, writer: false, saved: new Map(), busy: false, again: false, waiters: [],
    stats: { saves: 0, failures: 0, lastMs: 0, lastBytes: 0 },
  };
  Module.briskoStorage = storage;
  const request = (r) => new Promise((ok, fail) => { r.onsuccess = () => ok(r.result); r.onerror = () => fail(r.error); });
  const openDb = () => new Promise((ok, fail) => {
    const r = indexedDB.open("brisko-data", 1);
    r.onupgradeneeded = () => { r.result.createObjectStore("files"); r.result.createObjectStore("blocks"); };
    r.onsuccess = () => {
      const db = r.result;
      // Storage cleared or taken by the browser: the next save opens it again and writes everything.
      db.onclose = () => { if (storage.db === db) { storage.db = null; storage.saved.clear(); } };
      ok(db);
    };
    r.onerror = () => fail(r.error);
    r.onblocked = () => fail(new Error("blocked"));
  });
  // Files of the folder as { path relative to it: Uint8Array }, read from the blocks.
  async function readAll(db) {
    const tx = db.transaction(["files", "blocks"], "readonly");
    const [names, metas, keys, blocks] = await Promise.all([
      request(tx.objectStore("files").getAllKeys()), request(tx.objectStore("files").getAll()),
      request(tx.objectStore("blocks").getAllKeys()), request(tx.objectStore("blocks").getAll())]);
    const byKey = new Map(keys.map((k, i) => [k, blocks[i]]));
    const files = new Map();
    names.forEach((name, i) => {
      const size = Math.max(0, Math.min(metas[i].size | 0, (metas[i].blocks | 0) * kBlock));
      const data = new Uint8Array(size);
      for (let b = 0; b * kBlock < size; ++b) {
        const block = byKey.get(blockKey(name, b));
        if (block) data.set(block.subarray(0, Math.min(kBlock, size - b * kBlock)), b * kBlock);
      }
      files.set(name, data);
    });
    return files;
  }
  // The folder as the earlier page build kept it (one record per file in the "/data" database).
  async function readEarlier() {
    const files = new Map();
    if (indexedDB.databases && !(await indexedDB.databases()).some((d) => d.name === kDir)) return files;
    const db = await request(indexedDB.open(kDir));
    try {
      if (!db.objectStoreNames.contains("FILE_DATA")) return files;
      const tx = db.transaction("FILE_DATA", "readonly");
      const store = tx.objectStore("FILE_DATA");
      const [keys, values] = await Promise.all([request(store.getAllKeys()), request(store.getAll())]);
      keys.forEach((k, i) => {
        if (typeof k === "string" && k.startsWith(kDir + "/") && values[i] && values[i].contents)
          files.set(k.slice(kDir.length + 1), new Uint8Array(values[i].contents));
      });
    } finally { db.close(); }
    return files;
  }
  const folderFiles = () => {
    const out = new Map();
    const walk = (dir, rel) => {
      for (const name of FS.readdir(dir)) {
        if (name === "." || name === "..") continue;
        const path = dir + "/" + name, node = FS.lookupPath(path).node;
        if (FS.isDir(node.mode)) walk(path, rel + name + "/");
        else if (FS.isFile(node.mode)) out.set(rel + name, node);
      }
    };
    walk(kDir, "");
    return out;
  };
  // Whether a and b hold the same bytes in [from, to): four bytes at a time where both allow it.
  const sameBlock = (a, b, from, to) => {
    if (!b || b.length < to) return false;
    let i = from;
    if ((a.byteOffset + from) % 4 === 0 && (b.byteOffset + from) % 4 === 0) {
      const words = (to - from) >> 2;
      const wa = new Uint32Array(a.buffer, a.byteOffset + from, words), wb = new Uint32Array(b.buffer, b.byteOffset + from, words);
      for (let w = 0; w < words; ++w) if (wa[w] !== wb[w]) return false;
      i = from + words * 4;
    }
    for (; i < to; ++i) if (a[i] !== b[i]) return false;
    return true;
  };
  // What a save must write: changed blocks of each file and the files that are gone.
  function changes() {
    const list = [], files = folderFiles();
    for (const path of files.keys()) {
      const node = files.get(path);
      const size = node.usedBytes | 0, contents = node.contents || new Uint8Array(0);
      const old = storage.saved.get(path), blocks = [];
      for (let b = 0; b * kBlock < size; ++b) {
        const from = b * kBlock, to = Math.min(size, from + kBlock);
        if (!sameBlock(contents, old, from, to)) blocks.push([b, contents.slice(from, to)]);
      }
      if (!old || old.length !== size || blocks.length) list.push({ path, size, blocks, before: old ? old.length : 0 });
    }
    for (const path of storage.saved.keys())
      if (!files.has(path)) list.push({ path, size: -1, blocks: [], before: storage.saved.get(path).length });
    return list;
  }
  function finishSave(list, error) {
    storage.busy = false;
    if (error) {
      storage.stats.failures++;
      console.log("store: cannot save to the browser: " + error);
      Module.briskoNotice("进度没有保存：浏览器的存储不可用或已满。", null, null, 4000);
    } else {
      for (const c of list) {
        if (c.size < 0) { storage.saved.delete(c.path); continue; }
        const old = storage.saved.get(c.path) || new Uint8Array(0), next = new Uint8Array(c.size);
        next.set(old.subarray(0, Math.min(old.length, c.size)));
        for (const block of c.blocks) next.set(block[1], block[0] * kBlock);
        storage.saved.set(c.path, next);
      }
    }
    if (storage.again) { storage.again = false; Module.briskoPersist(); return; }
    const done = storage.waiters; storage.waiters = [];
    done.forEach((w) => w());
  }
  // One save: the changes written in one transaction; the list written, or a thrown error.
  async function save() {
    if (!storage.db) storage.db = await openDb();
    const t0 = performance.now();
    const list = changes();
    if (!list.length) return list;
    const tx = storage.db.transaction(["files", "blocks"], "readwrite");
    const files = tx.objectStore("files"), blocks = tx.objectStore("blocks");
    let bytes = 0;
    for (const c of list) {
      const count = Math.ceil(Math.max(c.size, 0) / kBlock), before = Math.ceil(c.before / kBlock);
      if (c.size < 0) files.delete(c.path);
      else files.put({ size: c.size, blocks: count }, c.path);
      for (const block of c.blocks) { blocks.put(block[1], blockKey(c.path, block[0])); bytes += block[1].length; }
      for (let b = count; b < before; ++b) blocks.delete(blockKey(c.path, b));
    }
    storage.stats.saves++;
    storage.stats.lastMs = performance.now() - t0;
    storage.stats.lastBytes = bytes;
    await new Promise((ok, fail) => {
      // A transaction the browser never settles counts as failed, so later saves still run.
      const timer = setTimeout(() => fail(new Error("the save did not finish")), kSaveTimeoutMs);
      tx.oncomplete = () => { clearTimeout(timer); ok(); };
      tx.onabort = tx.onerror = () => { clearTimeout(timer); fail(tx.error || new Error("aborted")); };
    });
    return list;
  }
  const describe = (e) => (e && e.name ? e.name + ": " : "") + (e && e.message ? e.message : e);
  Module.briskoPersist = async () => {
    if (!storage.writer) return;
    if (storage.busy) { storage.again = true; return; }
    storage.busy = true;
    try {
      finishSave(await save(), null);
    } catch (e) {
      if (e && e.name === "InvalidStateError") {
        // The connection was closed under the page (storage cleared): open again and write everything.
        storage.db = null;
        storage.saved.clear();
        try { finishSave(await save(), null); } catch (e2) { finishSave([], describe(e2)); }
      } else {
        finishSave([], describe(e));
      }
    }
  };
  // Resolves once every save asked for so far has settled (tests wait on it).
  Module.briskoSaved = () => new Promise((resolve) => (storage.busy ? storage.waiters.push(resolve) : resolve()));

  // Holds the profile's lock for the page's life; false when another page holds it. Without the
  // lock service every page writes, as before.
  const kLock = "brisko-profile";
  function takeWriterLock() {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise((answered) => {
      navigator.locks.request(kLock, { ifAvailable: true }, (lock) => {
        answered(!!lock);
        return lock ? new Promise(() => {}) : null;
      }).catch(() => {
        // Another page took the saving over.
        storage.writer = false;
        Module.briskoNotice("游戏在另一个页面继续了：这里的进度不再保存。", "在这里继续", takeOver);
      });
    });
  }
  // Takes the lock from the page that holds it and lets it go at once, so this page, started again,
  // finds it free; the page that lost it does not ask again.
  function takeOver() {
    navigator.locks.request(kLock, { steal: true }, () => location.reload());
  }
  async function loadFolder() {
    if (!window.indexedDB) throw new Error("这个浏览器没有 IndexedDB，不能保存进度");
    storage.writer = await takeWriterLock();
    storage.db = await openDb();
    let files = await readAll(storage.db);
    let earlier = false;
    if (!files.size) { files = await readEarlier().catch(() => new Map()); earlier = files.size > 0; }
    for (const path of files.keys()) {
      const data = files.get(path);
      const parts = path.split("/").filter((p) => p && p !== "." && p !== "..");
      let dir = kDir;
      for (const part of parts.slice(0, -1)) { dir += "/" + part; try { FS.mkdir(dir); } catch (e) {} }
      FS.writeFile(kDir + "/" + parts.join("/"), data);
      if (!earlier) storage.saved.set(parts.join("/"), data);
    }
    if (!storage.writer)
      Module.briskoNotice("游戏已在另一个页面打开：这里的进度不会保存。", "在这里继续", takeOver);
  }
  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    FS.mkdir(kDir);
    addRunDependency("brisko-storage");
    loadFolder().then(() => removeRunDependency("brisko-storage"), (e) => {
      console.log("store: cannot read the browser's storage: " + e);
      Module.briskoFail(e && e.message ? e.message : String(e));
    });
  });

  // Input: pointer events on the canvas (mouse and touch alike), moves and releases from the whole
  // page so a drag that leaves the canvas still ends; the keys the library takes (web/main.cpp) and
  // the browser's own back, which the page catches with a history entry of its own.
  let pointer = null;
  const at = (e) => {
    const r = Module.canvas.getBoundingClientRect();
    return [e.clientX - r.left, e.clientY - r.top];
  };
  Module.briskoReady = () => {
    Module.briskoFirstFrame = performance.now();
    console.log("[page] first frame at " + Math.round(Module.briskoFirstFrame) + " ms");
    if (Module.onBriskoReady) Module.onBriskoReady();
    loadRest();
    // Once the game shows, the service worker keeps the whole tree for the next visits and offline.
    if (navigator.serviceWorker)
      navigator.serviceWorker.register("sw.js").catch((e) => console.log("[page] no offline copy: " + e));
  };
  // The rest of the tree comes after the first frame; until it is in, the hall shows but takes no
  // touch, since every game needs files from it. A failed fetch offers to try again.
  Module.briskoComplete = false;
  function loadRest() {
    Module.briskoLoadRest().then(() => {
      Module.briskoComplete = true;
      const box = document.getElementById("notice");
      if (box && box.dataset.waiting) { box.hidden = true; delete box.dataset.waiting; }
    }, (e) => {
      console.log("[page] rest of the tree: " + e.message);
      Module.briskoNotice("加载失败：" + e.message, "重试", loadRest);
    });
  }
  const waitingForRest = () => {
    if (Module.briskoComplete) return false;
    Module.briskoNotice("还在加载，请稍候…", null, null, 2000);
    document.getElementById("notice").dataset.waiting = "1";
    return true;
  };
  // The page's history entry: while it is the current one, the browser's back stays on the page and
  // reaches the library as its back key. The hall answers back by asking the host to quit, which
  // the page does by going back past its entry, out of the page.
  let ownEntry = false, inBrowserBack = false;
  Module.briskoLeave = () => {
    if (inBrowserBack) { inBrowserBack = false; history.back(); return; }
    history.go(-2);
  };
  Module.onRuntimeInitialized = () => {
    const canvas = Module.canvas;
    canvas.addEventListener("pointerdown", (e) => {
      if (e.button !== 0 || pointer !== null || waitingForRest()) return;
      pointer = e.pointerId;
      e.preventDefault();
      Module._brisko_touch(0, ...at(e));
    });
    window.addEventListener("pointermove", (e) => {
      if (e.pointerId === pointer) Module._brisko_touch(1, ...at(e));
    });
    const end = (e) => {
      if (e.pointerId !== pointer) return;
      pointer = null;
      Module._brisko_touch(2, ...at(e));
    };
    window.addEventListener("pointerup", end);
    window.addEventListener("pointercancel", end);
    const key = (down) => (e) => {
      if (!Module.briskoComplete) return;
      const code = allocateUTF8(e.code);
      const taken = Module._brisko_key(down ? 1 : 0, code, e.repeat ? 1 : 0);
      _free(code);
      if (taken) e.preventDefault();
    };
    document.addEventListener("keydown", key(true));
    document.addEventListener("keyup", key(false));
    history.pushState({ brisko: true }, "");
    ownEntry = true;
    window.addEventListener("popstate", () => {
      if (!ownEntry) return;
      ownEntry = false;
      inBrowserBack = true;
      Module._brisko_back();
      if (inBrowserBack) {
        // Still on the page: the entry comes back for the next back.
        inBrowserBack = false;
        history.pushState({ brisko: true }, "");
        ownEntry = true;
      }
    });
    document.addEventListener("visibilitychange", () => Module._brisko_visibility(document.hidden ? 1 : 0));
    window.addEventListener("pagehide", () => Module._brisko_visibility(1));
    window.addEventListener("pageshow", () => Module._brisko_visibility(document.hidden ? 1 : 0));
  };

  Module.onAbort = (what) => Module.briskoFail(String(what || "程序没有启动"));

  // For tests and curious players: one automation command, and the session's frame times.
  Module.briskoCommand = (line) => JSON.parse(UTF8ToString(Module.ccall("brisko_command", "number", ["string"], [line])));
  Module.briskoStats = () => {
    const s = JSON.parse(UTF8ToString(Module._brisko_stats()));
    console.log("[stats] " + JSON.stringify(s));
    return s;
  };
})();
