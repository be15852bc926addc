// Picture manifests: JSON files listing the pictures of one screen group and how to paint them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace paint {

enum class Format { Png, Jpeg };

struct Picture {
    std::string manifest;  // file the entry came from, for messages
    std::string path;      // output path inside the asset tree, root folder included
    int width = 0;
    int height = 0;
    Format format = Format::Png;
    nlohmann::json matte;   // background a JPEG is flattened onto
    nlohmann::json layers;  // array of layer objects, styles and substitutions resolved
};

// Reads one manifest and expands it into pictures. Throws std::runtime_error with the manifest name
// and the entry on any malformed entry.
std::vector<Picture> loadManifest(const std::filesystem::path& file);

}  // namespace paint
