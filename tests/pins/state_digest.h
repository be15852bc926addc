#pragma once
// A digest of what a session left behind: the running scene's node tree and every stored setting.
// Numbers are rounded to a thousandth first, so the last bits of a float computed another way by
// another compiler cannot move it; a change anyone could see does.

#include <string>

#include <nlohmann/json.hpp>

namespace pins {

std::string stateDigest(const nlohmann::json& tree, const nlohmann::json& settings);

// The message of a moved pin: both digests and the table line to paste when the change is meant.
std::string movedPin(const std::string& table, const std::string& name, const std::string& pinned,
                     const std::string& now);

}  // namespace pins
