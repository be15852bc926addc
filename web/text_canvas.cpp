#include "web/text_canvas.h"

#include <GLES2/gl2.h>
#include <emscripten.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/files/files.h"

// The width of one line in a CSS family at a size, in CSS pixels (web/host.js does the measuring).
EM_JS(double, brisko_text_width, (const char* text, const char* family, double size),
      { return Module.briskoTextWidth(UTF8ToString(text), UTF8ToString(family), size); });
// The distance from one baseline to the next in a family at a size.
EM_JS(double, brisko_line_height, (const char* family, double size),
      { return Module.briskoLineHeight(UTF8ToString(family), size); });
// Renders one line white on clear; returns malloc'ed RGBA pixels (the caller frees) and their size.
EM_JS(int, brisko_text_pixels, (const char* text, const char* family, int size, int* width, int* height), {
    const line = Module.briskoTextPixels(UTF8ToString(text), UTF8ToString(family), size);
    const pixels = _malloc(line.data.length);
    HEAPU8.set(line.data, pixels);
    HEAP32[width >> 2] = line.width;
    HEAP32[height >> 2] = line.height;
    return pixels;
});
// Loads every font file of an asset folder as a web font named after its file.
EM_JS(void, brisko_load_fonts, (const char* folder), { Module.briskoLoadFonts(UTF8ToString(folder)); });
EM_JS(int, brisko_fonts_ready, (), { return Module.briskoFontsReady(); });

namespace web {
namespace {

constexpr size_t kMaxPictures = 384;
// The system font: the browser's Chinese-covering sans-serif faces, in order of preference.
constexpr const char* kSystemFamily =
    "\"WenQuanYi Micro Hei\", \"Noto Sans CJK SC\", \"Microsoft YaHei\", sans-serif";

// Recognises extensions written all in lower or all in upper case; a name ending in ".Ttf" is
// handled as a plain family name.
bool isFontFile(const std::string& name) {
    auto dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = name.substr(dot);
    return ext == ".ttf" || ext == ".otf" || ext == ".TTF" || ext == ".OTF";
}

}  // namespace

// Deletes the line textures, so the GL context must still exist at this point.
CanvasText::~CanvasText() {
    for (auto& c : pictures_)
        if (c.picture.texture) glDeleteTextures(1, &c.picture.texture);
}

// A font file becomes its web font name, any other name is quoted as a CSS family, and an empty
// one gives the system list alone. The system faces always follow as fallback.
std::string CanvasText::family(const std::string& font) {
    auto it = families_.find(font);
    if (it != families_.end()) return it->second;
    std::string f = kSystemFamily;
    if (isFontFile(font)) {
        // Loaded as a web font named after its file (see web/host.js); until then, or when the file
        // is missing, the system font draws.
        std::string name = font.substr(font.rfind('/') == std::string::npos ? 0 : font.rfind('/') + 1);
        // Each byte that is not alphanumeric becomes a hyphen, so "fonts/My Font.ttf" gives
        // My-Font-ttf after the prefix. The page must build the same name when it registers the
        // font. The cast matters because isalnum is undefined for negative char values.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
        f = "\"brisko-" + name + "\", " + kSystemFamily;
    } else if (!font.empty()) {
        f = "\"" + font + "\", " + kSystemFamily;
    }
    return families_[font] = f;
}

engine::TextLayout CanvasText::build(const std::string& utf8, const std::string& font, float fontSize,
                                     float boxWidth) {
    std::string css = family(font);
    const auto lineHeight = static_cast<float>(brisko_line_height(css.c_str(), fontSize));
    return engine::layoutText(utf8, boxWidth, lineHeight, [&](const std::string& line) {
        return line.empty() ? 0.f
                            : static_cast<float>(brisko_text_width(line.c_str(), css.c_str(), fontSize));
    });
}

// Returns the cached texture or renders a new one, keeping at most kMaxPictures lines and dropping
// the least recently used. Texture 0 means there is nothing to draw.
CanvasText::LinePicture CanvasText::linePicture(const std::string& line, const std::string& font,
                                                int pixelSize) {
    if (line.empty() || pixelSize <= 0) return {};
    std::string key = line + '\x1f' + font + '\x1f' + std::to_string(pixelSize);
    if (auto it = pictureIndex_.find(key); it != pictureIndex_.end()) {
        // splice moves the node to the front without invalidating iterators, so the index entry
        // stays correct.
        pictures_.splice(pictures_.begin(), pictures_, it->second);
        return it->second->picture;
    }
    LinePicture picture;
    int w = 0, h = 0;
    std::string css = family(font);
    auto* pixels =
        reinterpret_cast<unsigned char*>(brisko_text_pixels(line.c_str(), css.c_str(), pixelSize, &w, &h));
    if (pixels) {
        glGenTextures(1, &picture.texture);
        glBindTexture(GL_TEXTURE_2D, picture.texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        picture.width = w;
        picture.height = h;
        // glTexImage2D has copied the pixels by now, so the malloc'ed block can go.
        std::free(pixels);
    }
    // Makes room before inserting, so the new entry is never the one evicted. The index entry must
    // be erased before pop_back, because the key is read from the node being removed.
    while (pictures_.size() >= kMaxPictures) {
        if (pictures_.back().picture.texture) glDeleteTextures(1, &pictures_.back().picture.texture);
        pictureIndex_.erase(pictures_.back().key);
        pictures_.pop_back();
    }
    // A failed rendering is cached as well, with texture 0, and is not tried again while it stays
    // in the cache.
    pictures_.push_front({key, picture});
    pictureIndex_[key] = pictures_.begin();
    return picture;
}

void loadAssetFonts() {
    // The temporary path string lives until the call returns, and the JavaScript side has made its
    // own copy by then.
    brisko_load_fonts((engine::Files::instance().assetRoot() + "/fonts").c_str());
}

bool fontsReady() {
    return brisko_fonts_ready() != 0;
}

void CanvasText::forgetPictures() {
    pictures_.clear();
    pictureIndex_.clear();
}

}  // namespace web
