// Text through Pango: captions, logos and glyph cells.
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>
#include <optional>
#include <string>

#include "color.h"
#include "params.h"

namespace paint {

inline constexpr const char* kCaptionFamily = "WenQuanYi Micro Hei";

struct TextStyle {
    std::string family = kCaptionFamily;
    double size = 32;  // pixels
    bool bold = true;
    Color color{1, 1, 1, 1};
    std::optional<Color> outline;
    double outlineWidth = 0;  // pixels around each glyph
    std::optional<Color> shadow;
    double shadowOffset = 0;        // pixels downwards
    std::string align = "center";   // left, center, right
    std::string valign = "center";  // top, center, bottom
    bool fit = true;                // shrink the size until the text fits its rectangle
};

// Reads "font", "fontSize", "bold", "color", "outline", "outlineWidth", "shadow", "align", "valign", "fit".
TextStyle textStyleFrom(const Params& p, double defaultSize);

struct LayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

// A layout of text in the family at an absolute pixel size. Fails when the family is not installed,
// so a missing font package never silently changes the pictures.
LayoutPtr makeLayout(cairo_t* cr, const std::string& text, const std::string& family, double size, bool bold);

// Logical size of the text in pixels.
void measureText(cairo_t* cr, const std::string& text, const TextStyle& style, double& width, double& height);

// Draws text inside rect, shrinking it to fit when style.fit is set.
void drawText(cairo_t* cr, const Rect& rect, const std::string& text, const TextStyle& style);

// Draws the layout with its top-left at (x, y): shadow, outline, then fill.
void drawLayout(cairo_t* cr, PangoLayout* layout, double x, double y, const TextStyle& style);

// Stable glyph rendering: greyscale antialiasing without hinting, on every machine.
void applyFontOptions(cairo_t* cr);

}  // namespace paint
