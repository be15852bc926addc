/*
 * Keeps one 48-bit state word for the whole process; seeding overwrites it, and each draw advances
 * it and derives its result from the new value.
 */
#include "engine/base/random.h"

namespace engine {
namespace {
constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 0xB;
constexpr uint64_t kMask = (1ULL << 48) - 1;
uint64_t& stateWord() {
    static uint64_t s = 0x1234ABCD330EULL;  // the family's documented default state
    return s;
}
uint64_t advance() {
    stateWord() = (kMultiplier * stateWord() + kIncrement) & kMask;
    return stateWord();
}
}  // namespace

void Random::seed(long seedValue) {
    // Seed 1 gives the state 0x1330E.
    stateWord() = ((static_cast<uint64_t>(static_cast<uint32_t>(seedValue)) << 16) | 0x330EULL) & kMask;
}

long Random::next() {
    // Dropping 17 of the 48 bits leaves 31, so the result is never negative.
    return static_cast<long>(advance() >> 17);
}

double Random::nextDouble() {
    return static_cast<double>(advance()) / static_cast<double>(1ULL << 48);
}

}  // namespace engine
