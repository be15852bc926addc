#pragma once
// Tiny pictures for tests: PNG files of a given size, written where a test's asset root points.

#include <string>

namespace testing_support {

// Writes a w × h PNG of one colour (RGBA) at path, making its parent folders; false on failure.
bool writeTestPicture(const std::string& path, int width, int height, unsigned rgba = 0xffffffff);

}  // namespace testing_support
