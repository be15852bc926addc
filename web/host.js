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
      "onPressBack()V": () => say("back"),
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

  // Sounds: fetched from the served tree and decoded once; one music track and any number of effects.
  const audio = {
    context: null,
    buffers: new Map(),
    music: null,
    effects: new Map(),
    nextId: 1,
    ctx() {
      if (!this.context) {
        const Ctx = window.AudioContext || window.webkitAudioContext;
        this.context = Ctx ? new Ctx() : null;
      }
      return this.context;
    },
    load(url) {
      if (!this.buffers.has(url)) {
        const ctx = this.ctx();
        const p = !ctx ? Promise.reject(new Error("no WebAudio"))
          : fetch(url).then((r) => {
              if (!r.ok) throw new Error("HTTP " + r.status);
              return r.arrayBuffer();
            }).then((bytes) => ctx.decodeAudioData(bytes));
        p.catch((e) => console.log("audio: " + url + ": " + e));
        this.buffers.set(url, p);
      }
      return this.buffers.get(url);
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
      this.stopMusic(false);
      this.music = this.play(url, loop, {});
    },
    stopMusic(release) {
      const m = this.music;
      if (!m) return;
      m.stopped = true;
      this.halt(m);
      this.music = null;
      if (release) this.buffers.delete(m.url);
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
  // Browsers start sound only after the player's first gesture.
  const unlock = () => { const c = audio.ctx(); if (c && c.state === "suspended") c.resume(); };
  window.addEventListener("pointerdown", unlock, true);
  window.addEventListener("keydown", unlock, true);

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

  // The writable folder lives on IndexedDB: read in before the library starts, written back after
  // every store flush and when the page is hidden. Writes never overlap; one asked for during a write
  // runs right after it, so the latest flush always reaches the browser's storage.
  let syncing = false, again = false, waiters = [];
  Module.briskoPersist = () => {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, (err) => {
      if (err) console.log("store: cannot save to the browser: " + err);
      syncing = false;
      if (again) { again = false; Module.briskoPersist(); return; }
      const done = waiters; waiters = [];
      done.forEach((w) => w());
    });
  };
  // Resolves once every flush so far is in the browser's storage (tests wait on it).
  Module.briskoSaved = () => new Promise((resolve) => (syncing ? waiters.push(resolve) : resolve()));
  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    addRunDependency("brisko-storage");
    FS.syncfs(true, (err) => {
      if (err) console.log("store: cannot read the browser's storage: " + err);
      removeRunDependency("brisko-storage");
    });
  });

  // Input: pointer events on the canvas (mouse and touch alike), moves and releases from the whole
  // page so a drag that leaves the canvas still ends; Escape and Backspace are the back key, and so
  // is the browser's own back, which the page catches with a history entry of its own.
  let pointer = null;
  const at = (e) => {
    const r = Module.canvas.getBoundingClientRect();
    return [e.clientX - r.left, e.clientY - r.top];
  };
  Module.briskoReady = () => {
    Module.briskoFirstFrame = performance.now();
    console.log("[page] first frame at " + Math.round(Module.briskoFirstFrame) + " ms");
    if (Module.onBriskoReady) Module.onBriskoReady();
  };
  Module.onRuntimeInitialized = () => {
    const canvas = Module.canvas;
    canvas.addEventListener("pointerdown", (e) => {
      if (e.button !== 0 || pointer !== null) return;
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
      if (e.code !== "Escape" && e.code !== "Backspace") return;
      e.preventDefault();
      const code = allocateUTF8(e.code);
      Module._brisko_key(down ? 1 : 0, code, e.repeat ? 1 : 0);
      _free(code);
    };
    document.addEventListener("keydown", key(true));
    document.addEventListener("keyup", key(false));
    history.pushState({ brisko: true }, "");
    window.addEventListener("popstate", () => {
      history.pushState({ brisko: true }, "");
      Module._brisko_back();
    });
    document.addEventListener("visibilitychange", () => Module._brisko_visibility(document.hidden ? 1 : 0));
    window.addEventListener("pagehide", () => Module._brisko_visibility(1));
    window.addEventListener("pageshow", () => Module._brisko_visibility(document.hidden ? 1 : 0));
  };

  // For tests and curious players: one automation command, and the session's frame times.
  Module.briskoCommand = (line) => JSON.parse(UTF8ToString(Module.ccall("brisko_command", "number", ["string"], [line])));
  Module.briskoStats = () => {
    const s = JSON.parse(UTF8ToString(Module._brisko_stats()));
    console.log("[stats] " + JSON.stringify(s));
    return s;
  };
})();
