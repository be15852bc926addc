// The settings store survives its process being killed at any moment: every flush that completed
// before the kill is there afterwards, whole, and the database passes SQLite's integrity check.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "engine/base/log.h"
#include "engine/store/settings_store.h"
#include "tests/support/temp_dir.h"

namespace {

// Rounds of the suite's run; the soak benchmark (bench/soak) asks for more through BRISKO_STORE_KILLS.
int kills() {
    const char* asked = std::getenv("BRISKO_STORE_KILLS");
    int n = asked ? std::atoi(asked) : 0;
    return n > 0 ? n : 30;
}
constexpr int kKeys = 7;          // flush i writes key i % kKeys and the counter
constexpr int kMaxFlushes = 40;   // before a kill, drawn from 1..kMaxFlushes
constexpr int kRunaway = 100000;  // the child stops by itself if never killed

std::string key(int k) {
    return "key_" + std::to_string(k);
}

// Flush i sets key(i % kKeys) to i and "counter" to i; the state after flush c follows from c.
int expectedValue(int counter, int k) {
    int last = counter - ((counter - k) % kKeys + kKeys) % kKeys;
    return last >= 0 ? last : -1;
}

// The child: flushes from `first` on, reporting each completed flush's index on the pipe.
[[noreturn]] void flushForever(const std::string& path, int first, int out) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    engine::setLogSink([](const std::string&) {});
    engine::SettingsStore store;
    store.open(path);
    for (int i = first; i < first + kRunaway; ++i) {
        store.setInt(key(i % kKeys), i);
        store.setInt("counter", i);
        store.setString("filler", std::string(static_cast<size_t>(i % 500), 'x'));  // pages of varying use
        store.flush();
        if (write(out, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) break;
    }
    _exit(0);
}

// Reads reports until `flushes` have arrived; the index of the last one, or -1 if the child ended.
int awaitFlushes(int in, int flushes) {
    int index = -1;
    for (int seen = 0; seen < flushes; ++seen) {
        if (read(in, &index, sizeof index) != static_cast<ssize_t>(sizeof index)) return -1;
    }
    return index;
}

TEST(StoreCrash, KilledWritersLoseNoCompletedFlush) {
    TempDir dir;
    const std::string path = dir / "settings.db";
    std::mt19937 random(20260307);
    std::uniform_int_distribution<int> flushesBeforeKill(1, kMaxFlushes);
    int next = 0;  // first flush index of the next child

    const int rounds = kills();
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            flushForever(path, next, fds[1]);
        }
        close(fds[1]);
        int reported = awaitFlushes(fds[0], flushesBeforeKill(random));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(fds[0]);
        ASSERT_GE(reported, next) << "the child ended before its flushes";
        ASSERT_TRUE(WIFSIGNALED(status));

        engine::LogCapture log;
        engine::SettingsStore store;
        ASSERT_TRUE(store.open(path));
        EXPECT_EQ(store.pragma("integrity_check"), "ok");
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();  // nothing set aside as damaged
        // Flushes may have completed after the last report; the state is that of one of them, whole.
        int counter = store.getInt("counter", -1);
        ASSERT_GE(counter, reported);
        for (int k = 0; k < kKeys; ++k)
            EXPECT_EQ(store.getInt(key(k), -1), expectedValue(counter, k)) << key(k);
        EXPECT_EQ(store.getString("filler"), std::string(static_cast<size_t>(counter % 500), 'x'));
        store.close();
        next = counter + 1;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".damaged"), std::string::npos) << entry.path();
}

}  // namespace
