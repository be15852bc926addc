#pragma once
// Level maps shaped as a road: a tall container that the player drags up and down, the levels climbing
// it 120 units apart and zig-zagging between two columns in runs of four. The placement, the move that
// brings a level into view and the drag with its glides are the same on every such map.
//
// How a map uses it:
//
//     container_ = ...;                                   // a plain layer holding the backgrounds
//     for (int level = 1; level <= count; ++level) {
//         engine::Vec2 at = app::roadLevelPoint(level, visible);   // the level's number here,
//         ...                                              // its button kRoadButtonDrop lower
//     }
//     app::bringRoadLevelIntoView(container_, shownLevel, visible, shownButton);
//     scroller_.attach(this, container_, rules);           // scroller_ a member of the map
//
// The scroller listens on the map itself for touches that begin between the buttons, and takes over
// drags that begin on a button or menu item inside the container (see engine/ui/drag_surface.h): past
// a small threshold the press is cancelled and the container follows the finger; a tap still clicks.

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

}  // namespace app
