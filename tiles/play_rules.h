#pragma once
// The numbers of a tile run, without any node: the tolerance rule for near misses, the clean-up of
// tiles that have passed, star windows, the long-tile bonus and the song records.

#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "tiles/field_plan.h"

namespace tiles {

inline constexpr float kHitTolerance = 40;
inline constexpr int kMaxJudgedTiles = 49;  // list entries examined per touch
inline constexpr int kMaxReviveOffers = 3;  // per run
inline constexpr float kHoldCapOffset = 99;
inline constexpr double kLongTileScale = 0.75;  // long tiles are drawn at this scale; the bonus divides by it
inline constexpr float kDefaultSecondsPerRow = 0.2125f;

inline constexpr engine::Color3B kBlack{0, 0, 0};
inline constexpr engine::Color3B kEmptyCell{240, 248, 255};
inline constexpr engine::Color3B kStartBlue{0, 168, 255};
inline constexpr engine::Color3B kTapped{166, 166, 166};
inline constexpr engine::Color3B kWrong{255, 0, 0};

// Whether list position k holds a black tile; only asked for 0 <= k < list size.
using BlackAt = std::function<bool(int k)>;

// The tolerance rule for a touch q on the non-black tile at list position `index` with box
// (position, size): the first neighbour (±1 the next lane, ±4 the row below or above) that lies within
// kHitTolerance of q and is black, or 0. The candidate order depends on q's lane: edge lanes look
// below, above, then inwards; middle lanes left, right, above, below. Positions outside the list are
// never candidates.
int toleranceTarget(const engine::Rect& box, engine::Vec2 q, int index, int listSize, const BlackAt& blackAt,
                    float laneWidth = kLaneWidth);

// What the scroll tick does with a tile near the start of the list, from its bottom edge in window
// coordinates: a black tile whose first row is below the window was missed; other tiles are forgotten
// once wholly below it (the start bar, shorter than a row, never is).
enum class Passing { Stays, Missed, Forgotten };
Passing passingOf(bool black, float bottomY, float height, float rowHeight = kRowHeight);

// The run is over once the field has scrolled half a window past the chart.
bool songFinished(float scrolled, float chartLength, float windowHeight = kFieldHeight);

// Stars a tick awards at this progress (percent): 1 inside [30, 31), 2 inside [60, 61), 3 from 80
// on; 0 (none) elsewhere.
int starsAtProgress(float progress);

// A held long tile is exhausted once the hold indicator (its y in the tile) reaches the top.
bool heldToTop(float indicatorY, float heldHeight);
// Points for releasing a long tile with the indicator at indicatorY: whole rows at drawing scale, at least 1.
int holdBonus(float indicatorY, float rowHeight = kRowHeight);

// The scroll tick's clock: a tick falls due for every kTickSeconds of frame time, carrying the rest,
// and between two ticks the field is drawn ahead by the part of a step that the time since covers,
// so every frame moves it by the same amount.
class TickClock {
  public:
    // Counts from now, with the field already drawn `lead` of a `step` ahead (a run resumed between
    // two ticks): the clock takes up where that lead stands, so the field goes on at the same pace
    // from the first frame, and the next tick falls due once the lead reaches a whole step.
    void restart(double lead, double step);
    // Adds a frame's time; returns how many ticks are now due.
    int advance(double dt);
    // How far ahead of where the ticks left it to draw the field, for `step` units per tick.
    double lead(double step) const;

  private:
    double since_ = 0;  // time since the last tick
};

// Cat picture 1..4 for a touch at window x: one per lane.
int catForTouchX(float x, float laneWidth = kLaneWidth);

// A song's best results.
struct SongRecord {
    int score = 0;
    int stars = 0;
    int complete = 0;  // percent, 0..100
    bool operator==(const SongRecord&) const = default;
};
// Completion of a run: progress rounded to the nearest integer, at most 100.
int completionOf(float progress);
// The stored record improved by a run: each figure only ever rises.
SongRecord betterRecord(const SongRecord& stored, const SongRecord& run);
// A song's stored record, each figure read within its range (score 0..INT_MAX, stars 0..3,
// completion 0..100).
SongRecord storedRecord(int song);
// Settings keys of a song: "music_score_%d", "music_star_%d", "max_complete_%d".
std::string scoreKey(int song);
std::string starKey(int song);
std::string completeKey(int song);

}  // namespace tiles
