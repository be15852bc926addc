/*
 * Gathers the picture paths a node tree refers to and estimates a picture's decoded size, in forms
 * that fit PictureCache's InUse and Measure callbacks.
 */
#include "engine/render/picture_cache.h"

#include "engine/node/node.h"
#include "engine/node/scene.h"
#include "engine/render/picture_info.h"
#include "engine/stage/stage.h"

namespace engine {

void collectPictures(const Node& root, std::unordered_set<std::string>& out) {
    if (std::string picture = root.describePicture(); !picture.empty()) out.insert(std::move(picture));
    for (const auto& child : root.getChildren()) collectPictures(*child, out);
}

void runningScenePictures(std::unordered_set<std::string>& out) {
    if (const Scene* scene = Stage::instance().getRunningScene()) collectPictures(*scene, out);
}

size_t measuredPictureBytes(const std::string& assetPath) {
    // Checked first because an unreadable picture can still report a declared size, though no
    // pixels will be held for it.
    if (pictureUnreadable(assetPath)) return 0;
    Size size = pictureSize(assetPath);
    return static_cast<size_t>(size.width) * static_cast<size_t>(size.height) * 4;
}

}  // namespace engine
