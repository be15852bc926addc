#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "fuzz/targets/targets.h"

namespace fuzz {
namespace {

// Made on first use and removed at exit. Memory-backed where the system has such a folder, so a
// target that writes files per input is not held up by the disk.
struct Scratch {
    std::string path;
    Scratch() {
        std::error_code error;
        const std::filesystem::path shm = "/dev/shm";
        std::filesystem::path base =
            std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path(error);
        std::string pattern = (base / "brisko-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
        check(!path.empty(), "a scratch folder can be made");
    }
    ~Scratch() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
};

}  // namespace

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::abort();
}

const std::string& scratchFolder() {
    static Scratch scratch;
    return scratch.path;
}

}  // namespace fuzz
