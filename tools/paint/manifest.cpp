/*
 * Expands a JSON manifest into a flat list of pictures whose layers are ready to paint.
 * loadManifest checks the outer shape and calls addPictures once per plain entry, or once per item
 * of its "each" list. addPictures fills in the item's variables, merges styles, checks path, size
 * and format, and appends the picture, followed by a pressed twin if one is named. An error in one
 * entry ends the whole load, so no partial list is returned.
 */
#include "manifest.h"

#include <fstream>
#include <stdexcept>

namespace paint {
namespace {

using nlohmann::json;

constexpr int kMaxSide = 8192;
constexpr int kMaxStyleDepth = 8;

// Replaces "{key}" in every string of value by the key's value in vars; a string that is exactly
// "{key}" takes the value itself, so numbers and flags can vary too.
void substitute(json& value, const json& vars) {
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        for (const auto& [key, var] : vars.items()) {
            std::string marker = "{" + key + "}";
            // An exact match returns at once with the variable's own JSON type: with n = 3, "{n}"
            // becomes the number 3, while "img_{n}.png" becomes the text "img_3.png".
            if (text == marker) {
                value = var;
                return;
            }
            std::string replacement = var.is_string() ? var.get<std::string>() : var.dump();
            // The search goes on behind the inserted text, so a value that contains its own marker
            // can't loop forever.
            for (size_t at = text.find(marker); at != std::string::npos;
                 at = text.find(marker, at + replacement.size())) {
                text.replace(at, marker.size(), replacement);
            }
        }
        value = text;
    } else if (value.is_array() || value.is_object()) {
        // Only values are visited; the keys of an object keep their braces.
        for (auto& item : value) substitute(item, vars);
    }
}

// Merges the named styles under the object's own keys; styles may name styles themselves.
json applyStyles(const json& object, const json& styles, int depth = 0) {
    if (!object.is_object()) throw std::runtime_error("expected an object, got " + object.dump());
    if (!object.contains("style")) return object;
    // An object without a style has already returned, so this limits just the chain of styles
    // naming styles. It is what stops a style that leads back to itself.
    if (depth > kMaxStyleDepth) throw std::runtime_error("styles nest too deep (a cycle?)");
    json names = object["style"];
    if (names.is_string()) names = json::array({names});
    if (!names.is_array()) throw std::runtime_error("'style' must be a name or a list of names");
    json merged = json::object();
    for (const auto& name : names) {
        if (!name.is_string() || !styles.contains(name.get<std::string>())) {
            throw std::runtime_error("unknown style " + name.dump());
        }
        // Later names win over earlier ones. The merge is shallow: a nested object or list
        // replaces the earlier one whole.
        merged.update(applyStyles(styles[name.get<std::string>()], styles, depth + 1));
    }
    json own = object;
    // The object's own keys go in last and so beat every style. "style" is dropped first, so the
    // result no longer asks for any merging.
    own.erase("style");
    merged.update(own);
    return merged;
}

Format formatOf(const std::string& path) {
    // The comparison is case-sensitive, so ".PNG" is refused.
    auto ext = std::filesystem::path(path).extension().string();
    if (ext == ".png") return Format::Png;
    if (ext == ".jpg" || ext == ".jpeg") return Format::Jpeg;
    throw std::runtime_error("'" + path + "' is neither .png nor .jpg");
}

void checkRelative(const std::string& path) {
    std::filesystem::path p(path);
    if (path.empty() || p.is_absolute()) throw std::runtime_error("path must be relative: '" + path + "'");
    for (const auto& part : p) {
        // Compares whole path components, so a file name such as "a..b.png" passes.
        if (part == "..") throw std::runtime_error("path must stay inside the tree: '" + path + "'");
    }
}

// Keys that describe the picture and not how it is painted. They are stripped when an entry
// without "layers" serves as its own single layer.
const char* const kEntryKeys[] = {"path", "size", "pressedPath", "matte", "layers", "each"};

void addPictures(const json& entry, const json& vars, const json& styles, const std::string& root,
                 const std::string& manifest, std::vector<Picture>& out) {
    json named = entry;
    // This copy serves the error messages: it gives a readable path even when resolving the entry
    // below fails.
    substitute(named, vars);
    std::string path = named.value("path", std::string("?"));
    // Substitutions come before and after the styles, so both entries and styles may use them.
    auto resolve = [&](const json& object) {
        json copy = object;
        // The first pass lets a style name hold a marker, such as "button-{kind}"; the second
        // fills the markers that came in with the styles' values.
        substitute(copy, vars);
        copy = applyStyles(copy, styles);
        substitute(copy, vars);
        return copy;
    };
    try {
        json e = resolve(entry);
        if (!e.contains("path") || !e["path"].is_string()) throw std::runtime_error("entry without a path");
        path = e["path"].get<std::string>();
        checkRelative(path);
        // A missing size becomes null here and fails the array test below, so it gets the same
        // message as a malformed one.
        const json& size = e.value("size", json());
        if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() ||
            !size[1].is_number_integer()) {
            throw std::runtime_error("'size' must be [width, height] in whole pixels");
        }
        Picture picture;
        picture.manifest = manifest;
        picture.path = root.empty() ? path : root + "/" + path;
        picture.width = size[0].get<int>();
        picture.height = size[1].get<int>();
        if (picture.width <= 0 || picture.height <= 0 || picture.width > kMaxSide ||
            picture.height > kMaxSide) {
            throw std::runtime_error("size out of range");
        }
        picture.format = formatOf(path);
        picture.matte = e.value("matte", json("white"));

        picture.layers = json::array();
        if (e.contains("layers")) {
            if (!e["layers"].is_array() || e["layers"].empty()) {
                throw std::runtime_error("'layers' must be a non-empty list");
            }
            // Resolving the entry merged styles at its top level only, so each layer needs its own
            // pass to get the styles it names.
            for (const auto& layer : e["layers"]) picture.layers.push_back(resolve(layer));
        } else {
            json layer = e;
            for (const char* key : kEntryKeys) layer.erase(key);
            picture.layers.push_back(layer);
        }
        // Checked after resolving, because a style may supply the recipe. Whether the name is a
        // known one is found out when the layer is painted.
        for (const auto& layer : picture.layers) {
            if (!layer.contains("recipe") || !layer["recipe"].is_string()) {
                throw std::runtime_error("layer without a recipe: " + layer.dump());
            }
        }
        out.push_back(picture);

        if (e.contains("pressedPath")) {
            if (!e["pressedPath"].is_string()) throw std::runtime_error("'pressedPath' must be a path");
            std::string pressed = e["pressedPath"].get<std::string>();
            checkRelative(pressed);
            // The twin copies the picture's format, so its file name has to call for the same one.
            if (formatOf(pressed) != picture.format) throw std::runtime_error("pressed twin changes format");
            Picture twin = picture;
            twin.path = root.empty() ? pressed : root + "/" + pressed;
            // The twin differs in its path and this flag alone; the recipes that read "pressed" do
            // the rest.
            for (auto& layer : twin.layers) layer["pressed"] = true;
            out.push_back(twin);
        }
    } catch (const std::exception& error) {
        throw std::runtime_error(manifest + ": " + path + ": " + error.what());
    }
}

}  // namespace

std::vector<Picture> loadManifest(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::ifstream in(file);
    if (!in) throw std::runtime_error(name + ": cannot open");
    json doc;
    try {
        doc = json::parse(in);
    } catch (const json::parse_error& error) {
        throw std::runtime_error(name + ": " + error.what());
    }
    if (!doc.is_object() || !doc.contains("pictures") || !doc["pictures"].is_array()) {
        throw std::runtime_error(name + ": expected an object with a 'pictures' list");
    }
    const std::string root = doc.value("root", std::string());
    // Without styles an empty object stands in, so any style name is reported as unknown.
    const json styles = doc.value("styles", json::object());

    std::vector<Picture> pictures;
    for (const auto& entry : doc["pictures"]) {
        if (!entry.is_object()) throw std::runtime_error(name + ": entry is not an object: " + entry.dump());
        if (!entry.contains("each")) {
            // No variables, so text in braces stays as it is written.
            addPictures(entry, json::object(), styles, root, name, pictures);
            continue;
        }
        if (!entry["each"].is_array()) throw std::runtime_error(name + ": 'each' must be a list of objects");
        json base = entry;
        base.erase("each");
        for (const auto& vars : entry["each"]) {
            if (!vars.is_object()) throw std::runtime_error(name + ": 'each' item is not an object");
            // Each item adds its own pictures in list order: three items with a "pressedPath" give
            // six. An empty list gives none.
            addPictures(base, vars, styles, root, name, pictures);
        }
    }
    return pictures;
}

}  // namespace paint
