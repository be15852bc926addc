// Colours of the painter: parsing from manifest values and simple shading.
#pragma once

#include <cairo.h>

#include <nlohmann/json.hpp>

namespace paint {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
};

// Accepts "#rgb", "#rrggbb", "#rrggbbaa", a palette name ("pink", "ink", ...), any of these with an
// "@alpha" suffix ("black@0.5"), or an array [r, g, b] / [r, g, b, a] of 0..255 values.
// Throws std::runtime_error on anything else.
Color parseColor(const nlohmann::json& value);

// Back to a manifest value, [r, g, b, a] in 0..255.
nlohmann::json toJson(Color c);

Color mix(Color a, Color b, double t);
Color darker(Color c, double amount);
Color lighter(Color c, double amount);
Color withAlpha(Color c, double alpha);

void setSource(cairo_t* cr, Color c);
void addStop(cairo_pattern_t* pattern, double offset, Color c);

}  // namespace paint
