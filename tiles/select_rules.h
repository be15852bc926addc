#pragma once
// The numbers of the song selection, without any node: cover slots, song prices, wrapping song
// numbers, the swipe threshold, the star display and the rate limit of carousel moves.

#include <array>
#include <cstdint>

#include "engine/base/geometry.h"

namespace tiles {

// Cover slots, left to right; at rest the carousel fills slots 1, 2 and 3.
inline constexpr std::array<engine::Vec2, 5> MUSIC_POSITION = {engine::Vec2(-110, 656), engine::Vec2(80, 656),
                                                               engine::Vec2(270, 656), engine::Vec2(460, 656),
                                                               engine::Vec2(650, 656)};
// Price in notes of songs 1..16; the free ones are granted at the first start.
inline constexpr std::array<int, 16> MUSIC_PRICE = {0, 0, 0, 0, 30, 0, 0, 70, 0, 0, 0, 85, 0, 160, 180, 0};

inline constexpr float kCoverScale = 0.4f;        // side covers
inline constexpr float kCentreCoverScale = 0.7f;  // the current song
inline constexpr float kCoverStep = 190;          // distance between slots
inline constexpr float kCarouselMoveSeconds = 0.5f;
inline constexpr float kSwipeDistance = 100;
inline constexpr int64_t kMoveIntervalMs = 600;

// Price of a song 1..16; 0 for any other number.
int musicPrice(int song);
// Any song number moved into 1..16 (0 is 16, 17 is 1, -1 is 15).
int wrapSong(int song);

// Carousel direction of a drag by delta from its start point: Right (towards the previous song) when
// x or y grew by more than kSwipeDistance, else Left when either shrank by more, else None.
enum class Swipe { None, Right, Left };
Swipe swipeOf(engine::Vec2 delta);

// Which of the three star images a best star count shows; a count outside 0..3 (a damaged store)
// shows none.
std::array<bool, 3> starImagesFor(int stars);

// The rate limit: a move at `now` (ms) is refused within kMoveIntervalMs of the last accepted one,
// either way round; lastTime 0 means none yet. An accepted move becomes the last one.
bool acceptMoveAt(int64_t& lastTime, int64_t now);

}  // namespace tiles
