#include "engine/render/picture_info.h"

#include <stb/stb_image.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/files/files.h"

namespace engine {
namespace {

constexpr const char* kSizeTable = "picture_sizes.json";

struct Info {
    Size size;
    // True only for a file that was found but not decoded; a picture that is not found has size
    // zero and leaves this false.
    bool unreadable = false;
};

struct Cache {
    std::unordered_map<std::string, Info> pictures;
    std::map<std::string, Size> declared;  // by path in the tree
    bool declaredLoaded = false;
};

Cache& cache() {
    static Cache c;
    return c;
}

// The declared sizes of the current asset tree; an unreadable table declares nothing, with a line.
const std::map<std::string, Size>& declared() {
    Cache& c = cache();
    if (c.declaredLoaded) return c.declared;
    c.declaredLoaded = true;
    if (Files::instance().assetRoot().empty()) return c.declared;
    std::string file = (std::filesystem::path(Files::instance().assetRoot()) / kSizeTable).string();
    std::ifstream in(file, std::ios::binary);
    if (!in) return c.declared;  // a tree without a table (test fixtures) declares nothing
    auto table = nlohmann::json::parse(in, nullptr, false);
    if (!table.is_object()) {
        log("picture: the size table %s cannot be read", kSizeTable);
        return c.declared;
    }
    for (auto& [path, size] : table.items()) {
        if (!size.is_array() || size.size() != 2 || !size[0].is_number() || !size[1].is_number()) continue;
        // Read wide: a side beyond float's range would not convert to one.
        const double w = size[0].get<double>(), h = size[1].get<double>(),
                     most = std::numeric_limits<float>::max();
        if (w > 0 && h > 0 && w <= most && h <= most) c.declared[path] = {float(w), float(h)};
    }
    return c.declared;
}

// The declared size of a picture found at `full` ("" when it is missing): by its place in the tree,
// or else by its name under each search path inside the tree.
Size declaredSize(const std::string& assetPath, const std::string& full) {
    const auto& table = declared();
    if (table.empty()) return {};
    namespace fs = std::filesystem;
    auto& files = Files::instance();
    std::vector<std::string> keys;
    std::error_code error;
    fs::path root = fs::weakly_canonical(files.assetRoot(), error);
    if (!full.empty()) {
        fs::path relative = fs::weakly_canonical(full, error).lexically_relative(root);
        if (!relative.empty() && *relative.begin() != "..") keys.push_back(relative.generic_string());
    }
    for (const auto& search : files.searchPaths())
        if (search.empty() || search[0] != '/')
            keys.push_back(search.empty() ? assetPath : search + "/" + assetPath);
    for (const auto& key : keys)
        if (auto it = table.find(key); it != table.end()) return it->second;
    return {};
}

const Info& infoOf(const std::string& assetPath) {
    Cache& c = cache();
    static unsigned seenGeneration = Files::instance().generation();
    if (seenGeneration != Files::instance().generation()) {  // names may resolve elsewhere now
        clearPictureCache();
        seenGeneration = Files::instance().generation();
    }
    auto it = c.pictures.find(assetPath);
    if (it != c.pictures.end()) return it->second;
    Info info;
    std::string full = Files::instance().fullPath(assetPath);
    int w = 0, h = 0, channels = 0;
    if (!full.empty() && stbi_info(full.c_str(), &w, &h, &channels)) {
        info.size = {float(w), float(h)};
    } else {
        // Missing or damaged alike: the node keeps its declared place and touch area.
        info.unreadable = true;
        info.size = declaredSize(assetPath, full);
        log("picture: %s %s; it keeps its declared size %g x %g", full.empty() ? "missing" : "cannot read",
            assetPath.c_str(), info.size.width, info.size.height);
    }
    return c.pictures[assetPath] = info;
}

}  // namespace

Size pictureSize(const std::string& assetPath) {
    if (assetPath.empty()) return {};
    return infoOf(assetPath).size;
}

bool pictureUnreadable(const std::string& assetPath) {
    if (assetPath.empty()) return false;
    return infoOf(assetPath).unreadable;
}

std::vector<std::string> measuredPictures() {
    std::vector<std::string> paths;
    // Lists only what has been asked for since the last clear, in no particular order, and leaves
    // out pictures whose size was merely declared.
    for (const auto& [path, info] : cache().pictures)
        if (!info.unreadable && info.size.width > 0) paths.push_back(path);
    return paths;
}

// Ends the life of any reference into the cached entries, which is why pictureSize hands out a
// copy.
void clearPictureCache() {
    Cache& c = cache();
    c.pictures.clear();
    c.declared.clear();
    c.declaredLoaded = false;
}

}  // namespace engine
