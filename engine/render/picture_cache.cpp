#include "engine/render/picture_cache.h"

#include "engine/node/node.h"
#include "engine/node/scene.h"
#include "engine/stage/stage.h"

namespace engine {

void collectPictures(const Node& root, std::unordered_set<std::string>& out) {
    if (std::string picture = root.describePicture(); !picture.empty()) out.insert(std::move(picture));
    for (const auto& child : root.getChildren()) collectPictures(*child, out);
}

void runningScenePictures(std::unordered_set<std::string>& out) {
    if (const Scene* scene = Stage::instance().getRunningScene()) collectPictures(*scene, out);
}

}  // namespace engine
