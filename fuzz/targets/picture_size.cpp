/*
 * Splits the input at its first zero byte into a size table and a picture file, writes both to a
 * scratch asset folder and measures the picture through the engine. Without a zero byte everything
 * is table and the picture is missing.
 */
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/render/picture_info.h"
#include "fuzz/targets/targets.h"

namespace fuzz {

int fuzzPictureSize(const uint8_t* data, size_t size) {
    engine::LogCapture quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t split = text.find('\0');
    const std::string table = text.substr(0, split);
    const std::string picture = split == std::string::npos ? "" : text.substr(split + 1);

    static const std::string root = scratchFolder() + "/assets";
    static const bool made = std::filesystem::create_directories(root);
    // create_directories returns false when the folder already exists, hence the second test.
    check(made || std::filesystem::is_directory(root), "the asset folder can be made");
    // The temporary stream closes at the end of the statement, so the table is on disk before the
    // measuring.
    std::ofstream(root + "/picture_sizes.json", std::ios::binary | std::ios::trunc) << table;
    const std::string file = root + "/p.png";
    if (picture.empty())
        std::remove(file.c_str());  // a missing picture is measured too
    else
        std::ofstream(file, std::ios::binary | std::ios::trunc) << picture;

    auto& files = engine::Files::instance();
    if (files.assetRoot() != root) files.setAssetRoot(root);
    // Every input reuses the name p.png, so a cached size would hide the new files.
    engine::clearPictureCache();
    const engine::Size s = engine::pictureSize("p.png");
    check(std::isfinite(s.width) && std::isfinite(s.height), "a picture's size is finite");
    check((s.width > 0) == (s.height > 0) && s.width >= 0, "a picture has both sides or none");
    if (engine::pictureUnreadable("p.png"))
        check(quiet.contains("p.png"), "a picture that cannot be read is named in the log");
    return 0;
}

}  // namespace fuzz
