#pragma once
// The input shared by the connect dots stroke targets: byte 0 picks the grid, then a pair string up
// to '|', then touch bytes, each a point: 0xFF lifts the finger, 0xF0 ... 0xFE lie off the grid,
// every other byte is a cell (modulo the grid's cells), touched at its centre.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/base/geometry.h"

namespace fuzz {

struct DotsStrokes {
    uint8_t grid = 0;
    std::string_view pairs;
    std::string_view touches;
    bool hasTouches = false;  // the input holds the '|'
};
DotsStrokes readDotsStrokes(const uint8_t* data, size_t size);

// Where the finger goes; `after` runs after every event.
struct TouchSink {
    std::function<engine::Vec2(int cell)> centre;
    std::function<bool(engine::Vec2)> began;  // whether the touch is claimed
    std::function<void(engine::Vec2)> moved;
    std::function<void(engine::Vec2)> ended;
    std::function<void()> after;
};
// Touch bytes beyond these are not played: a grid is crossed in far fewer moves, and the checks after
// every event would otherwise make long inputs slow.
constexpr size_t kMaxTouchBytes = 128;
// Plays the touch bytes on a grid of `cells` cells; a finger still down at the end is lifted.
void playTouchBytes(std::string_view bytes, int cells, const TouchSink& sink);

}  // namespace fuzz
