// Peak resident memory of the scripted tour (the hall and every game screen that exists). Its own
// program, since the peak is the process's: run once, the figure is the counter, not the time.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "bench/bench_support.h"

namespace {

double peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss);  // KiB on Linux
}

void BM_TourPeakMemory(benchmark::State& state) {
    double before = peakResidentKiB();
    robustness::TourResult tour;
    for (auto _ : state) {
        bench::App app;
        if (!app.app->launch()) {
            state.SkipWithError("the hall did not launch");
            return;
        }
        tour = robustness::runTour(app.app->driver());
    }
    state.counters["peak_rss_MiB"] = peakResidentKiB() / 1024;
    state.counters["before_MiB"] = before / 1024;
    state.counters["screens"] = static_cast<double>(tour.entered.size());
    if (!tour.problems.empty()) state.SetLabel(tour.problems.front());
}
BENCHMARK(BM_TourPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

const bool kTargets = (bench::counterLimit("BM_TourPeakMemory/iterations:1", "peak_rss_MiB", 40, "MiB",
                                           "peak memory of the tour, no JVM"),
                       true);

}  // namespace
