/*
 * Does bounded arithmetic on the player's counters, saves them and draws them to fit.
 */
#include "app/counters.h"

#include <algorithm>
#include <climits>

#include "engine/store/settings_store.h"
#include "engine/ui/atlas_text_widget.h"

namespace app {

int addToCounter(int value, long long amount) {
    // Summed as long long so that the clamp sees the true total: 2147483640 + 30 gives 2147483670,
    // which becomes 2147483647 instead of wrapping.
    long long sum = static_cast<long long>(std::max(value, 0)) + amount;
    return static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
}

int addToStoredCounter(const std::string& key, long long amount) {
    auto& store = engine::SettingsStore::instance();
    int value = addToCounter(store.getInt(key, 0), amount);
    store.setInt(key, value);
    store.flush();
    return value;
}

void showCounter(engine::AtlasTextWidget* label, int value, float maxWidth) {
    if (!label) return;
    label->setString(std::to_string(counterOf(value)));
    float width = label->getContentSize().width;
    // A label 155 wide with a limit of 124 is scaled to 0.8; a narrower one gets scale 1.
    label->setScale(width > maxWidth ? maxWidth / width : 1.f);
}

}  // namespace app
