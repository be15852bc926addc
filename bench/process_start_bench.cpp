// Start-up of the whole runner process: from fork to the first frame shown on standard output
// ("first frame shown"), and on to the hall's first frame ("first game frame shown"), headless, with
// and without the Java host. Each iteration starts a fresh process on an empty data folder.

#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_support.h"

namespace {

constexpr double kFirstFrameLimit = 0.100;

using Clock = std::chrono::steady_clock;

struct Start {
    double firstFrame = -1, gameFrame = -1;  // seconds after the fork; -1 when not seen
};

// Runs the runner once and notes when each mark line arrives.
Start runOnce(bool withJvm) {
    TempDir data;
    std::vector<std::string> args = {BRISKO_RUNNER, "--headless", "--stats",    "--fixed-step",
                                     "--frames",    "1",          "--data-dir", data.path()};
    if (!withJvm) args.push_back("--no-jvm");
    int out[2];
    if (pipe(out) != 0) return {};
    Clock::time_point forked = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        std::freopen("/dev/null", "w", stderr);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    Start start;
    std::string pending;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        double at = std::chrono::duration<double>(Clock::now() - forked).count();
        pending.append(buffer, static_cast<size_t>(n));
        if (start.firstFrame < 0 && pending.find("first frame shown") != std::string::npos)
            start.firstFrame = at;
        if (start.gameFrame < 0 && pending.find("first game frame shown") != std::string::npos)
            start.gameFrame = at;
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return start;
}

void processStart(benchmark::State& state, bool withJvm) {
    double gameFrames = 0;
    for (auto _ : state) {
        Start s = runOnce(withJvm);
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
    processStart(state, true);
}
void BM_ProcessStartNoJvm(benchmark::State& state) {
    processStart(state, false);
}
BENCHMARK(BM_ProcessStartJvm)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessStartNoJvm)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

constexpr const char* kJvm = "BM_ProcessStartJvm/iterations:10/manual_time";
const bool kTargets = (bench::budget(kJvm, kFirstFrameLimit, "process start to the first frame, Java host"),
                       bench::counterLimit(kJvm, "hall_frame_ms", kFirstFrameLimit * 1e3, "ms",
                                           "process start to the hall's first frame, Java host"),
                       true);

}  // namespace
