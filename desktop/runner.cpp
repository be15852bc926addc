#include "desktop/runner.h"

#include <SDL.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/file.h>
#include <unistd.h>

#include <locale.h>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <future>
#include <iostream>
#include <map>
#include <memory>
#include <thread>
#include <unordered_set>

#include "app/app_delegate.h"
#include "desktop/audio_sdl.h"
#include "desktop/frame_stats.h"
#include "desktop/host_jvm.h"
#include "desktop/render_sdl.h"
#include "desktop/render_text.h"
#include "engine/audio/audio_engine.h"
#include "engine/automation/driver.h"
#include "engine/automation/recorder.h"
#include "engine/automation/recording.h"
#include "engine/automation/script.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/event/listeners.h"
#include "engine/files/files.h"
#include "engine/jni/jni_host_calls.h"
#include "engine/jni/jni_utility.h"
#include "engine/render/picture_cache.h"
#include "engine/render/picture_info.h"
#include "engine/render/text_metrics.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"

namespace desktop {
namespace {

constexpr int kDesignWidth = 540, kDesignHeight = 960;
constexpr int kExitNoVideo = 3, kExitFolderInUse = 4, kExitOtherStart = 5;

// Set from the Java host's quit call and from SDL's quit event.
std::atomic<bool> quitRequested{false};

// Numbers are read and written with a point on the calling thread whatever locale the VM sets for
// the process while it starts.
void readNumbersWithAPoint() {
    static locale_t plain = newlocale(LC_ALL_MASK, "C", nullptr);
    if (plain) uselocale(plain);
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

class Runner {
  public:
    explicit Runner(const Options& o) : o_(o), log_(true) {}
    ~Runner() {
        shutDown();
        if (folderLock_ >= 0) close(folderLock_);
    }
    int run();

  private:
    bool lockDataFolder();
    bool startSdl();
    bool startWindow();
    void startRenderer();
    void launchApp();
    void hostCallsWaitHere();
    bool decodeEarly(const std::string& path);
    float defaultScale() const;
    void startEngine();
    void startHostInBackground();
    void pumpEvents(bool interactive);
    void handle(const SDL_Event& e, bool interactive);
    void goBackground();
    void goForeground();
    void present(double updateSeconds);
    void showFirstFrame();
    void notePictureBytes();
    std::string pictureReport() const;
    std::string recordingHeader() const;
    engine::RecordingStart currentStart();
    std::string storePath() const;
    void openStore();  // once
    std::string storedSettingsDigest();
    int readScript();
    void record(const std::string& event) { recorder_.event(event); }
    engine::DriverResult screenshot(const std::string& file);
    int runLoop();
    void drawEveryFrameOf(engine::ScriptRunner& script);
    int runScript();
    int runDriver();
    void shutDown();

    Options o_;
    engine::LogRecorder log_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<TextEngine> text_;
    std::unique_ptr<Renderer> renderer_;
    app::BriskoApp app_;
    engine::Driver driver_;
    engine::DrawList list_;
    engine::InputRecorder recorder_;
    FrameStats stats_;
    // What scripts send background and foreground to: the app, with the session recorder watching.
    struct SessionApp : engine::AppDelegate {
        explicit SessionApp(Runner& r) : runner(r) {}
        bool onLaunch() override { return runner.app_.onLaunch(); }
        void onBackground() override {
            runner.record("background");
            runner.app_.onBackground();
        }
        void onForeground() override {
            runner.record("foreground");
            runner.app_.onForeground();
        }
        Runner& runner;
    } session_{*this};
    bool sdlStarted_ = false, launched_ = false, inBackground_ = false, touching_ = false;
    int folderLock_ = -1;
    std::thread hostThread_;
    bool firstFrameShown_ = false;
    engine::RecordingStart start_;  // this run's start, taken before the app launches
    std::string scriptText_;        // the script, read and checked before the app launches
    bool storeOpen_ = false;
    // With --stats: the most decoded-picture bytes each screen's nodes used, and the most held.
    std::map<std::string, size_t> screenPictureBytes_;
    size_t peakHeldBytes_ = 0;
    const void* shownScene_ = nullptr;  // the scene of the last frame drawn
    int windowWidth_ = kDesignWidth, windowHeight_ = kDesignHeight;
    // Pictures decoded while the window starts, before the renderer exists.
    std::map<std::string, Renderer::Pixels> earlyPictures_;
    std::shared_future<void> hostReady_;  // set when the Java host has started or failed to
    int launchRefused_ = 0;  // the exit code when the start check or the script refused the launch
};

// One runner per data folder: two processes flushing one store would each write back the values
// they hold and lose the other's updates. The lock is on the folder itself, so taking it creates
// nothing there, and the system drops it when the process ends however it ends.
bool Runner::lockDataFolder() {
    auto& files = engine::Files::instance();
    files.setWritablePath(o_.dataDir);
    std::string folder = files.writablePath();
    folderLock_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderLock_ < 0) {  // nothing to guard; the store reports what it cannot open
        std::fprintf(stderr, "brisko: cannot open the data folder %s\n", folder.c_str());
        return true;
    }
    if (flock(folderLock_, LOCK_EX | LOCK_NB) != 0) {
        std::fprintf(stderr, "brisko: the data folder %s is in use by another brisko runner\n",
                     folder.c_str());
        return false;
    }
    return true;
}

bool Runner::startSdl() {
    if (o_.headless) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        for (const char* driver : {"dummy", "offscreen"}) {
            setenv("SDL_VIDEODRIVER", driver, 1);
            if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0) break;
        }
    } else {
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        std::fprintf(stderr, "brisko: no video: %s%s\n", SDL_GetError(),
                     o_.headless ? "" : " (run with --headless without a display)");
        return false;
    }
    sdlStarted_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) engine::log("audio: %s", SDL_GetError());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    float scale = o_.windowScale > 0 ? o_.windowScale : (o_.headless ? 1.f : defaultScale());
    windowWidth_ = std::max(1, static_cast<int>(std::lround(kDesignWidth * scale)));
    windowHeight_ = std::max(1, static_cast<int>(std::lround(kDesignHeight * scale)));
    return true;
}

bool Runner::startWindow() {
    int w = windowWidth_, h = windowHeight_;
    Uint32 flags = o_.headless ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    window_ = SDL_CreateWindow("Brisko", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        std::fprintf(stderr, "brisko: no window: %s\n", SDL_GetError());
        return false;
    }
    if (!o_.headless) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl_) {
        std::fprintf(stderr, "brisko: no renderer: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

// The drawing side, once the window's renderer and the app's text engine both exist; the pictures
// decoded while they started are uploaded now.
void Runner::startRenderer() {
    renderer_ = std::make_unique<Renderer>(sdl_, *text_);
    renderer_->pictures().setBudget(static_cast<size_t>(o_.pictureBudgetMiB * 1024 * 1024));
    renderer_->pictures().setInUse(engine::runningScenePictures);
    for (auto& [path, pixels] : earlyPictures_) renderer_->adopt(path, std::move(pixels));
    for (const auto& [path, pixels] : earlyPictures_) renderer_->preload(path);
    earlyPictures_.clear();
}

// Builds the first screen and decodes its pictures; runs on a thread of its own while the window
// and the renderer start, touching nothing of them.
void Runner::launchApp() {
    readNumbersWithAPoint();
    hostCallsWaitHere();
    text_ = std::make_unique<TextEngine>();
    startEngine();
    // This run's start and the whole script are checked before the store opens or the app starts, so
    // a refused replay writes nothing.
    start_ = currentStart();
    if (!o_.script.empty() && (launchRefused_ = readScript())) return;
    openStore();
    auto& stage = engine::Stage::instance();
    stage.setFrameSize(static_cast<float>(windowWidth_), static_cast<float>(windowHeight_));
    launched_ = true;
    app_.onLaunch();
    for (const auto& path : engine::measuredPictures()) decodeEarly(path);
}

bool Runner::decodeEarly(const std::string& path) {
    if (earlyPictures_.count(path)) return false;
    earlyPictures_[path] = Renderer::readPixels(path);
    return true;
}

// The largest window of the design's shape that fits the display's usable area.
float Runner::defaultScale() const {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return 1;
    constexpr int kTitleBar = 40;
    float fit = std::min(static_cast<float>(usable.w) / kDesignWidth,
                         static_cast<float>(usable.h - kTitleBar) / kDesignHeight);
    return std::max(0.25f, std::floor(fit * 20) / 20);
}

// An installed runner (bin/brisko) reads the asset tree and host classes installed beside it
// (share/brisko); one in its build tree reads the build's.
std::string installedData(const char* below) {
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "";
    auto data = exe.parent_path().parent_path() / "share/brisko" / below;
    return std::filesystem::exists(data, error) ? data.string() : "";
}

void Runner::startEngine() {
    auto& files = engine::Files::instance();
    // Absolute, so names resolve the same whatever folder the app changes to.
    std::string installedAssets = installedData("assets");
    std::string builtAssets = installedAssets.empty() ? BRISKO_ASSET_ROOT : installedAssets;
    files.setAssetRoot(o_.assets.empty() ? builtAssets : std::filesystem::absolute(o_.assets).string());

    if (!o_.record.empty()) {
        // A recording replays only under the same seed and date: fix both, and the header names them.
        std::time_t now = std::time(nullptr);
        if (!o_.seed) o_.seed = static_cast<long>(now & 0x7fffffff);
        if (o_.date.empty()) {
            std::tm t{};
            localtime_r(&now, &t);
            char text[32];
            std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M", &t);
            o_.date = text;
        }
    }
    if (o_.seed) engine::Random::seed(*o_.seed);
    if (!o_.date.empty()) {
        engine::Clock::setFromText(o_.date);
    } else if (o_.fixedStep) {
        // Simulated time carries the date and the rate-limit rules, starting from now.
        std::time_t now = std::time(nullptr);
        std::tm t{};
        localtime_r(&now, &t);
        engine::Clock::setLocalTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min);
        engine::Clock::advanceSeconds(t.tm_sec);
    }

    engine::setAudioBackend(std::make_unique<SdlAudio>());
    TextEngine* text = text_.get();
    engine::setTextMeasurer([text](const std::string& utf8, const std::string& font, float size,
                                   engine::Size box) { return text->measure(utf8, font, size, box); });
}

// The Java VM takes longer to start than everything else before the first frame: it starts on a
// thread of its own, and the first host call waits for it (hostCallsWaitHere).
void Runner::startHostInBackground() {
    if (o_.noJvm) return;
    engine::setHostCalls(&engine::jni::hostCalls());  // calls made meanwhile wait for the VM
    std::string installedJar = installedData("java/brisko_host.jar");
    HostOptions host{installedJar.empty() ? BRISKO_HOST_JAR : installedJar, o_.hallType, o_.adType};
    std::promise<void> ready;
    hostReady_ = ready.get_future().share();
    hostThread_ = std::thread([host, ready = std::move(ready)]() mutable {
        if (!startJavaHost(host, [] { quitRequested = true; }))
            engine::log("host: running without the Java host");
        ready.set_value();
    });
}

// The first host call made on the calling thread waits for the VM. Meanwhile the pictures measured
// so far (the first screen's) are decoded, one a turn, so its first frame need not do it; they are
// uploaded at once when the renderer exists, else when it starts.
void Runner::hostCallsWaitHere() {
    if (!hostReady_.valid()) return;
    engine::jni::setPendingJavaVM(hostReady_, [this] {
        for (const auto& path : engine::measuredPictures())
            if (renderer_ ? renderer_->preload(path) : decodeEarly(path)) return true;
        return false;
    });
}

void Runner::goBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    session_.onBackground();
}

void Runner::goForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    session_.onForeground();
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
            return -1;
    }
}

void Runner::handle(const SDL_Event& e, bool interactive) {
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
            if (!interactive || !touching_) break;
            stage.touchMoved(
                stage.windowToDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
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
            if (e.type == SDL_KEYDOWN && !e.key.repeat) stage.keyPressed(code);
            if (e.type == SDL_KEYUP) stage.keyReleased(code);
            break;
        }
        default:
            break;
    }
}

void Runner::pumpEvents(bool interactive) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, interactive);
}

// The window's first frame, the hall's background colour, up before the app is launched (as a
// phone shows its launch screen). With --stats it is marked on standard output.
void Runner::showFirstFrame() {
    if (o_.headless && !o_.stats) return;
    SDL_SetRenderDrawColor(sdl_, 0x9c, 0xd8, 0xf4, 0xff);
    SDL_RenderClear(sdl_);
    SDL_RenderPresent(sdl_);
    if (o_.stats) std::printf("first frame shown\n");
}

// Draws the frame; with --stats, also headless, so the session's drawing costs are measured.
void Runner::present(double updateSeconds) {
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
    if (o_.stats) notePictureBytes();
    // The screen left is gone by now: the pages its nodes, text and lists held go back to the system
    // instead of staying with the allocator.
    if (stage.getRunningScene() != shownScene_) {
        shownScene_ = stage.getRunningScene();
        malloc_trim(0);
    }
}

void Runner::notePictureBytes() {
    std::unordered_set<std::string> used;
    engine::runningScenePictures(used);
    size_t bytes = 0;
    for (const auto& path : used) bytes += engine::measuredPictureBytes(path);
    size_t& most = screenPictureBytes_[engine::Driver::screenName()];
    most = std::max(most, bytes);
    peakHeldBytes_ = std::max(peakHeldBytes_, renderer_->pictures().bytes());
}

// The picture lines of --stats: the cache's figures, then each screen's decoded-picture bytes,
// largest first.
std::string Runner::pictureReport() const {
    const auto& cache = renderer_->pictures();
    char line[256];
    std::snprintf(
        line, sizeof line, "pictures: budget %.1f MiB, peak held %.1f MiB, %llu decodes, %llu drops\n",
        static_cast<double>(cache.budget()) / (1 << 20), static_cast<double>(peakHeldBytes_) / (1 << 20),
        static_cast<unsigned long long>(cache.decodes()), static_cast<unsigned long long>(cache.drops()));
    std::string report = line;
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

engine::DriverResult Runner::screenshot(const std::string& file) {
    list_.clear();
    auto& stage = engine::Stage::instance();
    stage.buildDrawList(list_);
    std::string error;
    if (!renderer_->screenshot(list_, stage.getDesignResolution(), file, error))
        return engine::DriverResult::failure(error);
    return engine::DriverResult::success("wrote " + file);
}

int Runner::runLoop() {
    auto& stage = engine::Stage::instance();
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    double backlog = -1, simulated = 0;  // -1: the first step comes at once, without a frame's wait
    long frames = 0;
    auto limitReached = [&] {
        return (o_.frames >= 0 && frames >= o_.frames) || (o_.seconds >= 0 && simulated + 1e-9 >= o_.seconds);
    };
    while (!quitRequested && !limitReached()) {
        pumpEvents(true);
        if (quitRequested) break;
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
        if (backlog < 0) backlog = interval;
        backlog += static_cast<double>(now - last) / static_cast<double>(frequency);
        last = now;
        if (!stage.isAnimating()) {
            // The frame loop is stopped: no steps, just the last picture and the window. The day
            // still moves on, as it does on a phone left in the background, in whole frames that the
            // recording counts, so a replay's frames move the clock exactly as far.
            long whole = static_cast<long>(backlog / engine::Driver::kFrame);
            driver_.advanceFrames(static_cast<int>(whole));
            recorder_.frameDone(whole);
            backlog -= static_cast<double>(whole) * engine::Driver::kFrame;
            present(0);
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        if (backlog < interval) {
            SDL_Delay(static_cast<Uint32>(std::max(1.0, (interval - backlog) * 1000)));
            continue;
        }
        auto stepStart = std::chrono::steady_clock::now();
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

// Script frames are drawn and the window kept alive between commands; closing it ends the script.
// A session recorder also keeps the commands that change the app's state.
void Runner::drawEveryFrameOf(engine::ScriptRunner& script) {
    script.onStateChange([this](const std::string& line) { recorder_.command(line); });
    driver_.setFrameHook([this, &script] {
        recorder_.frameDone();
        pumpEvents(false);
        present(driver_.lastStepSeconds());
        if (quitRequested) script.requestQuit();
    });
}

// Reads and checks the script before the app launches: a bad line, a cut recording or a recording
// made from another start stops the run before anything is played or written.
int Runner::readScript() {
    if (!engine::readScriptFile(o_.script, scriptText_)) {
        std::fprintf(stderr, "brisko: cannot read the script %s\n", o_.script.c_str());
        return 1;
    }
    engine::ScriptRunner reader(driver_, {});
    engine::ScriptOutcome checked = reader.check(scriptText_);
    if (!checked.ok) {
        std::fputs(engine::describeLine(checked, o_.script).c_str(), stderr);
        return 1;
    }
    std::string problem;
    auto recorded = engine::findHeader(scriptText_, problem);
    if (!recorded) return 0;
    auto differences = engine::startDifferences(*recorded, start_);
    if (differences.empty()) return 0;
    std::string list;
    for (const auto& d : differences) list += "  " + d + "\n";
    if (o_.replayAnyway) {
        std::fprintf(stderr, "brisko: replaying %s anyway, from another start:\n%s", o_.script.c_str(),
                     list.c_str());
        return 0;
    }
    std::fprintf(stderr,
                 "brisko: %s was recorded from another start and would play another session:\n%s"
                 "Replay it with the start its header names (--replay-anyway plays it all the same).\n",
                 o_.script.c_str(), list.c_str());
    return kExitOtherStart;
}

int Runner::runScript() {
    engine::ScriptRunner script(driver_,
                                {&session_, &log_, [this](const std::string& f) { return screenshot(f); }});
    drawEveryFrameOf(script);
    engine::ScriptOutcome outcome = script.run(scriptText_);
    driver_.setFrameHook(nullptr);
    if (!outcome.ok) {
        std::fputs(engine::describeFailure(outcome, o_.script, driver_).c_str(), stderr);
        return 1;
    }
    return 0;
}

int Runner::runDriver() {
    engine::ScriptRunner script(driver_,
                                {&session_, &log_, [this](const std::string& f) { return screenshot(f); }});
    drawEveryFrameOf(script);
    std::string line;
    while (!quitRequested && std::getline(std::cin, line)) {
        engine::CommandResult r = script.execute(line);
        nlohmann::json reply = {{"ok", r.ok}};
        if (!r.message.empty()) reply["message"] = r.message;
        if (!r.data.is_null()) reply["data"] = std::move(r.data);
        std::fprintf(stdout, "%s\n", engine::jsonText(reply).c_str());
        std::fflush(stdout);
        if (r.quit || script.quitRequested()) break;
    }
    driver_.setFrameHook(nullptr);
    return 0;
}

int Runner::run() {
    if (!lockDataFolder()) return kExitFolderInUse;
    readNumbersWithAPoint();
    startHostInBackground();
    if (!startSdl()) return kExitNoVideo;
    // The window and its renderer take long to start: the first screen is built meanwhile.
    std::thread launch([this] {
        launchApp();
        SDL_TLSCleanup();  // SDL's per-thread error text, freed only for threads SDL started itself
    });
    bool windowUp = startWindow();
    if (windowUp) showFirstFrame();
    launch.join();
    hostCallsWaitHere();  // for host calls after the launch, should the VM still be starting
    if (launchRefused_) return launchRefused_;
    if (!windowUp) return kExitNoVideo;
    startRenderer();
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    auto& stage = engine::Stage::instance();
    stage.setFrameSize(static_cast<float>(w), static_cast<float>(h));
    if (!o_.record.empty()) {
        if (!recorder_.start(o_.record, recordingHeader())) {
            std::fprintf(stderr, "brisko: cannot write the recording %s\n", o_.record.c_str());
            return 1;
        }
        stage.setInputObserver([this](engine::InputKind kind, engine::Vec2 p, int key) {
            switch (kind) {
                case engine::InputKind::TouchBegan:
                    return record("press " + engine::InputRecorder::point(p));
                case engine::InputKind::TouchMoved:
                    return record("move " + engine::InputRecorder::point(p));
                case engine::InputKind::TouchEnded:
                    return record("release " + engine::InputRecorder::point(p));
                case engine::InputKind::KeyPressed:
                    return record("key-down " + std::to_string(key));
                case engine::InputKind::KeyReleased:
                    return record("key-up " + std::to_string(key));
            }
        });
    }

    int code = 0;
    if (!o_.script.empty()) {
        code = runScript();
    } else if (o_.driver) {
        code = runDriver();
    } else {
        code = runLoop();
    }
    stage.setInputObserver(nullptr);
    if (recorder_.recording() && !recorder_.finish()) {
        std::fprintf(stderr, "brisko: writing the recording %s failed\n", o_.record.c_str());
        if (code == 0) code = 1;
    }
    if (o_.stats) std::fputs((stats_.report() + pictureReport()).c_str(), stdout);
    if (!o_.screenshot.empty()) {
        engine::DriverResult shot = screenshot(o_.screenshot);
        if (!shot) {
            std::fprintf(stderr, "brisko: screenshot: %s\n", shot.message.c_str());
            if (code == 0) code = 1;
        }
    }
    return code;
}

// The lines a recording starts with: the start a replay is checked against, and how to replay it.
std::string Runner::recordingHeader() const {
    std::string replay = "--headless --script FILE --seed " + std::to_string(*o_.seed) + " --date " + o_.date;
    if (o_.noJvm) replay += " --no-jvm";
    if (o_.hallType) replay += " --hall-type " + std::to_string(o_.hallType);
    if (o_.adType) replay += " --ad-type " + std::to_string(o_.adType);
    // The start comes first, so a recording cut anywhere is seen to be cut.
    return engine::headerLine(start_) +
           "\n# A session recorded by the brisko runner, one input event a line at its frame.\n"
           "# Replay it from the same data folder state with: brisko " +
           replay + "\n";
}

// What this run starts from: the options that change what the app does and the stored settings.
engine::RecordingStart Runner::currentStart() {
    engine::RecordingStart s;
    s.seed = o_.seed;
    s.date = o_.date;
    s.hallType = o_.hallType;
    s.adType = o_.adType;
    s.javaHost = !o_.noJvm;
    s.settings = storedSettingsDigest();
    return s;
}

std::string Runner::storePath() const {
    return engine::Files::instance().writablePath() + "settings.db";
}

void Runner::openStore() {
    if (storeOpen_) return;
    engine::SettingsStore::instance().open(storePath());
    storeOpen_ = true;
}

// The digest of the settings as the data folder holds them. A folder without a store holds none,
// and none is made for the asking, so a replay refused there leaves the folder as it was.
std::string Runner::storedSettingsDigest() {
    std::error_code error;
    if (!storeOpen_ && !std::filesystem::exists(storePath(), error)) return engine::digestHex("");
    openStore();
    return engine::settingsDigest();
}

void Runner::shutDown() {
    if (launched_) {
        // The scenes go first, so their exit handlers still reach audio and the store.
        engine::Stage::instance().reset();
        engine::SettingsStore::instance().flush();
        engine::SettingsStore::instance().close();
        launched_ = false;
    }
    engine::setTextMeasurer(nullptr);
    renderer_.reset();
    text_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
    sdl_ = nullptr;
    window_ = nullptr;
    engine::setAudioBackend(nullptr);
    if (sdlStarted_) SDL_Quit();
    sdlStarted_ = false;
    if (hostThread_.joinable()) hostThread_.join();
    engine::jni::setPendingJavaVM({});
    engine::setHostCalls(nullptr);
}

}  // namespace

int run(const Options& options) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Pixel buffers of dropped pictures go back to the system at once: without a fixed threshold
    // the allocator moves large blocks into its heap after the first is freed, and keeps the pages.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    Runner runner(options);
    return runner.run();
}

}  // namespace desktop
