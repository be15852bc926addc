#pragma once
// Pixel sizes of pictures, read from the file header without decoding, cached by asset path.
//
// A picture whose file is missing or cannot be read (random bytes, empty) takes the size the asset
// tree declares for it in "picture_sizes.json" at the asset root, so its node keeps its place and its
// touch area; one log line names it. It draws nothing.

#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

Size pictureSize(const std::string& assetPath);        // (0, 0) when missing or unreadable, and undeclared
bool pictureUnreadable(const std::string& assetPath);  // its file is missing or its header cannot be read
std::vector<std::string> measuredPictures();           // readable pictures measured so far, in no order
void clearPictureCache();                              // after the asset tree or search paths change

}  // namespace engine
