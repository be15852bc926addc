#pragma once
// Pixel sizes of pictures, read from the file header without decoding, cached by asset path.

#include <string>

#include "engine/base/geometry.h"

namespace engine {

Size pictureSize(const std::string& assetPath);  // (0, 0) when missing or unreadable
void clearPictureCache();                        // after the asset tree or search paths change

}  // namespace engine
