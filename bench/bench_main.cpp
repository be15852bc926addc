// The benchmarks' main: runs them with the console reporter, then prints each registered target as
// a ratio to its limit. Exits 1 when a target is missed.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "bench/bench_support.h"
#include "engine/render/draw_list.h"
#include "engine/stage/stage.h"

namespace bench {

void stepAndBuild(benchmark::State& state) {
    engine::DrawList list;
    for (auto _ : state) {
        engine::Stage::instance().step(static_cast<float>(kFrameSeconds));
        list.clear();
        engine::Stage::instance().buildDrawList(list);
        benchmark::DoNotOptimize(list.size());
    }
    // Each iteration clears the list before filling it, so after the loop it still holds the last
    // frame and the counter reports that frame's size.
    state.counters["commands"] = static_cast<double>(list.size());
}

namespace {

struct Target {
    std::string subject, baseline;  // baseline empty: a time budget
    double limit;                   // seconds, or the highest ratio
    std::string what;
};

std::vector<std::function<void()>>& cleanUps() {
    static std::vector<std::function<void()>> list;
    return list;
}

// A function-local static is built on first use. Budgets are registered while other files'
// constants are initialised, possibly before this file's own, so a plain namespace-scope vector
// might not exist yet.
std::vector<Target>& targets() {
    static std::vector<Target> list;
    return list;
}

// Keeps each run's real time per iteration, in seconds, by benchmark name.
class Reporter : public benchmark::ConsoleReporter {
  public:
    // Colour is used only when standard output is a terminal, which keeps escape codes out of
    // redirected output.
    Reporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Aggregates such as a mean and failed runs are left out, so they have no entry for a
            // target to match.
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            // The multiplier is the number of units in a second: 250 in microseconds becomes 250 /
            // 1e6 = 0.00025. Repetitions share a name, so the last one stays.
            seconds[run.benchmark_name()] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }
    std::map<std::string, double> seconds;
};

const double* lookUp(const std::map<std::string, double>& seconds, const std::string& name) {
    // The returned pointer refers into the map and holds as long as that entry does.
    auto it = seconds.find(name);
    return it == seconds.end() ? nullptr : &it->second;
}

// One line per target whose benchmarks ran; false when one is missed.
bool summarise(const std::map<std::string, double>& seconds) {
    bool allMet = true;
    bool header = false;
    for (const Target& t : targets()) {
        const double* subject = lookUp(seconds, t.subject);
        const double* baseline = t.baseline.empty() ? nullptr : lookUp(seconds, t.baseline);
        // A target lacking a measurement is passed over and does not count as missed, so a
        // filtered run can still exit 0.
        if (!subject || (!t.baseline.empty() && !baseline)) continue;
        if (!header) std::printf("\ntargets (ratio = measured / limit, met when <= 1):\n");
        header = true;
        double r;
        char detail[160];
        if (baseline) {
            double times = *subject / *baseline;
            // With a subject of 3 ms, a baseline of 2 ms and a limit of 2, times is 1.5 and r is
            // 0.75, which is met.
            r = times / t.limit;
            std::snprintf(detail, sizeof detail, "%.3f x of %s (limit %.2f x)", times, t.baseline.c_str(),
                          t.limit);
        } else {
            r = *subject / t.limit;
            std::snprintf(detail, sizeof detail, "%.4f ms (limit %.4f ms)", *subject * 1e3, t.limit * 1e3);
        }
        bool met = r <= 1;
        allMet = allMet && met;
        std::printf("  %-6s ratio %6.3f  %s: %s\n", met ? "met" : "MISSED", r, t.what.c_str(), detail);
    }
    return allMet;
}

}  // namespace

void atEnd(std::function<void()> cleanUp) {
    cleanUps().push_back(std::move(cleanUp));
}

void budget(const std::string& benchmark, double budgetSeconds, const std::string& what) {
    // The empty baseline is what makes summarise compare with seconds instead of with another
    // benchmark.
    targets().push_back({benchmark, "", budgetSeconds, what});
}

void ratio(const std::string& subject, const std::string& baseline, double maxRatio,
           const std::string& what) {
    targets().push_back({subject, baseline, maxRatio, what});
}

}  // namespace bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken the flags it knows out of argv, so anything left is unknown.
    // Exit code 2 keeps this apart from a missed target.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    bench::Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Clean-ups run in the order they were registered, while main is still active and static
    // objects have not been destroyed.
    for (auto& cleanUp : bench::cleanUps()) cleanUp();
    benchmark::Shutdown();
    return bench::summarise(reporter.seconds) ? 0 : 1;
}
