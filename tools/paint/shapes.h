// Icon shapes, each designed in a 100 x 100 box centred on the origin.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "params.h"

namespace paint {

// Names accepted by drawShape, for messages.
const std::vector<std::string>& shapeNames();

// Draws the shape centred at (cx, cy) in a square of side `side`. Reads "color", "outline" (a colour
// or "none"), "stroke" (outline width in box units) and the shape's own parameters. Throws on an
// unknown name.
void drawShape(cairo_t* cr, const std::string& name, double cx, double cy, double side, const Params& p);

}  // namespace paint
