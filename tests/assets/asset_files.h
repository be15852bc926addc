#pragma once
// Helpers for the asset tests: running the painter, reading pictures and resolving runtime paths in
// the built asset tree the way the app does (the root, then "hrd").

#include <stb_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "shell/game_list.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_dir.h"

namespace asset_test {

namespace fs = std::filesystem;

using PaintRun = testing_support::CommandRun;

// Runs the painter with the arguments; leak checking is off, as in the build.
inline PaintRun runPaint(const std::vector<std::string>& args) {
    return testing_support::runCommand("ASAN_OPTIONS=detect_leaks=0", BRISKO_PAINT_TOOL, args);
}

struct ImageSize {
    int width = 0, height = 0;
    bool operator==(const ImageSize&) const = default;
};

inline std::optional<ImageSize> imageSize(const fs::path& file) {
    int w = 0, h = 0, channels = 0;
    if (!stbi_info(file.c_str(), &w, &h, &channels)) return std::nullopt;
    return ImageSize{w, h};
}

struct Rgba {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;  // 4 bytes a pixel, rows top to bottom
    unsigned char alpha(int x, int y) const { return pixels[(size_t(y) * width + x) * 4 + 3]; }
};

inline std::optional<Rgba> loadRgba(const fs::path& file) {
    Rgba image;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &image.width, &image.height, &channels, 4);
    if (!data) return std::nullopt;
    image.pixels.assign(data, data + size_t(image.width) * image.height * 4);
    stbi_image_free(data);
    return image;
}

inline const fs::path& assetRoot() {
    static const fs::path root = BRISKO_ASSET_ROOT;
    return root;
}

inline const fs::path& sourceDir() {
    static const fs::path dir = BRISKO_SOURCE_DIR;
    return dir;
}

// The file a runtime path names in the built tree (at its root or a game's folder), or nothing.
inline std::optional<fs::path> resolveAsset(const std::string& runtimePath) {
    std::vector<fs::path> bases = {assetRoot()};
    for (const app::GameDescriptor* game : app::games())
        if (!game->assetFolder.empty()) bases.push_back(assetRoot() / game->assetFolder);
    for (const fs::path& base : bases) {
        fs::path candidate = base / runtimePath;
        if (fs::is_regular_file(candidate)) return candidate;
    }
    return std::nullopt;
}

inline std::string joinLines(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) out += "\n  " + item;
    return out;
}

}  // namespace asset_test
