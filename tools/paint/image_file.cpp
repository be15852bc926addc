/*
 * Converts a cairo surface to plain bytes and writes them with stb_image_write. Both formats start
 * from straightRgba, which undoes cairo's premultiplied alpha; JPEG then goes through
 * flattenedRgb, since it has no alpha channel. The surface must be a flushed 32-bit ARGB image, as
 * the pixels are read straight from its memory.
 */
#include "image_file.h"

#include <stb_image_write.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace paint {
namespace {

constexpr int kJpegQuality = 92;

// Cairo keeps premultiplied native-endian ARGB words; image files want straight RGBA bytes.
std::vector<uint8_t> straightRgba(cairo_surface_t* surface) {
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t px;
            // Rows are stride bytes apart, which may be more than 4 * w. Reading a whole word
            // keeps the shifts below right on either byte order.
            std::memcpy(&px, data + y * stride + x * 4, 4);
            uint32_t a = px >> 24, c[3] = {(px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF};
            uint8_t* o = &out[(static_cast<size_t>(y) * w + x) * 4];
            // Divides by alpha with rounding: a stored 64 at alpha 128 gives (16320 + 64) / 128 =
            // 128. Alpha 0 has no colour to recover and would divide by zero, so it gives black.
            for (int i = 0; i < 3; ++i) o[i] = a ? static_cast<uint8_t>((c[i] * 255 + a / 2) / a) : 0;
            o[3] = static_cast<uint8_t>(a);
        }
    }
    return out;
}

std::vector<uint8_t> flattenedRgb(cairo_surface_t* surface, Color matte) {
    std::vector<uint8_t> rgba = straightRgba(surface);
    std::vector<uint8_t> out(rgba.size() / 4 * 3);
    // The matte counts as opaque; its own alpha isn't used.
    const double back[3] = {matte.r * 255, matte.g * 255, matte.b * 255};
    for (size_t i = 0, j = 0; i < rgba.size(); i += 4, j += 3) {
        double a = rgba[i + 3] / 255.0;
        for (int k = 0; k < 3; ++k)
            out[j + k] = static_cast<uint8_t>(rgba[i + k] * a + back[k] * (1 - a) + 0.5);
    }
    return out;
}

}  // namespace

void writeImage(cairo_surface_t* surface, Format format, Color matte, const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    int ok = 0;
    if (format == Format::Png) {
        std::vector<uint8_t> pixels = straightRgba(surface);
        ok = stbi_write_png(file.c_str(), w, h, 4, pixels.data(), w * 4);
    } else {
        std::vector<uint8_t> pixels = flattenedRgb(surface, matte);
        ok = stbi_write_jpg(file.c_str(), w, h, 3, pixels.data(), kJpegQuality);
    }
    // stb reports failure as 0 and gives no reason, so the message can name just the file.
    if (!ok) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace paint
