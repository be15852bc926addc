/*
 * Reduces a node tree and the stored settings to one short hex string that a test can pin as a
 * literal, and words the failure message when the string differs.
 */
#include "tests/pins/state_digest.h"

#include <cmath>

#include "engine/automation/recording.h"
#include "engine/automation/script.h"

namespace pins {
namespace {

nlohmann::json rounded(const nlohmann::json& j) {
    if (j.is_number_float()) {
        // 0.12345 becomes 0.123, and -0.0004 becomes -0.0, which compares equal to zero and is
        // replaced by plain 0.0.
        double v = std::round(j.get<double>() * 1000) / 1000;
        return v == 0 ? 0.0 : v;  // no "-0"
    }
    if (j.is_array() || j.is_object()) {
        nlohmann::json out = j;
        for (auto& item : out) item = rounded(item);
        return out;
    }
    return j;
}

}  // namespace

std::string stateDigest(const nlohmann::json& tree, const nlohmann::json& settings) {
    // Only the tree is rounded; a settings value enters the digest exactly as given.
    return engine::digestHex(engine::jsonText(rounded(tree)) + "\n" + engine::jsonText(settings));
}

std::string movedPin(const std::string& table, const std::string& name, const std::string& pinned,
                     const std::string& now) {
    return "the " + name + " digest moved: pinned " + pinned + ", now " + now +
           ".\nIf the change of behaviour is meant, pin it in " + table +
           " in the same commit, with a line saying why:\n    {\"" + name + "\", \"" + now + "\"},\n";
}

}  // namespace pins
