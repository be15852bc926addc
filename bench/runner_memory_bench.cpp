// Peak resident memory of the real runner process playing the demo tour (every screen a player
// reaches), drawing every frame (--stats draws headless too), with the Java host and without. The
// runner's picture lines give the decoded-picture bytes of each screen, largest first, as the label.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/child_process.h"

namespace {

void tourPeak(benchmark::State& state, bool withJvm) {
    bench::ChildRun run;
    for (auto _ : state) {
        TempDir dir;
        std::vector<std::string> args = {
            BRISKO_RUNNER, "--headless",         "--stats",  "--seed",          "1", "--date", "2026-06-01",
            "--data-dir",  dir.path() + "/data", "--script", BRISKO_DEMO_SCRIPT};
        if (!withJvm) args.push_back("--no-jvm");
        // Screenshots land in the working folder: the child runs in the scratch folder.
        std::string cwd = std::filesystem::current_path().string();
        std::filesystem::current_path(dir.path());
        run = bench::runChild(args);
        std::filesystem::current_path(cwd);
    }
    if (run.exitCode != 0) return state.SkipWithError("the demo tour failed");
    state.counters["peak_rss_MiB"] = run.peakResidentMiB;
    std::string heaviest, line;
    std::istringstream out(run.out);
    int shown = 0;
    while (std::getline(out, line))
        if (line.rfind("screen-pictures: ", 0) == 0 && shown++ < 6) heaviest += line.substr(17) + "; ";
    state.SetLabel(heaviest);
}

void BM_RunnerTourNoJvm(benchmark::State& state) {
    tourPeak(state, false);
}
void BM_RunnerTourJvm(benchmark::State& state) {
    tourPeak(state, true);
}
BENCHMARK(BM_RunnerTourNoJvm)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunnerTourJvm)->Iterations(1)->Unit(benchmark::kMillisecond);

const bool kTargets = (bench::counterLimit("BM_RunnerTourNoJvm/iterations:1", "peak_rss_MiB", 56, "MiB",
                                           "runner peak memory over the tour, no JVM"),
                       bench::counterLimit("BM_RunnerTourJvm/iterations:1", "peak_rss_MiB", 88, "MiB",
                                           "runner peak memory over the tour, Java host"),
                       true);

}  // namespace
