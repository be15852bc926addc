/*
 * Carries out piece changes on a layer, using child tags as the only record of what each cell
 * shows.
 */
#include "dots/path_sprites.h"

#include "engine/node/node.h"
#include "engine/node/sprite.h"

namespace dots {

void applyPieces(engine::Node* layer, int n, const std::vector<PieceOp>& ops,
                 const std::vector<engine::Vec2>& centres) {
    if (!layer) return;
    const float scale = pieceScale(n);
    for (const PieceOp& op : ops) {
        if (op.cell < 0 || op.cell >= static_cast<int>(centres.size())) continue;
        // Cells run to 80 on the largest grid, so square tags stay below the line tags, 100 to
        // 180.
        const int tag = op.kind == PieceKind::Square ? op.cell : op.cell + kLineTagOffset;
        while (engine::Node* old = layer->getChildByTag(tag)) layer->removeChild(old);
        if (op.action == PieceOp::Remove) continue;
        auto sprite = engine::Sprite::create(piecePicture(op.kind, op.colour));
        sprite->setPosition(centres[op.cell]);
        sprite->setScale(scale);
        sprite->setRotation(op.angle);
        layer->addChild(sprite, 0, tag);
    }
}

}  // namespace dots
