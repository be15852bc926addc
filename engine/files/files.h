#pragma once
// Asset lookup through ordered search paths under one root, and the writable folder for saved data.

#include <string>
#include <vector>

namespace engine {

class Files {
  public:
    static Files& instance();  // the process-wide one

    void setAssetRoot(const std::string& dir);  // root folder of the asset tree
    const std::string& assetRoot() const;       // as set
    // Relative to the root, or absolute; "" is the root itself.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);          // appended after the existing ones
    const std::vector<std::string>& searchPaths() const;  // default {""}

    // First hit through the search paths; absolute names as they are; "" when missing. A name whose
    // ".." parts climb out of the asset root (or out of an absolute search path) counts as missing.
    std::string fullPath(const std::string& name) const;
    bool exists(const std::string& name) const;  // found through the search paths
    bool readBytes(const std::string& name, std::vector<unsigned char>& out) const;  // false when missing
    std::string readText(const std::string& name) const;  // whole file, "" when missing

    void setWritablePath(const std::string& dir);  // creates the folder if needed; "" restores the default
    // Always ends with '/'; default ($XDG_DATA_HOME or ~/.local/share)/brisko/, created when asked for.
    std::string writablePath() const;

    void reset();  // back to defaults (tests)

    // Changes whenever the root or the search paths change, so caches of resolved names can tell.
    unsigned generation() const { return generation_; }

  private:
    Files();
    std::string resolveIn(const std::string& searchPath, const std::string& name) const;

    std::string assetRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;  // empty: the per-user default
    unsigned generation_ = 0;
};

}  // namespace engine
