// The browser host of the game library: the page's canvas, input, visibility and storage drive the
// same app the desktop runner hosts.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/automation/driver.h"
#include "engine/automation/script.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/event/listeners.h"
#include "engine/files/files.h"
#include "engine/jni/jni_host_calls.h"
#include "engine/jni/jni_utility.h"
#include "engine/render/text_metrics.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "shell/app_delegate.h"
#include "web/audio_web.h"
#include "web/frame_stats.h"
#include "web/host_jni.h"
#include "web/render_gl.h"
#include "web/text_canvas.h"

// The page's options from its address (web/host.js): seed, date and fixed steps, as the desktop
// runner's flags.
EM_JS(int, brisko_option_int, (const char* name, int fallback),
      { return Module.briskoOptionInt(UTF8ToString(name), fallback); });
EM_JS(char*, brisko_option_text, (const char* name),
      { return allocateUTF8(Module.briskoOptionText(UTF8ToString(name))); });
// Copies the writable folder to the browser's storage; the page tells when the copy is done.
EM_JS(void, brisko_persist, (), { Module.briskoPersist(); });
// The canvas's size in device pixels, kept in step with its size on the page.
EM_JS(void, brisko_fit_canvas, (int* width, int* height), {
    const size = Module.briskoFitCanvas();
    HEAP32[width >> 2] = size[0];
    HEAP32[height >> 2] = size[1];
});
EM_JS(void, brisko_page_ready, (), { Module.briskoReady(); });
// Shows in the page what kept the game from starting, with a retry.
EM_JS(void, brisko_page_failed, (const char* what), { Module.briskoFail(UTF8ToString(what)); });

namespace web {
namespace {

// Sounds stay beside the page instead of in the package; the package lists them so the asset tree
// still knows they exist.
constexpr const char* kStreamedList = "/assets-streamed.txt";

class Page {
  public:
    bool start();
    void frame();
    void touch(int phase, float cssX, float cssY);
    bool key(bool down, const char* code, bool repeat);  // false for a key the library does not take
    void visibility(bool hidden);
    void restoreContext();
    std::string command(const std::string& line);
    FrameStats& stats() { return stats_; }

  private:
    engine::Vec2 toDesign(float cssX, float cssY) const;
    void draw();

    app::BriskoApp app_;
    engine::Driver driver_;
    std::unique_ptr<engine::LogRecorder> log_;
    std::unique_ptr<engine::ScriptRunner> script_;
    CanvasText text_;
    std::unique_ptr<GlRenderer> renderer_;
    engine::DrawList list_;
    FrameStats stats_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl_ = 0;
    int width_ = 540, height_ = 960;
    double last_ = 0, backlog_ = 0;
    bool fixed_ = false, touching_ = false, hidden_ = false, launched_ = false, announced_ = false;
    bool contextLost_ = false;
};

Page page;

void markStreamedSounds() {
    std::ifstream list(kStreamedList);
    std::string line;
    while (std::getline(list, line)) {
        if (line.empty() || line.find("..") != std::string::npos) continue;
        std::filesystem::path path = "/assets/" + line;
        std::error_code error;
        std::filesystem::create_directories(path.parent_path(), error);
        std::ofstream(path, std::ios::app);  // an empty stand-in; its bytes are fetched when played
    }
}

bool Page::start() {
    log_ = std::make_unique<engine::LogRecorder>(true);
    auto& files = engine::Files::instance();
    files.setAssetRoot("/assets");
    files.setWritablePath("/data");
    markStreamedSounds();
    auto& store = engine::SettingsStore::instance();
    store.open(files.writablePath() + "settings.db");
    store.setFlushedHook([] { brisko_persist(); });

    int seed = brisko_option_int("seed", -1);
    if (seed >= 0) engine::Random::seed(seed);
    char* date = brisko_option_text("date");
    if (date[0]) engine::Clock::setFromText(date);
    std::free(date);
    fixed_ = brisko_option_int("fixed", 0) != 0;

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = false;
    attributes.antialias = true;
    attributes.premultipliedAlpha = false;
    gl_ = emscripten_webgl_create_context("#canvas", &attributes);
    if (gl_ <= 0 || emscripten_webgl_make_context_current(gl_) != EMSCRIPTEN_RESULT_SUCCESS) {
        engine::log("render: no WebGL on this page");
        brisko_page_failed("这个浏览器不能显示游戏（没有 WebGL）");
        return false;
    }
    renderer_ = std::make_unique<GlRenderer>(text_);
    // A lost context (the browser reclaimed the GPU) draws nothing until it is restored; then the
    // renderer starts again, and pictures and text lines are uploaded again as they are drawn.
    emscripten_set_webglcontextlost_callback("#canvas", this, EM_FALSE,
                                             [](int, const void*, void* self) -> EM_BOOL {
                                                 static_cast<Page*>(self)->contextLost_ = true;
                                                 return EM_TRUE;  // asks the browser to restore it
                                             });
    emscripten_set_webglcontextrestored_callback("#canvas", this, EM_FALSE,
                                                 [](int, const void*, void* self) -> EM_BOOL {
                                                     static_cast<Page*>(self)->restoreContext();
                                                     return EM_TRUE;
                                                 });
    loadAssetFonts();

    engine::setAudioBackend(std::make_unique<WebAudio>());
    CanvasText* text = &text_;
    engine::setTextMeasurer([text](const std::string& utf8, const std::string& font, float size,
                                   engine::Size box) { return text->measure(utf8, font, size, box); });
    engine::jni::setJavaVM(pageHostVM());
    engine::setHostCalls(&engine::jni::hostCalls());
    script_ =
        std::make_unique<engine::ScriptRunner>(driver_, engine::ScriptHooks{&app_, log_.get(), nullptr});

    brisko_fit_canvas(&width_, &height_);
    auto& stage = engine::Stage::instance();
    stage.setFrameSize(static_cast<float>(width_), static_cast<float>(height_));
    app_.onLaunch();
    stage.setFrameSize(static_cast<float>(width_), static_cast<float>(height_));
    launched_ = true;
    last_ = emscripten_get_now() / 1000;
    return true;
}

engine::Vec2 Page::toDesign(float cssX, float cssY) const {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    float px = cssW > 0 ? cssX * static_cast<float>(width_ / cssW) : cssX;
    float py = cssH > 0 ? cssY * static_cast<float>(height_ / cssH) : cssY;
    return engine::Stage::instance().windowToDesign(px, py);
}

void Page::restoreContext() {
    renderer_.reset();
    text_.forgetPictures();
    emscripten_webgl_make_context_current(gl_);
    renderer_ = std::make_unique<GlRenderer>(text_);
    contextLost_ = false;
    engine::log("render: WebGL context restored");
}

void Page::draw() {
    if (contextLost_ || !renderer_) return;
    double t0 = emscripten_get_now();
    list_.clear();
    auto& stage = engine::Stage::instance();
    stage.buildDrawList(list_);
    double t1 = emscripten_get_now();
    renderer_->draw(list_, stage.getDesignResolution(), width_, height_);
    double t2 = emscripten_get_now();
    stats_.addDraw(t1 - t0, t2 - t1);
}

void Page::frame() {
    if (!launched_) return;
    brisko_fit_canvas(&width_, &height_);
    auto& stage = engine::Stage::instance();
    stage.setFrameSize(static_cast<float>(width_), static_cast<float>(height_));
    double now = emscripten_get_now() / 1000;
    double elapsed = std::min(now - last_, 0.25);  // a tab left alone does not race to catch up
    last_ = now;
    double interval = stage.getAnimationInterval() > 0 ? stage.getAnimationInterval() : 1.0 / 60;
    double t0 = emscripten_get_now();
    if (!stage.isAnimating()) {
        engine::Clock::advanceSeconds(elapsed);  // the day moves on while the loop is stopped
    } else if (fixed_) {
        stage.step(engine::Driver::kFrame);
    } else {
        backlog_ += elapsed;
        for (int catchUp = 0; backlog_ >= interval && catchUp < 4; ++catchUp) {
            stage.step(static_cast<float>(interval));
            backlog_ -= interval;
        }
        if (backlog_ > interval) backlog_ = 0;
    }
    stats_.addUpdate(emscripten_get_now() - t0);
    if (!fontsReady()) return;  // the first frame waits for the asset fonts, so it draws as it should
    draw();
    if (!announced_) {
        announced_ = true;
        brisko_page_ready();
    }
}

void Page::touch(int phase, float cssX, float cssY) {
    if (!launched_) return;
    auto& stage = engine::Stage::instance();
    engine::Vec2 p = toDesign(cssX, cssY);
    if (phase == 0) {
        if (touching_) stage.touchEnded(p);  // one touch at a time: a second finger ends the first
        touching_ = true;
        stage.touchBegan(p);
    } else if (phase == 1) {
        if (touching_) stage.touchMoved(p);
    } else if (touching_) {
        touching_ = false;
        stage.touchEnded(p);
    }
}

// The page's keys as the desktop runner maps its keyboard: the back keys, the arrows as the direction
// pad and Space as the falling blocks' hard drop; 0 for a key the library does not take.
int engineKey(const std::string& code) {
    static const std::pair<const char*, int> kKeys[] = {
        {"Escape", engine::kKeyBack},          {"Backspace", engine::kKeyBack},
        {"BrowserBack", engine::kKeyBack},     {"ArrowUp", engine::kKeyDpadUp},
        {"ArrowDown", engine::kKeyDpadDown},   {"ArrowLeft", engine::kKeyDpadLeft},
        {"ArrowRight", engine::kKeyDpadRight}, {"Space", engine::kKeySpace},
    };
    for (const auto& [name, key] : kKeys)
        if (code == name) return key;
    return 0;
}

bool Page::key(bool down, const char* code, bool repeat) {
    int k = engineKey(code);
    if (!launched_ || k == 0) return false;
    auto& stage = engine::Stage::instance();
    if (down && !repeat) stage.keyPressed(k);
    if (!down) stage.keyReleased(k);
    return true;
}

void Page::visibility(bool hidden) {
    if (!launched_ || hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) {
        app_.onBackground();
        engine::SettingsStore::instance().flush();
        brisko_persist();  // the page may be dropped while hidden
    } else {
        app_.onForeground();
        last_ = emscripten_get_now() / 1000;
    }
}

std::string Page::command(const std::string& line) {
    if (!script_) return "{\"ok\":false,\"message\":\"not started\"}";
    engine::CommandResult r = script_->execute(line);
    nlohmann::json reply = {{"ok", r.ok}};
    if (!r.message.empty()) reply["message"] = r.message;
    if (!r.data.is_null()) reply["data"] = std::move(r.data);
    return engine::jsonText(reply);
}

void loop() {
    page.frame();
}

}  // namespace
}  // namespace web

// Called by the page's script: one automation command (as in the runner's driver mode), its JSON reply.
extern "C" EMSCRIPTEN_KEEPALIVE const char* brisko_command(const char* line) {
    static std::string reply;
    reply = web::page.command(line ? line : "");
    return reply.c_str();
}

// Called by the page's script: the browser's back (history back) reached the page.
extern "C" EMSCRIPTEN_KEEPALIVE void brisko_back() {
    web::page.key(true, "BrowserBack", false);
    web::page.key(false, "BrowserBack", false);
}

// Called by the page's script: the page is being hidden or dropped.
extern "C" EMSCRIPTEN_KEEPALIVE void brisko_visibility(int hidden) {
    web::page.visibility(hidden != 0);
}

// Called by the page's script: the session's frame times as one JSON line.
extern "C" EMSCRIPTEN_KEEPALIVE const char* brisko_stats() {
    static std::string text;
    text = web::page.stats().summary();
    return text.c_str();
}

// Called by the page's script with pointer input on the canvas, in CSS pixels from its top left:
// phase 0 press, 1 move, 2 release.
extern "C" EMSCRIPTEN_KEEPALIVE void brisko_touch(int phase, double x, double y) {
    web::page.touch(phase, static_cast<float>(x), static_cast<float>(y));
}

// Called by the page's script with a key's code ("Escape", "ArrowLeft", ...); 1 when the library
// takes the key, so the page keeps it from the browser.
extern "C" EMSCRIPTEN_KEEPALIVE int brisko_key(int down, const char* code, int repeat) {
    return web::page.key(down != 0, code ? code : "", repeat != 0) ? 1 : 0;
}

int main() {
    if (!web::page.start()) return 1;
    emscripten_set_main_loop(web::loop, 0, 0);
    return 0;
}
