#include "engine/render/picture_info.h"

#include <stb/stb_image.h>

#include <unordered_map>

#include "engine/files/files.h"

namespace engine {
namespace {
std::unordered_map<std::string, Size>& cache() {
    static std::unordered_map<std::string, Size> c;
    return c;
}
}  // namespace

Size pictureSize(const std::string& assetPath) {
    if (assetPath.empty()) return {};
    static unsigned seenGeneration = Files::instance().generation();
    if (seenGeneration != Files::instance().generation()) {  // names may resolve elsewhere now
        cache().clear();
        seenGeneration = Files::instance().generation();
    }
    auto it = cache().find(assetPath);
    if (it != cache().end()) return it->second;
    Size size;
    std::string full = Files::instance().fullPath(assetPath);
    int w = 0, h = 0, channels = 0;
    if (!full.empty() && stbi_info(full.c_str(), &w, &h, &channels)) size = {float(w), float(h)};
    cache()[assetPath] = size;
    return size;
}

void clearPictureCache() {
    cache().clear();
}

}  // namespace engine
