/*
 * Draws named icons with cairo, each laid out in a box 100 units wide with the origin at its
 * centre and y pointing down. drawShape looks the name up in a table, moves, scales and turns the
 * context to fit the caller's square, and runs the painter found there. A painter typically reads
 * its colours through inkFrom, describes its outlines as path callbacks and hands them to
 * paintPieces or paintStroke, then adds small details straight onto the context. Painters leave
 * the source, line width and cap style changed, and rely on the save and restore in drawShape to
 * keep that from the caller.
 */
#include "shapes.h"

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>

#include "text.h"

namespace paint {
namespace {

constexpr double kPi = 3.14159265358979323846;

using Piece = std::function<void(cairo_t*)>;

// An empty outline means the shape is painted with its fill alone. The width counts only what
// shows outside the shape, so the painting code strokes with twice this value.
struct Ink {
    Color fill;
    std::optional<Color> outline;
    double width;  // outline width in box units
};

// Reads the fill first because the default outline is derived from it: a layer that sets only
// "color" gets a matching darker edge.
Ink inkFrom(const Params& p, Color defaultFill) {
    Ink ink;
    ink.fill = p.color("color", defaultFill);
    ink.width = p.num("stroke", 5);
    // "none" is a switch, not a colour, so it is compared on the raw JSON before the value could
    // reach p.color. Checking has() first keeps the key from being looked up when it is absent.
    if (p.has("outline") && p.raw()["outline"] == "none") {
        ink.outline = std::nullopt;
    } else {
        ink.outline = p.color("outline", darker(ink.fill, 0.5));
    }
    return ink;
}

// Outline first under every piece, then the fills on top, so overlapping pieces merge cleanly. Each
// pass is painted as one group, so a translucent colour does not darken where pieces overlap.
void paintPieces(cairo_t* cr, const std::vector<Piece>& pieces, const Ink& ink) {
    // Join and cap are set outside the groups, so they stay round after the call. Details drawn
    // later, such as the whiskers in cat and the rays in lamp, get their round ends from this.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    auto pass = [&](Color colour, double lineWidth) {
        // The group saves the graphics state, so the line width set inside is undone when it is
        // popped. The popped group then becomes the source, which is why a caller must set a
        // colour before drawing anything more.
        cairo_push_group(cr);
        // Drawn opaque here, with the real alpha applied once when the group is painted. Painted
        // directly, two overlapping pieces at alpha 0.5 would reach 0.75 where they meet.
        setSource(cr, withAlpha(colour, 1));
        cairo_set_line_width(cr, lineWidth);
        for (const auto& piece : pieces) {
            // A path is not part of the saved graphics state, so points left by earlier drawing
            // must be dropped or they would join the first piece.
            cairo_new_path(cr);
            piece(cr);
            // The stroke has to keep the path, because the fill after it uses the same one. The
            // outline pass therefore covers the whole silhouette, not just its rim.
            if (lineWidth > 0) cairo_stroke_preserve(cr);
            cairo_fill(cr);
        }
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, colour.a);
    };
    // A stroke is centred on the path, so half of it falls inside. With a width of 5 the line is
    // 10 wide, 5 show outside and the fill pass covers the inner 5.
    if (ink.outline) pass(*ink.outline, 2 * ink.width);
    pass(ink.fill, 0);
}

// A thick stroked line with an outline: outline pass wider, then the line itself.
void paintStroke(cairo_t* cr, const Piece& path, double width, const Ink& ink) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (ink.outline) {
        cairo_new_path(cr);
        path(cr);
        setSource(cr, *ink.outline);
        cairo_set_line_width(cr, width + 2 * ink.width);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    path(cr);
    setSource(cr, ink.fill);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Only adds to the current path; the caller fills or strokes it. The four arcs run clockwise from
// the top right corner, and cairo draws the straight sides itself by linking the end of one arc to
// the start of the next.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Caps the radius at half the shorter side so that opposite corners cannot overlap: a 20 by 64
    // bar asked for radius 15 gets 10.
    r = std::min({r, w / 2, h / 2});
    // Without a new subpath, cairo would draw a line from the current point to the first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Adds a unit circle under a stretched matrix. The angle is in radians, and positive values turn
// clockwise on screen. Both radii must be non-zero, since a zero scale puts the context into an
// error state.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // The matrix is restored before anything is stroked, so the path keeps its stretched form
    // while the pen stays round and the outline has an even width.
    cairo_restore(cr);
}

// Fills whatever is on the current path along with the ellipse, so call it when the path is empty,
// as it is after paintPieces.
void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    ellipse(cr, cx, cy, rx, ry, -0.5);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    cairo_fill(cr);
}

void star(cairo_t* cr, const Params& p) {
    Ink ink = inkFrom(p, parseColor("gold"));
    int points = p.integer("points", 5);
    // "inner" is a fraction of the outer radius: the default 0.5 puts the notches at 23.
    double outer = 46, inner = outer * p.num("inner", 0.5);
    Piece path = [&](cairo_t* c) {
        for (int i = 0; i < 2 * points; ++i) {
            double r = i % 2 ? inner : outer;
            // Starts at the top and steps half a point at a time, so even steps are tips and odd
            // ones notches: with 5 points the step is 36 degrees.
            double a = -kPi / 2 + i * kPi / points;
            // A five-pointed star reaches 46 up but only about 37 down. Moving it by 3 makes it
            // span about -43 to 40, which looks centred.
            double x = r * std::cos(a), y = r * std::sin(a) + 3;
            i ? cairo_line_to(c, x, y) : cairo_move_to(c, x, y);
        }
        cairo_close_path(c);
    };
    paintPieces(cr, {path}, ink);
    if (p.flag("shine", true)) shine(cr, -12, -10, 9, 5, 0.55);
}

void circle(cairo_t* cr, const Params& p) {
    Ink ink = inkFrom(p, parseColor("white"));
    // Radius 44 plus the default outline of 5 gives 49, just inside the half box of 50.
    paintPieces(cr, {[](cairo_t* c) { cairo_arc(c, 0, 0, 44, 0, 2 * kPi); }}, ink);
}

void ring(cairo_t* cr, const Params& p) {
    Color c = p.color("color", parseColor("white"));
    // The "alpha" field multiplies the colour's own alpha instead of replacing it.
    c.a *= p.num("alpha", 1);
    // "radius" is a fraction of 46, while "width" is in box units. The defaults give a radius of
    // 36.8 and a band from 31.8 to 41.8.
    double radius = 46 * p.num("radius", 0.8), width = p.num("width", 10);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, radius, 0, 2 * kPi);
    setSource(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void cat(cairo_t* cr, const Params& p) {
    Ink ink = inkFrom(p, parseColor("orange"));
    Color dark = p.color("eyeColor", parseColor("ink"));
    Color pink = parseColor("rose");
    double look = p.num("look", 0);
    // Side is -1 or 1 and mirrors the ear. The inner lambda must copy it, because it runs after
    // this call has returned.
    auto ear = [](double side) {
        return [side](cairo_t* c) {
            cairo_move_to(c, side * 14, -26);
            cairo_line_to(c, side * 40, -46);
            cairo_line_to(c, side * 42, -6);
            cairo_close_path(c);
        };
    };
    Piece head = [](cairo_t* c) { ellipse(c, 0, 8, 45, 36); };
    paintPieces(cr, {ear(-1), ear(1), head}, ink);
    for (double side : {-1.0, 1.0}) {  // inner ears
        cairo_move_to(cr, side * 22, -24);
        cairo_line_to(cr, side * 36, -36);
        cairo_line_to(cr, side * 37, -14);
        cairo_close_path(cr);
        setSource(cr, pink);
        cairo_fill(cr);
    }
    // Tabby stripes on the forehead.
    setSource(cr, darker(ink.fill, 0.25));
    cairo_set_line_width(cr, 4);
    for (double x : {-9.0, 0.0, 9.0}) {
        cairo_move_to(cr, x, -27);
        cairo_line_to(cr, x * 0.8, -17);
        cairo_stroke(cr);
    }
    // Cheeks, eyes, nose, mouth and whiskers.
    setSource(cr, withAlpha(pink, 0.7));
    ellipse(cr, -29, 18, 8, 5);
    ellipse(cr, 29, 18, 8, 5);
    cairo_fill(cr);
    // Any value other than "happy" gives open eyes, just as any "mouth" other than "sad" gives a
    // smile.
    bool happy = p.str("eyes", "open") == "happy";
    // Looking aside shifts the eyes fully but the nose and mouth by half, which suggests a turned
    // head. With look 1 the eyes move 5 and the nose 2.5; the glint in the eye moves a further
    // 1.5.
    double ex = look * 5;
    for (double side : {-1.0, 1.0}) {
        double x = side * 17 + ex;
        if (happy) {
            cairo_new_path(cr);
            // Going from 0 to pi in the negative direction passes over the top of the circle, so
            // the closed eye arches upwards.
            cairo_arc_negative(cr, x, 6, 7, 0, kPi);
            setSource(cr, dark);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        } else {
            ellipse(cr, x, 3, 7, 9);
            setSource(cr, dark);
            cairo_fill(cr);
            cairo_arc(cr, x + 2 + look * 1.5, -1, 2.8, 0, 2 * kPi);
            cairo_set_source_rgba(cr, 1, 1, 1, 1);
            cairo_fill(cr);
        }
    }
    cairo_move_to(cr, -5 + ex * 0.5, 13);
    cairo_line_to(cr, 5 + ex * 0.5, 13);
    cairo_line_to(cr, ex * 0.5, 19);
    cairo_close_path(cr);
    setSource(cr, parseColor("pink"));
    cairo_fill(cr);
    setSource(cr, dark);
    cairo_set_line_width(cr, 2.5);
    cairo_new_path(cr);
    if (p.str("mouth", "smile") == "sad") {  // a frown under the nose
        cairo_arc(cr, ex * 0.5, 31, 8, kPi * 1.2, kPi * 1.8);
    } else {
        // Here the negative direction runs from pi down to 0 through the bottom, giving two small
        // cups that meet under the nose.
        cairo_arc_negative(cr, -5 + ex * 0.5, 20, 5, kPi, 0);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, 5 + ex * 0.5, 20, 5, kPi, 0);
    }
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2);
    for (double side : {-1.0, 1.0}) {
        for (double dy : {-4.0, 2.0}) {
            cairo_move_to(cr, side * 30, 12 + dy);
            // The factor 2.2 fans the whiskers out: the pair is 6 apart at the cheek (y 8 and 14)
            // and 13.2 apart at the tips (y -0.8 and 12.4).
            cairo_line_to(cr, side * 48, 8 + dy * 2.2);
        }
    }
    cairo_stroke(cr);
}

void lamp(cairo_t* cr, const Params& p) {
    Ink ink = inkFrom(p, parseColor("yellow"));
    Piece bulb = [](cairo_t* c) {
        // The arc runs clockwise from about 140 to 400 degrees, over the top, leaving a gap of
        // about 101 degrees at the bottom where the lines narrow to the neck.
        cairo_arc(c, 0, -10, 28, kPi * 0.78, kPi * 2.22);
        cairo_line_to(c, 12, 22);
        cairo_line_to(c, -12, 22);
        cairo_close_path(c);
    };
    paintPieces(cr, {bulb}, ink);
    shine(cr, -11, -20, 8, 5, 0.6);
    // Copying the ink keeps the outline derived from the bulb's colour, so the silver base does
    // not get an edge of its own shade.
    Ink base = ink;
    base.fill = parseColor("silver");
    paintPieces(cr, {[](cairo_t* c) { roundedRect(c, -13, 24, 26, 18, 5); }}, base);
    if (p.flag("rays", true)) {
        setSource(cr, ink.outline ? *ink.outline : ink.fill);
        cairo_set_line_width(cr, 4);
        // Negative angles lie above the bulb's centre because y points down. The rays start at
        // radius 36, clear of the bulb's 28 plus its default outline of 5.
        for (double a : {-150.0, -115.0, -65.0, -30.0}) {
            double r = a * kPi / 180;
            cairo_move_to(cr, 36 * std::cos(r), -10 + 36 * std::sin(r));
            cairo_line_to(cr, 46 * std::cos(r), -10 + 46 * std::sin(r));
        }
        cairo_stroke(cr);
    }
}

void arrow(cairo_t* cr, const Params& p) {
    Ink ink = inkFrom(p, parseColor("white"));
    paintPieces(cr, {[](cairo_t* c) {
                    cairo_move_to(c, -36, -11);
                    cairo_line_to(c, 4, -11);
                    cairo_line_to(c, 4, -30);
                    cairo_line_to(c, 40, 0);
                    cairo_line_to(c, 4, 30);
                    cairo_line_to(c, 4, 11);
                    cairo_line_to(c, -36, 11);
                    cairo_close_path(c);
                }},
                ink);
}

void back(cairo_t* cr, const Params& p) {
    Ink ink = inkFrom(p, parseColor("white"));
    Piece shaft = [](cairo_t* c) {
        cairo_move_to(c, 32, 32);
        cairo_arc_negative(c, 4, 4, 28, 0, -kPi / 2);
        cairo_line_to(c, -12, -24);
    };
    Piece head = [](cairo_t* c) {
        cairo_move_to(c, -12, -44);
        cairo_line_to(c, -42, -24);
        cairo_line_to(c, -12, -4);
        cairo_close_path(c);
    };
    // The shaft is a stroke and the head a filled piece, so one paintPieces call cannot merge
    // them. The shaft's outline goes down first, then the head with its own outline, and last the
    // shaft's fill, which hides the head's edge where the two join.
    if (ink.outline) {
        Ink under{*ink.outline, std::nullopt, 0};
        paintStroke(cr, shaft, 17 + 2 * ink.width, under);
    }
    paintPieces(cr, {head}, ink);
    paintStroke(cr, shaft, 17, {ink.fill, std::nullopt, 0});
}

void note(cairo_t* cr, const Params& p) {
    Ink ink = inkFrom(p, parseColor("white"));
    paintPieces(cr,
                {[](cairo_t* c) { ellipse(c, -20, 28, 14, 10, -0.35); },
                 [](cairo_t* c) { ellipse(c, 24, 20, 14, 10, -0.35); },
                 [](cairo_t* c) { cairo_rectangle(c, -9, -28, 7, 56); },
                 [](cairo_t* c) { cairo_rectangle(c, 31, -36, 7, 56); },
                 [](cairo_t* c) {
                     cairo_move_to(c, -9, -28);
                     cairo_line_to(c, 38, -38);
                     cairo_line_to(c, 38, -24);
                     cairo_line_to(c, -9, -14);
                     cairo_close_path(c);
                 }},
                ink);
    // The slash has fixed colours and width, so it looks the same whatever colours the layer gives
    // the note.
    if (p.flag("slash", false)) {
        paintStroke(cr,
                    [](cairo_t* c) {
                        cairo_move_to(c, -40, -40);
                        cairo_line_to(c, 40, 40);
                    },
                    10, {parseColor("red"), parseColor("white"), 4});
    }
}

void lock(cairo_t* cr, const Params& p) {
    Ink ink = inkFrom(p, parseColor("gold"));
    Ink shackle = ink;
    shackle.fill = parseColor("silver");
    // Painted before the body, which starts at y -4 and so covers the shackle's ends at y 4.
    paintStroke(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, -19, 4);
            cairo_line_to(c, -19, -14);
            cairo_arc(c, 0, -14, 19, kPi, 2 * kPi);
            cairo_line_to(c, 19, 4);
        },
        10, shackle);
    paintPieces(cr, {[](cairo_t* c) { roundedRect(c, -32, -4, 64, 46, 9); }}, ink);
    setSource(cr, ink.outline ? *ink.outline : parseColor("ink"));
    cairo_arc(cr, 0, 13, 7, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_rectangle(cr, -3, 14, 6, 15);
    cairo_fill(cr);
}

void check(cairo_t* cr, const Params& p) {
    Ink ink = inkFrom(p, parseColor("white"));
    paintStroke(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, -32, 2);
            cairo_line_to(c, -9, 25);
            cairo_line_to(c, 34, -24);
        },
        16, ink);
}

void cross(cairo_t* cr, const Params& p) {
    Ink ink = inkFrom(p, parseColor("white"));
    // Both bars share one path, so the whole outline is laid down before any fill and no edge cuts
    // across the middle.
    Piece path = [](cairo_t* c) {
        cairo_move_to(c, -27, -27);
        cairo_line_to(c, 27, 27);
        cairo_move_to(c, -27, 27);
        cairo_line_to(c, 27, -27);
    };
    paintStroke(cr, path, 16, ink);
}

void blocks(cairo_t* cr, const Params& p) {
    const char* colours[] = {"pink", "yellow", "teal", "blue"};
    const double cells[][2] = {{-42, 0}, {-14, 0}, {14, 0}, {-14, -28}};
    for (int i = 0; i < 4; ++i) {
        // Each block gets its own copy of the fields so that inkFrom can derive the outline from
        // that block's colour. If the layer sets "color", all four blocks share it.
        nlohmann::json own = p.raw();
        if (!p.has("color")) own["color"] = colours[i];
        Params cell(own);
        Ink ink = inkFrom(cell, parseColor(colours[i]));
        ink.width = p.num("stroke", 3.5);
        double x = cells[i][0], y = cells[i][1] + 2;
        // Cells are 28 apart and the squares 26 wide, leaving gaps of 2. The default outline of
        // 3.5 is wider than that, so a later block's edge lies slightly over an earlier neighbour.
        paintPieces(cr, {[x, y](cairo_t* c) { roundedRect(c, x + 1, y + 1, 26, 26, 6); }}, ink);
        cairo_rectangle(cr, x + 6, y + 5, 10, 5);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
        cairo_fill(cr);
    }
}

void grid(cairo_t* cr, const Params& p) {
    Ink ink = inkFrom(p, parseColor("tile"));
    ink.width = p.num("stroke", 3);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // The bottom right cell stays empty, leaving tiles 1 to 8 as in a sliding puzzle.
            if (row == 2 && col == 2) continue;
            // Tiles of 28 at steps of 31 leave gaps of 3 and fill -45 to 45 exactly.
            double x = -45 + col * 31, y = -45 + row * 31;
            paintPieces(cr, {[x, y](cairo_t* c) { roundedRect(c, x, y, 28, 28, 6); }}, ink);
            TextStyle s;
            s.family = "DejaVu Sans";
            s.size = 19;
            s.color = parseColor("white");
            s.fit = false;
            drawText(cr, {x, y, 28, 28}, std::to_string(row * 3 + col + 1), s);
        }
    }
}

void dots(cairo_t* cr, const Params& p) {
    Ink pinkInk = inkFrom(p, parseColor("pink"));
    pinkInk.width = p.num("stroke", 4);
    // The layer's "color" and "outline" reach only the first pair; the second has a fixed fill and
    // an edge made from it. "stroke" applies to both.
    Ink blueInk = pinkInk;
    blueInk.fill = parseColor("sky");
    blueInk.outline = darker(blueInk.fill, 0.5);
    paintStroke(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, -30, 28);
            cairo_line_to(c, -30, -26);
            cairo_line_to(c, 30, -26);
        },
        13, pinkInk);
    paintStroke(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, -4, 30);
            cairo_line_to(c, 30, 30);
            cairo_line_to(c, 30, 6);
        },
        11, blueInk);
    // The discs come after both lines so that they cover the line ends.
    paintPieces(cr,
                {[](cairo_t* c) { cairo_arc(c, -30, 28, 15, 0, 2 * kPi); },
                 [](cairo_t* c) { cairo_arc(c, 30, -26, 15, 0, 2 * kPi); }},
                pinkInk);
    paintPieces(cr,
                {[](cairo_t* c) { cairo_arc(c, -4, 30, 12, 0, 2 * kPi); },
                 [](cairo_t* c) { cairo_arc(c, 30, 6, 12, 0, 2 * kPi); }},
                blueInk);
}

void play(cairo_t* cr, const Params& p) {
    Ink ink = inkFrom(p, parseColor("white"));
    Piece tri = [](cairo_t* c) {
        cairo_move_to(c, -22, -32);
        cairo_line_to(c, 34, 0);
        cairo_line_to(c, -22, 32);
        cairo_close_path(c);
    };
    // Stroking the triangle 8 wide in its fill colour rounds the corners and grows it by 4 on all
    // sides. A stroke leaves the middle open, so the next call fills it, without an outline that
    // would cut into the rounded edge.
    paintStroke(cr, tri, 8, ink);
    paintPieces(cr, {tri}, {ink.fill, std::nullopt, 0});
}

// Two upright bars: the pause sign.
void pause(cairo_t* cr, const Params& p) {
    Ink ink = inkFrom(p, parseColor("white"));
    paintPieces(cr,
                {[](cairo_t* c) { roundedRect(c, -28, -32, 20, 64, 5); },
                 [](cairo_t* c) { roundedRect(c, 8, -32, 20, 64, 5); }},
                ink);
}

void video(cairo_t* cr, const Params& p) {
    Ink ink = inkFrom(p, parseColor("white"));
    // The lens starts at x 14 and the body ends at 18; this overlap lets them merge into one
    // silhouette.
    paintPieces(cr,
                {[](cairo_t* c) { roundedRect(c, -42, -25, 60, 50, 11); },
                 [](cairo_t* c) {
                     cairo_move_to(c, 14, -8);
                     cairo_line_to(c, 42, -26);
                     cairo_line_to(c, 42, 26);
                     cairo_line_to(c, 14, 8);
                     cairo_close_path(c);
                 }},
                ink);
    Color mark = ink.outline ? *ink.outline : parseColor("ink");
    cairo_move_to(cr, -20, -12);
    cairo_line_to(cr, 2, 0);
    cairo_line_to(cr, -20, 12);
    cairo_close_path(cr);
    setSource(cr, mark);
    cairo_fill(cr);
}

void replay(cairo_t* cr, const Params& p) {
    Ink ink = inkFrom(p, parseColor("white"));
    // The arc runs clockwise from about -38 to 250 degrees, leaving a gap of about 72 degrees near
    // the top for the arrowhead.
    const double r = 28, a0 = -kPi / 2 + 0.9, a1 = 3 * kPi / 2 - 0.35;
    Piece arc = [=](cairo_t* c) { cairo_arc(c, 0, 2, r, a0, a1); };
    double ex = r * std::cos(a1), ey = 2 + r * std::sin(a1);
    // The derivative of (cos, sin) is a unit vector, so the tip lies exactly 20 units ahead of the
    // arc's end. The normal points along the radius and places the base corners 17 to either side.
    double tx = -std::sin(a1), ty = std::cos(a1);  // direction of travel at the end
    double nx = std::cos(a1), ny = std::sin(a1);
    Piece head = [=](cairo_t* c) {
        cairo_move_to(c, ex + tx * 20, ey + ty * 20);
        cairo_line_to(c, ex + nx * 17, ey + ny * 17);
        cairo_line_to(c, ex - nx * 17, ey - ny * 17);
        cairo_close_path(c);
    };
    // Same order as in back: under-stroke, head, then the arc's fill over the seam.
    if (ink.outline) paintStroke(cr, arc, 14 + 2 * ink.width, {*ink.outline, std::nullopt, 0});
    paintPieces(cr, {head}, ink);
    paintStroke(cr, arc, 14, {ink.fill, std::nullopt, 0});
}

void home(cairo_t* cr, const Params& p) {
    Ink ink = inkFrom(p, parseColor("white"));
    paintPieces(cr,
                {[](cairo_t* c) { roundedRect(c, -28, -8, 56, 46, 5); },
                 [](cairo_t* c) {
                     cairo_move_to(c, -44, -2);
                     cairo_line_to(c, 0, -40);
                     cairo_line_to(c, 44, -2);
                     cairo_close_path(c);
                 }},
                ink);
    // The door ends at y 38, level with the bottom of the walls.
    roundedRect(cr, -9, 14, 18, 24, 4);
    setSource(cr, ink.outline ? *ink.outline : parseColor("ink"));
    cairo_fill(cr);
}

void burst(cairo_t* cr, const Params& p) {
    Color c = p.color("color", parseColor("yellow"));
    int rays = p.integer("rays", 16);
    cairo_pattern_t* fade = cairo_pattern_create_radial(0, 0, 0, 0, 0, 50);
    addStop(fade, 0, c);
    // Stops scale the colour's own alpha, so a translucent colour fades in the same proportions.
    addStop(fade, 0.55, withAlpha(c, c.a * 0.6));
    addStop(fade, 1, withAlpha(c, 0));
    for (int i = 0; i < rays; ++i) {
        // A ray fills 55% of its slot: 16 rays have slots of 22.5 degrees and are about 12.4 wide.
        // With zero rays the loop does not run, so nothing is divided by zero and nothing is
        // drawn.
        double a = 2 * kPi * i / rays, half = kPi / rays * 0.55;
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, 50, a - half, a + half);
        cairo_close_path(cr);
    }
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    // cairo_set_source holds its own reference, so this only gives up the one from the create
    // call.
    cairo_pattern_destroy(fade);
}

void glow(cairo_t* cr, const Params& p) {
    Color c = p.color("color", parseColor("yellow"));
    cairo_pattern_t* fade = cairo_pattern_create_radial(0, 0, 0, 0, 0, 50);
    addStop(fade, 0, c);
    addStop(fade, 0.5, withAlpha(c, c.a * 0.55));
    addStop(fade, 1, withAlpha(c, 0));
    // The disc ends where the gradient reaches zero alpha, so no rim is visible.
    cairo_arc(cr, 0, 0, 50, 0, 2 * kPi);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
}

// Cover motifs of the song selection: one picture per song.
void bell(cairo_t* cr, const Params& p) {
    Ink ink = inkFrom(p, parseColor("gold"));
    paintPieces(cr,
                {[](cairo_t* c) {
                     cairo_move_to(c, -34, 26);
                     cairo_curve_to(c, -26, 16, -30, -34, 0, -34);
                     cairo_curve_to(c, 30, -34, 26, 16, 34, 26);
                     cairo_close_path(c);
                 },
                 [](cairo_t* c) { cairo_arc(c, 0, 32, 9, 0, 2 * kPi); },
                 [](cairo_t* c) { cairo_arc(c, 0, -38, 7, 0, 2 * kPi); }},
                ink);
    shine(cr, -12, -16, 6, 10, 0.5);
}
void cake(cairo_t* cr, const Params& p) {
    Ink ink = inkFrom(p, parseColor("white"));
    paintPieces(cr,
                {[](cairo_t* c) { roundedRect(c, -40, 4, 80, 36, 8); },
                 [](cairo_t* c) { roundedRect(c, -30, -18, 60, 26, 7); },
                 [](cairo_t* c) { cairo_rectangle(c, -4, -38, 8, 20); }},
                ink);
    // The flame is a separate call, so its outline stays visible over the candle; in the first
    // call it would have merged with it.
    Ink flame = ink;
    flame.fill = parseColor("orange");
    paintPieces(cr, {[](cairo_t* c) { ellipse(c, 0, -44, 5, 8); }}, flame);
}
void boat(cairo_t* cr, const Params& p) {
    Ink ink = inkFrom(p, parseColor("white"));
    // Hull and sails are 6 units apart. The default outline of 5 on both sides closes these gaps
    // into solid lines; a stroke below 3 would let the background show through.
    paintPieces(cr,
                {[](cairo_t* c) {
                     cairo_move_to(c, -44, 10);
                     cairo_line_to(c, 44, 10);
                     cairo_line_to(c, 28, 32);
                     cairo_line_to(c, -28, 32);
                     cairo_close_path(c);
                 },
                 [](cairo_t* c) {
                     cairo_move_to(c, 2, 4);
                     cairo_line_to(c, 2, -42);
                     cairo_line_to(c, 34, 4);
                     cairo_close_path(c);
                 },
                 [](cairo_t* c) {
                     cairo_move_to(c, -4, 4);
                     cairo_line_to(c, -4, -30);
                     cairo_line_to(c, -30, 4);
                     cairo_close_path(c);
                 }},
                ink);
}
void moon(cairo_t* cr, const Params& p) {
    Ink ink = inkFrom(p, parseColor("yellow"));
    paintPieces(cr, {[](cairo_t* c) {
                    // The outer arc goes clockwise round the left side, and the inner one returns
                    // the same way about a centre shifted right. What remains between them is a
                    // crescent, 26 thick at its left edge (x -40 to -14).
                    cairo_arc(c, 0, 0, 40, kPi * 0.3, kPi * 1.7);
                    cairo_arc_negative(c, 18, -6, 32, kPi * 1.55, kPi * 0.45);
                    cairo_close_path(c);
                }},
                ink);
}
void heart(cairo_t* cr, const Params& p) {
    Ink ink = inkFrom(p, parseColor("red"));
    paintPieces(cr, {[](cairo_t* c) {
                    // Starts at the bottom tip, rises round the left lobe to the notch at y -18
                    // and returns by the right one, whose control points mirror the left.
                    cairo_move_to(c, 0, 38);
                    cairo_curve_to(c, -60, -2, -30, -50, 0, -18);
                    cairo_curve_to(c, 30, -50, 60, -2, 0, 38);
                    cairo_close_path(c);
                }},
                ink);
    shine(cr, -20, -16, 8, 5, 0.5);
}
void bee(cairo_t* cr, const Params& p) {
    Ink ink = inkFrom(p, parseColor("yellow"));
    Ink wings = ink;
    wings.fill = parseColor("white");
    // Wings go first so that the body covers their lower ends.
    paintPieces(cr,
                {[](cairo_t* c) { ellipse(c, -12, -26, 14, 20, -0.4); },
                 [](cairo_t* c) { ellipse(c, 14, -26, 14, 20, 0.4); }},
                wings);
    paintPieces(cr, {[](cairo_t* c) { ellipse(c, 0, 6, 36, 24); }}, ink);
    setSource(cr, ink.outline ? *ink.outline : parseColor("ink"));
    // A clip can only be narrowed, so it takes a save and restore to remove it again. The ellipse
    // must match the body above, or the stripes would spill over the outline or stop short of it.
    cairo_save(cr);
    cairo_new_path(cr);
    ellipse(cr, 0, 6, 36, 24);
    cairo_clip(cr);
    for (double x : {-8.0, 10.0}) cairo_rectangle(cr, x - 4, -20, 8, 52);
    cairo_fill(cr);
    cairo_restore(cr);
}

using ShapeFn = void (*)(cairo_t*, const Params&);

// Built on the first call and kept until the program ends. A new painter can be reached only once
// it is listed here.
const std::map<std::string, ShapeFn>& shapes() {
    static const std::map<std::string, ShapeFn> table = {
        {"star", star},   {"circle", circle}, {"ring", ring}, {"cat", cat},     {"lamp", lamp},
        {"arrow", arrow}, {"back", back},     {"note", note}, {"lock", lock},   {"check", check},
        {"cross", cross}, {"blocks", blocks}, {"grid", grid}, {"dots", dots},   {"play", play},
        {"video", video}, {"replay", replay}, {"home", home}, {"burst", burst}, {"glow", glow},
        {"bell", bell},   {"cake", cake},     {"boat", boat}, {"moon", moon},   {"heart", heart},
        {"bee", bee},     {"pause", pause},
    };
    return table;
}

}  // namespace

// Taken from the table, so the list cannot drift from what drawShape accepts. The map's order
// makes it alphabetical.
const std::vector<std::string>& shapeNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, fn] : shapes()) out.push_back(name);
        return out;
    }();
    return names;
}

// Centres the shape on (cx, cy) in a square of the given side, which must not be zero. The square
// is not a clip: the cake's flame, for one, reaches past its top edge.
void drawShape(cairo_t* cr, const std::string& name, double cx, double cy, double side, const Params& p) {
    auto it = shapes().find(name);
    // An unknown name throws before the context is touched, so no save is left open.
    if (it == shapes().end()) {
        std::string known;
        for (const auto& shape : shapeNames()) known += (known.empty() ? "" : ", ") + shape;
        throw std::runtime_error("unknown shape '" + name + "' (shapes: " + known + ")");
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Outlines scale too: at side 50 a stroke of 5 comes out 2.5 wide.
    cairo_scale(cr, side / 100, side / 100);
    cairo_rotate(cr, p.num("angle", 0) * kPi / 180);
    // Cairo applies the last transform to the points first, so a shape is mirrored and then
    // turned. With angle 90, the arrow points down, or up when flipped.
    if (p.flag("flip", false)) cairo_scale(cr, -1, 1);
    it->second(cr, p);
    cairo_restore(cr);
}

}  // namespace paint
