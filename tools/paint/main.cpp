// paint: renders picture manifests into the asset tree.
//
//   paint --out DIR MANIFEST...   paint every picture of the manifests under DIR
//   paint --list MANIFEST...      print the output path of every picture, one a line
//   paint --sizes FILE MANIFEST...  write {"path": [width, height], ...} of every picture to FILE

#include <cairo.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "image_file.h"
#include "manifest.h"
#include "recipes.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: paint --out DIR MANIFEST...\n       paint --list MANIFEST...\n"
                 "       paint --sizes FILE MANIFEST...\n");
    return 2;
}

// The size table the engine falls back on when a shipped picture cannot be read, so a node keeps
// the size its picture was painted at. Keys are paths in the tree, written sorted, so the file is
// the same bytes from run to run.
void writeSizes(const std::vector<paint::Picture>& pictures, const std::filesystem::path& file) {
    std::map<std::string, std::pair<int, int>> sorted;
    for (const auto& picture : pictures) sorted[picture.path] = {picture.width, picture.height};
    std::ostringstream text;
    const char* separator = "\n";
    text << "{";
    for (const auto& [path, size] : sorted) {
        text << separator << " " << nlohmann::json(path).dump() << ": [" << size.first << ", " << size.second
             << "]";
        separator = ",\n";
    }
    text << "\n}\n";
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text.str();
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out, sizes;
    bool list = false;
    std::vector<std::filesystem::path> manifests;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--sizes" && i + 1 < argc) {
            sizes = argv[++i];
        } else if (arg == "--list") {
            list = true;
        } else if (!arg.empty() && arg[0] == '-') {
            return usage();
        } else {
            manifests.emplace_back(arg);
        }
    }
    if (manifests.empty() || (out.empty() && !list && sizes.empty())) return usage();

    try {
        std::vector<paint::Picture> pictures;
        std::map<std::string, std::string> owner;
        for (const auto& file : manifests) {
            for (auto& picture : paint::loadManifest(file)) {
                auto [it, fresh] = owner.emplace(picture.path, picture.manifest);
                if (!fresh) {
                    throw std::runtime_error(picture.manifest + ": " + picture.path +
                                             " is already painted by " + it->second);
                }
                pictures.push_back(std::move(picture));
            }
        }
        if (list) {
            for (const auto& picture : pictures) std::printf("%s\n", picture.path.c_str());
            return 0;
        }
        if (!sizes.empty()) {
            writeSizes(pictures, sizes);
            return 0;
        }
        for (const auto& picture : pictures) {
            try {
                cairo_surface_t* surface = paint::paintPicture(picture);
                paint::Color matte = paint::parseColor(picture.matte);
                try {
                    paint::writeImage(surface, picture.format, matte, out / picture.path);
                } catch (...) {
                    cairo_surface_destroy(surface);
                    throw;
                }
                cairo_surface_destroy(surface);
            } catch (const std::exception& error) {
                throw std::runtime_error(picture.manifest + ": " + picture.path + ": " + error.what());
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "paint: %s\n", error.what());
        return 1;
    }
    return 0;
}
