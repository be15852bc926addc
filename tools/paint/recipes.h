// Recipes: the ways a layer of a picture is painted.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "manifest.h"
#include "params.h"

namespace paint {

const std::vector<std::string>& recipeNames();

// Paints one layer object into rect (its "rect" field, when present, is applied by paintPicture).
void paintLayer(cairo_t* cr, const Rect& rect, const nlohmann::json& layer);

// Paints every layer of the picture onto a new transparent ARGB surface of exactly its size.
cairo_surface_t* paintPicture(const Picture& picture);

}  // namespace paint
