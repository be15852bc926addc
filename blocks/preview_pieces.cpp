#include "blocks/preview_pieces.h"

#include <algorithm>

#include "blocks/elsfk_globals.h"
#include "blocks/elsfk_tetromino.h"
#include "blocks/play_rules.h"
#include "engine/action/action.h"

namespace blocks {

namespace {
constexpr int kCell = 20;
constexpr float kPreviewScale = 1.25f;  // 100 × 0.25 / 20

// The vertical shift that centres a piece of that many rows in the preview box.
float centring(ElsfkTetromino* piece) {
    const int shapeRows = piece->getTetrominoSize().first;
    return (100 - 25.0f * shapeRows) / 2;
}
}  // namespace

void PreviewPieces::clear() {
    for (auto& piece : pieces_) ElsfkTetromino::destory(&piece);
}

void PreviewPieces::showNext(bool shown) {
    if (pieces_[0]) pieces_[0]->getContainer()->setVisible(shown);
}

void PreviewPieces::next(const int* types, const int* rows, bool keptTypes, int mode, engine::Node* parent) {
    if (first_) {
        first_ = false;
        for (int i = 0; i < 3; ++i) {
            ElsfkTetromino* piece = ElsfkTetromino::create(types[i], kCell, rows, parent, false);
            pieces_[i] = piece;
            if (!piece) continue;
            piece->getContainer()->setScale(kPreviewScale);
            if (i == 0) {
                engine::Vec2 at = previewPosition(mode, types[0], true);
                piece->getContainer()->setPosition(at.x, at.y + centring(piece) - 50);
            } else {
                piece->getContainer()->setPositionX(1000);
            }
        }
        return;
    }
    ElsfkTetromino::destory(&pieces_[0]);
    if (keptTypes) {
        // The type that just came in comes once more, so the next piece is a fresh one of it, not the
        // one after: it takes the first preview place, and the colour it shows moves to the queue's
        // place after the falling piece's, so that it falls in that colour.
        ElsfkTetromino* again = ElsfkTetromino::create(types[0], kCell, rows, parent, false);
        pieces_[0] = again;
        if (g_array.size() >= 2) {
            const size_t shown = g_array.size() >= 4 ? 3 : g_array.size() - 1;  // the entry it drew from
            std::rotate(g_array.begin() + 1, g_array.begin() + shown, g_array.begin() + shown + 1);
        }
        if (again) {
            again->getContainer()->setScale(kPreviewScale);
            const engine::Vec2 at = previewPosition(mode, types[0], false);
            again->getContainer()->setPosition(at.x, at.y);
        }
        return;
    }
    pieces_[0] = pieces_[1];
    pieces_[1] = pieces_[2];
    pieces_[2] = nullptr;
    if (ElsfkTetromino* upcoming = pieces_[0]) {
        engine::Vec2 at = previewPosition(mode, upcoming->getType(), false);
        upcoming->getContainer()->stopAllActions();
        upcoming->getContainer()->runAction(engine::sequence({engine::moveTo(0.05f, at), engine::show()}));
    }
    if (ElsfkTetromino* after = pieces_[1]) {
        after->getContainer()->setVisible(false);
        after->getContainer()->runAction(engine::moveTo(0.3f, {495, 1000}));
    }
    ElsfkTetromino* last = ElsfkTetromino::create(types[2], kCell, rows, parent, false);
    pieces_[2] = last;
    if (last) {
        engine::Node* container = last->getContainer();
        container->setScale(kPreviewScale);
        container->setPosition(0, -200 + centring(last) + 25);
        container->setVisible(false);
        container->runAction(engine::sequence({engine::delay(0.3f), engine::show()}));
    }
}

}  // namespace blocks
