/*
 * Names a broken invariant on stderr and aborts, which libFuzzer reports as a crash.
 */
#include <cstdio>
#include <cstdlib>

#include "fuzz/targets/targets.h"

namespace fuzz {

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::abort();
}

}  // namespace fuzz
