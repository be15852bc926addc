/*
 * Turns positions, progress and frame time into the decisions a run needs, mostly as functions of
 * their arguments alone. TickClock is the exception that keeps state: advance adds a frame's time,
 * then lead reads the remainder left behind. storedRecord reads settings under the three keys that
 * keyOf formats.
 */
#include "tiles/play_rules.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "app/counters.h"

namespace tiles {

// Zero doubles as no match, so position 0 is never reported as a target. With lanes 180 wide, a
// box from x 180 to 360, index 9 and q.x 210, left passes since 170 < 180 and gives 8 if that tile
// is black.
int toleranceTarget(const engine::Rect& box, engine::Vec2 q, int index, int listSize, const BlackAt& blackAt,
                    float laneWidth) {
    const float bx = box.minX(), by = box.minY(), bw = box.size.width, bh = box.size.height;
    const float tol = kHitTolerance;
    auto accepted = [&](int k) { return k >= 0 && k < listSize && blackAt(k); };
    // Each candidate: its condition, then its list position.
    auto below = [&] { return q.y - tol < by && index - 4 > 0 && accepted(index - 4) ? index - 4 : 0; };
    auto above = [&] { return q.y + tol > by + bh && accepted(index + 4) ? index + 4 : 0; };
    auto left = [&] { return q.x - tol < bx && accepted(index - 1) ? index - 1 : 0; };
    auto right = [&] { return q.x + tol > bx + bw && accepted(index + 1) ? index + 1 : 0; };

    int k = 0;
    if (q.x < laneWidth) {
        if (!(k = below()) && !(k = above())) k = right();
    } else if (q.x > 3 * laneWidth) {
        if (!(k = below()) && !(k = above())) k = left();
    } else {
        if (!(k = left()) && !(k = right()) && !(k = above())) k = below();
    }
    return k;
}

Passing passingOf(bool black, float bottomY, float height, float rowHeight) {
    // With 320-high rows a black tile is missed once its bottom is below -321, whatever its
    // height; a non-black tile 640 high stays until its bottom passes -961.
    if (black && bottomY + rowHeight < -1) return Passing::Missed;
    if (height == rowHeight && bottomY + rowHeight < -1) return Passing::Forgotten;
    if (height > rowHeight && bottomY + height + rowHeight < -1) return Passing::Forgotten;
    return Passing::Stays;
}

bool songFinished(float scrolled, float chartLength, float windowHeight) {
    return scrolled >= chartLength + windowHeight / 2;
}

int starsAtProgress(float progress) {
    if (progress >= 30 && progress < 31) return 1;
    if (progress >= 60 && progress < 61) return 2;
    if (progress >= 80) return 3;
    // No award at this tick, not a loss of stars: a progress of 45 also lands here.
    return 0;
}

bool heldToTop(float indicatorY, float heldHeight) {
    return indicatorY + kHoldCapOffset >= heldHeight;
}

int holdBonus(float indicatorY, float rowHeight) {
    // With rows of 320, y 480 gives 1.5 / 0.75 = 2 points; y 100 truncates to 0 and is raised to
    // 1.
    double rows = static_cast<double>(indicatorY / rowHeight) / kLongTileScale;
    return std::max(1, static_cast<int>(rows));
}

namespace {
// The interval as the engine's timers keep it (a float), so ticks fall due at the same frames.
constexpr double kTickInterval = static_cast<float>(kTickSeconds);
}  // namespace

void TickClock::restart(double lead, double step) {
    // A lead of half a step becomes half an interval; the guard avoids dividing by a zero step.
    since_ = step > 0 ? std::clamp(lead / step, 0.0, 1.0) * kTickInterval : 0;
}

int TickClock::advance(double dt) {
    since_ += dt;
    int due = 0;
    // A 0.04 s frame counted from zero yields two ticks and carries about 0.004 s over.
    while (since_ >= kTickInterval) {
        since_ -= kTickInterval;
        ++due;
    }
    return due;
}

double TickClock::lead(double step) const {
    return step * std::min(since_ / kTickInterval, 1.0);
}

int catForTouchX(float x, float laneWidth) {
    int lane = static_cast<int>(static_cast<int>(x) / laneWidth);
    return std::clamp(lane, 0, 3) + 1;
}

int completionOf(float progress) {
    return std::min(100, static_cast<int>(std::lround(progress)));
}

SongRecord storedRecord(int song) {
    return {app::readStoredInt(scoreKey(song), 0, INT_MAX, 0), app::readStoredInt(starKey(song), 0, 3, 0),
            app::readStoredInt(completeKey(song), 0, 100, 0)};
}

SongRecord betterRecord(const SongRecord& stored, const SongRecord& run) {
    return {std::max(stored.score, run.score), std::max(stored.stars, run.stars),
            std::max(stored.complete, run.complete)};
}

namespace {
std::string keyOf(const char* pattern, int song) {
    // The longest key, max_complete_ with an 11-character int, needs 25 bytes with its terminator.
    char key[32];
    std::snprintf(key, sizeof key, pattern, song);
    return key;
}
}  // namespace

std::string scoreKey(int song) {
    return keyOf("music_score_%d", song);
}
std::string starKey(int song) {
    return keyOf("music_star_%d", song);
}
std::string completeKey(int song) {
    return keyOf("max_complete_%d", song);
}

}  // namespace tiles
