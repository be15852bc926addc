#pragma once
// Level maps shaped as a road: a tall container that the player drags up and down, the levels climbing
// it 120 units apart and zig-zagging between two columns in runs of four. The placement, the move that
// brings a level into view and the drag with its glides are the same on every such map.
//
// How a map uses it:
//
//     container_ = app::addRoadContainer(this);            // what the drag moves
//     app::addRoadLevels(container_, look, count, maxLevel, visible, open, locked);
//                                                          // or the map's own backgrounds and levels
//     app::forEachPassedRoadLevel(container_, count, maxLevel, mark);  // records on passed levels
//     app::startRoad(this, container_, scroller_, shownLevel, visible, rules);  // scroller_ a member
//
// The scroller listens on the map itself for touches that begin between the buttons, and takes over
// drags that begin on a button or menu item inside the container (see engine/ui/drag_surface.h): past
// a small threshold the press is cancelled and the container follows the finger; a tap still clicks.

#include <functional>
#include <string>

#include "app/screen_kit.h"
#include "engine/base/geometry.h"
#include "engine/event/listeners.h"
#include "engine/node/node.h"

namespace app {

// Centre of a level's number on the road, in the container (levels from 1).
engine::Vec2 roadLevelPoint(int level, engine::Size visible);
// A level's button stands this much below its number.
inline constexpr float kRoadButtonDrop = 10;
// The vertical move of the container that brings a button at height buttonY into view: to 50 while
// it lies below the visible height, else to the middle. Given the button's height, the low place
// is raised so that the whole button shows above the screen's edge.
float roadIntoView(float buttonY, float visibleHeight, float buttonHeight = 0);
// Glides the container in one second so that the level's button (whole, when the button is given)
// comes into view.
void bringRoadLevelIntoView(engine::Node* container, int level, engine::Size visible,
                            const engine::Node* button = nullptr);

// Name of a level's button on the road, "level_<L>"; its number is "level_num_<L>".
std::string roadLevelName(int level);

// A new empty layer named "level_container" added to map: what the drag moves.
engine::Node* addRoadContainer(engine::Node* map);

// The pictures of a road whose levels are buttons with their numbers, on pages of two backgrounds
// one window high each.
struct RoadLevelsLook {
    int pages = 1;
    const char* lowerBackground = "";  // of every page
    const char* upperBackground = "";  // of every page but the last
    const char* topBackground = "";    // of the last page, where the road ends
    float pictureScale = 1;            // of the backgrounds and the buttons
    const char* button = "";
    const char* buttonPressed = "";
    DigitStrip digits{"", 0, 0};  // the levels' numbers
    float numberScale = 1;
    const char* glow = "";    // behind the level to play next
    const char* lock = "";    // on the levels not open yet
    const char* marker = "";  // beside the level to play next
    float markerSide = 88;    // how far right of its level the marker stands, clear of the next one
};
// The backgrounds and the levels 1..count of a road in container. Levels past maxLevel are greyed
// and locked ("level_lock_<L>"); the highest open one has a glow behind ("level_sprite") and the
// marker beside ("level_man"). A click on an open level calls open with it, on a locked one locked.
void addRoadLevels(engine::Node* container, const RoadLevelsLook& look, int count, int maxLevel,
                   engine::Size visible, const std::function<void(int level)>& open,
                   const std::function<void()>& locked);

// Drags a road's container vertically, with a glide after every move.
class RoadScroller {
  public:
    static constexpr int kGlideTag = 41;  // tag of the glide actions on the container

    struct Rules {
        float glideFactor = 1.5f;   // a glide moves this many times the finger's last movement
        float glideRate = 1.0f;     // ease-out rate of the glide
        float glideSeconds = 2.0f;  // its duration
        float glideLowY = 0;        // a glide stops at once while the container's y is below this
        float glideHighY = 0;       // or at least this
        float minY = 0, maxY = 0;   // the container's y is kept within these after every move

        // A road `windows` window heights tall: kept within them, gliding between the first screen
        // and the last window.
        static Rules spanning(int windows, engine::Size visible);
    };

    // Listens on listenerNode (the map) and takes drags over from buttons inside container; keeps the
    // container within minY..maxY on every frame (on listenerNode's timer "roadEnds").
    void attach(engine::Node* listenerNode, engine::Node* container, const Rules& rules);
    bool began(const engine::Touch& touch);  // remembers the point; claims the touch
    void moved(const engine::Touch& touch);  // follows the finger and starts a glide
    void ended(const engine::Touch& touch);  // follows the last movement
    void keepWithinEnds();                   // every frame: glides that add up stop at the ends

  private:
    engine::Node* container_ = nullptr;
    Rules rules_;
    engine::Vec2 lastPoint_;
};

// Calls mark with each passed level of a built road (those below maxLevel, at most count) and its
// button, which shows the level's record.
void forEachPassedRoadLevel(engine::Node* container, int count, int maxLevel,
                            const std::function<void(int level, engine::Node& button)>& mark);

// Readies a built road on map: the level's button comes into view whole, and scroller drags the
// container by rules.
void startRoad(engine::Node* map, engine::Node* container, RoadScroller& scroller, int level,
               engine::Size visible, const RoadScroller::Rules& rules);

}  // namespace app
