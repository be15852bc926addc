// The libFuzzer entry of one target; BRISKO_FUZZ_ENTRY names its function.

#include "fuzz/targets/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::BRISKO_FUZZ_ENTRY(data, size);
}
