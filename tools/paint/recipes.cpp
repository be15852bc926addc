/*
 * Paints a picture on a cairo surface, layer by layer in list order, so later layers cover earlier
 * ones. paintPicture makes the surface and gives each layer its own rectangle or the whole
 * picture; paintLayer finds the drawing function by recipe name and runs it inside a saved cairo
 * state. The recipes read their settings through Params and derive many missing ones from the
 * rectangle's size or from another colour, so a layer needs few keys. Bad input throws, and
 * paintPicture frees the cairo objects before passing the exception on.
 */
#include "recipes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <stdexcept>

#include "shapes.h"
#include "text.h"

namespace paint {
namespace {

using nlohmann::json;

constexpr double kPi = 3.14159265358979323846;

void roundedRect(cairo_t* cr, const Rect& r, double radius) {
    // Held between 0 and half the shorter side, so the arcs can't overlap: a radius of 100 on a
    // 200 x 40 box becomes 20, which makes a pill.
    radius = std::max(0.0, std::min({radius, r.w / 2, r.h / 2}));
    // Keeps cairo from drawing a line from an earlier current point to the first arc. The arcs run
    // clockwise from the top right corner, and cairo joins them with the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, r.x + r.w - radius, r.y + radius, radius, -kPi / 2, 0);
    cairo_arc(cr, r.x + r.w - radius, r.y + r.h - radius, radius, 0, kPi / 2);
    cairo_arc(cr, r.x + radius, r.y + r.h - radius, radius, kPi / 2, kPi);
    cairo_arc(cr, r.x + radius, r.y + radius, radius, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Fills the current path, which the caller must have set; r only says where the gradient starts
// and ends. The path is kept, so the caller can stroke it next or must clear it.
void fillVertical(cairo_t* cr, const Rect& r, Color top, Color bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, r.y, 0, r.y + r.h);
    addStop(g, 0, top);
    addStop(g, 1, bottom);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern until another source is set, so this one
    // can go.
    cairo_pattern_destroy(g);
}

// A small deterministic generator, so patterns are the same on every machine.
class Lcg {
  public:
    // The seed goes through one step at once, so even seed 0 doesn't start from a zero state.
    explicit Lcg(uint64_t seed) : state_(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
    double next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        // Takes the top 53 bits, as many as a double holds exactly, which gives a value from 0 up
        // to but not including 1.
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53);
    }
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

  private:
    uint64_t state_;
};

// Vertical gradient, optionally with soft dots, diagonal stripes or lanes.
void background(cairo_t* cr, const Rect& r, const Params& p) {
    Color top = p.color("top", p.color("color", parseColor("sky")));
    // With neither "top" nor "bottom" given, both ends take the same colour and the fill is flat.
    Color bottom = p.color("bottom", top);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    fillVertical(cr, r, top, bottom);
    // fillVertical leaves the rectangle as the current path; without this it would be filled again
    // with the first pattern shape.
    cairo_new_path(cr);

    std::string pattern = p.str("pattern", "none");
    Color ink = p.color("patternColor", parseColor("white@0.22"));
    if (pattern == "dots") {
        Lcg rng(static_cast<uint64_t>(p.integer("seed", 1)));
        double side = std::min(r.w, r.h);
        int count = p.integer("count", 24);
        double rmin = side * p.num("minRadius", 0.02), rmax = side * p.num("maxRadius", 0.07);
        double margin = p.num("margin", 0);
        for (int i = 0; i < count; ++i) {
            // Each dot draws radius, x, y and strength in this order. Another draw, or another
            // order, would change the whole picture for an existing seed.
            double rad = rng.range(rmin, rmax);
            // With a margin the dot stays wholly inside it: margin 10 and radius 20 in a width of
            // 300 put the centre between 30 and 270. Without one, centres may lie on the edge and
            // dots are cut off.
            double keep = margin > 0 ? margin + rad : 0;
            double x = r.x + rng.range(keep, r.w - keep), y = r.y + rng.range(keep, r.h - keep);
            double alpha = rng.range(0.45, 1.0);
            cairo_pattern_t* soft = cairo_pattern_create_radial(x, y, 0, x, y, rad);
            addStop(soft, 0, withAlpha(ink, ink.a * alpha));
            // Nearly full strength up to 70 percent of the radius, then a fade to nothing, which
            // gives the soft rim.
            addStop(soft, 0.7, withAlpha(ink, ink.a * alpha * 0.8));
            addStop(soft, 1, withAlpha(ink, 0));
            cairo_arc(cr, x, y, rad, 0, 2 * kPi);
            cairo_set_source(cr, soft);
            cairo_fill(cr);
            cairo_pattern_destroy(soft);
        }
    } else if (pattern == "stripes") {
        // By default a stripe is half the spacing wide, so stripes and gaps are equal.
        double spacing = p.num("spacing", 60), width = p.num("width", spacing / 2);
        cairo_save(cr);
        cairo_rectangle(cr, r.x, r.y, r.w, r.h);
        cairo_clip(cr);
        setSource(cr, ink);
        // Each stripe leans right by the full height, at 45 degrees, so the first must start that
        // far left to reach the top left corner: in a 300 x 200 box its foot is at -200 and its
        // top at 0. The clip cuts off what sticks out.
        for (double x = r.x - r.h; x < r.x + r.w; x += spacing) {
            cairo_move_to(cr, x, r.y + r.h);
            cairo_line_to(cr, x + width, r.y + r.h);
            cairo_line_to(cr, x + width + r.h, r.y);
            cairo_line_to(cr, x + r.h, r.y);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        cairo_restore(cr);
    } else if (pattern == "lanes") {
        int lanes = std::max(1, p.integer("count", 4));
        double laneW = r.w / lanes;
        setSource(cr, ink);
        // Tints every second lane, starting with the second: four lanes across 400 give 100 to 200
        // and 300 to 400.
        for (int i = 1; i < lanes; i += 2) cairo_rectangle(cr, r.x + i * laneW, r.y, laneW, r.h);
        cairo_fill(cr);
        setSource(cr, p.color("lineColor", parseColor("ink@0.12")));
        double line = p.num("lineWidth", 2);
        // Only the borders between lanes get a line, centred on the border and drawn after the
        // tint so that it stays visible.
        for (int i = 1; i < lanes; ++i) cairo_rectangle(cr, r.x + i * laneW - line / 2, r.y, line, r.h);
        cairo_fill(cr);
    } else if (pattern != "none") {
        throw std::runtime_error("unknown background pattern '" + pattern + "'");
    }
}

// Collects the keys that start with prefix, such as "titleSize" and "titleFont", under the plain
// names textStyleFrom is given, so a panel or button can style its text apart from its own
// "color".
TextStyle captionStyle(const Params& p, const char* prefix, double size, Color outline) {
    auto key = [&](const char* name) { return std::string(prefix) + name; };
    json own = json::object();
    own["fontSize"] = p.num(key("Size").c_str(), size);
    own["color"] = p.has(key("Color").c_str()) ? p.raw()[key("Color")] : json("white");
    if (p.has(key("Font").c_str())) own["font"] = p.raw()[key("Font")];
    Params style(own);
    TextStyle s = textStyleFrom(style, size);
    // Set after textStyleFrom, so the prefixed key or the caller's colour decides the outline.
    s.outline = p.has(key("Outline").c_str()) ? p.optColor(key("Outline").c_str()) : outline;
    // The outline grows with the text, at least 1.5 wide: size 40 gets 4.4.
    s.outlineWidth = std::max(1.5, s.size * 0.11);
    return s;
}

// Rounded rectangle with a border, an optional drop shadow and an optional header band with a title.
void panel(cairo_t* cr, const Rect& r, const Params& p) {
    Color fill = p.color("fill", parseColor("cream"));
    Color top = p.color("top", lighter(fill, 0.25)), bottom = p.color("bottom", fill);
    Color border = p.color("border", parseColor("orange"));
    // The border is 2.2 percent of the shorter side but at least 2, so 400 x 300 gets 6.6.
    double bw = p.num("borderWidth", std::max(2.0, std::min(r.w, r.h) * 0.022));
    double radius = p.num("radius", std::min(r.w, r.h) * 0.09);
    double shadow = p.flag("shadow", true) ? p.num("shadowOffset", std::max(3.0, r.h * 0.018)) : 0;
    if (p.flag("pressed", false)) top = darker(top, 0.12), bottom = darker(bottom, 0.12);
    // A stroke lies half outside its path, so the body is moved in by half the border. The
    // shadow's offset comes off the height as well, which keeps the shifted shadow inside r.
    Rect body{r.x + bw / 2, r.y + bw / 2, r.w - bw, r.h - bw - shadow};
    if (shadow > 0) {
        roundedRect(cr, {body.x, body.y + shadow, body.w, body.h}, radius);
        cairo_set_source_rgba(cr, 0, 0, 0, p.num("shadowAlpha", 0.22));
        cairo_fill(cr);
    }
    roundedRect(cr, body, radius);
    fillVertical(cr, body, top, bottom);
    // Drops the path that fillVertical kept, or the next outline would be added to it.
    cairo_new_path(cr);

    double headerH = 0;
    if (auto header = p.optColor("header")) {
        // A fifth of the body's height, but at most 84.
        headerH = p.num("headerHeight", std::min(body.h * 0.2, 84.0));
        cairo_save(cr);
        // Clipping to the body gives the square header band the panel's rounded top corners.
        roundedRect(cr, body, radius);
        cairo_clip(cr);
        cairo_rectangle(cr, body.x, body.y, body.w, headerH);
        fillVertical(cr, {body.x, body.y, body.w, headerH}, lighter(*header, 0.18), *header);
        cairo_new_path(cr);
        // A darker line, 3 high, closes the band at its lower edge.
        cairo_rectangle(cr, body.x, body.y + headerH - 3, body.w, 3);
        setSource(cr, darker(*header, 0.2));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Inner highlight, then the border.
    roundedRect(cr, body.inset(bw * 1.2), std::max(0.0, radius - bw * 1.2));
    // With a header the highlight is fully transparent; stroking it still uses up the path, so the
    // border starts from an empty one.
    cairo_set_source_rgba(cr, 1, 1, 1, headerH > 0 ? 0.0 : 0.55);
    cairo_set_line_width(cr, std::max(1.0, bw * 0.6));
    cairo_stroke(cr);
    // The border comes after body and header, so it covers the edges of both.
    roundedRect(cr, body, radius);
    setSource(cr, border);
    cairo_set_line_width(cr, bw);
    cairo_stroke(cr);

    if (p.has("title")) {
        Color headerColor = p.color("header", border);
        double size = p.num("titleSize", headerH > 0 ? headerH * 0.52 : std::min(body.h * 0.14, 44.0));
        TextStyle s = captionStyle(p, "title", size, darker(headerColor, 0.35));
        if (p.has("titleColor")) s.color = p.color("titleColor", s.color);
        // The text keeps half a radius away from either side. Without a header it gets a strip
        // near the top, 1.6 times the text size high.
        Rect band = headerH > 0
                        ? Rect{body.x + radius / 2, body.y, body.w - radius, headerH}
                        : Rect{body.x + radius / 2, body.y + body.h * 0.04, body.w - radius, size * 1.6};
        drawText(cr, band, p.str("title", ""), s);
    }
}

// Rounded pill with a darker lip below; pressed sinks into the lip and darkens.
void button(cairo_t* cr, const Rect& r, const Params& p) {
    Color fill = p.color("fill", parseColor("orange"));
    bool pressed = p.flag("pressed", false);
    double lip = p.num("lip", std::max(3.0, r.h * 0.1));
    // Leaves one pixel around and the lip below: at a height of 100 the lip is 10 and the face
    // runs from 1 to 89.
    Rect face{r.x + 1, r.y + 1, r.w - 2, r.h - lip - 2};
    double radius = p.num("radius", face.h / 2);
    // Derived before pressing changes fill, so a pressed edge is darkened once, by the step below.
    Color edge = p.color("border", darker(fill, 0.38));
    if (pressed) {
        fill = darker(fill, 0.14);
        edge = darker(edge, 0.1);
        // The face sinks by 70 percent of the lip, so in the example above it runs from 8 to 96.
        face.y += lip * 0.7;
    }
    // Uses r.y and not face.y, so the lip stays put when the face sinks: it runs from 11 to 99,
    // and a pressed button still shows 3 of it.
    roundedRect(cr, {face.x, r.y + 1 + lip, face.w, face.h}, radius);
    setSource(cr, darker(fill, 0.3));
    cairo_fill_preserve(cr);
    setSource(cr, edge);
    cairo_set_line_width(cr, std::max(2.0, r.h * 0.03));
    cairo_stroke(cr);

    roundedRect(cr, face, radius);
    fillVertical(cr, face, lighter(fill, 0.22), fill);
    setSource(cr, edge);
    cairo_set_line_width(cr, std::max(2.0, r.h * 0.03));
    cairo_stroke(cr);
    // Gloss on the upper half.
    cairo_save(cr);
    // This clip holds the gloss inside the face, clear of the edge line.
    roundedRect(cr, face.inset(face.h * 0.08), radius);
    cairo_clip(cr);
    roundedRect(cr, {face.x + face.h * 0.2, face.y + face.h * 0.1, face.w - face.h * 0.4, face.h * 0.32},
                face.h * 0.16);
    cairo_set_source_rgba(cr, 1, 1, 1, pressed ? 0.18 : 0.3);
    cairo_fill(cr);
    cairo_restore(cr);

    std::string caption = p.str("caption", "");
    std::string icon = p.str("icon", "");
    // Icon and gap count as 0 when absent, so the sums below work for a caption alone, an icon
    // alone or both.
    double iconSide = icon.empty() ? 0 : face.h * p.num("iconScale", 0.62);
    double gap = icon.empty() || caption.empty() ? 0 : face.h * 0.14;
    TextStyle s = captionStyle(p, "caption", face.h * 0.44, darker(fill, 0.45));
    double pad = face.h * 0.32;
    double textW = 0, textH = 0;
    if (!caption.empty()) {
        double room = face.w - 2 * pad - iconSide - gap;
        measureText(cr, caption, s, textW, textH);
        if (textW + 2 * s.outlineWidth > room) {
            // Scales the size by the room there is: a caption 200 wide with its outline in a room
            // of 150 goes from size 40 to 30, and its outline from 4.4 to 3.3.
            s.size *= room / (textW + 2 * s.outlineWidth);
            s.outlineWidth = std::max(1.5, s.size * 0.11);
            // Text width doesn't follow the size exactly, so the centring below needs the new
            // measurement.
            measureText(cr, caption, s, textW, textH);
        }
    }
    double total = iconSide + gap + (caption.empty() ? 0 : textW + 2 * s.outlineWidth);
    // Icon, gap and caption are centred as one block; x then moves along it from left to right.
    double x = face.cx() - total / 2;
    if (!icon.empty()) {
        // Shapes keep their own colours unless the button names one.
        json iconParams = {{"outline", toJson(p.color("iconOutline", darker(fill, 0.45)))}};
        if (p.has("iconColor")) iconParams["color"] = p.raw()["iconColor"];
        if (p.has("iconAngle")) iconParams["angle"] = p.raw()["iconAngle"];  // turns the shape, degrees
        drawShape(cr, icon, x + iconSide / 2, face.cy(), iconSide, Params(iconParams));
        x += iconSide + gap;
    }
    if (!caption.empty()) {
        // The size was settled against the room above, and the box is just as wide as the measured
        // text.
        s.fit = false;
        drawText(cr, {x, face.y, textW + 2 * s.outlineWidth, face.h}, caption, s);
    }
}

// A shape, optionally on a round badge; pressed darkens and sinks the badge.
void icon(cairo_t* cr, const Rect& r, const Params& p) {
    bool pressed = p.flag("pressed", false);
    double side = std::min(r.w, r.h);
    double cx = r.cx(), cy = r.cy();
    // A copy, because outline and colour may be replaced below while p must keep showing what the
    // layer itself gave.
    json shapeParams = p.raw();
    if (auto badge = p.optColor("badge")) {
        Color b = pressed ? darker(*badge, 0.14) : *badge;
        // At a side of 100 the lip is 6 and the radius 45.5. The lip's disc is centred at 53 and
        // the face at 47, or at 51.2 when pressed.
        double lip = side * 0.06, radius = side / 2 - 1.5 - lip / 2;
        double by = cy - lip / 2 + (pressed ? lip * 0.7 : 0);
        cairo_arc(cr, cx, cy + lip / 2, radius, 0, 2 * kPi);
        setSource(cr, darker(b, 0.32));
        cairo_fill(cr);
        cairo_arc(cr, cx, by, radius, 0, 2 * kPi);
        fillVertical(cr, {cx - radius, by - radius, 2 * radius, 2 * radius}, lighter(b, 0.25), b);
        setSource(cr, p.color("border", darker(b, 0.4)));
        cairo_set_line_width(cr, std::max(1.5, side * 0.035));
        cairo_stroke(cr);
        cairo_save(cr);
        // The gloss disc reaches beyond the top of the badge; clipping to 86 percent of the radius
        // keeps it off the border.
        cairo_arc(cr, cx, by, radius * 0.86, 0, 2 * kPi);
        cairo_clip(cr);
        cairo_arc(cr, cx, by - radius * 0.55, radius * 0.7, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
        cairo_fill(cr);
        cairo_restore(cr);
        // From here on the shape is centred on the face, so it sinks along with a pressed badge.
        cy = by;
        side *= p.num("scale", 0.56);
        // An outline derived from the badge is a fallback; one named by the layer stays.
        if (!p.has("outline")) {
            shapeParams["outline"] = toJson(darker(b, 0.45));
        }
    } else {
        side *= p.num("scale", 1.0);
        if (pressed) {
            // With no badge to sink, the shape itself moves down by 3 percent of its side and
            // shrinks by 5.
            cy += side * 0.03;
            side *= 0.95;
        }
    }
    // On a badge the badge shows the press by darkening, so the shape keeps its colour. A shape
    // with no "color" of its own is left alone too.
    if (pressed && shapeParams.contains("color") && !p.has("badge")) {
        shapeParams["color"] = toJson(darker(parseColor(shapeParams["color"]), 0.14));
    }
    drawShape(cr, p.str("shape", ""), cx, cy, side, Params(shapeParams));
}

// A flat tile, optionally rounded, bordered and with a soft highlight in the top-left.
void tile(cairo_t* cr, const Rect& r, const Params& p) {
    Color fill = p.color("color", parseColor("tile"));
    if (p.flag("pressed", false)) fill = darker(fill, 0.14);
    double radius = p.num("radius", 0);
    double bw = p.num("borderWidth", 0);
    // Keeps the centred stroke inside r: with a border of 4 on a side of 100, the path runs from 2
    // to 98 and the stroke from 0 to 100.
    Rect body = r.inset(bw / 2);
    roundedRect(cr, body, radius);
    if (auto bottom = p.optColor("bottom")) {
        fillVertical(cr, body, fill, *bottom);
        // Only the gradient needs this; cairo_fill in the other branch clears the path itself.
        cairo_new_path(cr);
    } else {
        setSource(cr, fill);
        cairo_fill(cr);
    }
    if (auto highlight = p.optColor("highlight")) {
        cairo_save(cr);
        roundedRect(cr, body, radius);
        cairo_clip(cr);
        cairo_pattern_t* g =
            cairo_pattern_create_linear(body.x, body.y, body.x + body.w * 0.6, body.y + body.h * 0.6);
        addStop(g, 0, *highlight);
        addStop(g, 1, withAlpha(*highlight, 0));
        cairo_set_source(cr, g);
        // Fills the whole clip; past 60 percent of the way to the far corner the gradient has
        // ended and adds nothing.
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        cairo_restore(cr);
    }
    if (bw > 0) {
        roundedRect(cr, body, radius);
        // The default follows fill after pressing has darkened it, so the border darkens along.
        setSource(cr, p.color("border", darker(fill, 0.3)));
        cairo_set_line_width(cr, bw);
        cairo_stroke(cr);
    }
}

// UTF-8 of one code point.
std::string utf8(uint32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

// Character-map strip: `count` consecutive characters from `first`, each centred in its own cell.
void digits(cairo_t* cr, const Rect& r, const Params& p) {
    const json& cell = p.raw().value("cell", json());
    if (!cell.is_array() || cell.size() != 2) throw std::runtime_error("digits need 'cell': [w, h]");
    double cw = cell[0].get<double>(), ch = cell[1].get<double>();
    std::string first = p.str("first", "0");
    if (first.size() != 1) throw std::runtime_error("'first' must be one ASCII character");
    int count = p.integer("count", 10);
    // The cells must fill the picture to within half a pixel: ten cells of 30 need a width of 300.
    // Otherwise a reader stepping by cell would cut through glyphs.
    if (std::abs(cw * count - r.w) > 0.5 || std::abs(ch - r.h) > 0.5) {
        throw std::runtime_error("strip of " + std::to_string(count) + " cells of " + cell.dump() +
                                 " does not match the picture size");
    }
    json style = p.raw();
    if (!style.contains("font")) style["font"] = "DejaVu Sans";
    if (style.contains("outline") && !style.contains("outlineWidth")) {
        // Eight percent of the cell's width, held between 1 and 3: a cell of 30 gets 2.4.
        style["outlineWidth"] = std::clamp(cw * 0.08, 1.0, 3.0);
    }
    TextStyle s = textStyleFrom(Params(style), ch);
    // Pango measures the glyphs without their outline, so the outline's width is added to the
    // space kept free.
    double margin = p.num("margin", 1) + s.outlineWidth;
    double minSqueeze = p.num("minSqueeze", 0.6);

    // One size, one baseline and one horizontal squeeze for the whole strip, so every glyph sits on
    // the same line at the same weight. Narrow cells squeeze the glyphs before shrinking them.
    std::vector<std::string> glyphs;
    for (int i = 0; i < count; ++i) glyphs.push_back(utf8(static_cast<uint32_t>(first[0]) + i));
    // Finds the widest ink and the highest and lowest ink of all glyphs, measured from the
    // baseline, so top is negative for ink above it. Blank glyphs such as a space are left out.
    auto measure = [&](double& widest, double& top, double& bottom) {
        widest = 0, top = 1e9, bottom = -1e9;
        for (const auto& g : glyphs) {
            LayoutPtr layout = makeLayout(cr, g, s.family, s.size, s.bold);
            PangoRectangle ink, logical;
            pango_layout_get_pixel_extents(layout.get(), &ink, &logical);
            if (ink.width == 0) continue;
            double baseline = pango_layout_get_baseline(layout.get()) / double(PANGO_SCALE);
            widest = std::max(widest, double(ink.width));
            top = std::min(top, ink.y - baseline);
            bottom = std::max(bottom, ink.y + ink.height - baseline);
        }
    };
    double widest = 0, top = 0, bottom = 0, squeeze = 1;
    // Measured sizes are whole pixels and don't scale exactly with the font size, so the fit is
    // approached in at most eight rounds.
    for (int round = 0; round < 8; ++round) {
        measure(widest, top, bottom);
        if (widest <= 0) break;
        double fitW = (cw - 2 * margin) / widest, fitH = (ch - 2 * margin) / (bottom - top);
        // Squeezes only as far as width is the tighter limit, and never below minSqueeze. With
        // room for 24 x 44 and ink of 48 x 44, fitW is 0.5 and fitH 1, so squeeze stops at 0.6 and
        // fit is 0.5 / 0.6 = 0.83: the font must shrink as well.
        squeeze = std::clamp(fitW / fitH, minSqueeze, 1.0);
        double fit = std::min(fitH, fitW / squeeze);
        // Accepts a size that fits with less than 4 percent to spare. Shrinking takes 2 percent
        // extra so that rounding doesn't leave the next round just too large.
        if (fit >= 1 && fit < 1.04) break;
        s.size *= fit > 1 ? fit : fit * 0.98;
    }
    for (int i = 0; i < count; ++i) {
        LayoutPtr layout = makeLayout(cr, glyphs[i], s.family, s.size, s.bold);
        PangoRectangle ink, logical;
        pango_layout_get_pixel_extents(layout.get(), &ink, &logical);
        if (ink.width == 0) continue;
        double baseline = pango_layout_get_baseline(layout.get()) / double(PANGO_SCALE);
        double cellX = r.x + i * cw;
        // Centres the common ink band in the cell and puts each glyph's baseline on one line: with
        // a cell of 50, top -36 and bottom 0, the baseline is at 7 + 36 = 43.
        double y = r.y + (ch - (bottom - top)) / 2 - top - baseline;
        cairo_save(cr);
        cairo_rectangle(cr, cellX, r.y, cw, ch);
        cairo_clip(cr);
        // Moves the origin to the middle of the cell, so that the squeeze works towards the centre
        // and the ink can be placed by half its width.
        cairo_translate(cr, cellX + cw / 2, 0);
        cairo_scale(cr, squeeze, 1);
        drawLayout(cr, layout.get(), -(ink.x + ink.width / 2.0), y, s);
        cairo_restore(cr);
    }
}

// A stroked polyline in the layer's coordinates: roads, trails and dividers. "smooth" rounds the
// corners with curves through the midpoints; "dash" [on, off] dots it; "border" draws an edge.
void path(cairo_t* cr, const Rect& r, const Params& p) {
    const json& points = p.raw().value("points", json());
    if (!points.is_array() || points.size() < 2) throw std::runtime_error("path needs two or more 'points'");
    std::vector<std::pair<double, double>> pts;
    for (const auto& pt : points) pts.emplace_back(r.x + pt[0].get<double>(), r.y + pt[1].get<double>());
    // Stroking uses up the path, so border and line each trace it anew.
    auto trace = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, pts[0].first, pts[0].second);
        if (!p.flag("smooth", false) || pts.size() < 3) {
            for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].first, pts[i].second);
            return;
        }
        // Each inner point serves as both control points of a curve that ends halfway to the next.
        // For 0,0 then 100,0 then 100,100 that is one curve to 100,50, and the straight rest to
        // 100,100 follows the loop.
        for (size_t i = 1; i + 1 < pts.size(); ++i) {
            double mx = (pts[i].first + pts[i + 1].first) / 2, my = (pts[i].second + pts[i + 1].second) / 2;
            cairo_curve_to(cr, pts[i].first, pts[i].second, pts[i].first, pts[i].second, mx, my);
        }
        cairo_line_to(cr, pts.back().first, pts.back().second);
    };
    double width = p.num("width", 8);
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (auto border = p.optColor("border")) {
        trace();
        setSource(cr, *border);
        // The line drawn later covers the middle: width 8 with a border of 3 strokes 14 and leaves
        // 3 showing on each side.
        cairo_set_line_width(cr, width + 2 * p.num("borderWidth", 3));
        cairo_stroke(cr);
    }
    // Set after the border is stroked, so the border stays solid. Round caps lengthen each dash by
    // half the width at both ends, so [0, 16] at width 8 gives round dots with gaps of 8.
    if (p.has("dash")) {
        const json& dash = p.raw()["dash"];
        double d[2] = {dash.at(0).get<double>(), dash.at(1).get<double>()};
        cairo_set_dash(cr, d, 2, 0);
    }
    trace();
    setSource(cr, p.color("color", parseColor("white")));
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Board lines: `cells` x `cells` equal cells across the layer, every line `width` wide in `color`, the
// outer frame `borderWidth` wide (default twice the lines). Lines sit on the cell edges, so a piece
// drawn for one cell lines up with the lattice at any scale.
void lattice(cairo_t* cr, const Rect& r, const Params& p) {
    // Read as a number and cut to a whole one, so 5.0 is accepted as 5.
    const int cells = static_cast<int>(p.num("cells", 5));
    if (cells < 1) throw std::runtime_error("lattice needs one or more 'cells'");
    const double width = p.num("width", 2), frame = p.num("borderWidth", 2 * width);
    cairo_save(cr);
    setSource(cr, p.color("color", parseColor("white")));
    cairo_set_line_width(cr, width);
    for (int i = 1; i < cells; ++i) {
        // Each position is worked out from i and not summed up, so no error builds up: five cells
        // across 500 give lines at 100, 200, 300 and 400.
        const double x = r.x + r.w * i / cells, y = r.y + r.h * i / cells;
        cairo_move_to(cr, x, r.y);
        cairo_line_to(cr, x, r.y + r.h);
        cairo_move_to(cr, r.x, y);
        cairo_line_to(cr, r.x + r.w, y);
    }
    // One stroke for all lines, so a translucent colour isn't doubled where they cross.
    cairo_stroke(cr);
    cairo_set_line_width(cr, frame);
    // Moved in by half its width, so the frame's outer edge lies on the rectangle. It comes last
    // and covers the ends of the lines.
    cairo_rectangle(cr, r.x + frame / 2, r.y + frame / 2, r.w - frame, r.h - frame);
    setSource(cr, p.color("border", p.color("color", parseColor("white"))));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void text(cairo_t* cr, const Rect& r, const Params& p) {
    // 70 percent of the height is the size passed as the default.
    TextStyle s = textStyleFrom(p, r.h * 0.7);
    drawText(cr, r, p.str("text", ""), s);
}

using RecipeFn = void (*)(cairo_t*, const Rect&, const Params&);

const std::map<std::string, RecipeFn>& recipes() {
    // Built on first use. A new recipe needs an entry here to be found by paintLayer and listed in
    // its error message.
    static const std::map<std::string, RecipeFn> table = {
        {"background", background},
        {"panel", panel},
        {"button", button},
        {"icon", icon},
        {"tile", tile},
        {"digits", digits},
        {"text", text},
        {"path", path},
        {"lattice", lattice},
    };
    return table;
}

}  // namespace

const std::vector<std::string>& recipeNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        // The map is sorted by key, so the names come out in alphabetical order.
        for (const auto& [name, fn] : recipes()) out.push_back(name);
        return out;
    }();
    return names;
}

void paintLayer(cairo_t* cr, const Rect& rect, const json& layer) {
    std::string name = layer.value("recipe", std::string());
    auto it = recipes().find(name);
    if (it == recipes().end()) {
        std::string known;
        for (const auto& recipe : recipeNames()) known += (known.empty() ? "" : ", ") + recipe;
        throw std::runtime_error("unknown recipe '" + name + "' (recipes: " + known + ")");
    }
    Params p(layer);
    double opacity = p.num("opacity", 1);
    // What a recipe changes in the context, such as line width or source, ends with the restore
    // and can't reach the next layer.
    cairo_save(cr);
    // The group collects the whole layer first and fades it once. Fading each shape by itself
    // would let the overlapping ones show through.
    if (opacity < 1) cairo_push_group(cr);
    it->second(cr, rect, p);
    if (opacity < 1) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, opacity);
    }
    cairo_restore(cr);
}

// The caller owns the returned surface and must destroy it.
cairo_surface_t* paintPicture(const Picture& picture) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    cairo_t* cr = cairo_create(surface);
    applyFontOptions(cr);
    try {
        for (const auto& layer : picture.layers) {
            Rect rect{0, 0, double(picture.width), double(picture.height)};
            if (layer.contains("rect")) {
                const json& r = layer["rect"];
                if (!r.is_array() || r.size() != 4) throw std::runtime_error("'rect' must be [x, y, w, h]");
                // Coordinates may be fractions, and the rectangle isn't cut to the picture; what
                // lies outside the surface is lost.
                rect = {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
            }
            paintLayer(cr, rect, layer);
        }
    } catch (...) {
        // A recipe may throw between save and restore or inside a group; the context is thrown
        // away here, so nothing has to be unwound.
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        throw;
    }
    cairo_destroy(cr);
    // Finishes pending drawing, so that writeImage can read the pixels directly.
    cairo_surface_flush(surface);
    return surface;
}

}  // namespace paint
