#pragma once
// Tiny pictures for tests: PNG files of a given size, written where a test's asset root points.

#include <string>

namespace testing_support {

// Writes a w × h PNG of one colour (RGBA) at path, making its parent folders; false on failure.
bool writeTestPicture(const std::string& path, int width, int height, unsigned rgba = 0xffffffff);

}  // namespace testing_support

#include <vector>

#include "tests/support/temp_dir.h"

namespace testing_support {

// Points the engine's asset root at a fresh folder for one test; the previous root and search paths
// come back when it goes.
class TestAssetRoot {
  public:
    explicit TestAssetRoot(std::vector<std::string> searchPaths = {""});
    ~TestAssetRoot();
    TestAssetRoot(const TestAssetRoot&) = delete;
    TestAssetRoot& operator=(const TestAssetRoot&) = delete;

    const std::string& path() const { return dir_.path(); }
    std::string operator/(const std::string& name) const { return dir_ / name; }
    std::string write(const std::string& name, const std::string& content) const {
        return dir_.write(name, content);
    }

  private:
    TempDir dir_;
    std::string savedRoot_;
    std::vector<std::string> savedPaths_;
};

}  // namespace testing_support
