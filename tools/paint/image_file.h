// Writing painted surfaces as PNG (straight alpha) or JPEG (flattened onto a matte colour).
#pragma once

#include <cairo.h>

#include <filesystem>

#include "color.h"
#include "manifest.h"

namespace paint {

// Writes the surface; creates missing folders. Throws std::runtime_error when writing fails.
void writeImage(cairo_surface_t* surface, Format format, Color matte, const std::filesystem::path& file);

}  // namespace paint
