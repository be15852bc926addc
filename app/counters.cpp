/*
 * Keeps counts inside the range of int from the store to the screen. Sums are made in 64 bits and
 * clamped on the way back, stored text is parsed strictly and replaced when it does not match the
 * value read, and the label clamps once more before it draws.
 */
#include "app/counters.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/base/log.h"
#include "engine/store/settings_store.h"
#include "engine/ui/atlas_text_widget.h"

namespace app {

int addToCounter(int value, long long amount) {
    // 30 added to INT_MAX stays at INT_MAX, -30 added to 10 gives 0, and 3 added to -5 gives 3.
    long long sum = static_cast<long long>(std::max(value, 0)) + amount;
    return static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
}

int storedCounter(const std::string& key) {
    return readStoredInt(key, 0, INT_MAX, 0);
}

int addToStoredCounter(const std::string& key, long long amount) {
    auto& store = engine::SettingsStore::instance();
    int value = addToCounter(storedCounter(key), amount);
    store.setInt(key, value);
    store.flush();
    return value;
}

int readStoredInt(const std::string& key, int lo, int hi, int fallback) {
    auto& store = engine::SettingsStore::instance();
    fallback = std::clamp(fallback, lo, hi);
    if (!store.has(key)) return fallback;
    std::string text = store.getString(key);
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    long long value = std::strtoll(begin, &end, 10);
    // strtoll itself skips leading blanks and accepts a plus sign, so both are refused separately;
    // end must reach the last byte, so "12x" gives the fallback.
    bool whole = !text.empty() && end == begin + text.size() &&
                 !std::isspace(static_cast<unsigned char>(text[0])) && text[0] != '+';
    // On ERANGE strtoll returns its own extreme, whose sign picks the bound.
    int read = !whole            ? fallback
               : errno == ERANGE ? (value < 0 ? lo : hi)
                                 : static_cast<int>(std::clamp<long long>(value, lo, hi));
    if (whole && errno != ERANGE && value == read) return read;
    // The damaged text may be any bytes; the log gets a short printable copy.
    std::string shown = text.substr(0, 40);
    for (char& c : shown)
        if (!std::isprint(static_cast<unsigned char>(c))) c = '?';
    engine::log("settings: %s held \"%s\", read as %d", key.c_str(), shown.c_str(), read);
    store.setInt(key, read);
    return read;
}

void showCounter(engine::AtlasTextWidget* label, int value, float maxWidth) {
    if (!label) return;
    label->setString(std::to_string(counterOf(value)));
    float width = label->getContentSize().width;
    // A width of 248 against 124 gives 0.5; a count that fits sets 1 again, so a label shrunk
    // earlier grows back.
    label->setScale(width > maxWidth ? maxWidth / width : 1.f);
}

}  // namespace app
