/*
 * Turns the local date into text, stores it on request and compares it with the day stored before.
 */
#include "app/day_records.h"

#include <cstdio>

#include "engine/base/clock.h"
#include "engine/store/settings_store.h"

namespace app {

std::string getLocationTime(const std::string& key, bool record) {
    std::tm now = engine::Clock::localTime();
    char text[32];
    // tm_year counts from 1900 and tm_mon from 0.
    std::snprintf(text, sizeof text, "%d-%d-%d", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
    if (record) {
        auto& store = engine::SettingsStore::instance();
        store.setString(key, text);
        store.flush();
    }
    return text;
}

bool isSameDay(const std::string& key, bool record) {
    // Read before getLocationTime, which may overwrite the key; the other way round, a recording
    // call would match every time.
    std::string previous = engine::SettingsStore::instance().getString(key, "0");
    std::string today = getLocationTime(key, record);
    return previous == today;
}

}  // namespace app
