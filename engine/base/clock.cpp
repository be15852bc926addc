/*
 * Keeps one program-wide "now", either the system clock or a fixed time that moves only when told
 * to; localTime reads it through nowMilliseconds, so both follow the same choice.
 */
#include "engine/base/clock.h"

#include <chrono>
#include <cstdio>

namespace engine {
namespace {
struct State {
    bool fixed = false;
    double epochSeconds = 0;  // fixed "now", seconds since the epoch in local time terms
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void Clock::setLocalTime(int year, int month, int day, int hour, int minute) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    // A negative value makes mktime work out whether daylight saving applies on that date.
    t.tm_isdst = -1;
    state().fixed = true;
    state().epochSeconds = static_cast<double>(std::mktime(&t));
}

bool Clock::setFromText(const std::string& text) {
    int y, m, d, hh = 12, mm = 0;
    char tail = 0;
    int n = std::sscanf(text.c_str(), "%d-%d-%dT%d:%d%c", &y, &m, &d, &hh, &mm, &tail);
    // sscanf returns how many fields it filled: "2024-05-01" gives 3 and keeps 12:00,
    // "2024-05-01T09:30" gives 5. An hour without minutes gives 4 and a character after the
    // minutes gives 6, so both are refused.
    if (n != 3 && n != 5) return false;
    if (m < 1 || m > 12 || d < 1 || d > 31 || hh < 0 || hh > 23 || mm < 0 || mm > 59) return false;
    setLocalTime(y, m, d, hh, mm);
    return true;
}

void Clock::advanceSeconds(double seconds) {
    // Does nothing while the system clock is in use.
    if (state().fixed) state().epochSeconds += seconds;
}

void Clock::useSystemTime() {
    state().fixed = false;
}

bool Clock::isFixed() {
    return state().fixed;
}

int64_t Clock::nowMilliseconds() {
    if (state().fixed) return static_cast<int64_t>(state().epochSeconds * 1000.0);
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::tm Clock::localTime() {
    std::time_t now = static_cast<std::time_t>(nowMilliseconds() / 1000);
    std::tm out{};
    localtime_r(&now, &out);
    return out;
}

}  // namespace engine
