/*
 * Turns the input into a list of damaged store entries, tours the screens with them and fails on
 * each difference from the intact run that the comparison reports. A record is a key byte, a
 * length byte and then that many bytes of text; the two highest lengths stand for a deleted and a
 * null value and carry no text.
 */
#include <set>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "fuzz/targets/targets.h"
#include "tests/robustness/store_sweep.h"

namespace fuzz {
namespace {

// Every key of the played store and every key the tour reads, in a fixed order.
const std::vector<std::string>& keys() {
    static const std::vector<std::string> all = [] {
        std::set<std::string> names = robustness::intactRun().read;
        for (const auto& [key, value] : robustness::playedStore()) names.insert(key);
        return std::vector<std::string>(names.begin(), names.end());
    }();
    return all;
}

constexpr uint8_t kDeleted = 255, kNull = 254;

}  // namespace

int fuzzStoreScreens(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    std::vector<robustness::Damage> damages;
    std::set<std::string> damaged;
    for (size_t at = 0; at + 1 < size;) {
        robustness::Damage d;
        d.key = keys()[data[at] % keys().size()];
        const uint8_t length = data[at + 1];
        at += 2;
        if (length == kDeleted || length == kNull) {
            d.kind = length == kDeleted ? robustness::Damage::Kind::deleted : robustness::Damage::Kind::null;
        } else {
            // The last text may be cut short: length 10 with 4 bytes left takes 4.
            const size_t n = std::min<size_t>(length, size - at);
            d.text.assign(reinterpret_cast<const char*>(data + at), n);
            at += n;
        }
        // The key is copied here before the record is moved away on the next line.
        damaged.insert(d.key);
        damages.push_back(std::move(d));
    }
    const robustness::StoreRun run = robustness::tourWithDamage(damages);
    for (const std::string& problem : robustness::compareWithIntact(run, damaged))
        check(false, problem.c_str());
    return 0;
}

}  // namespace fuzz
