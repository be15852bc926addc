/*
 * Brings up SDL, a window and its renderer, turns SDL events into touches and keys on the stage,
 * and draws the stage until a quit or a limit. The caller's order matters: startSdl sets the size
 * that the launch thread reads, open and showFirstFrame run while that thread calls startText and
 * prepare, and startRenderer follows once it has joined. Pictures decoded before the renderer
 * exists wait in earlyPictures_. Interactive runs are paced by runLoop, while script and driver
 * runs call pumpEvents and present from a frame hook. At the end destroy comes before quitSdl.
 */
#include "desktop/window.h"

#include <malloc.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>
#include <vector>

#include "engine/base/log.h"
#include "engine/event/listeners.h"
#include "engine/render/picture_cache.h"
#include "engine/render/picture_info.h"

namespace desktop {
namespace {

// The steady clock is not moved by changes to the system time, so a measured phase cannot come out
// negative.
double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The device key a keyboard key stands for, or -1: Escape and Backspace are the back key, the arrows
// the direction pad, the space bar itself.
int deviceKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return engine::kKeyBack;
        case SDLK_UP:
            return engine::kKeyDpadUp;
        case SDLK_DOWN:
            return engine::kKeyDpadDown;
        case SDLK_LEFT:
            return engine::kKeyDpadLeft;
        case SDLK_RIGHT:
            return engine::kKeyDpadRight;
        case SDLK_SPACE:
            return engine::kKeySpace;
        default:
            // handle drops keys with a negative code, so unmapped keys never reach the stage.
            return -1;
    }
}

}  // namespace

bool Window::startSdl() {
    if (o_.headless) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // An SDL build may lack one of these drivers, so the second is tried when the first fails.
        // The variable is overwritten each time because SDL_Init reads it.
        for (const char* driver : {"dummy", "offscreen"}) {
            setenv("SDL_VIDEODRIVER", driver, 1);
            if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0) break;
        }
    } else {
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    }
    // Neither branch above keeps the result of SDL_Init, so this one test decides for both.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        std::fprintf(stderr, "brisko: no video: %s%s\n", SDL_GetError(),
                     o_.headless ? "" : " (run with --headless without a display)");
        return false;
    }
    sdlStarted_ = true;
    // Audio starts apart from video, so a machine without a sound device still gets its window and
    // only a log line.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) engine::log("audio: %s", SDL_GetError());
    // SDL reads this hint when a texture is created, so it is set before there is any renderer.
    // "1" asks for linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // A scale given in the options wins. Headless runs otherwise use 1, so their size does not
    // depend on a display.
    float scale = o_.windowScale > 0 ? o_.windowScale : (o_.headless ? 1.f : defaultScale());
    width_ = std::max(1, static_cast<int>(std::lround(kDesignWidth * scale)));
    height_ = std::max(1, static_cast<int>(std::lround(kDesignHeight * scale)));
    return true;
}

// The largest window of the design's shape that fits the display's usable area.
float Window::defaultScale() const {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return 1;
    constexpr int kTitleBar = 40;
    float fit = std::min(static_cast<float>(usable.w) / kDesignWidth,
                         static_cast<float>(usable.h - kTitleBar) / kDesignHeight);
    // Rounds down to steps of 0.05, so the window still fits: a fit of 0.93 gives 18.6, then 18,
    // then 0.9. On a very small display 0.25 is the least.
    return std::max(0.25f, std::floor(fit * 20) / 20);
}

bool Window::open() {
    Uint32 flags = o_.headless ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    window_ =
        SDL_CreateWindow("Brisko", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_, flags);
    if (!window_) {
        std::fprintf(stderr, "brisko: no window: %s\n", SDL_GetError());
        return false;
    }
    // Headless runs skip the accelerated renderer. Elsewhere the software one is the fallback when
    // the accelerated one cannot be created.
    if (!o_.headless) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl_) {
        std::fprintf(stderr, "brisko: no renderer: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

// The window's first frame, the hall's background colour, up before the app is launched (as a
// phone shows its launch screen). With --stats it is marked on standard output.
void Window::showFirstFrame() {
    if (o_.headless && !o_.stats) return;
    SDL_SetRenderDrawColor(sdl_, 0x9c, 0xd8, 0xf4, 0xff);
    SDL_RenderClear(sdl_);
    SDL_RenderPresent(sdl_);
    if (o_.stats) std::printf("first frame shown\n");
}

// The engine's measurer keeps this reference, so it must be unset before destroy frees the object.
// startRenderer needs it made first.
TextEngine& Window::startText() {
    text_ = std::make_unique<TextEngine>();
    return *text_;
}

// Before the renderer starts, true means a picture was decoded now and false that its path was
// already read, so a caller doing one a turn moves on to the next. A path is entered whatever
// readPixels returns, so it is not read twice.
bool Window::prepare(const std::string& path) {
    if (renderer_) return renderer_->preload(path);
    if (earlyPictures_.count(path)) return false;
    earlyPictures_[path] = Renderer::readPixels(path);
    return true;
}

// Needs a successful open and startText. earlyPictures_ has no lock, so this must not overlap with
// a prepare on the launch thread.
void Window::startRenderer() {
    renderer_ = std::make_unique<Renderer>(sdl_, *text_);
    renderer_->pictures().setBudget(static_cast<size_t>(o_.pictureBudgetMiB * 1024 * 1024));
    renderer_->pictures().setInUse(engine::runningScenePictures);
    // The pixels are moved out here, so the next loop may use the paths only.
    for (auto& [path, pixels] : earlyPictures_) renderer_->adopt(path, std::move(pixels));
    for (const auto& [path, pixels] : earlyPictures_) renderer_->preload(path);
    earlyPictures_.clear();
    // The launch gave the stage the size asked for; the window may have opened at another, so the
    // stage is told the actual one.
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    engine::Stage::instance().setFrameSize(static_cast<float>(w), static_cast<float>(h));
}

// Minimizing can send both a minimize and a focus-lost event. The flag lets just the first
// through, so the app gets its background and foreground calls in turn.
void Window::goBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    app_.onBackground();
}

void Window::goForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    app_.onForeground();
}

// With interactive false, as in script and driver runs, only quitting and size changes take
// effect, so a stray click or key cannot disturb the played input.
void Window::handle(const SDL_Event& e, bool interactive) {
    auto& stage = engine::Stage::instance();
    switch (e.type) {
        case SDL_QUIT:
            quitRequested = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                stage.setFrameSize(static_cast<float>(e.window.data1), static_cast<float>(e.window.data2));
            }
            if (!interactive || o_.headless) break;
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                goBackground();
            if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                goForeground();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (!interactive || e.button.button != SDL_BUTTON_LEFT) break;
            touching_ = true;
            stage.touchBegan(
                stage.windowToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only between a press and its release; plain hovering is not a touch.
            if (!interactive || !touching_) break;
            stage.touchMoved(
                stage.windowToDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release without a press seen here is dropped, so the stage gets no end without a
            // beginning.
            if (!interactive || !touching_ || e.button.button != SDL_BUTTON_LEFT) break;
            touching_ = false;
            stage.touchEnded(
                stage.windowToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (!interactive) break;
            int code = deviceKey(e.key.keysym.sym);
            if (code < 0) break;
            // Key repeats from holding a key are skipped: one hold gives one press and one
            // release.
            if (e.type == SDL_KEYDOWN && !e.key.repeat) stage.keyPressed(code);
            if (e.type == SDL_KEYUP) stage.keyReleased(code);
            break;
        }
        default:
            break;
    }
}

void Window::pumpEvents(bool interactive) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, interactive);
}

// Draws the frame; with --stats, also headless, so the session's drawing costs are measured.
void Window::present(double updateSeconds) {
    if (o_.headless && !o_.stats) return;
    auto start = std::chrono::steady_clock::now();
    std::array<double, FrameStats::kPhases> phase{};
    phase[FrameStats::Update] = updateSeconds;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    list_.clear();
    auto& stage = engine::Stage::instance();
    stage.buildDrawList(list_);
    phase[FrameStats::DrawList] = secondsSince(start);
    start = std::chrono::steady_clock::now();
    renderer_->draw(list_, stage.getDesignResolution(), w, h);
    SDL_RenderFlush(sdl_);  // the renderer batches its commands: their work belongs to this phase
    phase[FrameStats::Render] = secondsSince(start);
    start = std::chrono::steady_clock::now();
    SDL_RenderPresent(sdl_);
    phase[FrameStats::Present] = secondsSince(start);
    if (o_.stats) stats_.add(phase);
    if (o_.stats && !firstFrameShown_) std::printf("first game frame shown\n");
    firstFrameShown_ = true;
    // Runs after the phases are timed and added, so its own cost stays out of the figures.
    if (o_.stats) notePictureBytes();
    // The screen left is gone by now: the pages its nodes, text and lists held go back to the system
    // instead of staying with the allocator.
    if (stage.getRunningScene() != shownScene_) {
        shownScene_ = stage.getRunningScene();
        malloc_trim(0);
    }
}

void Window::notePictureBytes() {
    // A set, so a picture used by several nodes counts once. Each screen keeps its largest sum:
    // frames of 3, 5 and 4 MiB leave 5.
    std::unordered_set<std::string> used;
    engine::runningScenePictures(used);
    size_t bytes = 0;
    for (const auto& path : used) bytes += engine::measuredPictureBytes(path);
    size_t& most = screenPictureBytes_[engine::Driver::screenName()];
    most = std::max(most, bytes);
    peakHeldBytes_ = std::max(peakHeldBytes_, renderer_->pictures().bytes());
}

std::string Window::statsReport() const {
    return stats_.report() + pictureReport();
}

// The picture lines of --stats: the cache's figures, then each screen's decoded-picture bytes,
// largest first.
std::string Window::pictureReport() const {
    const auto& cache = renderer_->pictures();
    char line[256];
    std::snprintf(
        line, sizeof line, "pictures: budget %.1f MiB, peak held %.1f MiB, %llu decodes, %llu drops\n",
        static_cast<double>(cache.budget()) / (1 << 20), static_cast<double>(peakHeldBytes_) / (1 << 20),
        static_cast<unsigned long long>(cache.decodes()), static_cast<unsigned long long>(cache.drops()));
    std::string report = line;
    // The map is ordered by name, so its entries are copied out to be sorted by size.
    std::vector<std::pair<size_t, std::string>> screens;
    for (const auto& [name, bytes] : screenPictureBytes_) screens.emplace_back(bytes, name);
    std::sort(screens.begin(), screens.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [bytes, name] : screens) {
        std::snprintf(line, sizeof line, "screen-pictures: %s %.2f MiB\n", name.c_str(),
                      static_cast<double>(bytes) / (1 << 20));
        report += line;
    }
    return report;
}

// Builds its own draw list, so it also works in headless runs where present returns early.
engine::DriverResult Window::screenshot(const std::string& file) {
    list_.clear();
    auto& stage = engine::Stage::instance();
    stage.buildDrawList(list_);
    std::string error;
    if (!renderer_->screenshot(list_, stage.getDesignResolution(), file, error))
        return engine::DriverResult::failure(error);
    return engine::DriverResult::success("wrote " + file);
}

int Window::runLoop() {
    auto& stage = engine::Stage::instance();
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    double backlog = -1, simulated = 0;  // -1: the first step comes at once, without a frame's wait
    long frames = 0;
    auto limitReached = [&] {
        // A negative limit means none. The small margin absorbs rounding: sixty additions of 1/60
        // may end just below 1, which would cost an extra frame.
        return (o_.frames >= 0 && frames >= o_.frames) || (o_.seconds >= 0 && simulated + 1e-9 >= o_.seconds);
    };
    while (!quitRequested && !limitReached()) {
        pumpEvents(true);
        if (quitRequested) break;
        // One frame a turn with no wait, so simulated time runs as fast as the machine allows.
        if (o_.fixedStep) {
            driver_.advanceFrames(1);
            recorder_.frameDone();
            ++frames;
            simulated += engine::Driver::kFrame;
            present(driver_.lastStepSeconds());
            continue;
        }
        Uint64 now = SDL_GetPerformanceCounter();
        double interval = stage.getAnimationInterval() > 0 ? stage.getAnimationInterval() : 1.0 / 60;
        // At 1/60 the backlog starts at one whole interval, enough for a step in this very turn.
        if (backlog < 0) backlog = interval;
        backlog += static_cast<double>(now - last) / static_cast<double>(frequency);
        last = now;
        if (!stage.isAnimating()) {
            // The frame loop is stopped: no steps, just the last picture and the window. The day
            // still moves on, as it does on a phone left in the background, in whole frames that the
            // recording counts, so a replay's frames move the clock exactly as far.
            long whole = static_cast<long>(backlog / engine::Driver::kFrame);
            // The part of a frame left over stays in the backlog for the next turn. These frames
            // do not count towards the limits, which stand still while the loop is stopped.
            driver_.advanceFrames(static_cast<int>(whole));
            recorder_.frameDone(whole);
            backlog -= static_cast<double>(whole) * engine::Driver::kFrame;
            present(0);
            // With a null event SDL waits but leaves the event queued for pumpEvents. Input wakes
            // the loop at once; otherwise it turns about ten times a second.
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        if (backlog < interval) {
            // With an interval of 1/60 and a backlog of 10 ms this sleeps 6 ms, then polls events
            // again. The minimum of 1 ms keeps the loop from spinning.
            SDL_Delay(static_cast<Uint32>(std::max(1.0, (interval - backlog) * 1000)));
            continue;
        }
        auto stepStart = std::chrono::steady_clock::now();
        // At 1/60, a backlog of 55 ms takes three steps and keeps 5 ms. One of 200 ms stops after
        // four with about 133 ms left, which is then dropped. The limits are tested before each
        // step, so catching up cannot overrun them.
        for (int catchUp = 0; backlog >= interval && catchUp < 4 && !limitReached(); ++catchUp) {
            stage.step(static_cast<float>(interval));
            recorder_.frameDone();
            backlog -= interval;
            ++frames;
            simulated += interval;
        }
        if (backlog > interval) backlog = 0;  // too far behind: drop the rest rather than race
        present(secondsSince(stepStart));
    }
    return 0;
}

void Window::destroy() {
    // The renderer refers to the text engine, and cached line pictures are textures of sdl_, so
    // both go before SDL's renderer, and the window last. Null checks and resets let this run
    // after a failed start or twice.
    renderer_.reset();
    text_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    sdl_ = nullptr;
    window_ = nullptr;
}

void Window::quitSdl() {
    // The flag is set only once video is up, and clearing it makes a second call do nothing.
    if (sdlStarted_) SDL_Quit();
    sdlStarted_ = false;
}

}  // namespace desktop
