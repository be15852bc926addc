#include "desktop/runner.h"

#include <SDL.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/file.h>
#include <unistd.h>

#include <locale.h>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <thread>

#include "desktop/audio_sdl.h"
#include "desktop/host_jvm.h"
#include "desktop/session.h"
#include "desktop/window.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/files/files.h"
#include "engine/render/picture_info.h"
#include "engine/render/text_metrics.h"
#include "engine/stage/stage.h"
#include "engine/store/settings_store.h"
#include "shell/app_delegate.h"

namespace desktop {
namespace {

constexpr int kExitNoVideo = 3, kExitFolderInUse = 4;

// Numbers are read and written with a point on the calling thread whatever locale the VM sets for
// the process while it starts.
void readNumbersWithAPoint() {
    static locale_t plain = newlocale(LC_ALL_MASK, "C", nullptr);
    if (plain) uselocale(plain);
}

// An installed runner (bin/brisko) reads the asset tree and host classes installed beside it
// (share/brisko); one in its build tree reads the build's.
std::string installedData(const char* below) {
    // Goes two folders up from the executable: /opt/x/bin/brisko with "assets" gives
    // /opt/x/share/brisko/assets. Empty when that does not exist, and the callers then use the
    // build's paths.
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "";
    auto data = exe.parent_path().parent_path() / "share/brisko" / below;
    return std::filesystem::exists(data, error) ? data.string() : "";
}

// One run: the data folder, the engine's set-up, the launch of the app while the window starts,
// then the mode the options ask for.
class Runner {
  public:
    explicit Runner(const Options& o) : o_(o) {}
    ~Runner() {
        shutDown();
        if (folderLock_ >= 0) close(folderLock_);
    }
    int run();

  private:
    bool lockDataFolder();
    void launchApp();
    void hostCallsWaitHere();
    void startEngine(TextEngine& measurer);
    void startHostInBackground();
    int runMode();
    void shutDown();

    Options o_;
    app::BriskoApp app_;
    Session session_{o_, app_};
    Window window_{o_, session_.driver(), session_.recorder(), session_.app()};
    BackgroundJavaHost host_;
    bool launched_ = false;
    int folderLock_ = -1;
    int launchRefused_ = 0;  // the exit code when the start check or the script refused the launch
};

// One runner per data folder: two processes flushing one store would each write back the values
// they hold and lose the other's updates. The lock is on the folder itself, so taking it creates
// nothing there, and the system drops it when the process ends however it ends.
bool Runner::lockDataFolder() {
    auto& files = engine::Files::instance();
    files.setWritablePath(o_.dataDir);
    std::string folder = files.writablePath();
    // Close-on-exec keeps the descriptor out of programs the process starts; a copy there could
    // hold the lock after this process has ended.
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

// Builds the first screen and decodes its pictures; runs on a thread of its own while the window
// and the renderer start, touching nothing of them.
void Runner::launchApp() {
    readNumbersWithAPoint();
    hostCallsWaitHere();
    startEngine(window_.startText());
    if ((launchRefused_ = session_.prepare())) return;
    session_.openStore();
    auto& stage = engine::Stage::instance();
    stage.setFrameSize(static_cast<float>(window_.width()), static_cast<float>(window_.height()));
    launched_ = true;
    app_.onLaunch();
    for (const auto& path : engine::measuredPictures()) window_.prepare(path);
}

void Runner::startEngine(TextEngine& measurer) {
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
    engine::setTextMeasurer(
        [&measurer](const std::string& utf8, const std::string& font, float size, engine::Size box) {
            return measurer.measure(utf8, font, size, box);
        });
}

void Runner::startHostInBackground() {
    if (o_.noJvm) return;
    std::string installedJar = installedData("java/brisko_host.jar");
    host_.start({installedJar.empty() ? BRISKO_HOST_JAR : installedJar, o_.hallType, o_.adType},
                [] { quitRequested = true; });
}

// The first host call made on the calling thread waits for the VM. Meanwhile the pictures measured
// so far (the first screen's) are decoded, one a turn, so its first frame need not do it; they are
// uploaded at once when the renderer exists, else when it starts.
void Runner::hostCallsWaitHere() {
    host_.callsWaitHere([this] {
        for (const auto& path : engine::measuredPictures())
            if (window_.prepare(path)) return true;
        return false;
    });
}

int Runner::run() {
    if (!lockDataFolder()) return kExitFolderInUse;
    readNumbersWithAPoint();
    startHostInBackground();
    if (!window_.startSdl()) return kExitNoVideo;
    // The window and its renderer take long to start: the first screen is built meanwhile.
    std::thread launch([this] {
        launchApp();
        SDL_TLSCleanup();  // SDL's per-thread error text, freed only for threads SDL started itself
    });
    bool windowUp = window_.open();
    if (windowUp) window_.showFirstFrame();
    launch.join();
    hostCallsWaitHere();  // for host calls after the launch, should the VM still be starting
    if (launchRefused_) return launchRefused_;
    if (!windowUp) return kExitNoVideo;
    window_.startRenderer();
    if (!o_.record.empty() && !session_.startRecording()) return 1;
    int code = session_.finishRecording(runMode());
    if (o_.stats) std::fputs(window_.statsReport().c_str(), stdout);
    if (!o_.screenshot.empty()) {
        engine::DriverResult shot = window_.screenshot(o_.screenshot);
        if (!shot) {
            std::fprintf(stderr, "brisko: screenshot: %s\n", shot.message.c_str());
            if (code == 0) code = 1;
        }
    }
    return code;
}

int Runner::runMode() {
    if (!o_.script.empty()) return session_.runScript(window_);
    if (o_.driver) return session_.runDriver(window_);
    return window_.runLoop();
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
    window_.destroy();
    engine::setAudioBackend(nullptr);  // it plays through SDL
    window_.quitSdl();
    host_.stop();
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
