// Every value the tour reads from a played store, in turn damaged in every form (empty, -1, INT_MIN,
// INT_MAX, 20 digits, text, truncated, random bytes, NULL, deleted), with every screen of every game
// opened on it: the sanitizer build sees no abort, the tour reaches the screens it reaches on the
// intact store, no other progress value grows, and a damaged integer is named in a log line.
// The keys are split over a few shards so the suite runs them in parallel.

#include <gtest/gtest.h>

#include <string>

#include "tests/robustness/store_sweep.h"

namespace {

constexpr int kShards = 6;

// Forms that no stored integer may hold, so reading one as an integer must repair it.
bool neverAnInteger(const std::string& form) {
    return form == "empty" || form == "INT_MIN" || form == "20 digits" || form == "text" ||
           form == "random bytes";
}

class StoreSweep : public ::testing::TestWithParam<int> {};

TEST_P(StoreSweep, DamagedValuesKeepEveryScreenPlayableWinNothingAndAreLogged) {
    const robustness::StoreRun& intact = robustness::intactRun();
    ASSERT_TRUE(intact.tour.problems.empty()) << intact.tour.problems.front();
    ASSERT_GT(intact.read.size(), 20u) << "the tour reads too few stored values to sweep";
    int index = 0;
    for (const std::string& key : intact.read) {
        if (index++ % kShards != GetParam()) continue;
        const auto played = robustness::playedStore().find(key);
        const std::string intactText = played == robustness::playedStore().end() ? "" : played->second;
        long long number = 0;
        const bool integer =
            played != robustness::playedStore().end() && robustness::wholeNumber(intactText, number);
        for (const robustness::DamagedForm& form : robustness::damagedForms(intactText)) {
            SCOPED_TRACE(key + " " + form.name);
            const robustness::StoreRun run = robustness::tourWithDamage({{key, form.kind, form.text}});
            for (const std::string& problem : robustness::compareWithIntact(run, {key}))
                ADD_FAILURE() << problem;
            if (integer && neverAnInteger(form.name) && run.read.count(key)) {
                bool named = false;
                for (const std::string& line : run.log) named = named || line.find(key) != std::string::npos;
                EXPECT_TRUE(named) << "no log line names the repaired value";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, StoreSweep, ::testing::Range(0, kShards));

}  // namespace
