// contactsheet: lays screenshots out on one PNG, four to a row, each scaled to half size and
// labelled with its file name (without ".png") underneath.
//
//   contactsheet OUT.png SHOT.png...

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 4;
constexpr int kTileWidth = 270, kTileHeight = 480;  // a 540 x 960 screen at half size
constexpr int kLabelHeight = 30, kGap = 12;

std::string labelOf(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) name.resize(name.size() - 4);
    return name;
}

// One screenshot scaled into its tile, or a grey tile naming the fault when it cannot be read.
// False when it could not be read.
bool drawTile(cairo_t* cr, const std::string& path, double x, double y) {
    cairo_surface_t* shot = cairo_image_surface_create_from_png(path.c_str());
    bool readable = cairo_surface_status(shot) == CAIRO_STATUS_SUCCESS;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, kTileWidth, kTileHeight);
    cairo_clip(cr);
    if (readable) {
        int w = cairo_image_surface_get_width(shot), h = cairo_image_surface_get_height(shot);
        cairo_translate(cr, x, y);
        cairo_scale(cr, static_cast<double>(kTileWidth) / std::max(w, 1),
                    static_cast<double>(kTileHeight) / std::max(h, 1));
        cairo_set_source_surface(cr, shot, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
    } else {
        cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
        cairo_paint(cr);
    }
    cairo_restore(cr);
    cairo_surface_destroy(shot);

    std::string label = labelOf(path) + (readable ? "" : " (unreadable)");
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 16);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, label.c_str(), &extents);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
    cairo_move_to(cr, x + (kTileWidth - extents.width) / 2 - extents.x_bearing, y + kTileHeight + 21);
    cairo_show_text(cr, label.c_str());
    return readable;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: contactsheet OUT.png SHOT.png...\n");
        return 2;
    }
    std::vector<std::string> shots(argv + 2, argv + argc);
    const int count = static_cast<int>(shots.size());
    const int columns = std::min(count, kColumns), rows = (count + kColumns - 1) / kColumns;
    const int width = kGap + columns * (kTileWidth + kGap);
    const int height = kGap + rows * (kTileHeight + kLabelHeight + kGap);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.94, 0.94, 0.96);
    cairo_paint(cr);
    int unreadable = 0;
    for (int i = 0; i < count; ++i) {
        double x = kGap + (i % kColumns) * (kTileWidth + kGap);
        double y = kGap + (i / kColumns) * (kTileHeight + kLabelHeight + kGap);
        if (!drawTile(cr, shots[i], x, y)) ++unreadable;
    }
    cairo_destroy(cr);
    cairo_status_t written = cairo_surface_write_to_png(sheet, argv[1]);
    cairo_surface_destroy(sheet);
    // Cairo's and fontconfig's caches go too, so a leak checker sees nothing left over.
    cairo_debug_reset_static_data();
    FcFini();
    if (written != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "contactsheet: cannot write %s: %s\n", argv[1], cairo_status_to_string(written));
        return 1;
    }
    if (unreadable) std::fprintf(stderr, "contactsheet: %d screenshot(s) could not be read\n", unreadable);
    return unreadable ? 1 : 0;
}
