/*
 * Finds font files, lays text out and turns single lines into textures. build measures with a
 * whole-pixel font and scales the result, while linePicture draws a line at a given pixel size and
 * keeps the texture. Both get their font from font, which resizes one shared face per file, so a
 * returned font has the size asked for only until the next call. Without a font, build falls back
 * to estimated sizes and linePicture gives a null texture.
 */
#include "desktop/render_text.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/files/files.h"
#include "engine/render/text_layout.h"
#include "engine/render/text_metrics.h"

namespace desktop {
namespace {

constexpr size_t kMaxPictures = 384;
constexpr size_t kMaxPictureBytes = size_t{2} << 20;  // the text of a screen or two at the window's scale

// The font fontconfig picks for a family (any when empty) that covers Chinese.
std::string matchSystemFont(const std::string& family) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return "";
    FcPatternAddString(
        pattern, FC_FAMILY,
        reinterpret_cast<const FcChar8*>(family.empty() ? "WenQuanYi Micro Hei" : family.c_str()));
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("zh-cn"));
    // The pattern stores its own copy of the language set, so the set is destroyed right after.
    FcPatternAddLangSet(pattern, FC_LANG, langs);
    FcLangSetDestroy(langs);
    // FcFontMatch expects a pattern that has been through both substitutions. It returns the
    // nearest font there is, so a family that is not installed still yields some file.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    // The path points into the match, so it is copied before the match is destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char*>(path);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

float textWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

}  // namespace

TextEngine::TextEngine() {
    ready_ = TTF_Init() == 0;
    if (!ready_) engine::log("text: SDL_ttf does not start: %s", TTF_GetError());
}

// Faces have to be closed before TTF_Quit shuts the library down. If a Renderer using this engine
// has been destroyed, it has already emptied the pictures.
TextEngine::~TextEngine() {
    dropPictures();
    for (auto& [file, face] : fonts_)
        if (face.font) TTF_CloseFont(face.font);
    fonts_.clear();
    if (ready_) TTF_Quit();
    FcFini();
}

// Tries the name as an asset, then as a path on disk, then as a system font family. The answer is
// stored under the name even when it is empty, so a missing font is searched for and logged once.
std::string TextEngine::fontFile(const std::string& name) {
    auto it = files_.find(name);
    if (it != files_.end()) return it->second;
    std::string file;
    if (!name.empty()) file = engine::Files::instance().fullPath(name);
    if (file.empty() && !name.empty() && std::filesystem::is_regular_file(name)) file = name;
    // A dot marks a file name, not a family: a missing "title.ttf" asks for the default family,
    // while "Sans" is looked up as it is.
    if (file.empty()) file = matchSystemFont(name.find('.') == std::string::npos ? name : "");
    if (file.empty()) engine::log("text: no font for \"%s\"", name.c_str());
    files_[name] = file;
    return file;
}

// One face a file, shared by every pixel size: a face of a large Chinese font holds megabytes of
// tables, and text at several sizes would otherwise open it once a size.
TTF_Font* TextEngine::font(const std::string& name, int pixelSize) {
    if (!ready_ || pixelSize <= 0) return nullptr;
    std::string file = fontFile(name);
    if (file.empty()) return nullptr;
    auto it = fonts_.find(file);
    if (it == fonts_.end()) {
        TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
        if (!f) engine::log("text: cannot open %s: %s", file.c_str(), TTF_GetError());
        // A face that did not open is stored as null, so the file is not tried again for every
        // text.
        it = fonts_.emplace(file, SizedFont{f, pixelSize}).first;
    }
    SizedFont& face = it->second;
    if (face.font && face.pixelSize != pixelSize) {
        if (TTF_SetFontSize(face.font, pixelSize) != 0) {
            engine::log("text: cannot size %s at %d: %s", file.c_str(), pixelSize, TTF_GetError());
            return nullptr;
        }
        face.pixelSize = pixelSize;
    }
    return face.font;
}

engine::TextLayout TextEngine::build(const std::string& utf8, const std::string& fontName, float fontSize,
                                     float boxWidth) {
    // A size of 0.3 rounds to 0 and is raised to 1, because font refuses a size of 0.
    int pixels = std::max(1, static_cast<int>(std::lround(fontSize)));
    TTF_Font* f = font(fontName, pixels);
    // The fallback keeps the text as one line without wrapping it to the box. Empty text gets no
    // line at all but still a line height.
    if (!f || utf8.empty() || fontSize <= 0) {
        engine::TextLayout out;
        out.extent = engine::estimateText(utf8, fontName, fontSize, {boxWidth, 0});
        if (!utf8.empty()) out.lines.push_back({utf8, out.extent.width});
        out.lineHeight = out.extent.height;
        return out;
    }
    // At size 18.4 the font is opened at 18 and k is about 1.022, so a line measured as 180 pixels
    // counts as 184.
    float k = fontSize / static_cast<float>(pixels);  // fractional sizes scale the whole-pixel font
    return engine::layoutText(utf8, boxWidth, static_cast<float>(TTF_FontLineSkip(f)) * k,
                              [&](const std::string& t) { return textWidth(f, t) * k; });
}

TextEngine::LinePicture TextEngine::linePicture(SDL_Renderer* renderer, const std::string& line,
                                                const std::string& fontName, int pixelSize, SDL_Color c) {
    if (line.empty()) return {};
    char colour[16];
    std::snprintf(colour, sizeof colour, "%02x%02x%02x", c.r, c.g, c.b);
    // The separator keeps the fields apart: without it, line "ab" in font "c" and line "a" in font
    // "bc" would share a key. The SDL renderer is not part of the key, so dropPictures has to run
    // before another renderer is used.
    std::string key = line + '\x1f' + fontName + '\x1f' + std::to_string(pixelSize) + '\x1f' + colour;
    if (auto it = pictureIndex_.find(key); it != pictureIndex_.end()) {
        // Moves the entry to the front as the latest used; splice keeps list iterators valid, so
        // the index needs no update.
        pictures_.splice(pictures_.begin(), pictures_, it->second);
        return it->second->picture;
    }
    LinePicture picture;
    // When no font or surface can be had, the empty picture is stored all the same, so the line is
    // not tried again on each frame.
    if (TTF_Font* f = font(fontName, pixelSize)) {
        SDL_Color opaque{c.r, c.g, c.b, 255};
        if (SDL_Surface* surface = TTF_RenderUTF8_Blended(f, line.c_str(), opaque)) {
            picture.texture = SDL_CreateTextureFromSurface(renderer, surface);
            picture.width = surface->w;
            picture.height = surface->h;
            SDL_FreeSurface(surface);
            if (picture.texture) SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
        }
    }
    size_t bytes = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4;
    // Drops from the back, the least recently used, until the new picture fits. Eight lines of
    // 1000x60 take 1,920,000 bytes and stay; a ninth would pass 2,097,152, so the oldest goes. A
    // picture above the limit by itself empties the cache and is still kept.
    while (!pictures_.empty() &&
           (pictures_.size() >= kMaxPictures || pictureBytes_ + bytes > kMaxPictureBytes)) {
        const LinePicture& oldest = pictures_.back().picture;
        if (oldest.texture) SDL_DestroyTexture(oldest.texture);
        pictureBytes_ -= static_cast<size_t>(oldest.width) * static_cast<size_t>(oldest.height) * 4;
        pictureIndex_.erase(pictures_.back().key);
        pictures_.pop_back();
    }
    pictureBytes_ += bytes;
    pictures_.push_front({key, picture});
    pictureIndex_[key] = pictures_.begin();
    return picture;
}

// Fonts and found file names stay, as they do not depend on a renderer. The byte count has to go
// back to 0 with the list, or later pictures would be dropped too early.
void TextEngine::dropPictures() {
    for (auto& c : pictures_)
        if (c.picture.texture) SDL_DestroyTexture(c.picture.texture);
    pictures_.clear();
    pictureIndex_.clear();
    pictureBytes_ = 0;
}

}  // namespace desktop
