/*
 * Writes single-colour PNG files and swaps the engine's asset root for a temporary folder while a
 * TestAssetRoot lives.
 */
#include "tests/support/pictures.h"

#include <stb/stb_image_write.h>

#include <filesystem>
#include <vector>

namespace testing_support {

bool writeTestPicture(const std::string& path, int width, int height, unsigned rgba) {
    if (width <= 0 || height <= 0) return false;
    std::error_code ec;
    // The error code only keeps this from throwing; if the folder cannot be made, the PNG write
    // fails and the result is false.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::vector<unsigned char> pixels(size_t(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        // Red sits in the highest byte and alpha in the lowest, so 0xff0000ff is opaque red.
        pixels[i] = (rgba >> 24) & 0xff;
        pixels[i + 1] = (rgba >> 16) & 0xff;
        pixels[i + 2] = (rgba >> 8) & 0xff;
        pixels[i + 3] = rgba & 0xff;
    }
    return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

}  // namespace testing_support

#include "engine/files/files.h"
#include "engine/render/picture_info.h"

namespace testing_support {

TestAssetRoot::TestAssetRoot(std::vector<std::string> searchPaths)
    : savedRoot_(engine::Files::instance().assetRoot()),
      savedPaths_(engine::Files::instance().searchPaths()) {
    engine::Files::instance().setAssetRoot(dir_.path());
    engine::Files::instance().setSearchPaths(searchPaths);
    engine::clearPictureCache();
}

TestAssetRoot::~TestAssetRoot() {
    // The root moves back before dir_ is destroyed, since members go only after this body has run.
    engine::Files::instance().setAssetRoot(savedRoot_);
    engine::Files::instance().setSearchPaths(savedPaths_);
    engine::clearPictureCache();
}

}  // namespace testing_support
