/*
 * Turns the tiles' current positions into touches, one call per frame. A held long tile is dealt
 * with first, and new tiles are looked for only when no finger is down.
 */
#include "tests/support/tiles_bot.h"

#include <vector>

#include "tiles/field_plan.h"
#include "tiles/play_rules.h"

namespace testing_support {

void TilesBot::frame() {
    tiles::GameLayer* game = game_();
    if (!game || !game->getTouchListener()->isEnabled()) return;
    if (held_) {
        if (held_->convertToWorldSpace({0, held_->getContentSize().height}).y < finger_.y) {
            driver_.release(finger_);
            held_ = nullptr;
        }
        return;
    }
    std::vector<tiles::Block*> tiles = tiles::Block::vecBlock;  // keep the list steady while tapping
    for (tiles::Block* t : tiles) {
        if (!tiles::GameLayer::isSameColor(t->getColor(), tiles::kBlack)) continue;
        bool isLong = t->getContentSize().height > tiles::kRowHeight;
        // Aims at the middle of the first row: 67 is half an ordinary tile's 134, and 40 about
        // half a long tile's 108 drawn at 0.75.
        engine::Vec2 p = game->getBlockLayer()->convertToWorldSpace(t->getPosition() +
                                                                    engine::Vec2(isLong ? 40 : 67, 120));
        if (p.y < 0 || p.y >= 480) continue;
        if (isLong) {
            driver_.press(p);
            held_ = t;
            finger_ = p;
            return;
        }
        driver_.tap(p);
    }
}

}  // namespace testing_support
