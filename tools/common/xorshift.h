#pragma once
// xorshift64*: a small random generator of our own for the content generators, so generated levels
// never change with a library's generator.

#include <cstdint>

namespace tools_common {

class Xorshift64Star {
  public:
    explicit Xorshift64Star(uint64_t seed) : s_(seed ? seed : 1) {}
    uint64_t next() {  // the next 64 random bits
        s_ ^= s_ >> 12;
        s_ ^= s_ << 25;
        s_ ^= s_ >> 27;
        return s_ * 2685821657736338717ULL;
    }

  private:
    uint64_t s_;
};

}  // namespace tools_common
