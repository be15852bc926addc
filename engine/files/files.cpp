/*
 * Resolves asset names to paths on disk, reads whole files, and picks the folder for saved data. A
 * relative name is tried against each search path in turn: search path and name are folded into
 * one list of parts, joined to a base folder and checked for presence, and the first hit wins.
 * Reads go through the same lookup. Changes to the root or the search paths raise a generation
 * number, by which callers can tell that remembered results are stale.
 */
#include "engine/files/files.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {
namespace fs = std::filesystem;

bool isAbsolute(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

// Folds the parts of a relative path onto parts; false when ".." climbs above where parts began.
bool appendParts(std::vector<std::string>& parts, const std::string& path) {
    size_t start = 0;
    // Runs once more when start equals the size, which handles an empty path or a trailing slash
    // as an empty part. "a/./b/../c" leaves a and c.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (parts.empty()) return false;
            parts.pop_back();
        } else {
            parts.push_back(std::move(part));
        }
    }
    return true;
}

// Trailing slashes of the base are dropped, but a lone "/" stays. An empty base adds no slash, so
// the result remains relative.
std::string join(const std::string& base, const std::vector<std::string>& parts) {
    std::string out = base;
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    for (auto& part : parts) {
        if (!out.empty() && out.back() != '/') out += '/';
        out += part;
    }
    return out;
}

bool present(const std::string& path) {
    // With an error code the check does not throw on a file system error; the path then counts as
    // absent.
    std::error_code ec;
    return fs::exists(path, ec);
}

std::string withSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

std::string homeFolder() {
    // An empty HOME is treated like an unset one, and the user database is asked next.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return "/tmp";
}

// The per-user data folder; relative XDG values are ignored as the convention asks.
std::string defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base = (xdg && isAbsolute(xdg)) ? std::string(xdg) : homeFolder() + "/.local/share";
    return withSlash(base) + "brisko/";
}

void makeFolder(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
}
}  // namespace

Files& Files::instance() {
    static Files files;
    return files;
}

Files::Files() {
    reset();
}

void Files::reset() {
    assetRoot_.clear();
    searchPaths_ = {""};
    writablePath_.clear();
    // Counted up rather than set back to 0, so a value seen before the reset does not match again.
    ++generation_;
}

void Files::setAssetRoot(const std::string& dir) {
    assetRoot_ = dir;
    ++generation_;
}

const std::string& Files::assetRoot() const {
    return assetRoot_;
}

void Files::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_ = paths;
    ++generation_;
}

void Files::addSearchPath(const std::string& path) {
    searchPaths_.push_back(path);
    ++generation_;
}

const std::vector<std::string>& Files::searchPaths() const {
    return searchPaths_;
}

std::string Files::resolveIn(const std::string& searchPath, const std::string& name) const {
    std::vector<std::string> parts;
    std::string base = assetRoot_;
    // An absolute search path becomes the base and leaves the parts empty, so ".." in the name
    // cannot leave it. A relative one puts its own parts in the list, so the name may climb out of
    // it but not out of the root: "sd" with "../hd/a.png" gives "hd/a.png", while "../../a.png" is
    // refused.
    if (isAbsolute(searchPath)) {
        base = searchPath;
    } else if (!appendParts(parts, searchPath)) {
        return "";
    }
    // Naming the base folder itself is no asset either.
    if (!appendParts(parts, name) || parts.empty()) return "";
    std::string candidate = join(base, parts);
    return present(candidate) ? candidate : "";
}

std::string Files::fullPath(const std::string& name) const {
    if (name.empty()) return "";
    if (isAbsolute(name)) return present(name) ? name : "";
    for (auto& searchPath : searchPaths_) {
        std::string hit = resolveIn(searchPath, name);
        if (!hit.empty()) return hit;
    }
    return "";
}

bool Files::exists(const std::string& name) const {
    return !fullPath(name).empty();
}

bool Files::readBytes(const std::string& name, std::vector<unsigned char>& out) const {
    out.clear();
    std::string path = fullPath(name);
    std::error_code ec;
    // The lookup also finds folders, which are turned away here before opening.
    if (path.empty() || !fs::is_regular_file(path, ec)) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    unsigned char chunk[65536];
    bool ok = true;
    for (;;) {
        size_t n = std::fread(chunk, 1, sizeof chunk, file);
        out.insert(out.end(), chunk, chunk + n);
        // A short read means the end or an error, and only ferror tells which. A file of exactly
        // 65536 bytes takes a second read that returns 0. After an error the partial data is
        // dropped.
        if (n < sizeof chunk) {
            ok = !std::ferror(file);
            break;
        }
    }
    std::fclose(file);
    if (!ok) out.clear();
    return ok;
}

std::string Files::readText(const std::string& name) const {
    std::vector<unsigned char> bytes;
    // A missing file and an empty one both give ""; use readBytes to tell them apart.
    if (!readBytes(name, bytes)) return "";
    return std::string(bytes.begin(), bytes.end());
}

void Files::setWritablePath(const std::string& dir) {
    // Empty is stored as it is, so the default is worked out from the environment on each request.
    writablePath_ = dir.empty() ? std::string() : withSlash(dir);
    if (!writablePath_.empty()) makeFolder(writablePath_);
}

std::string Files::writablePath() const {
    std::string path = writablePath_.empty() ? defaultWritablePath() : writablePath_;
    // Errors in creating the folder are not reported, so the path comes back either way.
    makeFolder(path);
    return path;
}

}  // namespace engine
