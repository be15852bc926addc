// Start-up of the whole runner process: from fork to the first frame shown on standard output
// ("first frame shown"), and on to the hall's first frame ("first game frame shown"), headless and
// in a window on a virtual X display, with and without the Java host. Each iteration starts a fresh
// process on an empty data folder.

#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "bench/child_process.h"

namespace {

constexpr double kWindowLimit = 0.100, kHeadlessLimit = 0.060;

struct Start {
    double firstFrame = -1, gameFrame = -1;  // seconds after the fork; -1 when not seen
};

// A virtual X display for the windowed runs, started on first use; "" when there is none.
std::string virtualDisplay() {
    static const std::string display = [] {
        for (int n = 90 + getpid() % 100; n < 400; n += 100) {
            char name[16], socket[40];
            std::snprintf(name, sizeof name, ":%d", n);
            std::snprintf(socket, sizeof socket, "/tmp/.X11-unix/X%d", n);
            struct stat st {};
            if (stat(socket, &st) == 0) continue;  // taken
            pid_t pid = fork();
            if (pid == 0) {
                if (!std::freopen("/dev/null", "w", stderr)) _exit(126);
                execlp("Xvfb", "Xvfb", name, "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                       static_cast<char*>(nullptr));
                _exit(127);
            }
            if (pid < 0) return std::string();
            for (int wait = 0; wait < 100 && stat(socket, &st) != 0; ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (stat(socket, &st) != 0) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
                return std::string();
            }
            bench::atEnd([pid] {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            });
            return std::string(name);
        }
        return std::string();
    }();
    return display;
}

// Runs the runner once and notes when each mark line arrives.
Start runOnce(bool withJvm, const std::string& display) {
    TempDir data;
    std::vector<std::string> args = {BRISKO_RUNNER, "--stats",    "--fixed-step", "--frames",
                                     "1",           "--data-dir", data.path()};
    if (display.empty()) args.push_back("--headless");
    if (!withJvm) args.push_back("--no-jvm");
    std::map<std::string, std::string> env;
    if (!display.empty()) env["DISPLAY"] = display;
    Start start;
    bench::runChild(args, env, [&](const std::string& out, double at) {
        if (start.firstFrame < 0 && out.find("first frame shown") != std::string::npos) start.firstFrame = at;
        if (start.gameFrame < 0 && out.find("first game frame shown") != std::string::npos)
            start.gameFrame = at;
    });
    return start;
}

void processStart(benchmark::State& state, bool withJvm, bool window) {
    std::string display = window ? virtualDisplay() : "";
    if (window && display.empty()) return state.SkipWithError("no virtual X display (Xvfb)");
    double gameFrames = 0;
    for (auto _ : state) {
        Start s = runOnce(withJvm, display);
        if (s.firstFrame < 0 || s.gameFrame < 0) {
            state.SkipWithError("the runner showed no frame");
            return;
        }
        state.SetIterationTime(s.firstFrame);
        gameFrames += s.gameFrame;
    }
    state.counters["hall_frame_ms"] = gameFrames / static_cast<double>(state.iterations()) * 1e3;
}

void BM_ProcessStartJvm(benchmark::State& state) {
    processStart(state, true, false);
}
void BM_ProcessStartNoJvm(benchmark::State& state) {
    processStart(state, false, false);
}
void BM_ProcessStartJvmWindow(benchmark::State& state) {
    processStart(state, true, true);
}
BENCHMARK(BM_ProcessStartJvm)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessStartNoJvm)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessStartJvmWindow)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

constexpr const char* kJvm = "BM_ProcessStartJvm/iterations:10/manual_time";
constexpr const char* kJvmWindow = "BM_ProcessStartJvmWindow/iterations:10/manual_time";
const bool kTargets = (bench::budget(kJvm, kWindowLimit, "process start to the first frame, Java host"),
                       bench::counterLimit(kJvm, "hall_frame_ms", kHeadlessLimit * 1e3, "ms",
                                           "process start to the hall's first frame, Java host, headless"),
                       bench::counterLimit(kJvmWindow, "hall_frame_ms", kWindowLimit * 1e3, "ms",
                                           "process start to the hall's first frame, Java host, in a window"),
                       true);

}  // namespace
