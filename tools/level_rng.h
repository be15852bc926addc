#pragma once
// The random source of the level generators: xorshift64*, small and ours, so the committed levels
// never change with a library's generator.

#include <cstdint>
#include <utility>
#include <vector>

namespace tools {

class LevelRng {
  public:
    explicit LevelRng(uint64_t seed) : s_(seed ? seed : 1) {}
    uint64_t next() {
        s_ ^= s_ >> 12;
        s_ ^= s_ << 25;
        s_ ^= s_ >> 27;
        return s_ * 2685821657736338717ULL;
    }
    // 0 … bound − 1.
    int below(int bound) { return static_cast<int>((next() >> 32) % static_cast<uint64_t>(bound)); }
    // A Fisher–Yates shuffle on below().
    template <typename T>
    void shuffle(std::vector<T>& v) {
        for (size_t i = v.size(); i > 1; --i)
            std::swap(v[i - 1], v[static_cast<size_t>(below(static_cast<int>(i)))]);
    }

  private:
    uint64_t s_;
};

}  // namespace tools
