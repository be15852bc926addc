#pragma once
// The process-wide random source: a 48-bit linear congruential generator with the
// drand48 family's constants, so a seed gives the same draws on every platform.

#include <cstdint>

namespace engine {

class Random {
  public:
    static void seed(long seedValue);  // like srand48: high 32 bits from the seed, low 16 bits 0x330E
    static long next();                // like lrand48: non-negative, 31 bits
    static double nextDouble();        // like drand48: [0, 1)
};

}  // namespace engine
