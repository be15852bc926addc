#include "slide/hr_screen_kit.h"

#include "engine/stage/stage.h"

namespace slide {

engine::Rect HRVisibleRect::s_visibleRect;

engine::Rect HRVisibleRect::getVisibleRect() {
    s_visibleRect = engine::Stage::instance().getVisibleRect();
    return s_visibleRect;
}

}  // namespace slide
