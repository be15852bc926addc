/*
 * Keeps the tables in a function-local static, so registrations during static initialisation find
 * the list constructed, whatever their order.
 */
#include "tests/assets/asset_needs.h"

namespace asset_test {
namespace {
std::vector<GameAssets>& tables() {
    static std::vector<GameAssets> all;
    return all;
}
}  // namespace

bool registerGameAssets(GameAssets assets) {
    tables().push_back(std::move(assets));
    return true;
}

const std::vector<GameAssets>& gameAssets() {
    return tables();
}

}  // namespace asset_test
