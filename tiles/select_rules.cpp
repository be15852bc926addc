/*
 * Holds the arithmetic of the song selection, free of nodes: prices, wrapping, swipe direction,
 * star pictures and the move interval.
 */
#include "tiles/select_rules.h"

#include <cstdlib>

namespace tiles {

int musicPrice(int song) {
    if (song < 1 || song > static_cast<int>(MUSIC_PRICE.size())) return 0;
    return MUSIC_PRICE[static_cast<size_t>(song - 1)];
}

int wrapSong(int song) {
    int count = static_cast<int>(MUSIC_PRICE.size());
    // In C++ the result of % keeps the sign of the dividend, hence the added count: with 10 songs,
    // 0 gives 10 and 11 gives 1.
    return ((song - 1) % count + count) % count + 1;
}

Swipe swipeOf(engine::Vec2 delta) {
    // Tested first, so a drag past the limit both to the left and in positive y counts as Right.
    if (delta.x > kSwipeDistance || delta.y > kSwipeDistance) return Swipe::Right;
    if (delta.x < -kSwipeDistance || delta.y < -kSwipeDistance) return Swipe::Left;
    return Swipe::None;
}

std::array<bool, 3> starImagesFor(int stars) {
    if (stars < 0 || stars > 3) stars = 0;
    return std::array<bool, 3>{stars >= 1, stars >= 2, stars >= 3};
}

bool acceptMoveAt(int64_t& lastTime, int64_t now) {
    if (lastTime != 0 && std::llabs(now - lastTime) < kMoveIntervalMs) return false;
    lastTime = now;
    return true;
}

}  // namespace tiles
