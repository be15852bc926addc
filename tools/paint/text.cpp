/*
 * Turns a string and a style into a Pango layout and paints its glyph outlines as cairo paths.
 * Drawing works on a copy of the style: the size is first shrunk by repeated measuring, then a
 * final layout is built, placed by its logical extents and painted. Measuring and drawing get
 * their layouts from the same builder, so both use the same font.
 */
#include "text.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>

namespace paint {
namespace {

bool sameName(std::string a, std::string b) {
    auto lower = [](std::string& s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    };
    lower(a);
    lower(b);
    return a == b;
}

// Fontconfig answers with its closest font even when the family is missing, so the match counts
// only if one of its own family names equals the request. Names that pass are remembered for the
// rest of the run.
void requireFamily(const std::string& family) {
    static std::set<std::string> known;
    if (known.count(family)) return;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    bool found = false;
    FcChar8* name = nullptr;
    // A font can carry several family names. The strings belong to the match, so it must outlive
    // this loop.
    for (int i = 0; match && FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (sameName(reinterpret_cast<const char*>(name), family)) found = true;
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    if (!found) throw std::runtime_error("font family '" + family + "' is not installed");
    known.insert(family);
}

// Size at which the text fits the box, never above the wanted size.
double fittedSize(cairo_t* cr, const std::string& text, TextStyle style, double boxW, double boxH) {
    // The outline keeps its width while the glyphs shrink, so one scaling may not be enough: text
    // 100 wide with an outline of 10 needs 120; for a box of 100 it is scaled to about 83, still
    // needs 103 and goes round again.
    for (int round = 0; round < 6; ++round) {
        double w = 0, h = 0;
        measureText(cr, text, style, w, h);
        double needW = w + 2 * style.outlineWidth, needH = h + style.shadowOffset;
        if (needW <= boxW && needH <= boxH) break;
        double scale = std::min(boxW / needW, boxH / needH);
        // Above the floor of 4 pixels, the 0.98 cap takes at least 2 percent off each round, even
        // when the overflow is tiny.
        style.size = std::max(4.0, style.size * std::min(scale, 0.98));
    }
    return style.size;
}

}  // namespace

void applyFontOptions(cairo_t* cr) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

TextStyle textStyleFrom(const Params& p, double defaultSize) {
    TextStyle s;
    s.family = p.str("font", kCaptionFamily);
    s.size = p.num("fontSize", defaultSize);
    s.bold = p.flag("bold", true);
    s.color = p.color("color", s.color);
    s.outline = p.optColor("outline");
    // The default follows the wanted size, before any fitting: 32 gives 2.56, while 10 gives 0.8
    // and is raised to 1. Without an outline the width is 0, so placement needs no separate check.
    s.outlineWidth = s.outline ? p.num("outlineWidth", std::max(1.0, s.size * 0.08)) : 0;
    s.shadow = p.optColor("shadow");
    s.shadowOffset = s.shadow ? p.num("shadowOffset", std::max(1.0, s.size * 0.06)) : 0;
    s.align = p.str("align", "center");
    s.valign = p.str("valign", "center");
    s.fit = p.flag("fit", true);
    if (s.align != "left" && s.align != "center" && s.align != "right") {
        throw std::runtime_error("align must be left, center or right");
    }
    if (s.valign != "top" && s.valign != "center" && s.valign != "bottom") {
        throw std::runtime_error("valign must be top, center or bottom");
    }
    return s;
}

LayoutPtr makeLayout(cairo_t* cr, const std::string& text, const std::string& family, double size,
                     bool bold) {
    requireFamily(family);
    LayoutPtr layout(pango_cairo_create_layout(cr));
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, family.c_str());
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // Pango sizes are in units of 1/1024, so 32 pixels become 32768.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);
    pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER);
    pango_layout_set_text(layout.get(), text.c_str(), -1);
    return layout;
}

void measureText(cairo_t* cr, const std::string& text, const TextStyle& style, double& width,
                 double& height) {
    LayoutPtr layout = makeLayout(cr, text, style.family, style.size, style.bold);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout.get(), &ink, &logical);
    width = logical.width;
    height = logical.height;
}

void drawLayout(cairo_t* cr, PangoLayout* layout, double x, double y, const TextStyle& style) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (style.shadow) {
        // cairo_save does not cover the current path, so anything the caller left there is dropped
        // first.
        cairo_new_path(cr);
        cairo_move_to(cr, x, y + style.shadowOffset);
        pango_cairo_layout_path(cr, layout);
        setSource(cr, *style.shadow);
        if (style.outline) {
            // A stroke is centred on the glyph edge, so double the width leaves outlineWidth
            // outside it. The path is preserved because the fill below needs it again, giving the
            // shadow the shape of the outlined text.
            cairo_set_line_width(cr, 2 * style.outlineWidth);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
    }
    if (style.outline) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        pango_cairo_layout_path(cr, layout);
        setSource(cr, *style.outline);
        cairo_set_line_width(cr, 2 * style.outlineWidth);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    pango_cairo_layout_path(cr, layout);
    setSource(cr, style.color);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawText(cairo_t* cr, const Rect& rect, const std::string& text, const TextStyle& style) {
    if (text.empty()) return;
    TextStyle s = style;
    if (s.fit) s.size = fittedSize(cr, text, s, rect.w, rect.h);
    LayoutPtr layout = makeLayout(cr, text, s.family, s.size, s.bold);
    if (s.align == "left") pango_layout_set_alignment(layout.get(), PANGO_ALIGN_LEFT);
    if (s.align == "right") pango_layout_set_alignment(layout.get(), PANGO_ALIGN_RIGHT);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout.get(), &ink, &logical);

    // Example with logical.x 0: in a rectangle at x 10, 100 wide, text 60 wide with an outline of
    // 2 starts at 30 centred, 48 right and 12 left. The outline is kept inside the edge it would
    // otherwise cross.
    double x = rect.x - logical.x;
    if (s.align == "center") x += (rect.w - logical.width) / 2;
    if (s.align == "right") x += rect.w - logical.width - s.outlineWidth;
    if (s.align == "left") x += s.outlineWidth;
    double blockH = logical.height + s.shadowOffset;
    double y = rect.y - logical.y;
    if (s.valign == "center") y += (rect.h - blockH) / 2;
    if (s.valign == "bottom") y += rect.h - blockH;
    drawLayout(cr, layout.get(), x, y, s);
}

}  // namespace paint
